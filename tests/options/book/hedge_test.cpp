/*
 * Checks the routine that finds the quantities which offset chosen greeks of a book. An array of
 * marks goes in, with one element for each position, numbered from 1 through puts, calls and
 * forwards. A positive mark makes a candidate, and the quantities found replace the marks of those
 * used. Element 0 is for reporting failures. The tests apply the hedge and value the book again,
 * or use small matrices whose solution can be worked out by hand.
 */
#include "tests/options/book/books.h"

#include <algorithm>
#include <array>

using namespace kestrum;

namespace {

// The marks are taken by value, so the caller's stay unchanged for a comparison.
Doubles hedgeOf(const TestBook& book, const GreekTotals& totals, Doubles marks, std::int16_t mode) {
    Neutralize(&totals, book.puts.data(), book.calls.data(), book.forwards.data(), marks.data(),
               mode);
    return marks;
}

/// Two puts whose greeks make the matrix [a b; c d] in the modes with gamma first.
TestBook twoInstruments(float a, float b, float c, float d) {
    TestBook book{table({PosRec{}, PosRec{}})};
    book.puts[1].gamma = a;
    book.puts[2].gamma = b;
    // Vega and theta are equal, so that one matrix serves both the gamma-vega and the gamma-theta
    // mode, which use different solvers.
    book.puts[1].vega = book.puts[1].theta = c;
    book.puts[2].vega = book.puts[2].theta = d;
    return book;
}

// All four greeks are 1, so a hedge is minus the inverse matrix times (1, 1).
constexpr GreekTotals kTotals{0, 1, 1, 1, 1};

} // namespace

TEST_CASE("with the hedge added, the greeks of the mode vanish and the others do not") {
    // Indexed by mode. The letters name the greeks to be hedged, and their number is the number of
    // instruments used.
    const std::string hedged[] = {"d", "g", "v", "t", "dg", "dv", "dt", "gv", "gt", "vt", "dgv"};
    for (std::int16_t mode = kNeutDelta; mode <= kNeutDeltaGammaVega; ++mode) {
        CAPTURE(mode);
        TestBook book = mixedBook();
        for (Table* records : {&book.puts, &book.calls, &book.forwards})
            records->front().quantity += 0.9f; // The fraction of a count is dropped.
        const GreekTotals before = greeksOf(book, 100);
        // Positions 2, 3 and 5 are candidates. A negative mark and a NaN are not.
        const Doubles marks{kUntouched, -1, 1, 1, kNan, 1};
        const Doubles hedge = hedgeOf(book, before, marks, mode);
        CHECK(hedge[0] == kUntouched);
        CHECK(hedge[1] == -1);

        // With two puts and two calls, position 3 is the first call and position 5 the first
        // forward.
        const std::pair<int, PosRec*> candidates[] = {
            {2, &book.puts[2]}, {3, &book.calls[1]}, {5, &book.forwards[1]}};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto [index, record] = candidates[k];
            // The first candidates are used, as many as there are greeks. The mark of a later one
            // stays 1.
            if (k < hedged[mode].size())
                record->quantity += float(hedge[index]);
            else
                CHECK(hedge[index] == 1);
        }

        const GreekTotals after = greeksOf(book, 100);
        const auto vanishes = [&](float GreekTotals::*greek) {
            return std::abs(after.*greek) < 1e-5f * std::abs(before.*greek); // Sums of floats.
        };
        CHECK(vanishes(&GreekTotals::delta) == (hedged[mode].find('d') != std::string::npos));
        CHECK(vanishes(&GreekTotals::gamma) == (hedged[mode].find('g') != std::string::npos));
        CHECK(vanishes(&GreekTotals::vega) == (hedged[mode].find('v') != std::string::npos));
        CHECK(vanishes(&GreekTotals::theta) == (hedged[mode].find('t') != std::string::npos));
    }
}

TEST_CASE("three greeks are hedged wherever the pivots lie") {
    // Each instrument is strongest in one greek, and 3, -2 and 5 of them offset the book.
    const float greeks[3][3] = {{9, 1, -2}, {2, 7, 1}, {-1, 3, 8}};
    const double quantities[] = {3, -2, 5};
    // The totals are the negated sums over the instruments. For delta, 3 * 9 - 2 * 2 + 5 * (-1) =
    // 27 - 4 - 5 = 18.
    const GreekTotals totals{0, -(27 - 4 - 5), -(3 - 14 + 15), -(-6 - 2 + 40), 0};
    std::array order{0, 1, 2};
    // The six orders move the large entries through all rows and columns, so a solver without row
    // exchanges would meet poor pivots.
    do {
        TestBook book{.calls = table(Table(3))};
        for (int k = 0; k < 3; ++k) {
            book.calls[k + 1].delta = greeks[order[k]][0];
            book.calls[k + 1].gamma = greeks[order[k]][1];
            book.calls[k + 1].vega = greeks[order[k]][2];
        }
        const Doubles hedge = hedgeOf(book, totals, {0, 1, 1, 1}, kNeutDeltaGammaVega);
        for (int k = 0; k < 3; ++k)
            CHECK(hedge[k + 1] == within(1e-14, quantities[order[k]]));
    } while (std::ranges::next_permutation(order).found);
}

TEST_CASE("instrument 1 stands in for a missing candidate") {
    const TestBook book = twoInstruments(2, 0, 0, 4);
    // No position is marked, so the first is used: a gamma of 2 against a total of 1 needs -0.5.
    CHECK(hedgeOf(book, kTotals, {0, 0, 0}, kNeutGamma) == Doubles{0, -0.5, 0});
    // Only position 2 is marked, and position 1 fills the other place. Theta then needs -1 / 4 =
    // -0.25.
    CHECK(hedgeOf(book, kTotals, {0, 0, 1}, kNeutGammaTheta) == Doubles{0, -0.5, -0.25});
}

TEST_CASE("one instrument is never used twice, however its greeks round") {
    TestBook book = mixedBook();
    for (int spot = 80; spot < 120; ++spot) {
        const GreekTotals totals = greeksOf(book, spot);
        for (const std::int16_t mode :
             {kNeutDeltaGamma, kNeutDeltaVega, kNeutDeltaTheta, kNeutGammaTheta, kNeutVegaTheta})
            CHECK(hedgeOf(book, totals, {0, 1, 0, 0, 0, 0}, mode) ==
                  Doubles{kNoHedge, 1, 0, 0, 0, 0});
        // Position 1 would have to stand in twice beside position 3.
        CHECK(hedgeOf(book, totals, {0, 0, 0, 1, 0, 0}, kNeutDeltaGammaVega) ==
              Doubles{kNoHedge, 0, 0, 1, 0, 0});
    }
}

TEST_CASE("each solver reports a failure in its own way") {
    const Doubles marks{0, 1, 1};
    const float tiny = 0x1p-14f;
    // With one greek, the failure goes into the element of the instrument, and element 0 stays 0.
    CHECK(hedgeOf({}, kTotals, {0, 0}, kNeutDelta) == Doubles{0, kNoHedge});
    CHECK(hedgeOf(twoInstruments(kNanF, 0, 0, 1), kTotals, marks, kNeutGamma) ==
          Doubles{0, kNoHedge, 1});
    // For gamma and vega, element 0 receives the determinant, here -2^-14 * 2^-14 = -2^-28, and
    // the first instrument the failure value.
    CHECK(hedgeOf(twoInstruments(-tiny, 0, 0, tiny), kTotals, marks, kNeutGammaVega) ==
          Doubles{-0x1p-28, kNoHedge, 1});
    // Twice the entries give a determinant of -2^-26, which is large enough, and quantities of 1 /
    // 2^-13 = 2^13 in size.
    CHECK(hedgeOf(twoInstruments(-2 * tiny, 0, 0, 2 * tiny), kTotals, marks, kNeutGammaVega) ==
          Doubles{0, 0x1p13, -0x1p13});
    // For gamma and theta, the failure value goes into element 0 and the marks survive.
    CHECK(hedgeOf(twoInstruments(1, 2, 2, 4), kTotals, marks, kNeutGammaTheta) ==
          Doubles{kNoHedge, 1, 1});
    CHECK(hedgeOf(twoInstruments(kNanF, kNanF, kNanF, kNanF), kTotals, marks, kNeutGammaTheta) ==
          Doubles{kNoHedge, 1, 1});
    // The modes run from 0 to 10; outside them nothing is written.
    CHECK(hedgeOf(mixedBook(), kTotals, marks, 11) == marks);
    CHECK(hedgeOf(mixedBook(), kTotals, marks, -1) == marks);
}

TEST_CASE("a very negative first entry of the inverse counts as a failure") {
    const auto hedge = [](float first, std::int16_t mode) {
        TestBook book = twoInstruments(first, 0, 0, 1);
        // Delta and gamma get the same entry, so both modes below solve the same matrix.
        book.puts[1].delta = first;
        return hedgeOf(book, kTotals, {0, 1, 1}, mode);
    };
    // The inverse starts with 1 / -2^-10 = -1024. That is a failure for gamma and theta but a
    // valid solution for delta and theta.
    CHECK(hedge(-0x1p-10f, kNeutGammaTheta) == Doubles{kNoHedge, 1, 1});
    CHECK(hedge(-0x1p-10f, kNeutDeltaTheta) == Doubles{0, 1024, -1});
    // Here the inverse starts with -2^17, which delta and theta reject too. They report that entry
    // itself in element 0 instead of the failure value.
    CHECK(hedge(-0x1p-17f, kNeutDeltaTheta) == Doubles{-0x1p17, 1, 1});
}
