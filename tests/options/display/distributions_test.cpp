/*
 * Checks the lognormal density and the binomial price distribution against formulas and
 * hand-worked steps. BinFreq fills one probability and one price for each count of down moves,
 * from none to all, and returns the expected change of the logarithm.
 */
#include "options/kestrum.h"
#include "tests/support/check.h"

#include <numbers>
#include <numeric>

using namespace kestrum;

TEST_CASE("lgnorm is the lognormal density") {
    for (const float x : {0.5f, 1.0f, 3.0f}) {
        const double z = (std::log(double{x}) - 0.25) / 0.5;
        const double density = std::exp(-z * z / 2) / (x * 0.5 * std::sqrt(2 * std::numbers::pi));
        CHECK(lgnorm(0.25f, 0.5f, x) == within(3e-7, density)); // Six roundings to a float.
    }
}

TEST_CASE("two binomial steps have their known distribution") {
    Floats probabilities(3), prices(3);
    // Each step of 0.36 years moves the logarithm by 0.12, upward with a chance of 0.65.
    CHECK(BinFreq(80, 0.1f, 0.2f, 0.72f, 2, probabilities.data(), prices.data()) ==
          within(1e-6, 0.072));
    // Two up moves come first: 0.65 * 0.65 = 0.4225, at 80 * exp(0.24) = 101.7. The middle entry
    // joins both orders, 2 * 0.65 * 0.35 = 0.455.
    const Doubles expectedProbabilities{0.4225, 0.455, 0.1225}, expectedPrices{101.7, 80, 62.93};
    for (int i = 0; i < 3; ++i) {
        CHECK(probabilities[i] == toThreeFigures(expectedProbabilities[i]));
        CHECK(prices[i] == toThreeFigures(expectedPrices[i]));
    }
}

TEST_CASE("for any number of steps the probabilities sum to 1 and the mean follows the drift") {
    const auto check = [](float drift, float volatility, std::int16_t n) {
        INFO("drift ", drift, ", steps ", n);
        Floats probabilities(n + 1), prices(n + 1);
        CHECK(BinFreq(100, drift, volatility, 2.25f, n, probabilities.data(), prices.data()) ==
              within(1e-3, 2.25 * drift));
        // The start value 0.0 makes the sum a double; a float sum over 32768 terms would gather
        // rounding errors.
        CHECK(std::accumulate(probabilities.begin(), probabilities.end(), 0.0) == within(1e-3, 1));
    };
    for (const std::int16_t n : std::initializer_list<std::int16_t>{1, 100, 120, 150, 160, 32767}) {
        check(0.1f, 0.2f, n);
        check(-0.3f, 0.6f, n);
    }
    // Every move is up, or every move is down.
    check(0.5f, 0.25f, 9);
    // A step lasts 2.25 / 9 = 0.25 years, so the up probability is 0.5 - 0.5 * (0.5 / 0.25) *
    // sqrt(0.25) = 0.
    check(-0.5f, 0.25f, 9);
}
