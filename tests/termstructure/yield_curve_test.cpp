/*
 * Tests linear interpolation in a curve and the bootstrap that fills one. Each call to cBootStrap
 * adds the point that makes one instrument worth its price, and reads the curve built so far for
 * the earlier payments, so instruments go in by ascending maturity. The tests then price the
 * instruments again from the finished curve, and probe repeated terms, empty curves and bad
 * indices.
 */
#include "termstructure/drennic.h"
#include "tests/support/check.h"

#include <algorithm>

using namespace drennic;

namespace {

/// The price and the payments; the index of the point and the payments' times.
struct Instrument {
    // Slot 0 of both arrays is special: `flows` starts with the price and `times` with the index
    // of the curve point to set, and payment i has its amount and time in slot i.
    Floats flows;
    Floats times;
};

int bootstrap(YieldCurve& curve, const Instrument& instrument, double periodsPerYear) {
    // The count leaves out the price; empty flows make it -1.
    return cBootStrap(&curve, instrument.flows.data(), instrument.times.data(),
                      static_cast<std::int16_t>(instrument.flows.size() - 1), periodsPerYear);
}

} // namespace

TEST_CASE("interpolation is flat beyond the ends and takes the first of equal inner abscissas") {
    const Doubles x{0, 0, 1, 1, 4, 4}, y{5, 6, 10, 20, 21, 40};
    YieldCurve curve{};
    // The points of a curve start at slot 1, and the NaN would show if slot 0 were used.
    curve.rate[0] = curve.term[0] = kNan;
    curve.count = 6;
    std::copy(x.begin(), x.end(), curve.term + 1);
    std::copy(y.begin(), y.end(), curve.rate + 1);

    // At 1 the first of the two equal abscissas counts, hence 10. At 2 the segment runs from (1,
    // 20) to (4, 21), hence 20 + 1/3. At 4, the upper end, the last value holds.
    const std::pair<float, double> cases[] = {{-1, 5},           {0, 5},  {0.5f, 8}, {1, 10},
                                              {2, 20 + 1.0 / 3}, {4, 40}, {9, 40},   {kNanF, 5}};
    for (const auto& [at, expected] : cases) {
        CHECK(cLint(y.data(), x.data(), 5, at) == expected);
        CHECK(cLintYC(&curve, at) == expected);
    }
    CHECK(cLint(y.data(), x.data(), 0, 3) == 5);
    CHECK(std::isnan(cLint(y.data(), x.data(), -1, 3)));
}

TEST_CASE("an empty curve is read from slots 0 and 1, and an impossible one is NaN") {
    // Slot 1 acts as the first point, (1, 0.75), and slot 0 as the last, (3, 0.25), so 2 lies
    // halfway between them.
    YieldCurve curve{{0.25, 0.75}, {3, 1}, 0};
    CHECK(cLintYC(&curve, 0) == 0.75);
    CHECK(cLintYC(&curve, 2) == 0.5);
    CHECK(cLintYC(&curve, 4) == 0.25);
    curve.count = -1;
    CHECK(std::isnan(cLintYC(&curve, 2)));
    // The record has slots 0 to 1500.
    curve.count = 1501;
    CHECK(std::isnan(cLintYC(&curve, 2)));
}

TEST_CASE("a bootstrapped curve reprices every instrument that built it") {
    // The index 2.9 is cut to 2. The payments at 0.25 and 0.75 fall between curve points and so
    // depend on interpolation.
    const Instrument instruments[] = {{{97.5f, 100}, {1, 0.5f}},
                                      {{100.4f, 3, 3, 103}, {2.9f, 0.25f, 0.75f, 1.25f}},
                                      {{99, 6, 6, 106}, {3, 1, 2, 3}}};
    for (const double m : {0, 1, 2}) {
        YieldCurve curve{};
        curve.term[0] = kUntouched;
        for (const Instrument& instrument : instruments)
            CHECK(bootstrap(curve, instrument, m) == 0);
        CHECK(curve.count == 3);
        CHECK(Doubles(curve.term, curve.term + 5) == Doubles{0, 0.5, 1.25, 3, 0});
        CHECK(curve.rate[0] == curve.rate[1]);

        for (const auto& [flows, times] : instruments) {
            double value = 0;
            for (std::size_t i = 1; i < flows.size(); ++i) {
                const double rate = cLintYC(&curve, times[i]);
                // Converts a rate compounded m times a year to a continuous one; for m = 0 it is
                // continuous already.
                const double continuous = m > 0 ? m * std::log1p(rate / m) : rate;
                value += flows[i] * std::exp(-continuous * times[i]);
            }
            CHECK(value == within(4e-5, flows[0])); // 1.1e-7 in the rate, for up to three years.
        }
    }
}

TEST_CASE("a rate of exactly 0 is left in the curve") {
    YieldCurve curve{};
    CHECK(bootstrap(curve, {{100, 100}, {1, 2}}, 1) == 0);
    CHECK(curve.rate[0] == 0);
    CHECK(curve.rate[1] == 0);
}

TEST_CASE("without a root the last trial stays, and an index outside the record writes nothing") {
    YieldCurve curve{};
    // 65537 would turn into the valid index 1 if it were cut to 16 bits before the check.
    for (const float index : {-1.0f, 1501.0f, 65537.0f, kNanF})
        CHECK(bootstrap(curve, {{95, 100}, {index, 1}}, 1) == kBadIndex);
    CHECK(bootstrap(curve, {{}, {1}}, 1) == kBadIndex);
    CHECK(std::count(curve.rate, std::end(curve.rate), 0.0) == 1501);
    CHECK(curve.count == 0);

    // A price above the only payment would need a negative rate, so no root is found and the trial
    // of 1 stays in the curve.
    CHECK(bootstrap(curve, {{101, 100}, {1, 1}}, 1) == kNoBracket);
    CHECK(curve.rate[1] == 1);
    // The curve does not see a point beyond the fiftieth.
    CHECK(bootstrap(curve, {{95, 100}, {1500, 9}}, 1) == kNoBracket);
    // The point is stored in slot 1500, but the count stops at 50.
    CHECK(curve.count == 50);
    CHECK(curve.term[1500] == 9);
}
