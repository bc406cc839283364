/*
 * Builds the inputs for the timed calls and registers them with Google Benchmark. Each add...
 * function prepares its data once and hands add a callable that holds its own copy, because the
 * runs start only after registration has returned. The names given here are the keys by which the
 * ratios find their times. PortGreeks, findif, frontier and wolfeSingle are timed without entering
 * a ratio.
 */
#include "bench/workloads.h"

#include "bench/plain_trees.h"
#include "options/kestrum.h"
#include "portfolio/palivor.h"
#include "termstructure/drennic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace kestrum;

namespace {

using Floats = std::vector<float>;
using Table = std::vector<PosRec>;

constexpr std::int16_t kPut = 2;
// The largest value of a std::int16_t, the type in which CalcHisto takes its bin count.
constexpr std::int16_t kLargestCount = 32767;
constexpr OpPar kAtTheMoney{100, 0.2, 0.05, 1, 100, 0};

/// Times a copy of `work`, which owns its inputs and outputs.
template <class Work>
void add(const std::string& name, Work work) {
    benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) {
        // The captured original is const here, while many workloads change their buffers. Copying
        // before the loop also keeps the copy out of the measured time.
        Work own = work;
        for ([[maybe_unused]] auto iteration : state) {
            own();
            // Makes the compiler treat memory as read at this point, so that it cannot drop the
            // stores of an iteration.
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

void addFormulas() {
    add("bsop", [] { bsop(kPut, 0.05, 1, 100, 100, 0.2, 0); });
    add("baw", [] { baw(kPut, 100, 0.05, 1, 100, 0.2, 0); });
    add("bawdel", [] { bawdel(kPut, 100, 0.05, 1, 100, 0.2, 0); });
    add("bawgam", [] { bawgam(kPut, 100, 0.05, 1, 100, 0.2, 0); });
}

Table americanPuts() {
    // Record 0 is a header whose quantity is the number of records that follow, hence the extra
    // element.
    Table puts(kBookPositions + 1);
    puts[0].quantity = kBookPositions;
    for (int i = 1; i <= kBookPositions; ++i) {
        puts[i].kind = kAmericanPut;
        // Strikes run from 91 to 110 and expiries from 0.55 to 1.5, so no two puts are alike.
        puts[i].strike = float(90 + i);
        puts[i].volatility = 0.2f;
        puts[i].rate = 0.05f;
        puts[i].expiry = float(0.5 + 0.05 * i);
        puts[i].quantity = 1;
    }
    return puts;
}

void addBook() {
    add("OpRMGT",
        [puts = americanPuts(), none = PosRec{}, results = Floats(kSimulatedPaths + 1)]() mutable {
            OpRMGT(nullptr, nullptr, results.data(), kSimulatedPaths, puts.data(), &none, &none,
                   0.1, 100, 0, 0.06, 0, 0);
        });
    add("NewReCalc",
        [puts = americanPuts(), none = PosRec{}, values = Floats(kCurvePoints)]() mutable {
            const float range[] = {80, 120};
            // The second argument is the last index, not the count: 199 fills the 200 elements of
            // values exactly.
            NewReCalc(values.data(), kCurvePoints - 1, puts.data(), &none, &none, range, 0, 0.1,
                      kPriceCurve, 0, 0);
        });
    add("OptradExposure", [puts = americanPuts(), values = Floats(kCurvePoints)]() mutable {
        // Record 10 has strike 100 and expiry 1, the middle of the 80 to 120 price range.
        OptradExposure(values.data(), &puts[10], kAmericanPut, kCurvePoints - 1, 80, 120, 0);
    });
    add("PortGreeks", [puts = americanPuts(), none = PosRec{}, totals = GreekTotals{}]() mutable {
        PortGreeks(&totals, puts.data(), &none, &none, 0, 100, 0, 0);
    });
}

void addLattices() {
    add("CallTrino", [out = TrinoOut{}]() mutable {
        const TrinoPar option{100, 0.2, 0.05, 1, 100, 0, 0, 0};
        CallTrino(kPut, &option, kTrinoAmer, 0, 500, &out);
    });
    // CallTrino values the option a second time, for vega.
    add("plain trinomial", [bumped = kAtTheMoney]() mutable {
        // A second valuation at a volatility of 0.20002 gives the plain loop the same two passes.
        bumped.volatility = kAtTheMoney.volatility * 1.0001;
        plainTrinomialPut(kAtTheMoney, 500);
        plainTrinomialPut(bumped, 500);
    });
    add("amput", [greeks = TreeGreeks{}]() mutable { amput(1000, &kAtTheMoney, &greeks); });
    add("plain binomial", [] { plainBinomialPut(kAtTheMoney, 1000); });
    add("findif 400x400", [] {
        setdif(400, 400);
        findif(kPut, 0.05, 1, 100, 100, 0.2, 0, 400, 400, 400);
        cleanit();
    });
}

void addSorting() {
    // The default seed repeats the same sequence, so separate runs sort the same records.
    std::minstd_rand random;
    Table shuffled(kLargestCount + 1);
    for (PosRec& record : shuffled) {
        // There are only 200 * 24 = 4800 different keys for 32767 records, so ties are common.
        record.strike = float(random() % 200);
        record.expiry = float(random() % 24);
    }
    add("NewSort", [shuffled, table = Table()]() mutable {
        // Restores the unsorted order, since a second pass would otherwise meet sorted data. The
        // yardstick makes the same copy, so both times include it.
        table = shuffled;
        NewSort(table.data(), kLargestCount);
    });
    add("stable_sort", [shuffled, table = Table()]() mutable {
        table = shuffled;
        // Skips element 0, which is not among the kLargestCount records to sort.
        std::stable_sort(table.begin() + 1, table.end(), [](const PosRec& a, const PosRec& b) {
            return std::tie(a.strike, a.expiry) < std::tie(b.strike, b.expiry);
        });
    });
}

void addHistograms() {
    std::minstd_rand random;
    Floats sample(kLargestCount + 1);
    std::ranges::generate(sample, [&] { return float(random() % 100000) / 100; });
    for (const int bins : {10, 1000}) {
        add("CalcHisto " + std::to_string(bins),
            [=, edges = Floats(bins + 1), counts = Floats(bins + 1)]() mutable {
                // The upper end goes in first and the lower end second. CalcHisto writes its bin
                // edges over them, so they are set again for each call.
                edges[0] = 1000;
                edges[1] = 0;
                CalcHisto(kLargestCount, std::int16_t(bins), sample.data(), counts.data(),
                          edges.data());
            });
    }
}

void addDrifts() {
    for (const int n : {100, 1000}) {
        add("cCalcHJMMu " + std::to_string(n),
            [n, forwards = Floats(n + 1, 1.05f), vol = Floats(n + 1, 0.001f),
             drifts = Floats(n + 1)]() mutable {
                drennic::cCalcHJMMu(drifts.data(), forwards.data(), vol.data(), vol.data(), 1,
                                    0.25f, std::int16_t(n), 2, 0);
            });
    }
}

/// Assets that share one factor.
Floats covariances(int n) {
    // Row by row, n * n elements. The product of two loadings plus 0.03 on the diagonal keeps the
    // matrix symmetric and positive definite; element (0, 0) is 0.01 * 2 * 2 + 0.03 = 0.07.
    Floats cov;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            cov.push_back(
                float(0.01 * (2 + std::sin(i)) * (2 + std::sin(j)) + (i == j ? 0.03 : 0)));
    return cov;
}

void addPortfolios() {
    Floats mu(100);
    for (int i = 0; i < 100; ++i)
        mu[i] = float(0.1 + 0.05 * std::cos(3 * i));
    // Uses only the first 98 elements of mu.
    add("frontier 98", [mu, cov = covariances(98), g = Floats(98), h = Floats(98)]() mutable {
        palivor::FrontierCoef variance{};
        palivor::frontier(mu.data(), cov.data(), 98, &variance, g.data(), h.data());
    });
    add("wolfeSingle 100", [mu, cov = covariances(100), weights = Floats(100)]() mutable {
        palivor::wolfeSingle(weights.data(), 100, mu.data(), cov.data(), 0.11f);
    });
}

} // namespace

void registerWorkloads() {
    addFormulas();
    addBook();
    addLattices();
    addSorting();
    addHistograms();
    addDrifts();
    addPortfolios();
}
