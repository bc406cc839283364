// Every export on bad input. What fails here is the process: by a crash, a hang or, in the
// sanitized build, any stray access or undefined behaviour.
#include "tests/support/callers.h"
#include "tests/support/exports.h"
#include "tests/support/heap.h"
#include "tests/support/recorder.h"

TEST_CASE("every export returns from bad input, within its arrays and without a leak") {
    constexpr int kCalls = 400;
    for (const Library& library : kLibraries) {
        for (const Export& entry : library.exports) {
            INFO(std::string(entry.name));
            const auto call = [&] { callExport(entry.name); };
            in = {std::minstd_rand(entry.ordinal)};
            for (int i = 0; i < kCalls; ++i) {
                in.coarse = in.chance(25);
                in.percentMisplaced = in.oneOf({10, 50, 100, 100});
                in.percentWild = in.oneOf({0, 5, 20, 100});
                startRecording();
                REQUIRE(watchHeap([](int) { return false; }, call).leaked == 0);
                in.blocks.clear();
            }
        }
    }
}
