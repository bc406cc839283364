#include "tests/portfolio/markets.h"

#include <algorithm>

TEST_CASE("where the frontier sells nothing short, the solver finds the frontier") {
    const Market market = oneFactorMarket(6);
    const Floats unconstrained = weightsAt(frontierOf(market), 0.1f);
    REQUIRE(std::ranges::min(unconstrained) > 0);
    // The variance is flat at its minimum, so the weights have half the digits of a float.
    checkWeights(solved(market, 0.1f), unconstrained, 1e-3);
}

TEST_CASE("where the frontier would sell an asset short, the solver drops it") {
    // At 0.28 the frontier holds -1/15 of the second asset. Without it, the target fixes the rest.
    checkWeights(solved(independentMarket(), 0.28f), {0.8f, 0, 0.2f}, 1e-6);

    // Here the solver starts from the first and the last asset, and must let the first go.
    Market market{4, {0.1f, 0.16f, 0.2f, 0.3f}, Floats(16)};
    for (int i = 0; i < 4; ++i)
        market.cov[5 * i] = 0.04f;
    const Market rest{3, {0.16f, 0.2f, 0.3f}, independentMarket().cov};
    Floats expected = weightsAt(frontierOf(rest), 0.27f);
    expected.insert(expected.begin(), 0);
    checkWeights(solved(market, 0.27f), expected, 1e-3);
}

TEST_CASE("the weights are always a portfolio without short sales, and meet a target in range") {
    const Market market = oneFactorMarket(30);
    const auto [lowest, highest] = std::ranges::minmax(market.mu);
    for (const float target : {-0.5f, lowest, 0.08f, 0.13f, highest, 0.5f}) {
        CAPTURE(target);
        const Floats weights = solved(market, target);
        CHECK(std::ranges::min(weights) >= 0);
        CHECK(sumOf(weights) == within(1e-5, 1));
        if (target >= lowest && target <= highest)
            CHECK(returnOf(market, weights) == within(1e-6, target));
    }
}

TEST_CASE("the solver needs two different expected returns") {
    for (const Market& market : {oneFactorMarket(1), Market{2, {0.1f, 0.1f}, Floats(4)},
                                 Market{2, {0.1f, kNanF}, Floats(4)}}) {
        Floats weights(2, kUntouched);
        CHECK(palivor::wolfeSingle(weights.data(), market.n, market.mu.data(), market.cov.data(),
                                   0.1f) == palivor::kNoSpread);
        CHECK(weights == Floats(2, kUntouched));
    }
}
