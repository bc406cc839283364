// MinGW emulates `thread_local` on the heap: it aborts when memory runs out, and each load of a DLL
// uses up one of the process's 1,088 thread-local slots for good. The loader's own mechanism has
// neither fault. It gives every thread a copy of the image's .tls section.
#include "platform/thread_seed.h"

#include <windows.h>

#include <cstddef>

/// Describes that section to the loader; the C runtime defines it.
extern "C" const IMAGE_TLS_DIRECTORY32 _tls_used;
/// Which of a thread's copies is this image's; the loader fills it in.
extern "C" ULONG _tls_index;

namespace platform {
namespace {

[[gnu::section(".tls$SEED"), gnu::used]] constinit std::uint32_t seedTemplate = kFirstSeed;

/// The thread's environment block lists its copies.
std::byte* threadCopy() {
    std::byte** copies = nullptr;
    asm volatile("movl %%fs:0x2C, %0" : "=r"(copies));
    return copies[_tls_index];
}

} // namespace

std::uint32_t& threadSeed() {
    const auto offset =
        reinterpret_cast<std::uintptr_t>(&seedTemplate) - _tls_used.StartAddressOfRawData;
    return *reinterpret_cast<std::uint32_t*>(threadCopy() + offset);
}

} // namespace platform
