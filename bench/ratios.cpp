// Runs the workloads and sets them against each other. Only ratios within one run mean anything.
#include "bench/plain_trees.h"
#include "bench/workloads.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

enum class Bound { atMost, atLeast };

/// The time of one workload over `multiple` times that of another.
struct Ratio {
    const char* meaning;
    const char* numerator;
    const char* denominator;
    double multiple;
    Bound bound;
    double target;
};

// The numerator and denominator must match names that registerWorkloads gives, or the row is
// dropped from the table. The multiple scales the denominator to the same amount of work: OpRMGT
// is set against 20 * 1000 = 20000 calls of bsop, so a target of 2.5 allows each position on each
// path the time of 2.5 calls. In the two speed rows the plain loop is the numerator, so a larger
// ratio means a faster library.
constexpr Ratio kRatios[] = {
    {"OpRMGT, bsop calls per position and path", "OpRMGT", "bsop", kBookPositions* kSimulatedPaths,
     Bound::atMost, 2.5},
    {"NewReCalc, bsop calls per position and point", "NewReCalc", "bsop",
     kBookPositions* kCurvePoints, Bound::atMost, 2.5},
    {"OptradExposure, bsop calls per point", "OptradExposure", "bsop", kCurvePoints, Bound::atMost,
     2.5},
    {"baw, in bsop calls", "baw", "bsop", 1, Bound::atMost, 85},
    {"bawdel, in baw calls", "bawdel", "baw", 1, Bound::atMost, 1.2},
    {"bawgam, in baw calls", "bawgam", "baw", 1, Bound::atMost, 1.2},
    {"CallTrino, speed over a plain loop", "plain trinomial", "CallTrino", 1, Bound::atLeast, 2.5},
    {"amput, speed over a plain loop", "plain binomial", "amput", 1, Bound::atLeast, 1.7},
    {"NewSort, time over std::stable_sort", "NewSort", "stable_sort", 1, Bound::atMost, 2},
    {"CalcHisto, 1000 bins over 10", "CalcHisto 1000", "CalcHisto 10", 1, Bound::atMost, 6},
    {"cCalcHJMMu, 1000 maturities over 100", "cCalcHJMMu 1000", "cCalcHJMMu 100", 1, Bound::atMost,
     12},
};

/// Also keeps each workload's best time, which is the least disturbed of its repetitions.
struct BestTimes : benchmark::ConsoleReporter {
    std::map<std::string, double> best;

    BestTimes() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the library also reports aggregates such as the mean, which must
            // not compete for the best time.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // This is time per iteration in the run's own unit. The ratios need that unit to be
            // the same for all workloads, as it is in add.
            const double time = run.GetAdjustedCPUTime();
            // The first repetition inserts its time; later ones find that entry and can only lower
            // it.
            double& kept = best.try_emplace(run.run_name.function_name, time).first->second;
            kept = std::min(kept, time);
        }
    }
};

void printRatios(const std::map<std::string, double>& times) {
    std::printf("\n%-46s %8s   %s\n", "Ratio", "measured", "target");
    for (const Ratio& ratio : kRatios) {
        // A filter on the command line can leave a workload without a time, and at() would then
        // throw.
        if (!times.contains(ratio.numerator) || !times.contains(ratio.denominator))
            continue;
        const double measured =
            times.at(ratio.numerator) / (ratio.multiple * times.at(ratio.denominator));
        const bool atMost = ratio.bound == Bound::atMost;
        const bool met = atMost ? measured <= ratio.target : measured >= ratio.target;
        // A missed target is only printed; the exit status stays 0.
        std::printf("%-46s %8.2f   %s %g%s\n", ratio.meaning, measured,
                    atMost ? "at most" : "at least", ratio.target, met ? "" : "  MISSED");
    }
}

/// A yardstick counts only if it does the same work as the library.
bool yardsticksAgree() {
    using namespace kestrum;
    const OpPar option{100, 0.2, 0.05, 1, 100, 0};
    const TrinoPar same{100, 0.2, 0.05, 1, 100, 0, 0, 0};
    TreeGreeks greeks{};
    TrinoOut out{};
    CallTrino(-1, &same, kTrinoAmer, 0, 50, &out);
    // The trinomial prices need to agree only to 1e-6, against 1e-10 for the binomial ones.
    return std::abs(plainBinomialPut(option, 50) - amput(50, &option, &greeks)) < 1e-10 &&
           std::abs(plainTrinomialPut(option, 50) - out.price) < 1e-6;
}

} // namespace

// Initialize removes the flags it knows from argv, so whatever remains is reported as an error.
// The yardsticks are checked before the timing starts, and the ratios are printed once the
// reporter has collected its times.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (!yardsticksAgree()) {
        std::fputs("The plain trees and the library's disagree.\n", stderr);
        return 1;
    }
    registerWorkloads();
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.best);
    return 0;
}
