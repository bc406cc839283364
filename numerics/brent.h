// R. P. Brent, "An algorithm with guaranteed convergence for finding a zero of a function", The
// Computer Journal 14 (1971). Callers keep the last trial, so each step is part of their results.
#pragma once

#include "numerics/convert.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace numerics {

/// The outcome of a search. After a failure `x` is the value that reports it to a host.
struct Root {
    enum Outcome { found, notBracketed, notANumber, notConverged };

    Outcome outcome;
    double x;
    double residual;
};

inline constexpr double kNoRoot = -999.0;

namespace brent {

inline constexpr int kMaxIterations = 100;
inline constexpr double kRelativeTolerance = 6e-8; // Half the spacing of floats near 1.

struct Point {
    double x;
    double f;
};

inline bool sameStrictSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

/// The secant or inverse quadratic step from `best` toward `opposite`, if it stays well inside the
/// bracket and is less than half the step before the last.
inline std::optional<double> interpolatedStep(Point previous, Point best, Point opposite,
                                              double minimumStep, double stepBeforeLast) {
    if (!(std::abs(stepBeforeLast) >= minimumStep && std::abs(previous.f) > std::abs(best.f)))
        return std::nullopt;

    const double half = 0.5 * (opposite.x - best.x);
    const double s = best.f / previous.f;
    double numerator = 2 * half * s;
    double denominator = 1 - s;
    if (previous.x != opposite.x) {
        const double q = previous.f / opposite.f;
        const double r = best.f / opposite.f;
        numerator = s * (2 * half * q * (q - r) - (best.x - previous.x) * (r - 1));
        denominator = (q - 1) * (r - 1) * (s - 1);
    }
    if (numerator > 0)
        denominator = -denominator;
    numerator = std::abs(numerator);

    const double insideBracket = 3 * half * denominator - std::abs(minimumStep * denominator);
    const double shrinking = std::abs(stepBeforeLast * denominator);
    if (2 * numerator < std::min(shrinking, insideBracket))
        return numerator / denominator;
    return std::nullopt;
}

} // namespace brent

/// A zero of `residual` between x1 and x2, which are evaluated first and in that order. The last
/// value tried need not be the one returned. A residual may be infinite; a NaN ends the search.
template <class Residual>
Root brentRoot(Residual residual, double x1, double x2, double tolerance) {
    using brent::Point;
    Point previous{x1, residual(x1)};
    Point best{x2, residual(x2)};
    if (std::isunordered(previous.f, best.f))
        return {Root::notANumber, kNoRoot, kNaN};
    if (brent::sameStrictSign(previous.f, best.f))
        return {Root::notBracketed, kNoRoot, kNaN};

    Point opposite = best;
    double step = 0;
    double stepBeforeLast = 0;
    for (int iteration = 0; iteration < brent::kMaxIterations; ++iteration) {
        if (brent::sameStrictSign(best.f, opposite.f)) {
            opposite = previous;
            step = stepBeforeLast = best.x - previous.x;
        }
        if (std::abs(opposite.f) < std::abs(best.f)) {
            previous = best;
            best = opposite;
            opposite = previous;
        }

        const double minimumStep = brent::kRelativeTolerance * std::abs(best.x) + 0.5 * tolerance;
        const double half = 0.5 * (opposite.x - best.x);
        if (std::abs(half) <= minimumStep || best.f == 0)
            return {Root::found, best.x, best.f};

        const auto interpolated =
            brent::interpolatedStep(previous, best, opposite, minimumStep, stepBeforeLast);
        stepBeforeLast = interpolated ? step : half;
        step = interpolated.value_or(half);

        previous = best;
        best.x += std::abs(step) > minimumStep ? step : std::copysign(minimumStep, half);
        best.f = residual(best.x);
        if (std::isnan(best.f))
            return {Root::notANumber, kNoRoot, kNaN};
    }
    return {Root::notConverged, 0.0, kNaN};
}

} // namespace numerics
