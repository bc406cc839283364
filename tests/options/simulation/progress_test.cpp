/*
 * Checks what a simulation and the book routines tell the outside world while they run: the status
 * messages, the reading of the stop text and the message steps at which they yield. A recording
 * started before each run collects these calls, and the tests compare them with exact lists and
 * counts.
 */
#include "tests/options/book/books.h"
#include "tests/support/recorder.h"

#include <algorithm>

using namespace kestrum;

TEST_CASE("a simulation reports its progress at an interval set by the step count") {
    const std::pair<std::int16_t, std::string> cases[] = {
        {0, " 100"}, {100, "  50"}, {200, "  25"}, {7, "   5"}, {-1, "   5"}};
    for (const auto& [steps, interval] : cases) {
        Recording& recording = startRecording();
        // A text that merely contains a percent sign must not stop the run, whereas the bare sign
        // in the next test does.
        recording.windowText = "Stop at 100%";
        // One path short of two intervals leaves room for a single report: with an interval of 100
        // there are 199 paths.
        const auto paths = static_cast<std::int16_t>(2 * std::stoi(interval) - 1);
        TestBook empty;
        simulate(empty, {paths, steps});
        CHECK(recording.messageSteps == paths);
        CHECK(recording.calls ==
              Calls{"status: Starting Simulation", "stop: read 30", "status: Completed " + interval,
                    "status: Calculating Histogram", "status: Option Risk Management"});
    }
}

TEST_CASE("a window procedure stops a run at the next report, leaving the paths unsorted") {
    Recording& recording = startRecording();
    recording.windowProcedure = [&] {
        // The text changes just after the report at 100, so it is not seen until the one at 200.
        // By then 199 paths are stored behind the drift in element 0, and element 200 is the first
        // one untouched.
        if (recording.messageSteps == 101)
            recording.windowText = "%";
    };
    TestBook book = mixedBook();
    const Floats results = simulate(book, {300});
    CHECK(recording.calls == Calls{"status: Starting Simulation", "stop: read 30",
                                   "status: Completed  100", "stop: read 30",
                                   "status: User Stopped Simulation"});
    CHECK(std::ranges::find(results, kUntouched) - results.begin() == 200);
    CHECK_FALSE(std::is_sorted(results.begin() + 1, results.begin() + 200));
    startRecording(); // Or the request would stop the runs of later tests.
}

TEST_CASE("the book routines yield at each point and within each tree") {
    // A tree of 10 steps yields 7 times. Two American options make 14 yields per point, plus one
    // for the point itself, so the curve's 5 points give 75. The greeks take two trees per option,
    // hence 28.
    constexpr int kPerTree = 10 - 3;
    TestBook book = mixedBook(); // It has two American options.
    const Recording& recording = startRecording();
    greeksOf(book, 100);
    CHECK(recording.messageSteps == 0);
    greeksOf(book, 100, 0, 10);
    CHECK(recording.messageSteps == 2 * 2 * kPerTree);

    // The checks go on reading through the first reference, so startRecording has to reset that
    // same recording.
    startRecording();
    priceCurve(book, 90, 110, 4, 0, 10);
    CHECK(recording.messageSteps == 5 * (1 + 2 * kPerTree));

    startRecording();
    simulate(book, {.count = 3, .steps = 10});
    CHECK(recording.messageSteps == 3 * (1 + 2 * kPerTree));
}
