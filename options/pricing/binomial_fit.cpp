// Fits an American binomial tree to a market price.
#include "options/pricing/binomial.h"
#include "options/pricing/implied.h"
#include "platform/window.h"

namespace kestrum {
namespace {

// pbinud and cbinud fill this by position, so the order of the fields has to match their braced
// lists.
struct UpFactorFit {
    int steps;
    double spot;
    double strike;
    double start;
    double growth;
    double target;
    double tolerance;
    int iterations;
    double gain;
};

// Moves the up factor by gain times the pricing error until the tree's value is within tolerance
// of the target. With a gain of 0.01, a tree that is 0.5 too cheap raises the factor by 0.005. The
// probability is worked out afresh for each trial, so that the asset still grows by fit.growth a
// step.
double fitUpFactor(Side side, const UpFactorFit& fit) {
    constexpr double kDefaultStart = 1.1;
    if (fit.steps < 1)
        return kBadLattice;

    double up = fit.start < 1 ? kDefaultStart : fit.start;
    for (int iteration = 0; iteration < fit.iterations; ++iteration) {
        platform::messageStep();
        const double probability = riskNeutralProbability(fit.growth, up);
        const BinomialValues values =
            valueAmerican(side, fit.strike, {fit.steps, fit.spot, up, probability, fit.growth});
        // The negated comparison makes a NaN root fail as well.
        if (values.failure || !(values.root >= 0))
            return kTreeFailed;

        const double error = fit.target - values.root;
        if (std::abs(error) < fit.tolerance)
            return up;
        up += fit.gain * error;
    }
    // The last factor is returned with a minus sign, 1.2 as -1.2, so the caller can tell it from a
    // fit and still resume from its magnitude.
    return exhausted(up);
}

/// Below some volatility the drift outruns the tree, and its up probability is none.
double lowestUsableVolatility(Option option, double spot, int steps) {
    constexpr int kMaxTrials = 1000;
    constexpr double kHighestProbability = 0.999;
    option.volatility = 0;
    for (int trial = 0; trial < kMaxTrials; ++trial) {
        // Trials climb by 0.0001 from 0.0001. If none of the 1000 is usable, the last, about 0.1,
        // is returned.
        option.volatility += kLowestVolatility;
        const double p = treeFor(option, spot, steps).upProbability;
        const bool unusable = p < 0 || p >= kHighestProbability;
        if (!unusable)
            break;
    }
    return option.volatility;
}

} // namespace

double HOST_CALL pbinud(std::int16_t steps, double asset, double strike, double up, double growth,
                        double, double target, double tolerance, std::int16_t iterations,
                        double gain) {
    return fitUpFactor(Side::put,
                       {steps, asset, strike, up, growth, target, tolerance, iterations, gain});
}

double HOST_CALL cbinud(std::int16_t steps, double asset, double strike, double up, double growth,
                        double, double target, double tolerance, std::int16_t iterations,
                        double gain) {
    return fitUpFactor(Side::call,
                       {steps, asset, strike, up, growth, target, tolerance, iterations, gain});
}

double HOST_CALL binvol(std::int16_t type, std::int16_t steps, double asset, double strike, double,
                        double rate, double maturity, double dividend, double target) {
    constexpr double kTolerance = 1e-7;
    if (steps < 1)
        return kBadLattice;

    // The NaN only holds the place of the volatility, which residual replaces at each trial.
    const Option option{sideOf(type), rate, maturity, strike, numerics::kNaN, dividend};
    bool outOfMemory = false;
    const auto residual = [&](double volatility) {
        const BinomialTree tree = treeFor(withVolatility(option, volatility), asset, steps);
        const BinomialValues values = valueAmerican(option.side, strike, tree);
        // The flag stays set, so after one failure each later trial gives NaN and the search's own
        // answer is discarded. Since steps was checked above, only a failed allocation can set it.
        outOfMemory |= values.failure.has_value();
        return outOfMemory ? numerics::kNaN : target - values.root;
    };
    const numerics::Root root = numerics::brentRoot(
        residual, lowestUsableVolatility(option, asset, steps), kHighestVolatility, kTolerance);
    return outOfMemory ? kNoFirstArray : root.x;
}

} // namespace kestrum
