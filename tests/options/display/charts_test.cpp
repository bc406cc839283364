/*
 * Draws charts into a recorder and compares the calls, in order, with coordinates worked out by
 * hand. A map turns a value into a device coordinate as offset + scale * value, and a range holds
 * the limits of the axes. Counts are the index of the last point, so 0 leaves no segment of a
 * curve to draw.
 */
#include "options/kestrum.h"
#include "tests/support/check.h"
#include "tests/support/recorder.h"

using namespace kestrum;

namespace {

const DeviceContext kContext = handle("dc");
constexpr PlotMap kMap{.xOffset = 5, .xScale = 10, .yOffset = 100, .yScale = -2};

} // namespace

TEST_CASE("a value table is drawn across the range, or its zero line instead") {
    const PlotRange range{kNanF, kNanF, 1, 5};
    const Floats values{10, 20, -5};
    const Recording& recording = startRecording();
    DrawPval(kContext, &kMap, &range, values.data(), 0, 0);
    // The values split 1 to 5 into steps of 2, so the second is at 5 + 10 * 3 = 35 and 100 - 2 *
    // 20 = 60.
    DrawPval(kContext, &kMap, &range, values.data(), 2, 0);
    DrawPval(kContext, &kMap, &range, nullptr, 0, kZeroLine);
    CHECK(recording.calls == Calls{"dc: move 15,80", "dc: line 35,60", "dc: move 35,60",
                                   "dc: line 55,110", "dc: move 15,100", "dc: line 55,100"});
}

TEST_CASE("device coordinates are truncated toward zero and wrap at 16 bits") {
    const PlotMap identity{0, 1, 0, 1};
    const Floats x{10.9f, 40000, kNanF}, y{-10.9f, 65537, 1e20f};
    const Recording& recording = startRecording();
    DrawFreq(kContext, &identity, 0, y.data(), x.data(), 2, 0);
    CHECK(recording.calls ==
          Calls{"dc: move 10,-10", "dc: line -25536,1", "dc: move -25536,1", "dc: line 0,0"});
}

TEST_CASE("the density curve starts at one step and ends at the end of the range") {
    // This density is 0.5068 at 1.5, 0.0305 at 3.5 and 0.0040 at 5.
    const PlotMap map{7, 10, 500, -1000};
    PlotRange range{kNanF, kNanF, 2, 5};
    const Recording& recording = startRecording();
    // A step is (5 - 2) / 2 = 1.5, so the points are at 1.5, 3.5 and 5.
    DrawLgN(kContext, &map, &range, 0.25f, 0.5f, 2);
    range.xMin = 0;
    // Nothing is drawn here, but the start of 0, which has no logarithm, is raised in the caller's
    // range.
    DrawLgN(kContext, &map, &range, 0.25f, 0.5f, 0);
    CHECK(recording.calls ==
          Calls{"dc: move 22,-6", "dc: line 42,469", "dc: move 42,469", "dc: line 57,496"});
    CHECK(range.xMin == 0.01f);
}

TEST_CASE("bars stand side by side on the bottom of the range") {
    const PlotRange range{10, 2, 3, 11};
    const Floats values{4, 9};
    const Recording& recording = startRecording();
    // The value 4 in a range of 2 to 10 makes a bar of (4 - 2) * 80 / 8 = 20, from 80 up to 60.
    for (std::int16_t mode = -1; mode <= 2; ++mode)
        DrawBar(kContext, &range, 200, 80, values.data(), 1, mode, 0);
    CHECK(recording.calls == Calls{"dc: rectangle 0,80 100,60", "dc: rectangle 100,80 200,10",
                                   "dc: move 0,60", "dc: line 100,10"});
}

TEST_CASE("SetScale finds the extremes and says which limits they pass") {
    const Floats values{1, 3, 5, kNanF, -2};
    float maximum = 0, minimum = 0;
    const auto passed = [&](const Floats& limits) {
        return SetScale(values.data(), limits.data(), 4, &maximum, &minimum);
    };
    // The result adds 1 for a maximum above its limit and 2 for a minimum below; reaching a limit
    // isn't passing it.
    CHECK(passed({5, -2}) == 0);
    CHECK(passed({4, -2}) == 1);
    CHECK(passed({5, 0}) == 2);
    CHECK(passed({4, 0}) == 3);
    CHECK(maximum == 5);
    CHECK(minimum == -2);
}
