// Each allocation of each export that allocates, refused in turn.
#include "tests/options/book/books.h"
#include "tests/portfolio/markets.h"
#include "tests/support/heap.h"

#include <algorithm>

using namespace kestrum;

namespace {

/// Everything of interest that a call returned or wrote.
using Call = std::function<Doubles()>;
using Outcomes = std::vector<Doubles>;

/// NaN is never equal to itself, so the outcomes spell it as this.
constexpr double kNotANumber = 98765;

/// The outcome with the first allocation refused, with the second refused, and so on. Checks that
/// nothing leaks, and that the call works again afterwards.
Outcomes outcomesOfFailures(const Call& call) {
    startRecording();
    // Later runs are compared with this one by ==, so a call must start from fresh state each
    // time, and its normal outcome must hold no NaN.
    const Doubles normal = call();
    Outcomes outcomes;
    for (int refused = 1;; ++refused) {
        Doubles outcome;
        const HeapUse use =
            watchHeap([=](int request) { return request == refused; }, [&] { outcome = call(); });
        CHECK(use.leaked == 0);
        CHECK(call() == normal);
        // Fewer requests than the one to refuse means that nothing was refused, so this outcome is
        // a normal one and is left out. A call with two allocations gives outcomes for refused = 1
        // and 2, and ends the loop at 3, where requests is 2.
        if (use.requests < refused)
            return outcomes;
        std::ranges::replace_if(
            outcome, [](double x) { return std::isnan(x); }, kNotANumber);
        outcomes.push_back(outcome);
    }
}

/// For a call that makes a number of allocations of its own choosing, and reports all alike.
void checkEveryFailureGives(const Doubles& expected, const Call& call) {
    const Outcomes outcomes = outcomesOfFailures(call);
    // Without this, a call that allocates nothing would pass, as an empty list equals an empty
    // list.
    CHECK_FALSE(outcomes.empty());
    CHECK(outcomes == Outcomes(outcomes.size(), expected));
}

Doubles widened(const Floats& values) {
    return {values.begin(), values.end()};
}

} // namespace

TEST_CASE("the binomial pricers name the array that they lack, and write nothing") {
    for (const auto pricer : {amput, amcall})
        CHECK(outcomesOfFailures([=] {
                  // Built anew in each run. The successful run between two refusals writes a
                  // price, which would otherwise hide whether the refused run wrote one.
                  TreeGreeks greeks{
                      .price = kUntouched, .delta = 0, .gamma = 0, .vega = 0, .theta = 0};
                  return Doubles{pricer(10, &kAtTheMoney, &greeks), greeks.price};
              }) == Outcomes{{-9, kUntouched}, {-10, kUntouched}});
    for (const auto pricer : {ampdel, amcdel})
        CHECK(outcomesOfFailures([=] { return Doubles{pricer(5, 0, 0.5, 8, 10, 2, 0, 1, 0)}; }) ==
              Outcomes{{-9}, {-10}});
    checkEveryFailureGives({-9, kUntouched}, [] {
        double probability = kUntouched;
        return Doubles{binop(kPut, 10, &kAtTheMoney, &probability), probability};
    });
}

TEST_CASE("a binomial fit fails if any of its trees does") {
    for (const auto fit : {pbinud, cbinud})
        checkEveryFailureGives({-9}, [=] { return Doubles{fit(3, 8, 10, 2, 1, 0, 4, 0, 3, 0.1)}; });
    checkEveryFailureGives({-9},
                           [] { return Doubles{binvol(kPut, 5, 100, 100, 0, 0.05, 1, 0, 6)}; });
}

TEST_CASE("setdif names the last array that it lacks, and leaves no grid") {
    // Seven requests but six codes, as the last two share -6. The braces run setdif before findif,
    // whose -1 then shows that no part of a grid is in use.
    CHECK(outcomesOfFailures([] {
              const Doubles outcome{double(setdif(20, 200)),
                                    findif(kPut, 0.05, 1, 100, 100, 0.2, 0, 20, 5, 200)};
              // The run with nothing refused does build a grid, which would count as leaked if it
              // were kept.
              cleanit();
              return outcome;
          }) == Outcomes{{-1, -1}, {-2, -1}, {-3, -1}, {-4, -1}, {-5, -1}, {-6, -1}, {-6, -1}});

    // Requests go on after a refusal: with the first and the third refused, the code is -3, not
    // -1.
    const auto firstAndThird = [](int request) { return request == 1 || request == 3; };
    CHECK(watchHeap(firstAndThird, [] { CHECK(setdif(20, 200) == -3); }).leaked == 0);
}

TEST_CASE("a trinomial tree without its lattice gives NaN, not the results of the last call") {
    // outcomesOfFailures makes a successful call before each refusal, so results left over from it
    // would be finite and fail the comparison.
    for (const int mode : {1001, 1004, 2009})
        checkEveryFailureGives(
            {kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber}, [=] {
                const TrinoOut out = trinomial(kPut, kAtTheMoney, {mode, 10, 105, 0, 2});
                return Doubles{out.price, out.delta, out.gamma, out.vega, out.theta};
            });
    // The price is lost, but the volatility stays a number. It is expected as 0.2f since the
    // record holds floats, and the double 0.2 is a different value.
    checkEveryFailureGives({kNotANumber, 0.2f}, [] {
        PosRec record = position(kAmericanPut, 100, 1);
        CallTrinoStr(kPut, &record, kTrinoAmer + kTrinoImplied, 100, 6, 10);
        return Doubles{record.price, record.volatility};
    });
    checkEveryFailureGives({kNotANumber}, [] {
        TestBook book = mixedBook();
        return Doubles{greeksOf(book, 100, 0, 10).value};
    });
}

TEST_CASE("curves and simulations fall back: from the tree to the formula, and to the same bits") {
    const std::function<Floats(TestBook, std::int16_t)> calls[] = {
        [](TestBook book, std::int16_t steps) { return priceCurve(book, 80, 120, 4, 0.25, steps); },
        [](TestBook book, std::int16_t steps) {
            return simulate(book, {4, steps});
        }};
    for (const auto& call : calls) {
        const auto byFormula = [&] { return widened(call(mixedBook(), 0)); };
        const auto onTree = [&] { return widened(call(mixedBook(), 10)); };
        checkEveryFailureGives(byFormula(), byFormula);
        // The tree makes three requests. Without either of the first two the result is the
        // formula's, but without the third it is still the tree's.
        CHECK(outcomesOfFailures(onTree) == Outcomes{byFormula(), byFormula(), onTree()});
    }
}

TEST_CASE("NewSort falls back to the same order") {
    const auto sorted = [] {
        Table records = table(Table(40));
        // The two keys repeat after 5 and after 4 records, so each pair comes twice, at i and i +
        // 20: 1 and 21 both give 2 and 3. Such ties must come out in the same order by either way
        // of sorting, which the quantities reveal.
        for (int i = 1; i <= 40; ++i)
            records[i] = position(kAmericanPut, float(i * 7 % 5), float(i * 3 % 4), float(i));
        NewSort(records.data(), 40);
        Doubles order;
        for (const PosRec& record : records)
            order.push_back(record.quantity);
        return order;
    };
    checkEveryFailureGives(sorted(), sorted);
}

TEST_CASE("a hedge without memory reports that in element 0 alone") {
    TestBook book = mixedBook();
    const GreekTotals totals = greeksOf(book, 100);
    const auto reports = [&](HedgeMode mode) {
        Doubles codes;
        for (const Doubles& hedge : outcomesOfFailures([&] {
                 Doubles marks{0, 1, 1, 1, 1, 1};
                 Neutralize(&totals, book.puts.data(), book.calls.data(), book.forwards.data(),
                            marks.data(), mode);
                 return marks;
             })) {
            // Element 0 holds a negative code, so five ones mean that the other five marks are as
            // they were.
            CHECK(std::ranges::count(hedge, 1) == 5);
            codes.push_back(hedge[0]);
        }
        return codes;
    };
    // A hedge of delta alone makes no request, so there is nothing to refuse.
    CHECK(reports(kNeutDelta).empty());
    CHECK(reports(kNeutDeltaGamma) == Doubles{-99995, -99995, -99996, -99997});
    CHECK(reports(kNeutGammaVega) == Doubles{-99995});
    CHECK(reports(kNeutDeltaGammaVega) == Doubles{-99995, -99999, -99999, -99999});
}

TEST_CASE("the portfolio solver returns -1 and writes nothing") {
    const Market market = independentMarket();
    checkEveryFailureGives({-1, kUntouched}, [&] {
        Floats weights(3, kUntouched);
        return Doubles{double(palivor::wolfeSingle(weights.data(), 3, market.mu.data(),
                                                   market.cov.data(), 0.2f)),
                       weights[0]};
    });
}
