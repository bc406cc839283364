/*
 * Checks the routine that values a book at one spot and time, returns the totals and leaves unit
 * results in the records. American positions are compared with the quadratic approximation or the
 * tree, European ones with the closed formulas, and forwards with expressions written out here.
 * Other tests cover the header counts, expiry and the fallback from an unstable tree. Since a
 * valuation changes the book, tests that need the original terms take a copy first.
 */
#include "tests/options/book/books.h"

using namespace kestrum;

TEST_CASE("each record gets the results of its own model") {
    TestBook book = mixedBook();
    book.puts[2].kind = kAmericanCall; // Out of place, so European.
    greeksOf(book, 101, 0.25f);

    // The American records, one from each table. Those in the next loop are valued as European.
    // The records hold floats, so the expected doubles are rounded to float and then compared
    // exactly.
    for (const auto& [type, record] : {std::pair(kPut, book.puts[1]), {kCall, book.calls[2]}}) {
        const OpPar o = parametersOf(record, 101, 0.25);
        CHECK(record.price == float(quadratic(baw, type, o)));
        CHECK(record.delta == float(quadratic(bawdel, type, o)));
        CHECK(record.gamma == float(quadratic(bawgam, type, o)));
        CHECK(record.vega == float(quadratic(bawvega, type, o)));
        CHECK(record.theta == float(quadratic(bawtheta, type, o)));
    }
    for (const auto& [type, record] : {std::pair(kPut, book.puts[2]), {kCall, book.calls[1]}}) {
        const OpPar o = parametersOf(record, 101, 0.25);
        CHECK(record.price == float(closedForm(bsop, type, o)));
        CHECK(record.delta == float(closedForm(delta, type, o)));
        CHECK(record.gamma == float(gammaOf(o)));
        CHECK(record.vega == float(vegaOf(o)));
        CHECK(record.theta == float(closedForm(theta, type, o)));
    }
}

TEST_CASE("a long call and a short put have the greeks of a forward, but for theta") {
    // By put-call parity, 2 calls less 2 puts of one strike and expiry pay 2 * (spot - strike), as
    // 2 forwards do.
    TestBook options{table({position(kEuropeanPut, 96, 1.75f, -2)}),
                     table({position(kEuropeanCall, 96, 1.75f, 2)})};
    TestBook forwards{.forwards = table({forward(96, 1.75f, 2)})};
    const GreekTotals synthetic = greeksOf(options, 101, 0.25f);
    const GreekTotals real = greeksOf(forwards, 101, 0.25f);
    CHECK(real.value == within(2e-5, 2 * (101 * std::exp(-0.045) - 96 * std::exp(-0.075))));
    CHECK(synthetic.value == within(2e-5, real.value));
    CHECK(synthetic.delta == within(1e-6, real.delta));
    // A put and a call on equal terms share one gamma and one vega, so the quantities 2 and -2
    // cancel exactly.
    CHECK(synthetic.gamma == real.gamma);
    CHECK(synthetic.vega == real.vega);
}

TEST_CASE("a forward's theta is per year added, with its carry undiscounted") {
    TestBook book{.forwards = table({forward(96, 1.75f, 3)})};
    // Less the dividend of 0.03 this leaves a carry of 0.04, and 1.75 - 0.25 = 1.5 years remain.
    book.forwards[1].volatility = 0.07f;
    const GreekTotals totals = greeksOf(book, 101, 0.25f);
    CHECK(totals.delta == within(1e-6, 3 * std::exp(0.04 * 1.5)));
    // The exponent 0.09 is the carry of 0.04 plus the interest of 0.05.
    CHECK(totals.theta == within(1e-5, 3 * (0.04 * 101 * std::exp(0.09 * 1.5) +
                                            0.05 * 96 * std::exp(-0.05 * 1.5))));
}

TEST_CASE("a header's count is truncated, and a negative one is an empty table") {
    TestBook book = mixedBook();
    book.puts[0].quantity = 1.9f;
    // Narrowed to 16 bits, -65535 would wrap round to 1 and the first call would be valued. The
    // count must be tested before any such conversion.
    book.calls[0].quantity = -65535;
    book.forwards[0].quantity = kNanF;
    greeksOf(book, 100);
    CHECK(book.puts[1].price != kUntouched);
    for (const PosRec& record : {book.puts[2], book.calls[1], book.forwards[1]})
        CHECK(record.price == kUntouched);

    book.puts[0].quantity = 0;
    // The calls and forwards still have the invalid counts from above, so just the stock is left:
    // 40 * 101 = 4040, with a delta of 40.
    CHECK(sameBytes(greeksOf(book, 101), GreekTotals{4040, 40, 0, 0, 0}));
}

TEST_CASE("a position is closed out after its expiry, not at it") {
    TestBook book{
        table({position(kEuropeanPut, 110, 0.5f, 3), position(kAmericanPut, 110, 0.25f, 7)}),
        table(), table({forward(90, 0.25f, 5)})};
    // Only the put that expires at 0.5 counts: 3 * (110 - 100) = 30. The other two expired at 0.25
    // and add nothing, though the expired put still gets its unit payoff of 10 as its price.
    CHECK(greeksOf(book, 100, 0.5f).value == within(1e-3, 30));
    CHECK(book.puts[1].quantity == 3);
    CHECK(book.puts[2].quantity == 0);
    CHECK(book.puts[2].price == within(1e-3, 10));
    CHECK(book.forwards[1].quantity == 0);
}

TEST_CASE("an American option about to expire has a theta, not a sentinel") {
    TestBook book{table({position(kAmericanPut, 100, 0.00005f)})};
    // Half of 0.0001 years is left, and the maturity is raised to 0.0001 before theta is computed.
    const OpPar floored = with(parametersOf(book.puts[1], 100), &OpPar::maturity, 0.0001);
    CHECK(greeksOf(book, 100).theta == float(quadratic(bawtheta, kPut, floored)));
}

TEST_CASE("a position whose lattice is unstable is valued as without a tree") {
    // Over the 1.75 years that are left, its lattice is stable from 448 steps on.
    TestBook pegged{.calls = table({position(kAmericanCall, 110, 2, 3)})};
    pegged.calls[1].volatility = 0.005f;
    pegged.calls[1].rate = 0.09f;
    pegged.calls[1].dividend = 0.01f;
    const auto asWithoutTree = [&](std::int16_t steps) {
        // Fresh copies for every step count, because the valuations below change them.
        TestBook book = pegged, plain = pegged;
        const bool curves =
            priceCurve(book, 95, 105, 2, 0.25, steps) == priceCurve(plain, 95, 105, 2, 0.25);
        const bool paths = simulate(book, {3, steps}) == simulate(plain, {3});
        // This must come before the greeks, which write into the record with or without a tree. Up
        // to here only a tree could have changed it.
        const bool record = sameBytes(book.calls[1], pegged.calls[1]);
        const bool greeks =
            sameBytes(greeksOf(book, 101, 0.25f, steps), greeksOf(plain, 101, 0.25f));
        return std::vector{curves, paths, record, greeks};
    };
    // The limit fits a volatility of at least |rate - dividend - volatility² / 2| times the root
    // of the time step. For 448 steps the root is 0.0625, and 0.0799875 * 0.0625 = 0.0049992 is
    // just under 0.005. For 447 steps the product is 0.0050048.
    CHECK(asWithoutTree(447) == std::vector(4, true));
    CHECK(asWithoutTree(448) == std::vector(4, false));
}

TEST_CASE("the tree values an American record on its own terms, over the time that is left") {
    // Here a negative step count goes to the tree as it is, unlike on the price curve, where it
    // means the formulas.
    for (const std::int16_t steps : std::initializer_list<std::int16_t>{-5, 40}) {
        TestBook book = mixedBook();
        // The tree's results replace the record's volatility, so the terms must be read from a
        // copy made before.
        const TestBook before = book;
        greeksOf(book, 101, 0.25f, steps);
        for (const auto& [type, terms, record] : {std::tuple(kPut, before.puts[1], book.puts[1]),
                                                  {kCall, before.calls[2], book.calls[2]}}) {
            const OpPar o = parametersOf(terms, 101, 0.25);
            CHECK(sameBytes(resultsIn(record),
                            trinomial(type, o, {kTrinoAmer, steps, terms.barrier})));
            // The tree runs over the time left, but the record must keep its full expiry.
            CHECK(record.expiry == terms.expiry);
        }
    }
}
