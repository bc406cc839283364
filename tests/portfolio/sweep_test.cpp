/*
 * Checks the sweep along the efficient frontier, which solves for one target return after another,
 * stores the weights as rows and draws the curve as it goes. The recorder stands in for the
 * drawing context and the window.
 */
#include "portfolio/sweep.h"
#include "tests/portfolio/markets.h"
#include "tests/support/recorder.h"

namespace {

palivor::WolfeStatus sweep(const Market& market, Floats& rows, int steps) {
    // A point is drawn at 0.5 + 100 * risk and 90.5 - 200 * return, cut to whole pixels. The
    // first, with risk 0.3 and return 0.12, lands on 30,66. The halves keep small rounding errors
    // from moving it by a pixel.
    const platform::PlotMap map{0.5f, 100, 90.5f, -200};
    return palivor::wolfeFrontier(handle("dc"), handle("window"), map, rows.data(), market.n,
                                  market.mu.data(), market.cov.data(), 0.12f, 0.08f, steps);
}

} // namespace

TEST_CASE("the sweep runs from the asset with the lowest return, a segment and a row per target") {
    // Half of each has a variance of (0.16 + 0.09) / 4.
    const Market market{2, {0.28f, 0.12f}, {0.16f, 0, 0, 0.09f}};
    // Two steps make three rows, one for the starting asset and one per target, with two weights
    // in each.
    Floats rows(6, kUntouched);
    const Recording& recording = startRecording();
    CHECK(sweep(market, rows, 2) == palivor::kSolved);
    checkWeights(rows, {0, 1, 0.5f, 0.5f, 1, 0}, 1e-6);
    CHECK(recording.calls == Calls{"dc: move 30,66", "dc: line 25,50", "window: Completed   1",
                                   "dc: move 25,50", "dc: line 40,34", "window: Completed   2",
                                   "window: Efficient Portfolios"});
    CHECK(recording.messageSteps == 0);
}

TEST_CASE("each row of a sweep is the single solution for its target") {
    const Market market = independentMarket();
    Floats rows(9);
    startRecording();
    sweep(market, rows, 2);
    // The target is summed in floats just as the sweep reaches it, since the weights are compared
    // exactly and 0.28f might differ in the last bit.
    CHECK(Floats(&rows[3], &rows[6]) == solved(market, 0.12f + 0.08f));
    CHECK(Floats(rows.begin() + 6, rows.end()) == solved(market, 0.12f + 0.08f + 0.08f));
}

TEST_CASE("a sweep without a spread of returns does nothing") {
    Floats rows(2, kUntouched);
    const Recording& recording = startRecording();
    // A single asset leaves no range of returns to sweep, so the call returns before it writes a
    // row or draws.
    CHECK(sweep(oneFactorMarket(1), rows, 1) == palivor::kNoSpread);
    CHECK(rows == Floats(2, kUntouched));
    CHECK(recording.calls.empty());
}
