// Calls an export as a host in another language does: by pushing 32-bit slots.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Slots = std::vector<std::uint32_t>;

template <class... Arguments>
Slots slotsOf(Arguments... arguments) {
    Slots slots;
    const auto append = [&](auto argument) {
        static_assert(sizeof argument % 4 == 0);
        slots.resize(slots.size() + sizeof argument / 4);
        std::memcpy(&slots.back() + 1 - sizeof argument / 4, &argument, sizeof argument);
    };
    (append(arguments), ...);
    return slots;
}

struct RawResult {
    int bytesRemoved;
    int realsReturned; ///< How many values the call left on the x87 stack.
    double real;
};

/// Makes the call with the first slot `misalignment` bytes above a 16-byte boundary.
inline RawResult rawCall(FARPROC function, const Slots& slots, int misalignment = 0) {
    const std::uint32_t* source = slots.data();
    std::size_t count = slots.size();
    auto scratch = reinterpret_cast<std::uintptr_t>(function);
    RawResult result{};
    asm volatile("push %%ebp\n\t"
                 "mov %%esp, %%ebp\n\t"
                 "sub $256, %%esp\n\t"
                 "and $-16, %%esp\n\t"
                 "add %%edx, %%esp\n\t"
                 "mov %%esp, %%ebx\n\t"
                 "mov %%esp, %%edi\n\t"
                 "rep movsl\n\t"
                 "call *%%eax\n\t"
                 "mov %%esp, %%edx\n\t"
                 "sub %%ebx, %%edx\n\t"
                 "mov %%ebp, %%esp\n\t"
                 "pop %%ebp\n\t"
                 "fnstsw %%ax"
                 : "+a"(scratch), "+S"(source), "+c"(count), "+d"(misalignment)
                 :
                 : "ebx", "edi", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7",
                   "memory", "cc");
    result.bytesRemoved = misalignment;
    // Bits 11 to 13 of the status word are the top of the x87 stack, which grows down from 0.
    result.realsReturned = static_cast<int>(-(scratch >> 11) & 7);
    for (int i = 0; i < result.realsReturned; ++i)
        asm volatile("fstpl %0" : "=m"(result.real));
    return result;
}
