// The distribution of a book's value at a horizon.
#include "options/book/valuation.h"
#include "platform/window.h"

namespace kestrum {
namespace {

struct Simulation {
    Window status;
    Window stop;
    int paths;
    double spot;
    double deviation;
    double stock;
    double offset;
    int steps;
};

/// Paths between two reports: fewer where a path takes longer.
int progressInterval(int steps) {
    // Only these exact counts match, so 150 steps report every 5 paths.
    switch (steps) {
    case 0:
        return 100;
    case 100:
        return 50;
    case 200:
        return 25;
    default:
        return 5;
    }
}

bool stopRequested(Window stop) {
    // A failed read may leave the buffer as it was, so it starts empty and a failure counts as no
    // stop.
    char text[30] = "";
    platform::readText(stop, text);
    return text[0] == '%';
}

/// Returns whether all paths were run. The valuation's memory is released on return.
bool runPaths(const Simulation& run, Valuation valuation, float* results) {
    // The caller passes the drift in through results[0]. With no paths the array is not read.
    const double drift = run.paths > 0 ? results[0] : 0;
    const int interval = progressInterval(run.steps);
    platform::setFormattedText(run.status, "Starting Simulation");
    preparePositions(valuation);

    for (int path = 1; path <= run.paths; ++path) {
        platform::messageStep();
        if (path % interval == 0) {
            // The check comes before the path is run, so a stop seen at path 50 leaves
            // results[1..49] filled.
            if (stopRequested(run.stop))
                return false;
            platform::setFormattedText(run.status, "Completed %4i", path);
        }
        // With a draw of 1, deviation 0.2 and drift 0.05, a spot of 100 ends at 100 * exp(0.25),
        // about 128.4.
        const double spot = std::exp(GasDev() * run.deviation + drift) * run.spot;
        results[path] = numerics::single(run.stock * spot - run.offset);
        addPositions(valuation, spot, results[path]);
    }
    return true;
}

/// Sorts values[1..n]. Unlike std::sort it is safe with NaN, which a path can produce.
void ShellSort(int n, float* values) {
    int gap = 1;
    while (gap <= n)
        gap = 3 * gap + 1;
    // For n = 20 the gap has grown through 1, 4 and 13 to 40, and dividing gives back 13, 4 and 1.
    for (gap /= 3; gap > 0; gap /= 3) {
        for (int i = gap + 1; i <= n; ++i) {
            const float value = values[i];
            int place = i;
            // The bound keeps place - gap at 1 or more, so values[0], which holds the drift, is
            // not touched.
            for (; place > gap && values[place - gap] > value; place -= gap)
                values[place] = values[place - gap];
            values[place] = value;
        }
    }
}

} // namespace

void HOST_CALL OpRMGT(Window status, Window stop, float* results, std::int16_t paths, PosRec* puts,
                      PosRec* calls, PosRec* forwards, double horizon, double asset, float stock,
                      double deviation, double offset, std::int16_t steps) {
    // The initialisers go by position: swapping two of the doubles would still compile.
    const Simulation run{status, stop, paths, asset, deviation, stock, offset, steps};
    // A stopped run returns before the sort, so its results stay in path order.
    if (!runPaths(run, openValuation(bookOf(puts, calls, forwards), horizon, steps), results)) {
        platform::setFormattedText(status, "User Stopped Simulation");
        return;
    }
    platform::setFormattedText(status, "Calculating Histogram");
    ShellSort(paths, results);
    platform::setFormattedText(status, "Option Risk Management");
}

} // namespace kestrum
