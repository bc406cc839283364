// The one source of heap memory.
#pragma once

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace numerics {

struct FreeWork {
    void operator()(void* block) const {
        std::free(block);
    }
};

template <class T>
using Work = std::unique_ptr<T[], FreeWork>;

/// An uninitialised array of `count` elements, at least one; null when memory has run out.
template <class T>
Work<T> allocate(int count) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Work<T>(static_cast<T*>(std::malloc(static_cast<std::size_t>(count) * sizeof(T))));
}

} // namespace numerics
