// The sums and the inversion are single precision, which leaves five digits or so.
#include "tests/portfolio/markets.h"

using palivor::kNoPortfolio;

namespace {

struct MarketPortfolio {
    Floats weights;
    Floats beta;
};

MarketPortfolio marketPortfolio(const Market& market, float risklessRate) {
    // The outputs start from a marker value, so that a test can tell which elements were written.
    const Floats untouched(market.mu.size(), kUntouched);
    MarketPortfolio result{untouched, untouched};
    palivor::mktport(market.mu.data(), market.cov.data(), market.n, result.weights.data(),
                     risklessRate, result.beta.data());
    return result;
}

// What an output array holds after a failure: the sentinel in its first element, with the rest as
// the caller left it.
Floats failed(std::size_t size) {
    Floats outputs(size, kUntouched);
    outputs[0] = kNoPortfolio;
    return outputs;
}

} // namespace

TEST_CASE("the moments are sums in single precision, over the whole matrix") {
    const Market lopsided{2, {0.25f, 0.5f}, {4, 3, 1, 1}};
    CHECK(returnOf(lopsided, {1, 2}) == 1.25f);
    // The whole matrix gives 4 + 3 * 2 + 1 * 2 + 1 * 4 = 16, whose root is 4. Doubling the lower
    // triangle would give 12 under the root, and the upper one 20.
    CHECK(riskOf(lopsided, {1, 2}) == 4);
    // 1 + 2^-24 is a tie that rounds back to 1, twice over. In the next check the small terms come
    // first and add up to 2^-23, which survives. This pins both the precision and the order of the
    // sum.
    CHECK(returnOf({3, {1, 0x1p-24f, 0x1p-24f}, {}}, {1, 1, 1}) == 1);
    CHECK(returnOf({3, {0x1p-24f, 0x1p-24f, 1}, {}}, {1, 1, 1}) == 1 + 0x1p-23f);
    CHECK(std::isnan(riskOf({1, {}, {-1}}, {1})));
    CHECK(returnOf({-1, {}, {}}, {}) == 0);
    CHECK(riskOf({-1, {}, {}}, {}) == 0);
}

TEST_CASE(
    "frontier portfolios are fully invested, earn their target and have the stated variance") {
    // 98 is the largest count that frontier takes, as 99 fails below. mktport stops one earlier,
    // at 97.
    for (const std::int16_t n : std::initializer_list<std::int16_t>{2, 5, 98}) {
        const Market market = oneFactorMarket(n);
        const Frontier frontier = frontierOf(market);
        for (const float m : {0.05f, 0.15f}) {
            const Floats weights = weightsAt(frontier, m);
            const auto [constant, linear, quadratic] = frontier.variance;
            CHECK(sumOf(weights) == within(1e-5, 1));
            CHECK(returnOf(market, weights) == within(1e-6, m));
            CHECK(riskOf(market, weights) ==
                  within(1e-5, std::sqrt(constant + linear * m + quadratic * m * m)));
        }
    }
}

TEST_CASE("the frontier's weights come from the lower triangle, its variance from all") {
    Market market = independentMarket();
    // This changes row 0, column 1 and not its mirror image, so the matrix is no longer symmetric.
    // The weights stay those of the independent market, with d = 5 * (0.3 - 0.2) = 0.5.
    market.cov[1] = 0.09f;
    const Frontier frontier = frontierOf(market);
    checkWeights(weightsAt(frontier, 0.3f), {5.0f / 6, -1.0f / 6, 1.0f / 3}, 1e-6);
    // The weights change by (5, -5, 0) per unit of return. The two variances add 2 * 25 * 0.04 = 2
    // and the altered element adds -25 * 0.09 = -2.25, which makes -0.25.
    CHECK(frontier.variance.quadratic == within(1e-5, 2 * 25 * 0.04 - 25 * 0.09));
}

TEST_CASE("every asset's excess return is its beta times the market's") {
    for (const std::int16_t n : std::initializer_list<std::int16_t>{1, 5, 97}) {
        const Market market = oneFactorMarket(n);
        const auto [weights, beta] = marketPortfolio(market, 0.03f);
        CHECK(sumOf(weights) == within(1e-5, 1));
        for (int i = 0; i < n; ++i)
            CHECK(market.mu[i] - 0.03 ==
                  within(1e-5, beta[i] * (returnOf(market, weights) - 0.03)));
    }
}

TEST_CASE("a singular system or a count out of range writes the sentinel alone") {
    const Market riskless{3, {0.1f, 0.1f, 0.1f}, Floats(9, 0)};
    // The markets with a count of 0 or -1 still have one mean, so that there is an element to
    // receive the sentinel.
    for (const Market& market :
         {riskless, oneFactorMarket(99), Market{0, {0}, {}}, Market{-1, {0}, {}}}) {
        CAPTURE(market.n);
        const Floats untouched(market.mu.size(), kUntouched);
        const Frontier frontier = frontierOf(market);
        // The sentinel goes into the first two coefficients; the third stays untouched, as do g
        // and h.
        CHECK(sameBytes(frontier.variance, {kNoPortfolio, kNoPortfolio, kUntouched}));
        CHECK(frontier.g == untouched);
        CHECK(frontier.h == untouched);
        CHECK(marketPortfolio(market, 0.03f).weights == failed(untouched.size()));
        CHECK(marketPortfolio(market, 0.03f).beta == untouched);
    }
    CHECK(marketPortfolio(oneFactorMarket(98), 0.03f).weights == failed(98));
}

TEST_CASE("a market with next to no risk has weights but no betas") {
    Market market = independentMarket();
    for (float& covariance : market.cov)
        covariance *= 1e-4f;
    const auto [weights, beta] = marketPortfolio(market, 0);
    // With a riskless rate of 0 and equal variances, the weights are in proportion to the means
    // 0.3, 0.1 and 0.2.
    checkWeights(weights, {3.0f / 6, 1.0f / 6, 2.0f / 6}, 1e-6);
    CHECK(beta == failed(3));

    // Its variance was 14 / 36 of 4e-6. Seven times that is just enough.
    for (float& covariance : market.cov)
        covariance *= 7;
    // The variance is now 1.09e-5, up from 1.56e-6. The first beta is the asset's weight over the
    // sum of squared weights, (3 / 6) / (14 / 36) = 18 / 14.
    CHECK(marketPortfolio(market, 0).beta[0] == within(1e-6, 18.0 / 14));
}
