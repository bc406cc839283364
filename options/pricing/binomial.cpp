/*
 * Prices options on a recombining tree of asset prices, working back from expiry to the root.
 * treeFor turns yearly figures into the factors of one step, and valueAmerican rolls a pair of
 * arrays back layer by layer, keeping the values one and two steps from the root so that delta,
 * gamma and theta can be read from the same pass. binop runs its own loop, without early exercise.
 * No state outlives a call, and failures come back as sentinels in place of a price.
 */
#include "options/pricing/binomial.h"

#include "numerics/work.h"

#include <algorithm>
#include <cmath>

namespace kestrum {
namespace {

using numerics::allocate;

constexpr int kFewestStepsForGreeks = 3;

// NaN fails both comparisons, so a tree whose up factor is 1, where the probability divides by
// zero, is refused too.
bool isProbability(double p) {
    return p >= 0 && p <= 1;
}

/// One power per node, so that an even tree has the spot itself in the middle.
void fillExpiryPrices(const BinomialTree& tree, double* prices) {
    const double down = 1 / tree.up;
    for (int i = 0; i <= tree.steps; ++i) {
        // Nodes run from the highest price down: three steps give net moves of 3, 1, -1 and -3.
        const int netUps = tree.steps - 2 * i;
        prices[i] = std::pow(netUps > 0 ? tree.up : down, std::abs(netUps)) * tree.spot;
    }
}

/// Turns a layer into the one before it, which has `nodes` nodes.
template <Side side>
void rollBack(BinomialTree tree, double strike, int nodes, double* prices, double* values) {
    const double pUp = tree.upProbability;
    const double pDown = 1 - pUp;
    const double discount = 1 / tree.growth;
    for (int i = 0; i < nodes; ++i) {
        // Every layer's prices carry their own roundings, so the division cannot be saved.
        prices[i] /= tree.up;
        // Going through i in rising order lets the layer be overwritten in place: values[i + 1]
        // still belongs to the later layer when it is read.
        const double held = (pUp * values[i] + pDown * values[i + 1]) * discount;
        values[i] = std::max(held, exerciseValue(side, strike, prices[i]));
    }
}

// On failure the greeks are left untouched, because they are filled in only after the tree has
// been valued.
double valueWithGreeks(Side side, int steps, const OpPar& par, TreeGreeks& greeks) {
    if (steps < kFewestStepsForGreeks)
        return kBadLattice;
    const BinomialTree tree = treeFor(optionOf(side, par), par.asset, steps);
    if (!isProbability(tree.upProbability))
        return kBadLattice;
    const auto [failure, root, one, two] = valueAmerican(side, par.strike, tree);
    if (failure)
        return *failure;

    const double s = tree.spot;
    const double u = tree.up;
    const double d = 1 / u;
    // The three prices two steps in are u * u * s, s and d * d * s. Gamma is the difference
    // between the deltas of the two gaps, over half the distance between the outer prices.
    const double upperDelta = (two[0] - two[1]) / (u * s * u - s);
    const double lowerDelta = (two[1] - two[2]) / (s - d * s * d);
    greeks.price = root;
    greeks.delta = (one[0] - one[1]) / ((u - d) * s);
    greeks.gamma = (upperDelta - lowerDelta) / (0.5 * s * (u * u - d * d));
    // The middle node two steps in is back at the spot, so only time separates it from the root:
    // with 100 steps and a maturity of 0.5, that is 0.01.
    greeks.theta = (two[1] - root) / (2 * par.maturity / steps);
    return root;
}

double deltaOnTree(Side side, double strike, const BinomialTree& tree) {
    const BinomialValues values = valueAmerican(side, strike, tree);
    if (values.failure)
        return *values.failure;
    const auto [afterUp, afterDown] = values.afterOneStep;
    return (afterUp - afterDown) / (tree.spot * tree.up - tree.spot * (1 / tree.up));
}

} // namespace

// The callers check steps first, as it is a divisor. The dividend lowers the probability but not
// growth, which discounts money. A maturity of 1, a volatility of 0.2 and 4 steps give a dt of
// 0.25 and an up factor of exp(0.1), about 1.105.
BinomialTree treeFor(const Option& option, double spot, int steps) {
    const double dt = option.maturity / steps;
    const double up = std::exp(std::sqrt(dt) * option.volatility);
    const double assetGrowth = std::exp((option.rate - option.dividend) * dt);
    return {.steps = steps,
            .spot = spot,
            .up = up,
            .upProbability = riskNeutralProbability(assetGrowth, up),
            .growth = std::exp(option.rate * option.maturity / steps)};
}

// When failure is set, the other fields are still zero and are not a valuation.
BinomialValues valueAmerican(Side side, double strike, const BinomialTree& tree) {
    if (tree.steps < 1)
        return {.failure = kBadLattice};
    const auto prices = allocate<double>(tree.steps + 1);
    if (!prices)
        return {.failure = kNoFirstArray};
    const auto values = allocate<double>(tree.steps + 1);
    if (!values)
        return {.failure = kNoSecondArray};

    fillExpiryPrices(tree, prices.get());
    for (int i = 0; i <= tree.steps; ++i) {
        const bool exercised = side == Side::call ? prices[i] > strike : prices[i] <= strike;
        values[i] = exercised ? exerciseValue(side, strike, prices[i]) : 0.0;
    }

    const auto stepBack = side == Side::call ? rollBack<Side::call> : rollBack<Side::put>;
    BinomialValues result;
    for (int layer = tree.steps; layer > 0; --layer) {
        // Both copies must come before the step back, while values still holds this layer. A tree
        // of one step leaves afterTwoSteps at zero.
        if (layer == 2)
            std::copy_n(values.get(), 3, result.afterTwoSteps.begin());
        if (layer == 1)
            std::copy_n(values.get(), 2, result.afterOneStep.begin());
        stepBack(tree, strike, layer, prices.get(), values.get());
    }
    result.root = values[0];
    return result;
}

// This tree rounds its prices and its discounting differently from the American one.
double HOST_CALL binop(std::int16_t type, std::int16_t steps, const OpPar* option,
                       double* badProbability) {
    if (steps < 1)
        return kBadLattice;
    const auto values = allocate<double>(steps + 1);
    if (!values)
        return kNoFirstArray;

    const Side side = sideOf(type);
    const BinomialTree tree = treeFor(optionOf(side, *option), option->asset, steps);
    const double p = tree.upProbability;
    // badProbability is written on this path alone; the same sentinel for too few steps leaves it
    // as it was.
    if (!isProbability(p)) {
        *badProbability = p;
        return kBadLattice;
    }

    for (int i = 0; i <= steps; ++i) {
        const double price = std::pow(tree.up, steps - i) * tree.spot * std::pow(1 / tree.up, i);
        values[i] = intrinsicValue(side, option->strike, price);
    }
    // The held value is never compared with exercise, which makes the result European.
    for (int nodes = steps; nodes > 0; --nodes)
        for (int i = 0; i < nodes; ++i)
            values[i] = p * values[i] / tree.growth + (1 - p) * values[i + 1] / tree.growth;
    return values[0];
}

double HOST_CALL amput(std::int16_t steps, const OpPar* option, TreeGreeks* greeks) {
    return valueWithGreeks(Side::put, steps, *option, *greeks);
}

double HOST_CALL amcall(std::int16_t steps, const OpPar* option, TreeGreeks* greeks) {
    return valueWithGreeks(Side::call, steps, *option, *greeks);
}

// The caller supplies the factors of a single step, so neither maturity nor volatility is needed.
// One step is enough, since delta reads only the first layer.
double HOST_CALL ampdel(std::int16_t steps, std::int32_t, double probability, double asset,
                        double strike, double up, double, double growth, std::int32_t) {
    return deltaOnTree(Side::put, strike, {steps, asset, up, probability, growth});
}

double HOST_CALL amcdel(std::int16_t steps, std::int32_t, double probability, double asset,
                        double strike, double up, double, double growth, std::int32_t) {
    return deltaOnTree(Side::call, strike, {steps, asset, up, probability, growth});
}

} // namespace kestrum
