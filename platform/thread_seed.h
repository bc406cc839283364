#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kFirstSeed = 1;

/// A word of the calling thread's own, which starts as kFirstSeed in every thread.
std::uint32_t& threadSeed();

} // namespace platform
