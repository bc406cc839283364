/*
 * Values European options and their greeks by formula, and searches for the volatility implied by
 * a price. The exported functions pack their arguments into an Option and pass it to the matching
 * european function. Price and rho go through prepareEuropean, gamma, vega and theta share
 * greekTerms, and delta works out its own d1. Nothing is stored between calls.
 */
#include "options/pricing/closed_form.h"

#include "options/pricing/implied.h"

namespace kestrum {
namespace {

/// What gamma, vega and theta share.
struct GreekTerms {
    double rootMaturity;
    double dividendDiscount;
    double d1;
};

// Maturity and volatility have to be positive, because their product form is the divisor of d1; at
// zero the result is infinite or NaN.
GreekTerms greekTerms(const Option& option, double spot) {
    const auto& [side, rate, maturity, strike, volatility, dividend] = option;
    const double rootMaturity = std::sqrt(maturity);
    const double drift = ((rate - dividend) + volatility * volatility / 2) * maturity;
    return {rootMaturity, std::exp(-dividend * maturity),
            (std::log(spot / strike) + drift) / (rootMaturity * volatility)};
}

} // namespace

// The dividend is left out of the drift because netSpot already takes it off the asset price;
// having it in both would count it twice.
European prepareEuropean(const Option& option) {
    const auto& [side, rate, maturity, strike, volatility, dividend] = option;
    return {.option = option,
            .dividendDiscount = std::exp(-dividend * maturity),
            .discountedStrike = std::exp(-rate * maturity) * strike,
            .drift = (volatility * volatility / 2 + rate) * maturity,
            .deviation = std::sqrt(maturity) * volatility};
}

double europeanPrice(const Option& option, double spot) {
    return europeanValue(prepareEuropean(option), spot);
}

double europeanDelta(const Option& option, double spot) {
    const double dividendDiscount = std::exp(-option.dividend * option.maturity);
    const double logMoneyness = std::log(dividendDiscount * spot / option.strike);
    const double n1 = normalCdf(deltaD1(option, std::pow(option.maturity, 0.5), logMoneyness));
    // A put's delta is the call's less the dividend discount: with n1 at 0.6 and no dividend, the
    // call has 0.6 and the put -0.4.
    return (option.side == Side::call ? n1 : n1 - 1) * dividendDiscount;
}

double europeanGamma(const Option& option, double spot) {
    const auto [rootMaturity, dividendDiscount, d1] = greekTerms(option, spot);
    return dividendDiscount * normalDensity(d1) / (rootMaturity * (spot * option.volatility));
}

double europeanVega(const Option& option, double spot) {
    const auto [rootMaturity, dividendDiscount, d1] = greekTerms(option, spot);
    // This is the change in value for a volatility change of 1, so a move from 0.20 to 0.21 is
    // worth about a hundredth of it.
    return rootMaturity * (dividendDiscount * normalDensity(d1) * spot);
}

double europeanTheta(const Option& option, double spot) {
    const auto& [side, rate, maturity, strike, volatility, dividend] = option;
    const auto [rootMaturity, dividendDiscount, d1] = greekTerms(option, spot);
    const double d2 = d1 - rootMaturity * volatility;
    // The sign turns the call's terms into the put's, since normalCdf(-x) stands for 1 -
    // normalCdf(x).
    const double sign = side == Side::call ? 1 : -1;

    const double decay =
        dividendDiscount * (spot * normalDensity(d1) * volatility) / (2 * rootMaturity);
    const double dividends = dividendDiscount * normalCdf(sign * d1) * dividend * spot;
    const double interest = std::exp(-rate * maturity) * rate * strike * normalCdf(sign * d2);
    // The decay from volatility lowers both sides alike, while dividends and interest pull in
    // opposite directions for a call and a put. The result is per unit of maturity, normally a
    // year.
    return -decay + sign * dividends - sign * interest;
}

double europeanRho(const Option& option, double spot) {
    const European european = prepareEuropean(option);
    const double d2 = valueD1(european, netSpot(european, spot)) - european.deviation;
    const double sign = option.side == Side::call ? 1 : -1;
    // Like vega, this is for a change of 1 in the rate. A discounted strike of 95, a maturity of 2
    // and a probability of 0.5 give 95 for a call and -95 for a put.
    return sign * european.discountedStrike * option.maturity * normalCdf(sign * d2);
}

double HOST_CALL cumnorm(double x) {
    return normalCdf(x);
}

// A NaN value, as from a negative strike, comes back as 0, because europeanValue keeps only what
// compares as at least 0. The greeks have no such floor.
double HOST_CALL bsop(std::int16_t type, double rate, double maturity, double strike, double asset,
                      double volatility, double dividend) {
    return europeanPrice({sideOf(type), rate, maturity, strike, volatility, dividend}, asset);
}

double HOST_CALL delta(std::int16_t type, double rate, double maturity, double strike, double asset,
                       double volatility, double dividend) {
    return europeanDelta({sideOf(type), rate, maturity, strike, volatility, dividend}, asset);
}

// Gamma and vega are the same for a call and a put, so the side passed here has no effect on the
// result.
double HOST_CALL gamma(double rate, double maturity, double strike, double asset, double volatility,
                       double dividend) {
    return europeanGamma({Side::call, rate, maturity, strike, volatility, dividend}, asset);
}

double HOST_CALL vega(double rate, double maturity, double strike, double asset, double volatility,
                      double dividend) {
    return europeanVega({Side::call, rate, maturity, strike, volatility, dividend}, asset);
}

double HOST_CALL theta(std::int16_t type, double rate, double maturity, double strike, double asset,
                       double volatility, double dividend) {
    return europeanTheta({sideOf(type), rate, maturity, strike, volatility, dividend}, asset);
}

double HOST_CALL rho(std::int16_t type, double rate, double maturity, double strike, double asset,
                     double volatility, double dividend) {
    return europeanRho({sideOf(type), rate, maturity, strike, volatility, dividend}, asset);
}

// The unnamed parameters are ignored, so the caller cannot set a starting guess: the search runs
// between the fixed limits kLowestVolatility and kHighestVolatility.
double HOST_CALL impvol(std::int16_t type, double rate, double maturity, double strike,
                        double asset, double, double, double target, double dividend,
                        std::int16_t) {
    const Option option{sideOf(type), rate, maturity, strike, numerics::kNaN, dividend};
    return impliedVolatility(europeanPrice, option, asset, target);
}

} // namespace kestrum
