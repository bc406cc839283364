/*
 * Keeps one generator word per thread, set before its first use.
 */
#include "platform/thread_seed.h"

namespace platform {

std::uint32_t& threadSeed() {
    constinit thread_local std::uint32_t seed = kFirstSeed;
    return seed;
}

} // namespace platform
