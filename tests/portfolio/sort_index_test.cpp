/*
 * Checks that sortIndex fills an array with the indices of the values in ascending order, with
 * ties in a fixed order and without losing an index when NaN is present.
 */
#include "portfolio/sort_index.h"
#include "tests/support/check.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

std::vector<int> orderOf(const Floats& values) {
    std::vector<int> order(values.size());
    palivor::sortIndex(values.data(), order);
    return order;
}

} // namespace

TEST_CASE("ties come out in their known orders") {
    // Equal values do not keep their original order, so these lists pin the exact sequence of
    // swaps. Another sorting method could sort correctly and still fail here.
    CHECK(orderOf({0, 0, 1, 0, 0}) == std::vector{0, 1, 3, 4, 2});
    CHECK(orderOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) == std::vector{6, 4, 8, 7, 0, 5, 1, 3, 2, 9});
    CHECK(orderOf(Floats(8, 1)) == std::vector{5, 3, 6, 0, 4, 1, 2, 7});
}

TEST_CASE("numbers are sorted, and with NaN among them no index is lost") {
    std::minstd_rand random;
    for (const unsigned percentNan : {0, 10, 60, 100}) {
        // The sizes run from 0, the empty case, to 196, and the 20 possible values make ties
        // common.
        for (int n = 0; n < 200; n += 7) {
            Floats values(n);
            for (float& value : values)
                value = random() % 100 < percentNan ? kNanF : float(random() % 20);
            const std::vector<int> order = orderOf(values);

            std::vector<int> indices(n);
            std::iota(indices.begin(), indices.end(), 0);
            // This has to hold before the indices are used to look up values below. With NaN
            // present there is no ascending order to check.
            REQUIRE(std::ranges::is_permutation(order, indices));
            if (percentNan == 0)
                CHECK(std::ranges::is_sorted(order, {}, [&](int i) { return values[i]; }));
        }
    }
}
