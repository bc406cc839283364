// Curves of value before expiry.
#include "options/book/price_grid.h"
#include "options/book/valuation.h"
#include "platform/window.h"

#include <functional>

namespace kestrum {
namespace {

using numerics::single;

// A range that starts at zero or below is raised to this price.
constexpr float kLowestPrice = 0.001f;

void fillPriceCurve(Valuation& valuation, float* values, int n, const float* range, float stock) {
    preparePositions(valuation);
    double spot = std::max(range[0], kLowestPrice);
    const double step = (range[1] - spot) / n;
    // Includes both ends, so values needs room for n + 1 elements.
    for (int i = 0; i <= n; ++i, spot += step) {
        platform::messageStep();
        // The stock's worth is stored first, and the positions are then added to it.
        values[i] = single(spot * stock);
        addPositions(valuation, spot, values[i]);
    }
}

void fillVolatilityCurve(Valuation& valuation, float* values, double spot, float stock) {
    // Factors run from 0.5 to 1.5 of the volatility. The caller's n plays no part, so values must
    // hold 101 elements.
    constexpr int kPoints = 101;
    constexpr double kFirstFactor = 0.5;
    constexpr double kFactorStep = 0.01;
    double factor = kFirstFactor;
    for (int i = 0; i < kPoints; ++i, factor += kFactorStep) {
        platform::messageStep();
        values[i] = single(spot * stock);
        addOptionsAtVolatility(valuation, spot, factor, values[i]);
    }
}

} // namespace

// The price curve ignores asset, and the volatility curve ignores n and range. Other modes leave
// values untouched.
void HOST_CALL NewReCalc(float* values, std::int16_t n, PosRec* puts, PosRec* calls,
                         PosRec* forwards, const float* range, float stock, double time,
                         std::int16_t mode, double asset, std::int16_t steps) {
    Valuation valuation = openValuation(bookOf(puts, calls, forwards), time, steps);
    if (mode == kPriceCurve)
        fillPriceCurve(valuation, values, n, range, stock);
    else if (mode == kVolatilityCurve)
        fillVolatilityCurve(valuation, values, asset, stock);
}

void HOST_CALL OptradExposure(float* values, const PosRec* position, std::int16_t kind,
                              std::int16_t n, float low, float high, double time) {
    constexpr double kAtExpiry = 0.00001;
    const auto fill = [&](auto valueAt) {
        fillOverPrices(values, n, std::max(low, kLowestPrice), high, valueAt);
    };
    if (kind == kUnderlying)
        return fill(std::identity{});
    // Relies on the four option kinds being numbered consecutively; a kind outside them leaves
    // values as they were.
    if (kind < kAmericanPut || kind > kEuropeanCall)
        return;

    // The kind argument decides how the position is valued, not the kind in its record.
    const Side side = kind == kAmericanCall || kind == kEuropeanCall ? Side::call : Side::put;
    const Option option = optionOf(side, *position, position->expiry - time);
    // Negated so that a NaN maturity also takes the payoff branch, along with options at or past
    // expiry.
    if (!(option.maturity > kAtExpiry)) {
        fill([&](double spot) { return intrinsicValue(side, option.strike, spot); });
    } else if (kind == americanKind(side)) {
        // Prepared once outside the loop, because only the spot changes from point to point.
        const American american = prepareAmerican(option);
        fill([&](double spot) { return americanValue(american, spot); });
    } else {
        const European european = prepareEuropean(option);
        fill([&](double spot) { return europeanValue(european, spot); });
    }
}

} // namespace kestrum
