/*
 * Checks the random deviates, the simulated book values and the histogram made from them.
 * Simulated results start at element 1, with the drift in element 0, and come out in ascending
 * order, so their first and last values can serve as the histogram's range. The generator keeps
 * state between calls, so a test that needs known draws restarts it first.
 */
#include "tests/options/book/books.h"

#include <algorithm>
#include <numeric>

using namespace kestrum;

namespace {

struct Histogram {
    Floats counts;
    Floats edges;
};

Histogram histogramOf(const Floats& sample, std::int16_t bins, float minimum, float maximum) {
    // CalcHisto takes the maximum and the minimum in the first two edges and overwrites them with
    // its results. The resize comes after they are set; with 0 bins it leaves the maximum alone.
    Histogram histogram{Floats(bins + 1), {maximum, minimum}};
    histogram.edges.resize(bins + 1);
    CalcHisto(static_cast<std::int16_t>(sample.size() - 1), bins, sample.data(),
              histogram.counts.data(), histogram.edges.data());
    return histogram;
}

} // namespace

TEST_CASE("seed 1 gives its known deviates, and the spare one survives a new seed") {
    restartGenerator(1);
    CHECK(GasDev() == toThreeFigures(0.529));
    // Deviates are made in pairs. The new seed leaves the second of the first pair waiting, so
    // -0.525 comes out before 0.529 starts the sequence again. restartGenerator drops the spare as
    // well.
    SetSeed(1);
    CHECK(GasDev() == toThreeFigures(-0.525));
    CHECK(GasDev() == toThreeFigures(0.529));
}

TEST_CASE("the deviates are standard normal") {
    constexpr int kDraws = 20000;
    restartGenerator(-1);
    double sum = 0, squares = 0, fourths = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double z = GasDev();
        sum += z;
        squares += z * z;
        fourths += z * z * z * z;
    }
    // Three standard errors each.
    CHECK(sum / kDraws == within(0.022, 0));
    CHECK(squares / kDraws == within(0.03, 1));
    CHECK(fourths / kDraws == within(0.21, 3));
}

TEST_CASE("the results are the book's values at the drawn prices, in ascending order") {
    for (const std::int16_t steps : std::initializer_list<std::int16_t>{0, 10}) {
        TestBook book = mixedBook();
        const Paths paths{.count = 45, .steps = steps, .offset = 500};
        const Floats results = simulate(book, paths);
        CHECK(results[0] == paths.drift);

        // The same draws have to be repeated in the same order, one for each path, and then sorted
        // as the results are.
        restartGenerator(7);
        Floats expected;
        for (int i = 0; i < paths.count; ++i) {
            const double spot = 100 * std::exp(paths.drift + paths.deviation * GasDev());
            expected.push_back(greeksOf(book, spot, 0.25f, steps).value - 500);
        }
        std::ranges::sort(expected);
        for (int i = 0; i < paths.count; ++i)
            CHECK(results[i + 1] == within(2e-3, expected[i])); // Sums of floats up to 8000.
    }
}

TEST_CASE("a value on an inner edge belongs to the bin above, and counts add up") {
    // The edges are -0.0001, 0.9999, 1.9999, 2.9999 and 4.0001. The third value lies right on
    // 0.9999 and goes to bin 2 along with 1.5, while -1 and the 4.0001 on the top edge are not
    // counted.
    const Floats sample{kNanF, -1, 0, 1 - 0.0001f, 1.5f, 4, 4.0001f, kNanF};
    Histogram histogram = histogramOf(sample, 4, 0, 4);
    CHECK(histogram.counts == Floats{0, 1, 2, 0, 1});
    CHECK(histogram.edges.front() == -0.0001f);
    CHECK(histogram.edges.back() == 4.0001f);

    // The range is put back because the first call overwrote it. The counts are not cleared: -1
    // bins changes nothing, and the second valid call doubles them.
    histogram.edges = {4, 0, 0, 0, 0};
    CalcHisto(7, -1, sample.data(), histogram.counts.data(), histogram.edges.data());
    CalcHisto(7, 4, sample.data(), histogram.counts.data(), histogram.edges.data());
    CHECK(histogram.counts == Floats{0, 2, 4, 0, 2});
    CHECK(histogramOf(sample, 0, 0, 4).edges == Floats{4.0001f});
}

TEST_CASE("every path of a large book lands in the bin whose edges enclose it") {
    // With 1000 shares near 100 the values are about 100000, where floats are 0.0078 apart. Adding
    // 0.0001 to the top edge would then change nothing and leave the largest value outside the
    // last bin.
    for (const float stock : {1.0f, 1000.0f, -1000.0f}) {
        TestBook book{.stock = stock};
        const Floats sample = simulate(book, {500});
        const Histogram histogram = histogramOf(sample, 37, sample[1], sample[500]);
        CHECK(std::accumulate(histogram.counts.begin(), histogram.counts.end(), 0.0) == 500);
        const double width = (sample[500] - sample[1]) / 37.0;
        for (int bin = 1; bin <= 37; ++bin) {
            CHECK(histogram.edges[bin] == within(0.001 * width, sample[1] + bin * width));
            CHECK(histogram.counts[bin] ==
                  float(std::count_if(sample.begin() + 1, sample.end(), [&](float value) {
                      return histogram.edges[bin - 1] <= value && value < histogram.edges[bin];
                  })));
        }
    }
}
