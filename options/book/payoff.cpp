// Payoffs at expiry, and the arrays of option legs behind them.
#include "options/book/price_grid.h"
#include "options/pricing/option.h"

#include <algorithm>
#include <functional>
#include <span>

namespace kestrum {
namespace {

using numerics::single;

template <class Leg>
std::span<Leg> legsOf(Leg* legs, int count) {
    // A negative count would otherwise convert to a huge unsigned size; here it gives an empty
    // span.
    return std::span(legs, std::max(count, 0));
}

// Rounds after each leg that pays. A payoff of 10 on a quantity of -2 takes 20 off the total; a
// payoff that is zero or NaN leaves it as it was.
float addLegs(Side side, std::span<const PutCallRec> legs, double spot, float total) {
    for (const PutCallRec& leg : legs)
        if (const double payoff = exerciseValue(side, leg.strike, spot); payoff > 0)
            total = single(payoff * leg.quantity + total);
    return total;
}

} // namespace

void HOST_CALL RecalcPval(float* values, const PutCallRec* puts, const PutCallRec* calls,
                          std::int16_t n, std::int16_t putCount, std::int16_t callCount, float low,
                          float high, const Holdings* holdings, float cost) {
    if (n < 0)
        return;
    // The host passes two inputs in the array that receives the results, so both must be read
    // before fillOverPrices overwrites them. The array needs two entries even when n is 0.
    const float futuresPrice = values[0];
    const float amount = values[1];
    values[1] = 0; // Shows only in a table of one point.

    fillOverPrices(values, n, low, high, [&](double spot) {
        float total = single(spot * holdings->shares + amount - cost);
        total = single((spot - futuresPrice) * holdings->futures + total);
        total = addLegs(Side::put, legsOf(puts, putCount), spot, total);
        return addLegs(Side::call, legsOf(calls, callCount), spot, total);
    });
}

// Removes the first leg with exactly this strike; later ones with the same strike stay, and
// without a match nothing changes.
void HOST_CALL ZeroPutCall(std::int16_t* count, PutCallRec* legs, float strike) {
    const auto all = legsOf(legs, *count);
    const auto match = std::ranges::find(all, strike, &PutCallRec::strike);
    if (match == all.end())
        return;
    // Closes the gap and keeps the order. Strikes 90, 95, 100 without 95 become 90, 100 with a
    // count of 2, and the third slot still holds the old 100.
    std::copy(match + 1, all.end(), match);
    --*count;
}

// Does one step of an insertion sort: the legs before the last must already ascend by strike. With
// 90, 100, 110 and a new 100, the new leg lands between the old 100 and 110, after its equal.
void HOST_CALL SortPutCall(std::int16_t count, PutCallRec* legs) {
    if (count < 2)
        return;
    PutCallRec* const added = legs + count - 1;
    PutCallRec* const place = std::find_if(
        legs, added, [&](const PutCallRec& leg) { return leg.strike > added->strike; });
    std::rotate(place, added, added + 1);
}

void HOST_CALL OpayExposure(float* values, const float* strike, std::int16_t kind, std::int16_t n,
                            float low, float high) {
    if (kind == kUnderlying) {
        fillOverPrices(values, n, low, high, std::identity{});
    } else if (kind == kEuropeanPut || kind == kEuropeanCall) {
        const Side side = kind == kEuropeanCall ? Side::call : Side::put;
        fillOverPrices(values, n, low, high, [side, level = *strike](double spot) {
            return intrinsicValue(side, level, spot);
        });
    }
}

} // namespace kestrum
