// Hosts reproduce a simulation from its seed, so the sequence and each rounding here are fixed.
#include "numerics/convert.h"
#include "options/kestrum.h"
#include "platform/thread_seed.h"

#include <cmath>

namespace kestrum {
namespace {

using numerics::single;

struct GasDevState {
    bool hasSpare;
    double spare;
};

constinit GasDevState state{};

/// Uniform on [-1, 1], both ends included, from 15 bits of a linear congruential generator.
double uniformAroundZero() {
    constexpr std::uint32_t kLargestDraw = 32767;
    std::uint32_t& seed = platform::threadSeed();
    seed = seed * 214013 + 2531011;
    const double draw = (seed >> 16) & kLargestDraw;
    return single(2 * draw / kLargestDraw - 1);
}

} // namespace

void HOST_CALL SetSeed(std::int16_t seed) {
    platform::threadSeed() = static_cast<std::uint32_t>(seed);
}

// Marsaglia's polar form of the Box-Muller transform.
double HOST_CALL GasDev() {
    if (state.hasSpare) {
        state.hasSpare = false;
        return state.spare;
    }
    for (;;) {
        const double a = uniformAroundZero();
        const double b = uniformAroundZero();
        const double radiusSquared = single(a * a + b * b);
        if (radiusSquared > 0 && radiusSquared < 1) {
            const double scale = single(std::sqrt(-2 * std::log(radiusSquared) / radiusSquared));
            state = {.hasSpare = true, .spare = a * scale};
            return b * scale;
        }
    }
}

} // namespace kestrum
