#include "options/book/gauss_jordan.h"

#include "numerics/work.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrum {
namespace {

constexpr double kNoPivotColumns = kNoHedgeMemory;
constexpr double kNoPivotRows = -99996.0;
constexpr double kNoUseMarks = -99997.0;

struct Pivot {
    int row;
    int column;
};

/// The largest element in the rows and columns not yet used, and the last of several such.
std::optional<Pivot> findPivot(HedgeMatrix a, const bool* used) {
    const int n = static_cast<int>(a.size());
    std::optional<Pivot> pivot;
    double largest = 0;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            if (!used[row] && !used[column] && std::abs(a[row][column]) >= largest) {
                largest = std::abs(a[row][column]);
                pivot = {row, column};
            }
        }
    }
    return largest > 0 ? pivot : std::nullopt;
}

/// Clears column c around its diagonal element, and builds that column of the inverse in its place.
void eliminate(HedgeMatrix a, int c) {
    const int n = static_cast<int>(a.size());
    const double reciprocal = 1 / std::exchange(a[c][c], 1.0);
    for (int column = 0; column < n; ++column)
        a[c][column] *= reciprocal;
    for (int row = 0; row < n; ++row) {
        if (row == c)
            continue;
        const double factor = std::exchange(a[row][c], 0.0);
        for (int column = 0; column < n; ++column)
            a[row][column] -= a[c][column] * factor;
    }
}

} // namespace

std::optional<double> GaussJordan(HedgeMatrix a) {
    const int n = static_cast<int>(a.size());
    const auto pivotColumns = numerics::allocate<int>(n);
    if (!pivotColumns)
        return kNoPivotColumns;
    const auto pivotRows = numerics::allocate<int>(n);
    if (!pivotRows)
        return kNoPivotRows;
    const auto used = numerics::allocate<bool>(n);
    if (!used)
        return kNoUseMarks;
    std::fill_n(used.get(), n, false);

    for (int pass = 0; pass < n; ++pass) {
        const std::optional<Pivot> pivot = findPivot(a, used.get());
        if (!pivot)
            return kNoHedge;
        pivotRows[pass] = pivot->row;
        pivotColumns[pass] = pivot->column;
        used[pivot->column] = true;
        std::swap(a[pivot->row], a[pivot->column]);
        eliminate(a, pivot->column);
    }
    // Exchanging rows of a matrix exchanges the columns of its inverse.
    for (int pass = n - 1; pass >= 0; --pass)
        for (HedgeRow& row : a)
            std::swap(row[pivotRows[pass]], row[pivotColumns[pass]]);
    return std::nullopt;
}

} // namespace kestrum
