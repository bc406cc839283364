/*
 * Checks the mean, variance and tail shares of small samples whose results can be worked out by
 * hand; element 0 of a sample is NaN to show that it is not read.
 */
#include "options/simulation/statistics.h"
#include "tests/support/check.h"

using namespace kestrum;

TEST_CASE("the moments are those of the population, in units of the scale") {
    const Floats sample{kNanF, 2, 9, 7};
    float mean = 0, variance = 0;
    SampleMoments(sample.data(), 3, &mean, &variance, 4);
    CHECK(mean == 1.5f);
    CHECK(variance == within(3e-7, 26.0 / 3 / 16));
}

TEST_CASE("the tail curve gives the share at or below, then the share above") {
    const Floats sample{kNanF, 4, 6, 8, 8, 9, 10, 12, 12};
    const auto tails = [&](const Floats& grid, TailGrid mode) {
        Floats out(grid.size());
        TailCurve(sample.data(), 8, out.data(), grid.data(), static_cast<int>(grid.size()), mode,
                  8);
        return out;
    };
    // A return of 0.25 on the scale of 8 stands for 10. Up to 0 the curve gives the share at or
    // below, 4 of 8 values at 0 itself; from 0.25 on it gives the share above, 2 of 8.
    CHECK(tails({-0.75f, -0.5f, 0, 0.25f, 0.5f, 1}, kReturnsOnScale) ==
          Floats{0, 0.125f, 0.5f, 0.25f, 0, 0});
    CHECK(tails({0.75f, 1}, kMultiplesOfScale) == Floats{0.25f, 0.5f});
    CHECK(tails({2}, kMultiplesOfScale) == Floats{1});
    CHECK(tails({-0.5f, -0.25f}, kReturnsOnScale) == Floats{0.125f, 0.25f});
}
