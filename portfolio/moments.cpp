// Each sum is single precision, and its order is part of the result.
#include "portfolio/moments.h"

#include "numerics/convert.h"
#include "portfolio/palivor.h"

#include <algorithm>
#include <cmath>

namespace palivor {

using numerics::single;
using numerics::wide;

float portStd(const float* weights, const float* cov, int n) {
    float variance = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            variance = single(wide(weights[i]) * cov[i * n + j] * weights[j] + variance);
    return single(std::pow(wide(variance), 0.5));
}

void covarianceTimes(const float* cov, const float* x, int n, float* product) {
    // Advancing all rows together keeps each sum's order, and no sum waits for its last rounding.
    std::fill_n(product, n, 0.0f);
    for (int j = 0; j < n; ++j) {
        const double factor = x[j];
        for (int i = 0; i < n; ++i)
            product[i] = single(factor * cov[i * n + j] + product[i]);
    }
}

float HOST_CALL mean(const float* weights, const float* mu, std::int16_t n) {
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum = single(wide(weights[i]) * mu[i] + sum);
    return sum;
}

float HOST_CALL std(const float* weights, const float* cov, std::int16_t n) {
    return portStd(weights, cov, n);
}

} // namespace palivor
