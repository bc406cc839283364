/*
 * Values the host's positions at one asset price and time, stores price and greeks in each record,
 * and sums them weighted by quantity. PortGreeks first walks the three tables: options go by
 * closed form, quadratic approximation or tree, forwards by their own formula. Only then does it
 * add up, because valuing a record can also set its quantity to 0, through timeLeft. Totals are
 * rounded to single precision at each addition, so the order of the records can show in the last
 * digits.
 */
#include "options/book/table.h"
#include "options/pricing/quadratic.h"
#include "options/pricing/trinomial.h"

namespace kestrum {
namespace {

using numerics::single;
using numerics::wide;

/// Closes the position out if it has expired. The models need some time left, even then.
double timeLeft(PosRec& record, double time) {
    // With expiry 0.5 and time 0.5, the position keeps its quantity and is valued with this much
    // time left. At time 0.75 the maturity is -0.25: the quantity in the host's table becomes 0,
    // yet the greeks are still worked out, with the same small maturity.
    constexpr double kAtExpiry = 0.00001;
    const double maturity = record.expiry - time;
    if (maturity < 0)
        record.quantity = 0;
    return maturity <= 0 ? kAtExpiry : maturity;
}

void valueEuropean(PosRec& record, const Option& option, double spot) {
    record.price = single(europeanPrice(option, spot));
    record.delta = single(europeanDelta(option, spot));
    record.gamma = single(europeanGamma(option, spot));
    record.vega = single(europeanVega(option, spot));
    record.theta = single(europeanTheta(option, spot));
}

void valueQuadratic(PosRec& record, const Option& option, double spot) {
    const American american = prepareAmerican(option);
    record.price = single(americanValue(american, spot));
    record.delta = single(americanDelta(american, spot));
    record.gamma = single(americanGamma(american, spot));
    record.vega = single(americanVega(american, spot));
    // Closer to expiry than its bump, theta would be a sentinel and spoil the totals.
    record.theta = single(americanTheta(
        option.maturity < kBump ? prepareAmerican(withMaturity(option, kBump)) : american, spot));
}

void valueOption(Side side, PosRec& record, double spot, double time, int steps) {
    const Option option = optionOf(side, record, timeLeft(record, time));
    // A kind other than the side's American one counts as European here, whereas prepareOption in
    // valuation.cpp gives an unknown kind no value.
    if (record.kind != americanKind(side))
        valueEuropean(record, option, spot);
    else if (steps == 0 || !suitsTree(option, steps))
        valueQuadratic(record, option, spot);
    else
        trinoAmericanGreeks(side, record, spot, option.maturity, steps);
}

void valueForward(PosRec& record, double spot, double time) {
    const double maturity = timeLeft(record, time);
    const double forwardPrice = single(spot * std::exp(costOfCarry(record) * maturity));
    const double discount = std::exp(-wide(record.rate) * maturity);
    // In a forward's record, volatility is a rate that adds to the carry. Rate 0.05, volatility
    // 0.02 and dividend 0.03 give a cost of carry of 0.04 and a net carry of -0.01. Discounting
    // cancels the rate, so delta over one year is exp(-0.01), about 0.99.
    const double netCarry = wide(record.volatility) - record.dividend;

    record.price = single(discount * (forwardPrice - record.strike));
    record.delta = single(std::exp(netCarry * maturity));
    record.gamma = 0;
    record.vega = 0;
    // Per year added to the maturity, and with the carry undiscounted: hosts expect it so.
    record.theta =
        single(discount * (wide(record.rate) * record.strike) + single(netCarry * forwardPrice));
}

void addTo(GreekTotals& totals, const PosRec& record) {
    const double quantity = record.quantity;
    totals.value = single(record.price * quantity + totals.value);
    totals.delta = single(record.delta * quantity + totals.delta);
    totals.gamma = single(record.gamma * quantity + totals.gamma);
    totals.vega = single(record.vega * quantity + totals.vega);
    totals.theta = single(record.theta * quantity + totals.theta);
}

} // namespace

void HOST_CALL PortGreeks(GreekTotals* totals, PosRec* puts, PosRec* calls, PosRec* forwards,
                          float stock, double asset, float time, std::int16_t steps) {
    const Book book = bookOf(puts, calls, forwards);
    for (PosRec& put : book.puts)
        valueOption(Side::put, put, asset, time, steps);
    for (PosRec& call : book.calls)
        valueOption(Side::call, call, asset, time, steps);
    for (PosRec& forward : book.forwards)
        valueForward(forward, asset, time);

    *totals = {.value = single(stock * asset), .delta = stock, .gamma = 0, .vega = 0, .theta = 0};
    // Must follow the loops above, whose results and cleared quantities it reads.
    for (const auto table : {book.puts, book.calls, book.forwards})
        for (const PosRec& record : table)
            addTo(*totals, record);
}

} // namespace kestrum
