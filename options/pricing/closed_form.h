// Black-Scholes-Merton with a continuous dividend yield.
//
// There are three forms of d1: the value's, delta's and that of the other greeks. They are equal
// on paper and differ in the last bits, so each formula keeps its own.
#pragma once

#include "options/pricing/normal.h"
#include "options/pricing/option.h"

#include <cmath>

namespace kestrum {

/// An option with everything worked out that does not depend on the asset price.
struct European {
    Option option;
    double dividendDiscount; ///< exp(-qT)
    double discountedStrike; ///< K exp(-rT)
    double drift;            ///< (sigma^2 / 2 + r) T
    double deviation;        ///< sigma sqrt(T)
};

/// An asset price net of the dividends until expiry.
struct NetSpot {
    double price;
    double logMoneyness; ///< ln(price / strike)
};

European prepareEuropean(const Option& option);

inline NetSpot netSpot(const European& european, double spot) {
    const double price = european.dividendDiscount * spot;
    return {price, std::log(price / european.option.strike)};
}

inline double valueD1(const European& european, NetSpot net) {
    return (net.logMoneyness + european.drift) / european.deviation;
}

/// `rootMaturity` is pow(T, 0.5), which is not always sqrt(T) to the last bit.
inline double deltaD1(const Option& option, double rootMaturity, double logMoneyness) {
    return (logMoneyness + option.rate * option.maturity) / (rootMaturity * option.volatility) +
           rootMaturity * (0.5 * option.volatility);
}

inline double europeanValue(const European& european, NetSpot net) {
    const double d1 = valueD1(european, net);
    const double d2 = d1 - european.deviation;
    const double put = european.option.side == Side::put ? 1 : 0;
    const double value =
        (normalCdf(d1) - put) * net.price - (normalCdf(d2) - put) * european.discountedStrike;
    return value >= 0 ? value : 0.0;
}

inline double europeanValue(const European& european, double spot) {
    return europeanValue(european, netSpot(european, spot));
}

double europeanPrice(const Option& option, double spot);
double europeanDelta(const Option& option, double spot);
double europeanGamma(const Option& option, double spot);
double europeanVega(const Option& option, double spot);
double europeanTheta(const Option& option, double spot);
double europeanRho(const Option& option, double spot);

} // namespace kestrum
