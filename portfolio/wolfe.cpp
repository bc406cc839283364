/*
 * Starts from a mix of two assets that meets the budget and the target return, then lowers its
 * variance in at most kMaxIterations passes. Each pass sorts the weights to pick two basic assets,
 * refreshes the gradient, derives a direction from it and moves along that direction. The arrays
 * of one WolfeWork carry the results between these steps, so their order matters. prepareWolfe
 * must return kSolved before solveWolfe runs; after that one work serves many targets, as each
 * solve overwrites the weights.
 */
#include "portfolio/wolfe.h"

#include "numerics/convert.h"
#include "portfolio/moments.h"
#include "portfolio/sort_index.h"

#include <algorithm>
#include <cmath>

namespace palivor {
namespace {

using numerics::single;
using numerics::wide;

constexpr int kMaxIterations = 50;
constexpr float kSmallestNorm = 1e-7f;
constexpr float kLongestStep = 1e11f;

struct Basis {
    int b0;
    int b1;
    std::span<const int> nonbasic;
};

/// The two largest weights are the furthest from their bounds.
Basis pickBasis(WolfeWork& work) {
    // The nonbasic span views `work.order`, so it holds only until the next sort. std::minmax puts
    // the two basic indices in ascending order, whatever their weights.
    const std::span order(work.order.get(), work.n);
    sortIndex(work.weights.get(), order);
    const auto [b0, b1] = std::minmax(order[work.n - 2], order[work.n - 1]);
    return {b0, b1, order.first(work.n - 2)};
}

void covGrad(WolfeWork& work) {
    covarianceTimes(work.cov, work.weights.get(), work.n, work.grad.get());
}

/// Finds a downhill direction that keeps both constraints, and returns its L1 norm.
float wolfeDirection(WolfeWork& work, const Basis& basis) {
    // [p q; r s] is the inverse of the basic assets' constraint columns [1 1; mu0 mu1]. If those
    // are equal, the NaN that follows ends the iteration.
    const double mu0 = work.mu[basis.b0];
    const double mu1 = work.mu[basis.b1];
    // With returns of 0.05 and 0.15 the determinant is 0.1, so p = 1.5, q = -10, r = -0.5 and s =
    // 10.
    const double determinant = single(mu1 - mu0);
    const double p = single(mu1 / determinant);
    const double q = single(-1 / determinant);
    const double r = single(-mu0 / determinant);
    const double s = single(1 / determinant);
    const double budgetMultiplier = single(p * work.grad[basis.b0] + r * work.grad[basis.b1]);
    const double returnMultiplier = single(q * work.grad[basis.b0] + s * work.grad[basis.b1]);

    float norm = 0;
    const auto setDirection = [&](int asset, double value) {
        work.direction[asset] = single(value);
        norm = single(std::abs(wide(work.direction[asset])) + norm);
    };
    float budgetChange = 0;
    float returnChange = 0;
    for (const int k : basis.nonbasic) {
        // What variance gains per unit of this weight once the basic weights have made up for it.
        // At a weight of 0.2, a reduced gradient of 0.5 gives the direction -0.1, and one of -0.5
        // gives +0.5.
        const double reduced =
            single((work.grad[k] - budgetMultiplier) - returnMultiplier * work.mu[k]);
        // A falling weight slows down as it nears 0.
        setDirection(k, reduced > 0 ? -work.weights[k] * reduced : -reduced);
        budgetChange = single(wide(work.direction[k]) + budgetChange);
        returnChange = single(wide(work.mu[k]) * work.direction[k] + returnChange);
    }
    // The basic weights absorb the other changes, so that the direction adds nothing to the budget
    // or the return. In the example above, +0.1 in an asset returning 0.10 makes both of them fall
    // by 0.05.
    setDirection(basis.b0, -p * budgetChange - q * returnChange);
    setDirection(basis.b1, -r * budgetChange - s * returnChange);
    return norm;
}

/// The step at which the first falling weight reaches 0.
float longestFeasibleStep(const WolfeWork& work) {
    float longest = kLongestStep;
    for (int i = 0; i < work.n; ++i) {
        if (work.direction[i] >= 0)
            continue;
        const double toBound = -wide(work.weights[i]) / work.direction[i];
        // A NaN has to be let in, because it then survives later comparisons and makes wolfeStep
        // refuse the move.
        if (toBound < longest || std::isnan(toBound))
            longest = single(toBound);
    }
    return longest;
}

/// Moves to the least variance along the direction. Returns false if that would be backwards.
bool wolfeStep(WolfeWork& work) {
    covarianceTimes(work.cov, work.direction.get(), work.n, work.gradChange.get());
    float curvature = 0;
    float slope = 0;
    for (int i = 0; i < work.n; ++i) {
        curvature = single(wide(work.direction[i]) * work.gradChange[i] + curvature);
        slope = single(slope - wide(work.direction[i]) * work.grad[i]);
    }

    // The variance along the direction is a parabola with its lowest point here: a slope of 0.02
    // and a curvature of 0.1 give a step of 0.2. With no curvature the quotient is infinite and
    // the bound decides, or NaN and the move is refused.
    const double best = wide(slope) / curvature;
    const float longest = longestFeasibleStep(work);
    const double step = best <= longest || std::isnan(best) ? single(best) : longest;
    if (!(step >= 0))
        return false;
    for (int i = 0; i < work.n; ++i)
        work.weights[i] = single(step * work.direction[i] + work.weights[i]);
    return true;
}

/// Rounding, or a target out of reach, leaves negative weights.
void clearShortSales(std::span<float> weights) {
    // The weights sum to 1, so removing the negative ones leaves 1 + shortfall to divide by: 0.7,
    // 0.5 and -0.2 become 0.583, 0.417 and 0. The return may then differ from the target.
    float shortfall = 0;
    for (float& weight : weights) {
        if (!(weight >= 0)) {
            shortfall = single(wide(shortfall) - weight);
            weight = 0;
        }
    }
    for (float& weight : weights)
        weight = single(weight / (1 + wide(shortfall)));
}

} // namespace

WolfeStatus prepareWolfe(WolfeWork& work) {
    // pickBasis reads the last two places of the order, so it needs two assets.
    if (work.n < 2)
        return kNoSpread;
    for (int i = 0; i < work.n; ++i) {
        if (work.mu[i] < work.mu[work.lowest])
            work.lowest = i;
        if (!(work.mu[i] <= work.mu[work.highest]))
            work.highest = i;
    }
    // solveWolfe divides by this difference.
    if (!(work.mu[work.lowest] < work.mu[work.highest]))
        return kNoSpread;

    work.weights = numerics::allocate<float>(work.n);
    work.grad = numerics::allocate<float>(work.n);
    work.direction = numerics::allocate<float>(work.n);
    work.gradChange = numerics::allocate<float>(work.n);
    work.order = numerics::allocate<int>(work.n);
    const bool obtained =
        work.weights && work.grad && work.direction && work.gradChange && work.order;
    return obtained ? kSolved : kNoMemory;
}

void solveWolfe(WolfeWork& work, float target) {
    // The mix of the two extreme assets that earns the target meets both constraints.
    const std::span weights(work.weights.get(), work.n);
    const double highestReturn = work.mu[work.highest];
    std::ranges::fill(weights, 0.0f);
    // With returns of 0.04 and 0.12, a target of 0.06 gives 0.75 and 0.25.
    weights[work.lowest] =
        single((highestReturn - target) / (highestReturn - work.mu[work.lowest]));
    weights[work.highest] = single(1 - wide(weights[work.lowest]));

    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const Basis basis = pickBasis(work);
        covGrad(work);
        // Both tests also stop on NaN, and wolfeStep refuses before it writes, so the weights of
        // the last good pass remain.
        if (!(wolfeDirection(work, basis) >= kSmallestNorm) || !wolfeStep(work))
            break;
    }
    clearShortSales(weights);
}

std::int16_t HOST_CALL wolfeSingle(float* weights, std::int16_t n, const float* mu,
                                   const float* cov, float target) {
    WolfeWork work{n, mu, cov};
    const WolfeStatus status = prepareWolfe(work);
    if (status == kSolved) {
        solveWolfe(work, target);
        std::copy_n(work.weights.get(), n, weights);
    }
    return status;
}

} // namespace palivor
