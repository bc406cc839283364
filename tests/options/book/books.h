// Books for the tests.
#pragma once

#include "tests/options/pricing/cases.h"
#include "tests/support/recorder.h"

#include <vector>

/// A position at 20 % volatility and 5 % interest and 3 % dividends.
inline kestrum::PosRec position(std::int16_t kind, float strike, float expiry, float quantity = 1) {
    kestrum::PosRec record{};
    record.kind = kind;
    record.strike = strike;
    record.volatility = 0.2f;
    record.rate = 0.05f;
    record.expiry = expiry;
    record.dividend = 0.03f;
    record.quantity = quantity;
    // The marker shows afterwards whether a valuation has written to the record.
    record.price = kUntouched;
    return record;
}

// The volatility field of a forward is not a volatility: it offsets the dividend as a yearly rate,
// so 0.07 against a dividend of 0.03 lets the asset term grow at 0.04. Zero leaves the plain
// forward.
inline kestrum::PosRec forward(float strike, float expiry, float quantity = 1) {
    kestrum::PosRec record = position(0, strike, expiry, quantity);
    record.volatility = 0;
    return record;
}

// The maturity is the time left: an expiry of 0.75 seen from time 0.25 gives 0.5.
inline kestrum::OpPar parametersOf(const kestrum::PosRec& record, double spot, double time = 0) {
    return {spot,          record.volatility, record.rate, record.expiry - time,
            record.strike, record.dividend};
}

// Volatility belongs to the results because the tree returns it too, which lets a whole record be
// compared with a tree's output byte by byte.
inline kestrum::TrinoOut resultsIn(const kestrum::PosRec& record) {
    return {record.price, record.delta, record.gamma, record.vega, record.theta, record.volatility};
}

using Table = std::vector<kestrum::PosRec>;

/// Puts the header in front of the records.
inline Table table(Table records = {}) {
    kestrum::PosRec header{};
    // The library reads the number of positions from the header's quantity, so positions start at
    // index 1.
    header.quantity = static_cast<float>(records.size());
    records.insert(records.begin(), header);
    return records;
}

// Even an empty table keeps its header, so that a count can be read from it.
struct TestBook {
    Table puts = table();
    Table calls = table();
    Table forwards = table();
    float stock = 0;
};

/// Every kind of position, long and short, each on terms of its own.
inline TestBook mixedBook() {
    using namespace kestrum;
    TestBook book{
        table({position(kAmericanPut, 95, 0.5f, -30), position(kEuropeanPut, 105, 2, 20)}),
        table({position(kEuropeanCall, 98, 1.1f, -50), position(kAmericanCall, 110, 1.5f, 10)}),
        table({forward(102, 0.75f, 15)}), 40};
    // Terms that differ between the records make a result show if it was computed with another
    // record's terms.
    book.puts[1].volatility = 0.27f;
    book.puts[1].barrier = 70;
    book.puts[2].rate = 0.04f;
    book.calls[1].volatility = 0.16f;
    book.calls[2].dividend = 0.06f;
    book.forwards[1].dividend = 0.01f;
    book.forwards[1].volatility = 0.035f;
    return book;
}

// The book is not const because the valuation writes prices and greeks into the records and sets
// the quantity of expired ones to 0. Use a fresh copy where the original terms matter.
inline kestrum::GreekTotals greeksOf(TestBook& book, double spot, float time = 0,
                                     std::int16_t steps = 0) {
    kestrum::GreekTotals totals{};
    kestrum::PortGreeks(&totals, book.puts.data(), book.calls.data(), book.forwards.data(),
                        book.stock, spot, time, steps);
    return totals;
}

inline Floats priceCurve(TestBook& book, float low, float high, std::int16_t n, double time = 0,
                         std::int16_t steps = 0) {
    // There are n intervals and so n + 1 points, both ends included.
    Floats values(n + 1);
    const float range[] = {low, high};
    // The price curve takes its spots from the range. The single spot is passed as NaN, which
    // would show in the values if it were used.
    kestrum::NewReCalc(values.data(), n, book.puts.data(), book.calls.data(), book.forwards.data(),
                       range, book.stock, time, kestrum::kPriceCurve, kNan, steps);
    return values;
}

/// Seeds the generator so that no deviate of an earlier test is held.
inline void restartGenerator(std::int16_t seed) {
    kestrum::SetSeed(1);
    // Deviates come in pairs, and seeding does not drop a held second one. After seed 1 a new pair
    // starts with 0.529. If that appears, its partner is now held and is drawn too; otherwise the
    // call itself used up the held one.
    const bool drewNewPair = kestrum::GasDev() == toThreeFigures(0.529);
    if (drewNewPair)
        kestrum::GasDev();
    kestrum::SetSeed(seed);
}

struct Paths {
    std::int16_t count;
    std::int16_t steps = 0;
    double horizon = 0.25;
    double deviation = 0.1;
    float drift = 0.01f;
    double offset = 0;
    void* status = handle("status");
    void* stop = handle("stop");
};

/// Simulates from an asset price of 100 and seed 7.
inline Floats simulate(TestBook& book, const Paths& paths) {
    // One element more than there are paths, because the drift is handed over in element 0.
    Floats results(paths.count + 1, kUntouched);
    results[0] = paths.drift;
    // The same seed and no held deviate give two runs the same paths, so their results can be
    // compared exactly.
    restartGenerator(7);
    kestrum::OpRMGT(paths.status, paths.stop, results.data(), paths.count, book.puts.data(),
                    book.calls.data(), book.forwards.data(), paths.horizon, 100, book.stock,
                    paths.deviation, paths.offset, paths.steps);
    return results;
}
