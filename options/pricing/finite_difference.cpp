// The fully implicit scheme on equally spaced asset prices, with early exercise between its steps.
#include "numerics/convert.h"
#include "numerics/work.h"
#include "options/pricing/closed_form.h"
#include "options/pricing/implied.h"
#include "platform/window.h"

#include <algorithm>
#include <optional>

namespace kestrum {
namespace {

/// Lives from `setdif` to `cleanit`. Each array has an element per grid price.
struct GridArrays {
    int priceSteps; ///< 0 while there is no grid.
    double* fdLower;
    double* fdDiag;
    double* fdUpper;
    double* fdRhs; ///< The values at the later time of a step.
    double* fdSol; ///< The values at its earlier time.
    double* fdGam;
    double* fdGrid; ///< The asset prices.
};

// One grid is shared by all callers. setdif must come before findif, difvol and early, and because
// each valuation overwrites the work arrays, valuations must not overlap.
constinit GridArrays grid{};

struct GridArray {
    double* GridArrays::*member;
    std::int16_t failure;
};

// setdif and cleanit both walk this table, so an array left out of it would be neither allocated
// nor freed.
constexpr GridArray kGridArrays[] = {
    {&GridArrays::fdLower, -1}, {&GridArrays::fdDiag, -2}, {&GridArrays::fdUpper, -3},
    {&GridArrays::fdRhs, -4},   {&GridArrays::fdSol, -5},  {&GridArrays::fdGam, -6},
    {&GridArrays::fdGrid, -6},
};

constexpr std::int16_t kTooFewRows = -1;

/// The part of the grid that one valuation uses, and the node at which it reads the result.
struct Mesh {
    int priceSteps;
    int timeSteps;
    double maxPrice;
    int node;
};

// While there is no grid, grid.priceSteps is 0 and every request is refused. A valuation may use
// fewer steps than the grid has, but its spacing must equal the one given to setdif, because
// exercise values are taken from fdGrid: 50 steps up to 100 suit a grid of 100 steps up to 200.
std::optional<Mesh> meshFor(double spot, int priceSteps, int timeSteps, double maxPrice) {
    if (priceSteps < 2 || priceSteps > grid.priceSteps || timeSteps < 0 ||
        !(spot >= 0 && spot <= maxPrice))
        return std::nullopt;
    const int node = numerics::toInt32(spot / (maxPrice / priceSteps));
    if (node < 0 || node > priceSteps) // The spacing is 0, or too small to divide by.
        return std::nullopt;
    return Mesh{priceSteps, timeSteps, maxPrice, node};
}

// Each element depends only on its own index, so in and out may be the same array.
void exerciseEarly(Side side, double strike, int nodes, const double* in, double* out) {
    for (int j = 0; j < nodes; ++j)
        out[j] = std::max(in[j], exerciseValue(side, strike, grid.fdGrid[j]));
}

// Row j ties the unknown values at nodes j - 1, j and j + 1 to the known one at j. A node's price
// is j times the spacing, so the spacing cancels out and only j remains. The three coefficients
// add up to 1 + rate * dt.
void fillCoefficients(const Option& option, int priceSteps, double dt) {
    const double drift = option.rate - option.dividend;
    const double variance = option.volatility * option.volatility;
    for (int j = 1; j < priceSteps; ++j) {
        const double jSquared = static_cast<double>(j) * j;
        grid.fdLower[j] = 0.5 * drift * j * dt - 0.5 * jSquared * variance * dt;
        grid.fdDiag[j] = variance * jSquared * dt + 1.0 + option.rate * dt;
        grid.fdUpper[j] = -0.5 * dt * (j * drift + jSquared * variance);
    }
}

/// At the top of the grid a put is worthless, and a call is sure to be exercised: now or at expiry.
double valueAtTop(const Option& option, double maxPrice, double timeLeft) {
    if (option.side == Side::put)
        return 0;
    // With a top price of 200, a strike of 100, a rate of 0.05, no dividend and a year left,
    // waiting is worth about 104.88 against 100 now.
    const double atExpiry = maxPrice * std::exp(-option.dividend * timeLeft) -
                            option.strike * std::exp(-option.rate * timeLeft);
    return std::max({maxPrice - option.strike, atExpiry, 0.0});
}

double valueOnGrid(const Option& option, const Mesh& mesh) {
    const int top = mesh.priceSteps;
    const auto innerNodes = static_cast<std::int16_t>(top - 1);
    const double dt = option.maturity / mesh.timeSteps;
    fillCoefficients(option, top, dt);
    // Starting from zeros, the first call of exerciseEarly produces the payoff at expiry.
    std::fill_n(grid.fdSol, top, 0.0);

    double topValue = valueAtTop(option, mesh.maxPrice, 0);
    // Steps count back from expiry, so step * dt is the time left.
    for (int step = 1; step <= mesh.timeSteps; ++step) {
        exerciseEarly(option.side, option.strike, top, grid.fdSol, grid.fdRhs);
        topValue = valueAtTop(option, mesh.maxPrice, step * dt);
        // The boundary that is not 0 moves to the right-hand side.
        if (option.side == Side::put)
            grid.fdRhs[1] -= option.strike * grid.fdLower[1];
        else
            grid.fdRhs[top - 1] -= topValue * grid.fdUpper[top - 1];

        // Only nodes 1 to top - 1 are solved. Node 0 of fdSol stays 0, and exerciseEarly lifts it
        // to the strike for a put, the same boundary value that was moved to the right-hand side
        // above.
        if (tridag(grid.fdLower, grid.fdDiag, grid.fdUpper, grid.fdRhs, grid.fdSol, innerNodes,
                   grid.fdGam) < 0)
            return kBadLattice;
    }
    exerciseEarly(option.side, option.strike, top, grid.fdSol, grid.fdRhs);
    // The top node is not among the solved rows, so its value is the boundary's.
    return mesh.node == top ? topValue : grid.fdRhs[mesh.node];
}

// NaN compares false and so is refused along with 0.
bool isUsablePivot(double pivot) {
    return std::abs(pivot) > 0;
}

} // namespace

// Any earlier grid is released first, even if the new request is then refused. Returns 0, or a
// negative status with no grid left.
std::int16_t HOST_CALL setdif(std::int16_t priceSteps, double maxPrice) {
    cleanit();
    if (priceSteps < 1)
        return kTooFewRows;

    std::int16_t status = 0;
    // The loop goes on after a failure, so the status is that of the last array to fail, and
    // cleanit then gives back the ones that were obtained.
    for (const auto [member, failure] : kGridArrays) {
        grid.*member = numerics::allocate<double>(priceSteps + 1).release();
        if (!(grid.*member))
            status = failure;
    }
    if (status < 0) {
        cleanit();
        return status;
    }

    grid.priceSteps = priceSteps;
    const double spacing = maxPrice / priceSteps;
    for (int j = 0; j <= priceSteps; ++j)
        grid.fdGrid[j] = j * spacing;
    return 0;
}

void HOST_CALL cleanit() {
    for (const GridArray& array : kGridArrays)
        numerics::FreeWork{}(grid.*array.member);
    // Clearing the pointers keeps a second call from freeing them again, and a priceSteps of 0
    // makes later valuations fail instead of using freed memory.
    grid = {};
}

// The value is read at a single node without interpolation, so asset prices that map to the same
// node give the same result.
double HOST_CALL findif(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double volatility, double dividend, std::int16_t priceSteps,
                        std::int16_t timeSteps, double maxPrice) {
    const auto mesh = meshFor(asset, priceSteps, timeSteps, maxPrice);
    if (!mesh)
        return kBadLattice;
    return valueOnGrid({sideOf(type), rate, maturity, strike, volatility, dividend}, *mesh);
}

// Searches in two stages: a few cautious steps from the European implied volatility, then the
// caller's own iterations and gain. Each trial values the whole grid, and messageStep runs before
// each one.
double HOST_CALL difvol(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double volatility, double dividend, std::int16_t priceSteps,
                        std::int16_t timeSteps, double maxPrice, double target,
                        std::int16_t iterations, double gain) {
    constexpr double kTolerance = 0.0001;
    constexpr int kDampedIterations = 15;
    constexpr double kDampedGain = 0.1;
    constexpr double kStrayError = 1.0;

    const auto mesh = meshFor(asset, priceSteps, timeSteps, maxPrice);
    if (!mesh)
        return kBadLattice;
    const Option option{sideOf(type), rate, maturity, strike, volatility, dividend};
    const auto errorAt = [&](double trial) {
        platform::messageStep();
        return target - valueOnGrid(withVolatility(option, trial), *mesh);
    };

    Option withoutDividend = option;
    withoutDividend.dividend = 0;
    const double european = impliedVolatility(europeanPrice, withoutDividend, asset, target);
    // A search that yields nothing positive is replaced by the caller's volatility.
    double estimate = european > 0 ? european : volatility;

    for (int iteration = 0; iteration < kDampedIterations; ++iteration) {
        const double error = errorAt(estimate);
        if (std::abs(error) < kTolerance)
            return estimate;
        estimate += kDampedGain * error;
        // The cautious stage is abandoned, and the caller's volatility restored, once the estimate
        // is no longer positive or the grid's value falls more than 1 short of the target. If
        // neither happens, the next stage carries on from the estimate reached here.
        if (!(estimate > 0) || error > kStrayError) {
            estimate = volatility;
            break;
        }
    }
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const double error = errorAt(estimate);
        if (std::abs(error) < kTolerance)
            return estimate;
        estimate += gain * error;
    }
    return exhausted(estimate);
}

// Works on nodes 0 to priceSteps - 1 and leaves out untouched if the grid is smaller than that.
void HOST_CALL early(double* out, std::int16_t type, const double* in, double strike,
                     std::int16_t priceSteps) {
    if (priceSteps <= grid.priceSteps)
        exerciseEarly(sideOf(type), strike, priceSteps, in, out);
}

// Solves a tridiagonal system by elimination without row exchanges. Elements count from 1, and
// lower[1] and upper[n] are not read, which is why valueOnGrid has to move its boundary terms to
// the right-hand side. Returns 0, or -j when the pivot of row j is unusable, in which case u is
// only partly filled.
std::int16_t HOST_CALL tridag(const double* lower, const double* diagonal, const double* upper,
                              const double* right, double* u, std::int16_t n, double* work) {
    if (n < 1)
        return kTooFewRows;

    double pivot = diagonal[1];
    if (!isUsablePivot(pivot))
        return -1;
    double last = u[1] = right[1] / pivot;
    for (int j = 2; j <= n; ++j) {
        // With diagonals of 2, off-diagonals of 1 and right-hand sides of 3 and 3, u[1] starts at
        // 1.5, work[2] is 0.5, the next pivot is 1.5 and u[2] is 1.
        work[j] = upper[j - 1] / pivot;
        pivot = diagonal[j] - lower[j] * work[j];
        if (!isUsablePivot(pivot))
            return static_cast<std::int16_t>(-j);
        last = u[j] = (right[j] - lower[j] * last) / pivot;
    }
    // Substituting back from the last row completes the solution: in the same example u[1] becomes
    // 1.5 - 0.5 * 1 = 1.
    for (int j = n - 1; j >= 1; --j)
        last = u[j] -= work[j + 1] * last;
    return 0;
}

} // namespace kestrum
