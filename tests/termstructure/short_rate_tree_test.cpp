/*
 * Builds a short-rate tree one stage at a time and checks that it gives back the zero prices it
 * was fitted to. SolveStage needs the state prices of its stage, which the test carries forward
 * from the rates already found. InitCalcZero and InductCalcZero then discount the same zero
 * backwards through all stages, as an independent check.
 */
#include "termstructure/drennic.h"
#include "tests/support/check.h"

using namespace drennic;

TEST_CASE("a tree calibrated stage by stage reprices its zeros") {
    constexpr double kDt = 0.6, kVolatility = 0.15;
    const Doubles zeros{0.975, 0.948, 0.92, 0.891, 0.861};
    std::vector<Doubles> rates;
    Doubles statePrices{1};
    for (std::int16_t n = 0; n < std::ssize(zeros); ++n) {
        Doubles& stage = rates.emplace_back(n + 1);
        SolveStage(0.1, statePrices.data(), stage.data(), n, zeros[n], kVolatility, kDt);
        // Rates fall with the index, by a factor of exp(2 * volatility * sqrt(dt)) per node; at n
        // = 4 the logarithm of the whole spread is about 0.93.
        CHECK(std::log(stage[0] / stage[n]) == within(1e-14, 2 * n * kVolatility * std::sqrt(kDt)));

        Doubles next(n + 2);
        // Each node passes half of its discounted state price to each of its two successors, i and
        // i + 1.
        for (int i = 0; i <= n; ++i)
            for (const int to : {i, i + 1})
                next[to] += 0.5 * statePrices[i] * powit(1 + stage[i], -kDt);
        statePrices = next;

        Doubles values(n + 1);
        InitCalcZero(stage.data(), values.data(), n, kDt);
        // The test comes before the decrement, so the stages run from n - 1 down to 0.
        for (std::int16_t earlier = n; earlier-- > 0;)
            InductCalcZero(rates[earlier].data(), values.data(), earlier, kDt);
        CHECK(values[0] == within(1e-7, zeros[n])); // The tolerance of the rate.
    }
}

TEST_CASE("a stage holds the root if the first trial is one, and the last trial if there is none") {
    const Doubles statePrices{0.5, 0.5};
    const auto stage = [&](std::int16_t n, double zeroPrice) {
        Doubles rates(2, kUntouched);
        SolveStage(0.5, statePrices.data(), rates.data(), n, zeroPrice, 0, 1);
        return rates;
    };
    // Without volatility both nodes share one rate, and 1 / (1 + 1) = 0.5. A price of 0.1 would
    // need a rate of 9, which the search does not reach.
    CHECK(stage(1, 0.5) == Doubles{1, 1});
    CHECK(stage(1, 0.1) == Doubles{0.005, 0.005});
    CHECK(stage(-1, 0.5) == Doubles(2, kUntouched));
}
