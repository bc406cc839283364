#include "portfolio/gauss_work.h"

#include "numerics/convert.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace palivor {
namespace {

using numerics::single;

constinit GaussWork work{};

struct Pivot {
    int row;
    int column;
};

/// The largest element in the open rows and columns, and the first of several such.
std::optional<Pivot> findPivot(const GaussWork& a, std::span<const int> open) {
    std::optional<Pivot> pivot;
    float largest = 0;
    for (const int row : open) {
        for (const int column : open) {
            if (std::abs(a[row][column]) > largest) {
                largest = std::abs(a[row][column]);
                pivot = {row, column};
            }
        }
    }
    return pivot;
}

/// Clears column c around its diagonal element, and builds that column of the inverse in its place.
void eliminate(GaussWork& a, int order, int c) {
    const double pivot = std::exchange(a[c][c], 1.0f);
    std::array<double, kMaxOrder> pivotRow; // Widened once for all the other rows.
    for (int column = 0; column < order; ++column)
        pivotRow[column] = a[c][column] = single(a[c][column] / pivot);
    for (int row = 0; row < order; ++row) {
        if (row == c)
            continue;
        const double factor = std::exchange(a[row][c], 0.0f);
        for (int column = 0; column < order; ++column)
            a[row][column] = single(a[row][column] - factor * pivotRow[column]);
    }
}

} // namespace

GaussWork& clearedGaussWork(int order) {
    for (int row = 0; row < order; ++row)
        std::fill_n(work[row].begin(), order, 0.0f);
    return work;
}

bool gaussInv(GaussWork& a, int order) {
    std::array<Pivot, kMaxOrder> pivots{};
    std::array<int, kMaxOrder> columns{};
    std::iota(columns.begin(), columns.end(), 0);

    for (int pass = 0; pass < order; ++pass) {
        const std::span open(columns.data(), order - pass);
        const std::optional<Pivot> pivot = findPivot(a, open);
        if (!pivot)
            return false;
        pivots[pass] = *pivot;
        const auto chosen = std::ranges::find(open, pivot->column);
        std::copy(chosen + 1, open.end(), chosen);
        std::swap(a[pivot->row], a[pivot->column]);
        eliminate(a, order, pivot->column);
    }
    // Exchanging rows of a matrix exchanges the columns of its inverse.
    for (int pass = order - 1; pass >= 0; --pass)
        for (int row = 0; row < order; ++row)
            std::swap(a[row][pivots[pass].row], a[row][pivots[pass].column]);
    return true;
}

} // namespace palivor
