// D. Heath, R. Jarrow and A. Morton, "Bond pricing and the term structure of interest rates: a
// discrete time approximation", Journal of Financial and Quantitative Analysis 25 (1990).
#include "numerics/convert.h"
#include "termstructure/drennic.h"

#include <cmath>
#include <numbers>

namespace drennic {
namespace {

using numerics::single;
using numerics::wide;

/// The second factor acts on only half of the steps, and is that much larger when it does.
constexpr double kRootTwo = std::numbers::sqrt2_v<float>;

double volatilityWeight(int proportional, double forward) {
    return (1 - proportional) + proportional * (forward - 1);
}

/// Also 1 for NaN.
double hjmCosh(float x) {
    return std::abs(x) > 0 ? (std::exp(-wide(x)) + std::exp(wide(x))) * 0.5 : 1.0;
}

float grown(float forward, double logGrowth) {
    return single(std::exp(logGrowth) * forward);
}

} // namespace

void HOST_CALL cCalcHJMMu(float* drifts, const float* forwards, const float* vol1,
                          const float* vol2, float scale, float dt, std::int16_t n,
                          std::int16_t factors, std::int16_t proportional) {
    if (n < 0)
        return;
    drifts[0] = 1;
    if (factors > 2)
        return;

    // The drifts up to each maturity must offset the mean of the shocks up to it. Each of these
    // sums extends the one before, roundings included.
    const double perYear = single(1 / wide(dt));
    float driftSum = 0;
    float shock1 = 0;
    float shock2 = 0;
    for (int i = 1; i <= n; ++i) {
        const double weight = volatilityWeight(proportional, forwards[i]);
        shock1 = single(weight * vol1[i] * scale + shock1);
        double meanGrowth = 0;
        if (factors == 2) {
            shock2 = single(weight * vol2[i] * scale * kRootTwo + shock2);
            meanGrowth =
                hjmCosh(shock2) * (0.5 * std::exp(wide(shock1))) + 0.5 * std::exp(-wide(shock1));
        } else {
            meanGrowth = hjmCosh(shock1);
        }
        drifts[i] = single(std::log(meanGrowth) * perYear - driftSum);
        driftSum = single(wide(driftSum) + drifts[i]);
    }
}

void HOST_CALL cCalculateNextTwoFactor(const float* drifts, const float* vol1, const float* vol2,
                                       float* next, const float* forwards, std::int16_t branch,
                                       std::int16_t t, std::int16_t proportional, float dt,
                                       float scale, std::int16_t n) {
    if (t < 0 || t > n + 1)
        return;
    const int live = n - t + 1;

    if (branch == kDown || branch == kUpUp || branch == kUpDown) {
        for (int i = 1; i <= live; ++i) {
            const double weight = volatilityWeight(proportional, forwards[i]);
            float forward = grown(forwards[i], wide(dt) * drifts[i]);
            forward = grown(forward, weight * (branch == kDown ? -vol1[i] : vol1[i]) * scale);
            if (branch != kDown)
                forward = grown(forward, weight * (branch == kUpDown ? -vol2[i] : vol2[i]) *
                                             kRootTwo * scale);
            next[i - 1] = forward;
        }
    }
    for (int j = live + 1; j < n; ++j)
        next[j] = 0;
}

} // namespace drennic
