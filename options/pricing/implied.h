// What the searches for a parameter that reproduces a market price have in common.
#pragma once

#include "numerics/brent.h"
#include "options/pricing/option.h"

#include <cmath>

namespace kestrum {

static_assert(kNoBracket == numerics::kNoRoot);

inline constexpr double kLowestVolatility = 0.0001;
inline constexpr double kHighestVolatility = 10;

/// The volatility at which `price(option, spot)` equals `target`, or the search's sentinel.
template <class Price>
double impliedVolatility(Price price, const Option& option, double spot, double target) {
    constexpr double kTolerance = 1e-6;
    const auto residual = [&](double volatility) {
        return price(withVolatility(option, volatility), spot) - target;
    };
    return numerics::brentRoot(residual, kLowestVolatility, kHighestVolatility, kTolerance).x;
}

/// How a fixed-gain fit reports that its iterations ran out: always with a negative number.
inline double exhausted(double estimate) {
    const double magnitude = std::abs(estimate);
    return magnitude > 0 ? -magnitude : kNoEstimate;
}

} // namespace kestrum
