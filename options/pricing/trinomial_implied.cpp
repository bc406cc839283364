// A lattice gives a number at any volatility, even a negative one or one at which its probabilities
// are none, and that number may well cross the target. So every root is examined before it stands.
#include "options/pricing/trinomial_implied.h"

#include "numerics/brent.h"

#include <algorithm>
#include <cmath>

namespace kestrum {
namespace {

using numerics::Root;
using numerics::single;
using numerics::wide;

/// Above this, a lower root is preferred if there is one.
constexpr float kHighestPlausible = 1;

struct Search {
    const TrinoOption& option;
    double target;
    Lattice& lattice;
};

struct Bracket {
    double volLow;
    double volHigh;
};

TrinoOption optionAt(const Search& search, double volatility) {
    TrinoOption option = search.option;
    option.volatility = single(volatility);
    return option;
}

double valueAt(const Search& search, double volatility) {
    return TrinoValue(optionAt(search, volatility), search.lattice).root;
}

double residualAt(const Search& search, double volatility) {
    return valueAt(search, volatility) - search.target;
}

Root TrinoVolSolve(const Search& search, Bracket bracket) {
    constexpr double kTolerance = 1e-7;
    return numerics::brentRoot([&](double volatility) { return residualAt(search, volatility); },
                               bracket.volLow, bracket.volHigh, kTolerance);
}

/// Widens a narrow interval around the starting volatility until the residual changes sign in it.
std::optional<Bracket> TrinoBracket(const Search& search) {
    constexpr double kHalfWidth = 0.001;
    constexpr double kWidening = 1.6;
    constexpr int kMaxRounds = 50;

    double low = search.option.volatility - kHalfWidth;
    double high = search.option.volatility + kHalfWidth;
    if (low == high)
        high = -1;
    double atLow = residualAt(search, low);
    double atHigh = residualAt(search, high);
    for (int round = 0; round < kMaxRounds; ++round) {
        if (atLow * atHigh < 0)
            return Bracket{low, high};
        if (std::abs(atLow) < std::abs(atHigh)) {
            low += kWidening * (low - high);
            atLow = residualAt(search, low);
        } else {
            high += kWidening * (high - low);
            atHigh = residualAt(search, high);
        }
    }
    return std::nullopt;
}

/// Narrows the range from 0 to five times the starting volatility to where the outer probabilities
/// are usable, judged with the spacing of the starting lattice.
Bracket TrinoVolBounds(const Search& search) {
    constexpr double kIncrement = 0.0001;
    constexpr int kMaxTrials = 1000;

    const TrinoStep step = TrinoSetup(search.option, search.lattice.steps);
    const auto firstUsable = [&](double volatility, double increment) {
        for (int trial = 0; trial < kMaxTrials; ++trial) {
            volatility += increment;
            const Branches branches = branchesAt(search.option, volatility, step.dt, step.lambda);
            const double product = branches.pUp * branches.pDown;
            const bool unusable = product < 0 || product > 1;
            if (!unusable)
                break;
        }
        return volatility;
    };
    return {firstUsable(0, kIncrement),
            firstUsable(5 * wide(search.option.volatility), -kIncrement)};
}

/// Looks for a lower root than `high`, below the first fraction of it that overshoots the target.
Root TrinoVolScan(const Search& search, double volLow, const Root& high) {
    constexpr int kFractions = 50;
    for (int i = 1; i < kFractions; ++i) {
        const float trial = single(i * wide(single(high.x)) / kFractions);
        if (single(valueAt(search, trial)) > search.target)
            return TrinoVolSolve(search, {volLow, trial});
    }
    return high;
}

Root solveInUsableRange(const Search& search) {
    const Bracket range = TrinoVolBounds(search);
    const Root root = TrinoVolSolve(search, range);
    return single(root.x) > kHighestPlausible ? TrinoVolScan(search, range.volLow, root) : root;
}

/// At several hundred percent a lattice loses most of the asset's forward, and a call's value falls
/// with it to prices that no volatility gives.
bool keepsForward(const Search& search, const TrinoStep& step) {
    constexpr double kLeastShare = 0.9;
    const TrinoOption& option = search.option;
    const auto [pUp, pMid, pDown] = step.branches;
    return std::pow(pUp * step.up + pMid + pDown / step.up, search.lattice.steps) >=
           kLeastShare * std::exp((wide(option.rate) - option.dividend) * option.maturity);
}

/// The value jumps where the row of the barrier or strike changes, and a search may end in such a
/// jump. The tolerance admits the small ones, into which good quotes fall.
bool isSound(const Search& search, const Root& root) {
    constexpr double kPriceTolerance = 0.02;
    if (root.outcome != Root::found || !(single(root.x) > 0))
        return false;
    const TrinoStep step = TrinoSetup(optionAt(search, root.x), search.lattice.steps);
    if (search.option.sign > 0 && single(root.x) > kHighestPlausible && !keepsForward(search, step))
        return false;
    return step.branches.pUp >= 0 && step.branches.pDown >= 0 &&
           std::abs(root.residual) <= kPriceTolerance * std::max(1.0, std::abs(search.target));
}

std::optional<float> ifSound(const Search& search, const Root& root) {
    return isSound(search, root) ? std::optional(single(root.x)) : std::nullopt;
}

} // namespace

float TrinoImpVol(const TrinoOption& option, double target, Lattice& lattice) {
    const Search search{option, target, lattice};
    std::optional<float> nearStart;
    if (const auto bracket = TrinoBracket(search))
        nearStart = ifSound(search, TrinoVolSolve(search, *bracket));
    if (nearStart && *nearStart <= kHighestPlausible)
        return *nearStart;

    const std::optional<float> inRange = ifSound(search, solveInUsableRange(search));
    return inRange.value_or(nearStart.value_or(single(kNoBracket)));
}

} // namespace kestrum
