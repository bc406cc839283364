// The terms of an option by name, in place of the argument orders of the exports.
#pragma once

#include "options/kestrum.h"

namespace kestrum {

enum class Side { put, call };

/// Everything but the asset price, which is what varies most.
struct Option {
    Side side;
    double rate;
    double maturity;
    double strike;
    double volatility;
    double dividend;
};

constexpr Side sideOf(int type) {
    return type == 1 ? Side::call : Side::put;
}

constexpr Option optionOf(Side side, const OpPar& par) {
    return {side, par.rate, par.maturity, par.strike, par.volatility, par.dividend};
}

constexpr Option withVolatility(Option option, double volatility) {
    option.volatility = volatility;
    return option;
}

constexpr Option withMaturity(Option option, double maturity) {
    option.maturity = maturity;
    return option;
}

/// What immediate exercise pays; negative out of the money.
constexpr double exerciseValue(Side side, double strike, double spot) {
    return side == Side::call ? spot - strike : strike - spot;
}

/// `exerciseValue` where that is positive, otherwise 0.
constexpr double intrinsicValue(Side side, double strike, double spot) {
    const double value = exerciseValue(side, strike, spot);
    return value > 0 ? value : 0.0;
}

} // namespace kestrum
