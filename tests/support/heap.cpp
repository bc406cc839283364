/*
 * Numbers and optionally refuses the allocations made during one call: watchHeap arms a predicate,
 * the malloc wrapper asks it, and both wrappers keep the tally that is returned.
 */
#include "tests/support/heap.h"

#include <cstddef>

namespace {

const std::function<bool(int)>* refuses = nullptr;
HeapUse use;

} // namespace

HeapUse watchHeap(const std::function<bool(int)>& fails, const std::function<void()>& call) {
    // Cleared before each call, because `leaked` also changes while no predicate is armed.
    use = {};
    refuses = &fails;
    call();
    refuses = nullptr;
    return use;
}

extern "C" {

void* __real_malloc(std::size_t size);
void __real_free(void* block);

void* __wrap_malloc(std::size_t size) {
    if (refuses && (*refuses)(++use.requests))
        return nullptr;
    ++use.leaked;
    return __real_malloc(size);
}

void __wrap_free(void* block) {
    if (block)
        --use.leaked;
    __real_free(block);
}

} // extern "C"
