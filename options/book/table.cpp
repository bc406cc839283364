/*
 * Sorts a host table by strike and then expiry, and deletes single records from it. Record 0 is
 * the header and stays in place; records 1 to n move. Sorting merges with a spare buffer if there
 * is memory for one and inserts in place if not; both keep equal records in their order, so the
 * result is the same.
 */
#include "options/book/table.h"

#include "numerics/work.h"

#include <cmath>

namespace kestrum {
namespace {

/// With NaN after every number, this is an order that a sort can rely on.
bool keyBefore(float a, float b) {
    // The negated test is also true if either key is NaN, and the second test then rules out a NaN
    // first key. So 5 comes before NaN, and two NaNs count as equal.
    return !(a >= b) && !std::isnan(a);
}

bool before(const PosRec& a, const PosRec& b) {
    return keyBefore(a.strike, b.strike) ||
           (!keyBefore(b.strike, a.strike) && keyBefore(a.expiry, b.expiry));
}

void insertionSort(PosRec* first, PosRec* last) {
    for (PosRec* next = first; next != last; ++next) {
        const PosRec record = *next;
        PosRec* const place = std::upper_bound(first, next, record, before);
        std::copy_backward(place, next, next + 1);
        *place = record;
    }
}

/// `spare` holds half the records. std::stable_sort would take its own from operator new.
void mergeSort(PosRec* first, PosRec* last, PosRec* spare) {
    constexpr int kShortRun = 8;
    if (last - first <= kShortRun)
        return insertionSort(first, last);

    // The left half is the smaller one if the number is odd, so it fits the spare: 9 records split
    // into 4 and 5.
    PosRec* right = first + (last - first) / 2;
    mergeSort(first, right, spare);
    mergeSort(right, last, spare);
    // Only the left half moves out, so writing from the front can't overtake unread records on the
    // right. A tie takes the left record, and what remains of the right half is already in place.
    const PosRec* const leftEnd = std::copy(first, right, spare);
    for (const PosRec* left = spare; left != leftEnd;)
        *first++ = right != last && before(*right, *left) ? *right++ : *left++;
}

} // namespace

void HOST_CALL NewSort(PosRec* table, std::int16_t n) {
    if (n < 2)
        return;
    PosRec* const first = table + 1;
    if (const auto spare = numerics::allocate<PosRec>(n / 2))
        mergeSort(first, first + n, spare.get());
    else
        insertionSort(first, first + n);
}

void HOST_CALL NewZero(PosRec* table, std::int16_t n, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, std::int16_t k) {
    // Deleting record 2 of 4 moves 3 and 4 down and leaves the old record 4 in its slot. The count
    // in the header is not touched, and k equal to n has nothing to move.
    if (k >= 1 && k < n)
        std::copy(table + k + 1, table + n + 1, table + k);
}

} // namespace kestrum
