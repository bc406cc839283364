// The tree of Black, Derman and Toy with a constant volatility, fitted by forward induction.
#include "termstructure/calibrate.h"

#include <cmath>

namespace drennic {
namespace {

double growthOverStage(double rate, double dt) {
    return std::pow(1 + rate, dt);
}

} // namespace

void HOST_CALL SolveStage(double guess, const double* statePrices, double* rates, std::int16_t n,
                          double zeroPrice, double volatility, double dt) {
    if (n < 0)
        return;
    // With a volatility of 0.1 and a stage of one year the ratio is 0.819, so a top rate of 0.10
    // is followed by 0.082 and 0.067.
    const double ratio = std::exp(std::sqrt(dt) * (-2 * volatility));
    const auto stagePriceDiff = [&](double topRate) {
        rates[0] = topRate;
        for (int i = 1; i <= n; ++i)
            rates[i] = ratio * rates[i - 1];
        double price = 0;
        for (int i = 0; i <= n; ++i)
            price += 1 / growthOverStage(rates[i], dt) * statePrices[i];
        return price - zeroPrice;
    };
    // The root itself is not needed: the residual has left the whole row of rates in the host's
    // array.
    calibrateInPlace(stagePriceDiff, 2 * guess, guess / 100);
}

void HOST_CALL InitCalcZero(const double* rates, double* values, std::int16_t n, double dt) {
    for (int i = 0; i <= n; ++i)
        values[i] = 1 / growthOverStage(rates[i], dt);
}

void HOST_CALL InductCalcZero(const double* rates, double* values, std::int16_t n, double dt) {
    // Ascending order lets this work in place: values[i + 1] still belongs to the next stage when
    // node i reads it.
    for (int i = 0; i <= n; ++i)
        values[i] = (values[i] + values[i + 1]) * 0.5 / growthOverStage(rates[i], dt);
}

double HOST_CALL powit(double x, double y) {
    return std::pow(x, y);
}

} // namespace drennic
