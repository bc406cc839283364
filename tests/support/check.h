// Comparisons for the tests: CHECK(value == within(1e-6, expected)).
#pragma once

#include <doctest/doctest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
inline constexpr float kNanF = std::numeric_limits<float>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// What a test leaves in an output to see that it is not written.
inline constexpr float kUntouched = 12345;

using Floats = std::vector<float>;
using Doubles = std::vector<double>;

struct Within {
    double tolerance;
    double expected;
};

inline Within within(double tolerance, double expected) {
    return {tolerance, expected};
}

/// Equal to `expected` as far as it is given: to three significant figures.
inline Within toThreeFigures(double expected) {
    return {0.005 * std::pow(10.0, std::floor(std::log10(std::abs(expected)))), expected};
}

inline bool operator==(double value, Within range) {
    return std::abs(value - range.expected) <= range.tolerance;
}

template <class Record>
bool sameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

inline doctest::String toString(Within range) {
    std::ostringstream text;
    text.precision(12);
    text << range.expected << " +/- " << range.tolerance;
    return text.str().c_str();
}

template <class T>
struct doctest::StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& values) {
        String text = "{";
        for (const T& value : values)
            text += String(" ") + doctest::toString(value);
        return text + " }";
    }
};
