/*
 * Reads rates off a zero curve by linear interpolation, and extends such a curve by one point per
 * call. cBootStrap stores each trial rate in the curve itself before curvePriceDiff values the
 * instrument there, so payments after the previous point respond to it. Points therefore have to
 * be built in ascending order, each on finished ones.
 */
#include "termstructure/calibrate.h"

#include <algorithm>
#include <cmath>

namespace drennic {
namespace {

/// Interpolates the points first..last, where `first` is 0 or 1.
double interpolate(const double* x, const double* y, int first, int last, double at) {
    if (!(at > x[first]))
        return y[first];
    if (at >= x[last])
        return y[last];

    int i = 1;
    while (i < last && at > x[i])
        ++i;
    // An empty curve has no point to land on; it is read as the line through slots 0 and 1.
    if (last > 0 && !(at < x[i]))
        return y[i];
    // Between terms 1 and 3 with rates 0.04 and 0.06, the slope is 0.01 and a term of 1.5 gives
    // 0.045.
    const double slope = (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    return y[i - 1] + (at - x[i - 1]) * slope;
}

double rateAt(const YieldCurve& curve, double term) {
    return interpolate(curve.term, curve.rate, 1, curve.count, term);
}

struct Instrument {
    const float* flows;
    const float* times;
    int payments;
    double periodsPerYear;
};

double growthOver(double time, double rate, double periodsPerYear) {
    return periodsPerYear > 0 ? std::pow(rate / periodsPerYear + 1, time * periodsPerYear)
                              : std::exp(time * rate);
}

/// The instrument's value on the curve, less its price.
double curvePriceDiff(const YieldCurve& curve, const Instrument& instrument) {
    double value = 0;
    for (int i = 1; i <= instrument.payments; ++i) {
        const double time = instrument.times[i];
        value +=
            instrument.flows[i] / growthOver(time, rateAt(curve, time), instrument.periodsPerYear);
    }
    // An instrument that costs 100 and pays 105 after a year has a difference of 0 at 5 %,
    // compounded annually.
    return value - instrument.flows[0];
}

} // namespace

double HOST_CALL cLint(const double* y, const double* x, std::int16_t n, double at) {
    return n < 0 ? numerics::kNaN : interpolate(x, y, 0, n, at);
}

double HOST_CALL cLintYC(const YieldCurve* curve, float term) {
    return curve->count < 0 || curve->count > kLastCurveSlot ? numerics::kNaN
                                                             : rateAt(*curve, term);
}

std::int32_t HOST_CALL cBootStrap(YieldCurve* curve, const float* flows, const float* times,
                                  std::int16_t n, double periodsPerYear) {
    constexpr double kLowestRate = 0;
    constexpr double kHighestRate = 1;
    if (n < 0)
        return kBadIndex;
    const int point = numerics::toInt32(times[0]);
    if (point < 0 || point > kLastCurveSlot)
        return kBadIndex;

    // The count and the term come before the search, since every trial interpolates with them.
    curve->count = static_cast<std::int16_t>(std::min(point, kMaxCurvePoints));
    curve->term[0] = 0;
    curve->term[point] = times[n];
    const Instrument instrument{flows, times, n, periodsPerYear};
    const auto residual = [&](double rate) {
        curve->rate[point] = rate;
        if (point == 1)
            curve->rate[0] = rate;
        return curvePriceDiff(*curve, instrument);
    };
    return numerics::toInt32(calibrateInPlace(residual, kLowestRate, kHighestRate));
}

} // namespace drennic
