/*
 * Checks the curves of a whole book over price and over volatility, and the curve of a single unit
 * over price. Points of the book curves are compared with the total that the greeks routine gives
 * for a fresh book, or with payoffs worked out by hand. The step count chooses between the
 * formulas and the tree for American positions. Arguments that a mode should not use are passed as
 * NaN, and outputs start with a marker, so that a stray read or a missing write shows.
 */
#include "tests/options/book/books.h"

using namespace kestrum;

namespace {

// The volatility curve has 101 points whatever count is passed, here 3. Its spot is 103 and its
// time 0.25, and the comparisons must use the same.
Floats volatilityCurve(TestBook& book, std::int16_t steps, std::int16_t mode = kVolatilityCurve) {
    Floats values(101, kUntouched);
    const float unread[] = {kNanF, kNanF};
    NewReCalc(values.data(), 3, book.puts.data(), book.calls.data(), book.forwards.data(), unread,
              book.stock, 0.25, mode, 103, steps);
    return values;
}

// Four intervals from 90 to 110 give the spots 90, 95, 100, 105 and 110. The model follows the
// kind argument, not the record's own kind.
Floats exposure(const PosRec& record, std::int16_t kind, double time, float low = 90) {
    Floats values(5, kUntouched);
    OptradExposure(values.data(), &record, kind, 4, low, 110, time);
    return values;
}

/// A few roundings of sums up to 8000 in single precision.
constexpr double kBookRounding = 2e-3;

} // namespace

TEST_CASE("each point of the price curve is the book's value there") {
    for (const std::int16_t steps : std::initializer_list<std::int16_t>{0, 20}) {
        TestBook book = mixedBook();
        const Floats curve = priceCurve(book, 60, 180, 4, 0.25, steps);
        for (int i = 0; i <= 4; ++i) {
            // Valuing writes into the records, so each spot gets a new book.
            TestBook fresh = mixedBook();
            CHECK(curve[i] ==
                  within(kBookRounding, greeksOf(fresh, 60 + 30 * i, 0.25f, steps).value));
        }
        // The tree leaves its results in the American record, while the formulas leave the record
        // alone. The European put beside it stays untouched in both cases.
        CHECK((book.puts[1].price == kUntouched) == (steps == 0));
        CHECK(book.puts[2].price == kUntouched);
    }
}

TEST_CASE("each point of the volatility curve is the value of the stock and the options") {
    for (const std::int16_t steps : std::initializer_list<std::int16_t>{0, 20}) {
        TestBook book = mixedBook();
        const Floats curve = volatilityCurve(book, steps);
        // The curve varies the volatility from point to point, but the record must come out with
        // the value it had.
        CHECK(book.puts[1].volatility == mixedBook().puts[1].volatility);
        for (const int i : {0, 50, 100}) {
            TestBook scaled = mixedBook();
            // Forwards are no part of this curve, so the comparison drops them.
            scaled.forwards = table();
            // Point i scales the volatilities by 0.5 + 0.01 i: half at 0, unchanged at 50, one and
            // a half times at 100.
            for (PosRec* record :
                 {&scaled.puts[1], &scaled.puts[2], &scaled.calls[1], &scaled.calls[2]})
                record->volatility *= float(0.5 + 0.01 * i);
            CHECK(curve[i] == within(kBookRounding, greeksOf(scaled, 103, 0.25f, steps).value));
        }
        // A mode that is neither curve writes nothing.
        CHECK(volatilityCurve(book, steps, 2) == Floats(101, kUntouched));
    }
}

TEST_CASE("the volatility curve leaves the tree at just those points where it is unstable") {
    // 20 steps over 0.75 years are stable from a volatility of 0.01357 on, which is 0.905 of 0.015.
    TestBook book{table({position(kAmericanPut, 95, 1, 3)})};
    book.puts[1].volatility = 0.015f;
    book.puts[1].rate = 0.02f;
    book.puts[1].dividend = 0.09f;
    const Floats onTree = volatilityCurve(book, 20), byFormula = volatilityCurve(book, 0);
    // Point 40 has a volatility of 0.9 * 0.015 = 0.0135, just below the limit, and equals the
    // formula. Point 41 has 0.01365 and comes from the tree.
    for (int i = 0; i <= 100; ++i)
        CHECK((onTree[i] == byFormula[i]) == (i <= 40));
}

TEST_CASE("around expiry options pay off or vanish, and forwards deliver") {
    const auto curve = [](TestBook book, double time) {
        return priceCurve(book, 90, 110, 2, time);
    };
    // A European call in the table of puts.
    const TestBook misfiled{table({position(kEuropeanCall, 100, 1, 2)})};
    // With 0.00011 years left the misfiled kind has no model among the puts and counts as 0. With
    // 0.00009 left the payoff applies, which goes by the table: as a put it pays 2 * (100 - 90) =
    // 20 at a spot of 90.
    CHECK(curve(misfiled, 0.99989) == Floats{0, 0, 0});
    CHECK(curve(misfiled, 0.99991) == Floats{20, 0, 0});
    CHECK(curve({.calls = table({position(kAmericanCall, 100, 1, 2)})}, 1) == Floats{0, 0, 20});
    CHECK(curve(misfiled, 1.5) == Floats{0, 0, 0});
    // Half a year after expiry the forward still counts as 2 * (spot - 100).
    CHECK(curve({.forwards = table({forward(100, 1, 2)})}, 1.5) == Floats{-20, 0, 20});
}

TEST_CASE("the price curve starts at 0.001 or above") {
    TestBook book{.stock = 1};
    // With one share and no positions the curve is the spot itself, which shows the raised lower
    // end.
    CHECK(priceCurve(book, -5, 10, 1) == Floats{0.001f, 10});
    CHECK(priceCurve(book, 4, 10, 0) == Floats{4});
    CHECK(exposure({}, kUnderlying, 0, 0)[0] == 0.001f);
}

TEST_CASE("an option that is not held is valued on the volatility curve only") {
    TestBook book{table({position(kAmericanPut, 100, 1, 0)})};
    priceCurve(book, 90, 110, 2, 0, 5);
    // The price curve skips a quantity of 0. The volatility curve runs the tree, which writes the
    // price, and then multiplies by 0.
    CHECK(book.puts[1].price == kUntouched);
    CHECK(volatilityCurve(book, 5) == Floats(101, 0));
    CHECK(book.puts[1].price != kUntouched);
}

TEST_CASE("a negative step count values by formula") {
    TestBook book = mixedBook();
    CHECK(priceCurve(book, 90, 110, 2, 0, -1) == priceCurve(book, 90, 110, 2, 0, 0));
}

TEST_CASE("an exposure curve follows its kind's model, and its payoff after expiry") {
    // The quantity is NaN because the curve is for one unit and must not read it.
    PosRec record = position(0, 100, 1, kNanF);
    record.dividend = 0.06f;
    const OpPar o = parametersOf(record, 95, 0.25);
    CHECK(exposure(record, kAmericanPut, 0.25)[1] == float(quadratic(baw, kPut, o)));
    CHECK(exposure(record, kAmericanCall, 0.25)[1] == float(quadratic(baw, kCall, o)));
    CHECK(exposure(record, kEuropeanPut, 0.25)[1] == float(closedForm(bsop, kPut, o)));
    CHECK(exposure(record, kEuropeanCall, 0.25)[1] == float(closedForm(bsop, kCall, o)));

    // After expiry this curve keeps showing the payoff, whereas an expired option on the price
    // curve is worth 0.
    CHECK(exposure(record, kAmericanPut, 2) == Floats{10, 5, 0, 0, 0});
    // The payoff takes over within 1e-5 years of expiry. Just outside, the option at the money
    // still has some time value.
    CHECK(exposure(record, kEuropeanCall, 1 - 0.9e-5) == Floats{0, 0, 0, 5, 10});
    CHECK(exposure(record, kEuropeanCall, 1 - 1.1e-5)[2] > 0);
    CHECK(exposure(record, kUnderlying, 0) == Floats{90, 95, 100, 105, 110});
    // The kinds 1 and 6 have no curve, so nothing is written.
    CHECK(exposure(record, 1, 0) == Floats(5, kUntouched));
    CHECK(exposure(record, 6, 0) == Floats(5, kUntouched));
}
