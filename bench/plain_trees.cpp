/*
 * Values an American put by backward induction, on a binomial and on a trinomial lattice. Both
 * functions fill the last layer with payoffs, then walk back to the start, giving a node the
 * larger of its discounted expectation and its exercise value. Steps and volatility must be
 * positive, since a zero in either leads to a division by zero.
 */
#include "bench/plain_trees.h"

#include <algorithm>
#include <cmath>
#include <vector>

double plainBinomialPut(const kestrum::OpPar& option, int steps) {
    const auto [spot, volatility, rate, maturity, strike, dividend] = option;
    const double dt = maturity / steps;
    const double up = std::exp(volatility * std::sqrt(dt));
    const double p = (std::exp((rate - dividend) * dt) - 1 / up) / (up - 1 / up);
    const double discount = std::exp(-rate * dt);

    std::vector<double> prices(steps + 1), values(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        prices[i] = spot * std::pow(up, steps - 2 * i);
        values[i] = std::max(strike - prices[i], 0.0);
    }
    for (int layer = steps - 1; layer >= 0; --layer) {
        for (int i = 0; i <= layer; ++i) {
            // Node i has seen i down moves, so dividing by one up move gives its price a layer
            // earlier.
            prices[i] /= up;
            // Ascending i lets one array serve: values[i + 1] still belongs to the later layer.
            values[i] = (p * values[i] + (1 - p) * values[i + 1]) * discount;
            if (strike - prices[i] > values[i])
                values[i] = strike - prices[i];
        }
    }
    return values[0];
}

double plainTrinomialPut(const kestrum::OpPar& option, int steps) {
    constexpr double kLambda = 1.025865888;
    const auto [spot, volatility, rate, maturity, strike, dividend] = option;
    const double dt = maturity / steps;
    const double up = std::exp(kLambda * volatility * std::sqrt(dt));
    const double drift = rate - dividend - volatility * volatility / 2;
    const double tilt = drift * std::sqrt(dt) / (2 * kLambda * volatility);
    const double pUp = 0.5 / (kLambda * kLambda) + tilt;
    const double pDown = pUp - 2 * tilt;
    // The tilt cancels from pUp + pDown, so pMid is about 0.05 whatever the drift.
    const double pMid = 1 - pUp - pDown;
    const double discount = std::exp(-rate * dt);

    std::vector<double> prices(2 * steps + 1), values(2 * steps + 1);
    for (int i = 0; i <= 2 * steps; ++i) {
        prices[i] = i == 0 ? spot * std::pow(up, steps) : prices[i - 1] / up;
        values[i] = std::max(strike - prices[i], 0.0);
    }
    for (int layer = steps - 1; layer >= 0; --layer) {
        for (int i = 0; i <= 2 * layer; ++i) {
            prices[i] /= up;
            values[i] = (pUp * values[i] + pMid * values[i + 1] + pDown * values[i + 2]) * discount;
            if (strike - prices[i] > values[i])
                values[i] = strike - prices[i];
        }
    }
    return values[0];
}
