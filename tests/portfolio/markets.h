// Markets for the tests.
#pragma once

#include "portfolio/palivor.h"
#include "tests/support/check.h"

#include <numeric>

// The count is held apart from the vectors, so that a test can pass one that does not match them.
// The covariances are stored row by row, n to a row.
struct Market {
    std::int16_t n;
    Floats mu;
    Floats cov;
};

/// Assets that move with one common factor, and each on its own.
inline Market oneFactorMarket(std::int16_t n) {
    const auto exposure = [](int i) { return 0.1 + 0.04 * std::sin(3.0 * i); };
    Market market{n, {}, {}};
    // The common factor alone would give a matrix of rank one. The 0.03 on the diagonal is each
    // asset's own variance and makes the matrix invertible for any count. The means vary from
    // asset to asset, so that different target returns can be reached.
    for (int i = 0; i < n; ++i) {
        market.mu.push_back(float(0.1 + 0.04 * std::cos(2.0 * i + 1)));
        for (int j = 0; j < n; ++j)
            market.cov.push_back(float(exposure(i) * exposure(j) + (i == j ? 0.03 : 0)));
    }
    return market;
}

/// Three independent assets with one variance. With short sales, the best portfolio for a return m
/// is (1/3 + d, 1/3 - d, 1/3), where d = 5 (m - 0.2).
inline Market independentMarket() {
    return {3, {0.3f, 0.1f, 0.2f}, {0.04f, 0, 0, 0, 0.04f, 0, 0, 0, 0.04f}};
}

inline double sumOf(const Floats& weights) {
    return std::accumulate(weights.begin(), weights.end(), 0.0);
}

inline float returnOf(const Market& market, const Floats& weights) {
    return palivor::mean(weights.data(), market.mu.data(), market.n);
}

inline float riskOf(const Market& market, const Floats& weights) {
    return palivor::std(weights.data(), market.cov.data(), market.n);
}

struct Frontier {
    palivor::FrontierCoef variance;
    Floats g;
    Floats h;
};

inline Frontier frontierOf(const Market& market) {
    // The marker fills all the outputs, and their size comes from the means rather than from n,
    // which may be 0 or negative.
    const Floats untouched(market.mu.size(), kUntouched);
    Frontier result{{kUntouched, kUntouched, kUntouched}, untouched, untouched};
    palivor::frontier(market.mu.data(), market.cov.data(), market.n, &result.variance,
                      result.g.data(), result.h.data());
    return result;
}

inline Floats weightsAt(const Frontier& frontier, float target) {
    // Frontier weights are linear in the target return: g is the portfolio for a return of 0, and
    // h is the change per unit of return.
    Floats weights = frontier.g;
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] += target * frontier.h[i];
    return weights;
}

inline Floats solved(const Market& market, float target) {
    Floats weights(market.n);
    // The status is checked here, so a caller need not do it, but a failed check does not stop the
    // test and the weights are returned all the same.
    CHECK(palivor::wolfeSingle(weights.data(), market.n, market.mu.data(), market.cov.data(),
                               target) == palivor::kSolved);
    return weights;
}

inline void checkWeights(const Floats& weights, const Floats& expected, double tolerance) {
    // REQUIRE ends the test on a mismatch, before the loop could read past the end of expected.
    REQUIRE(weights.size() == expected.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        CHECK(weights[i] == within(tolerance, expected[i]));
}
