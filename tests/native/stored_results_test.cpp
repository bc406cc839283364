// This is the one place where the libraries' own output is the expected value. It detects a change
// in any bit, and proves nothing right. docs/architecture.md says when a digest may be replaced.
#include "tests/options/book/books.h"
#include "tests/support/callers.h"
#include "tests/support/exports.h"

#include <bit>
#include <cstdio>
#include <map>

namespace {

/// The C library's `exp`, `log` and `pow` differ on rare arguments between processors with and
/// without fused multiply-add. With this seed, no such difference reaches a result.
constexpr int kSeed = 2000;

// clang-format off
const std::map<std::string, std::string> kDigests = {
    {"bsop", "b5003253"}, {"delta", "0043a972"}, {"gamma", "7ff627b3"}, {"theta", "8ec3f163"},
    {"vega", "01971ad0"}, {"rho", "01d824fc"}, {"impvol", "ce31d34d"}, {"cumnorm", "d188e933"},
    {"baw", "b4298e56"}, {"bawvol", "05987793"}, {"bawdel", "8a4bf107"}, {"bawgam", "5f46b2af"},
    {"bawvega", "5c22e6fe"}, {"bawtheta", "a1f88288"}, {"amput", "5c2a8340"},
    {"ampdel", "0f3fd269"}, {"amcdel", "eaf3ccdd"}, {"amcall", "7ceef7d3"}, {"pbinud", "a7c834a9"},
    {"cbinud", "9935e1d3"}, {"binop", "1d7bb09f"}, {"binvol", "381570ea"}, {"findif", "e78a397e"},
    {"early", "2bef3b33"}, {"tridag", "c7078074"}, {"difvol", "448276ab"}, {"setdif", "52bff255"},
    {"cleanit", "1f907d65"}, {"CallTrino", "8e20459c"}, {"CallTrinoStr", "a54b7af0"},
    {"NewSort", "4e39aca9"}, {"NewZero", "63504359"}, {"NewReCalc", "4233691f"},
    {"PortGreeks", "e7bccb53"}, {"OptradExposure", "ff2c8e0a"}, {"Neutralize", "0b07598b"},
    {"OpRMGT", "49f525ea"}, {"CalcHisto", "bae2c2eb"}, {"GasDev", "1cda0bc7"},
    {"SetSeed", "44942839"}, {"RecalcPval", "55708777"}, {"ZeroPutCall", "8192ac67"},
    {"SortPutCall", "00f78743"}, {"PortSens", "747f79a0"}, {"Lint", "bae9e4f6"},
    {"OpayExposure", "defed04b"}, {"DrawPval", "d7be5ae3"}, {"BinFreq", "3a02eb43"},
    {"DrawFreq", "667e5e89"}, {"DrawLgN", "ecc23095"}, {"lgnorm", "9e986651"},
    {"SetScale", "f8fc56c7"}, {"DrawBar", "b2e1c1e6"}, {"CheckBinpar", "c75c955f"},
    {"CheckOpPar", "dadd7d2c"}, {"CheckOpPar1", "1a82c6ef"},
    {"frontier", "f583ce41"}, {"std", "9cd451a6"}, {"mktport", "7e8ae1a5"}, {"mean", "b2a21821"},
    {"wolfeSingle", "bea2ae50"},
    {"SolveStage", "bd9add6d"}, {"InitCalcZero", "d8dfed9b"}, {"InductCalcZero", "77bf91c2"},
    {"powit", "26e46d8a"}, {"cLint", "eed325b3"}, {"cLintYC", "9b4ab1a5"},
    {"cCalcTBnd", "485dd3f5"}, {"cCalcTBill", "367b1b29"}, {"cBootStrap", "fb7405a9"},
    {"cCalcHJMMu", "49b61368"}, {"cCalculateNextTwoFactor", "80b7bca8"},
};
// clang-format on

/// The 32-bit Fowler-Noll-Vo hash.
struct Digest {
    std::uint32_t hash = 2166136261;

    void addByte(unsigned char byte) {
        hash = (hash ^ byte) * 16777619;
    }

    /// Every NaN counts as the same.
    void add(double number) {
        const auto bits = std::bit_cast<std::uint64_t>(std::isnan(number) ? kNan : number);
        for (int shift = 0; shift < 64; shift += 8)
            addByte(static_cast<unsigned char>(bits >> shift));
    }
};

int callsFor(const std::string& name) {
    // A tie or a rounding in these three shows in few of their results.
    return name == "Neutralize" || name == "Lint" || name == "cCalcTBill" ? 1000 : 60;
}

/// Of all that the export returns, leaves in its arrays and asks of the platform.
std::string digestOf(const Export& entry) {
    // Replaces what earlier tests have left in the generator and the trinomial engine.
    restartGenerator(-7);
    trinomial(kPut, kAtTheMoney, {.steps = 3});

    const Recording& recording = startRecording();
    in = {std::minstd_rand(kSeed + entry.ordinal)};
    for (int i = 0; i < callsFor(entry.name); ++i) {
        in.coarse = i % 3 == 0;
        callExport(entry.name);
    }

    Digest digest;
    for (const auto& numbersOfBlock : in.blocks)
        for (const double number : numbersOfBlock())
            digest.add(number);
    digest.add(recording.messageSteps);
    for (const std::string& call : recording.calls)
        for (const char character : call)
            digest.addByte(character);

    char text[9];
    std::snprintf(text, sizeof text, "%08x", digest.hash);
    return text;
}

} // namespace

TEST_CASE("every export gives the results that it gave, to the bit") {
    for (const Library& library : kLibraries) {
        for (const Export& entry : library.exports) {
            const std::string name = entry.name, digest = digestOf(entry);
            CHECK_MESSAGE(digest == kDigests.at(name), name, " has changed; its digest is now ",
                          digest);
        }
    }
}
