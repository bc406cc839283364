// Quicksort with a median of three, and insertion for short ranges.
#include "portfolio/sort_index.h"

#include <numeric>
#include <utility>

namespace palivor {
namespace {

constexpr int kLongestInsertion = 7;

void insertionSort(const float* values, int* first, int* last) {
    for (int* next = first; next != last; ++next)
        for (int* at = next; at != first && values[at[-1]] > values[*at]; --at)
            std::swap(at[-1], *at);
}

/// What lies between the two sides of a partition is in its final place.
struct Sides {
    int* lowEnd;
    int* highBegin;
};

Sides partition(const float* values, int* first, int* last) {
    const auto putInOrder = [&](int& a, int& b) {
        if (values[a] > values[b])
            std::swap(a, b);
    };
    int* up = first + 1;
    int* down = last - 1;
    std::swap(first[(down - first) / 2], *up);
    putInOrder(*up, *down);
    putInOrder(*first, *down);
    putInOrder(*up, *first);

    // The downward scan stops at the pivot if not before. The upward one passes over NaN, so the
    // largest of the three need not stop it.
    const float pivot = values[*first];
    for (;;) {
        do
            ++up;
        while (up < last - 1 && !(values[*up] >= pivot));
        do
            --down;
        while (values[*down] > pivot);
        if (down < up)
            break;
        std::swap(*up, *down);
    }
    std::swap(*first, *down);
    return {down, up};
}

/// Recurses into the shorter side only, which keeps the depth logarithmic.
void quicksort(const float* values, int* first, int* last) {
    while (last - first > kLongestInsertion) {
        const auto [lowEnd, highBegin] = partition(values, first, last);
        if (lowEnd - first <= last - highBegin) {
            quicksort(values, first, lowEnd);
            first = highBegin;
        } else {
            quicksort(values, highBegin, last);
            last = lowEnd;
        }
    }
    insertionSort(values, first, last);
}

} // namespace

void sortIndex(const float* values, std::span<int> order) {
    std::iota(order.begin(), order.end(), 0);
    quicksort(values, order.data(), order.data() + order.size());
}

} // namespace palivor
