// Every change of precision, spelled out.
#pragma once

#include <cstdint>
#include <limits>

namespace numerics {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Makes the arithmetic around a float, and the functions called on it, double precision.
constexpr double wide(float x) {
    return x;
}

constexpr float single(double x) {
    return static_cast<float>(x);
}

/// Truncates toward zero. NaN and values beyond 32 bits give the lowest integer, as x86 does.
constexpr std::int32_t toInt32(double x) {
    constexpr double kLimit = 0x1p31;
    return x > -kLimit && x < kLimit ? static_cast<std::int32_t>(x)
                                     : std::numeric_limits<std::int32_t>::min();
}

/// The low 16 bits of `toInt32`, signed.
constexpr std::int16_t toInt16(double x) {
    return static_cast<std::int16_t>(toInt32(x));
}

} // namespace numerics
