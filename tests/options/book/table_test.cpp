/*
 * Checks sorting and deletion in a position table against the standard library and lists written
 * by hand. Each record carries its own number in host, so the list of numbers shows where every
 * record went. The table starts with a header, which the counts passed on leave out.
 */
#include "tests/options/book/books.h"

#include <algorithm>
#include <random>

using namespace kestrum;

namespace {

/// Records with few different keys, numbered in the host's own two bytes.
Table shuffled(std::int16_t n, const Floats& keys) {
    // The generator starts from the same default seed in each call, so a failure can be repeated.
    std::minstd_rand random;
    Table records;
    for (int i = 0; i < n; ++i) {
        const float strike = keys[random() % keys.size()];
        records.push_back(position(kAmericanPut, strike, keys[random() % keys.size()]));
        records.back().host = static_cast<std::int16_t>(i + 1);
    }
    return table(records);
}

std::vector<int> numbers(const Table& records) {
    std::vector<int> result;
    for (const PosRec& record : records)
        result.push_back(record.host);
    return result;
}

} // namespace

TEST_CASE("NewSort is a stable sort by strike and expiry, with NaN last") {
    // NaN has no place in an order by <, so it ranks as infinity. -0.0 and 0 compare equal and
    // must keep their order.
    const auto key = [](const PosRec& record) {
        const auto rank = [](float x) { return std::isnan(x) ? kInfinity : x; };
        return std::pair(rank(record.strike), rank(record.expiry));
    };
    for (const std::int16_t n : std::initializer_list<std::int16_t>{0, 1, 2, 7, 9, 100, 2001}) {
        CAPTURE(n);
        Table records = shuffled(n, {3, -0.0f, 1, 0, 2, kNanF});
        Table expected = records;
        std::stable_sort(expected.begin() + 1, expected.end(),
                         [&](const PosRec& a, const PosRec& b) { return key(a) < key(b); });
        NewSort(records.data(), n);
        CHECK(numbers(records) == numbers(expected));
    }
}

TEST_CASE("NewZero closes the gap, and touches neither the header nor the last record") {
    const auto without = [](std::int16_t k) {
        Table records = shuffled(4, {1});
        NewZero(records.data(), 4, 0, 0, 0, 0, k);
        CHECK(records[0].quantity == 4);
        return numbers(records);
    };
    // Records 2 to 4 each move down one place, and the last place keeps its content, so 4 appears
    // twice.
    CHECK(without(1) == std::vector{0, 2, 3, 4, 4});
    CHECK(without(2) == std::vector{0, 1, 3, 4, 4});
    for (const std::int16_t k : std::initializer_list<std::int16_t>{-1, 0, 4, 5})
        CHECK(without(k) == std::vector{0, 1, 2, 3, 4});
}
