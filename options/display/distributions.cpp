// The lognormal and binomial distributions of an asset price.
#include "numerics/convert.h"
#include "options/kestrum.h"

#include <cmath>
#include <numbers>

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

struct Walk {
    int steps;
    double logUp;
    double upProbability;
};

// Index i counts the down moves; trading an up move for one multiplies the price by down squared.
// With an up factor of 1.25, a spot of 100 and two steps the prices are 156.25, 100 and 64.
void fillPrices(const Walk& walk, float spot, float* prices) {
    const double up = single(std::exp(walk.logUp));
    const double down = single(1 / up);
    const double downSquared = single(down * down);
    prices[0] = single(std::pow(up, walk.steps) * spot);
    for (int i = 1; i <= walk.steps; ++i)
        prices[i] = single(downSquared * prices[i - 1]);
}

/// Returns whether the weight of a single path, p^(n-i) (1-p)^i, stayed a normal float throughout.
bool fillByRunningWeight(const Walk& walk, float* probabilities) {
    const double p = walk.upProbability;
    const double q = single(1 - p);
    float weight = single(std::pow(p, walk.steps));
    float logPaths = 0;
    bool normal = std::isnormal(weight);
    probabilities[0] = weight;
    for (int i = 1; i <= walk.steps; ++i) {
        // Adds the logarithm of the ratio between neighbouring path counts: for 4 steps the
        // factors 4, 3/2, 2/3 and 1/4 give 4, 6, 4 and 1 paths. On long walks the count itself
        // would outgrow a float.
        logPaths = single(logPaths + std::log((walk.steps - i + 1.0) / i));
        weight = single(weight * q / p);
        probabilities[i] = single(std::exp(wide(logPaths)) * weight);
        // A zero or subnormal weight spoils those after it, since each is derived from the one
        // before, so the flag never recovers.
        normal = normal && std::isnormal(weight);
    }
    return normal;
}

float meanLogReturn(const Walk& walk, double spot, const float* probabilities,
                    const float* prices) {
    float mean = single(std::log(prices[0] / spot) * probabilities[0]);
    for (int i = 1; i <= walk.steps; ++i)
        mean = single(std::log(prices[i] / spot) * probabilities[i] + mean);
    return mean;
}

/// Returns the mean logarithmic return: from the moves, as the prices gather a rounding per step.
float fillByLogarithms(const Walk& walk, float* probabilities) {
    // With a probability of 0 or 1 one logarithm is minus infinity, and 0 times that is NaN, so an
    // exponent of 0 gives 0.
    const auto logPower = [](double log, int exponent) {
        return exponent == 0 ? 0 : exponent * log;
    };
    const double logP = std::log(walk.upProbability);
    const double logQ = std::log(1 - walk.upProbability);
    double logPaths = 0;
    double mean = 0;
    for (int downs = 0; downs <= walk.steps; ++downs) {
        const int ups = walk.steps - downs;
        if (downs > 0)
            logPaths += std::log((ups + 1.0) / downs);
        const double probability = std::exp(logPaths + logPower(logP, ups) + logPower(logQ, downs));
        probabilities[downs] = single(probability);
        mean += probability * (ups - downs) * walk.logUp;
    }
    return single(mean);
}

} // namespace

float HOST_CALL lgnorm(float mean, float deviation, float x) {
    const float rootTwoPi = single(std::sqrt(2 * wide(std::numbers::pi_v<float>)));
    const float peak = single(single(1 / wide(rootTwoPi)) / (wide(x) * deviation));
    const double distance = std::log(wide(x)) - mean;
    // Only one factor of the square is rounded.
    const double exponent = distance * single(distance) / (2 * wide(deviation) * deviation);
    // x must be positive: at 0 an infinite peak times 0 gives NaN.
    return single(wide(peak) * single(std::exp(-exponent)));
}

float HOST_CALL BinFreq(float asset, float drift, float volatility, float horizon, std::int16_t n,
                        float* probabilities, float* prices) {
    if (n < 0)
        return single(numerics::kNaN);
    const double rootStep = std::sqrt(wide(horizon) / n);
    const double tilt = single(wide(drift) / volatility * 0.5);
    // For a drift of 0.1, a volatility of 0.2, a horizon of 1 and 4 steps this is 0.5 * 0.25 + 0.5
    // = 0.625. A step then gains (2p - 1) * 0.1 = 0.025 on average, and four make 0.1.
    const double p = single(rootStep * tilt + 0.5);
    const Walk walk{n, rootStep * volatility, p};

    fillPrices(walk, asset, prices);
    const bool underflowed = !fillByRunningWeight(walk, probabilities);
    // Outside [0, 1] a logarithm would be NaN, so the running weights stand. Otherwise the
    // fallback overwrites the probabilities and leaves the prices.
    if (underflowed && p >= 0 && p <= 1)
        return fillByLogarithms(walk, probabilities);
    return meanLogReturn(walk, asset, probabilities, prices);
}

} // namespace kestrum
