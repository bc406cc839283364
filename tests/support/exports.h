// What hosts bind, written down apart from the module-definition files.
#pragma once

#include <span>

// A row is checked against the built DLL: the name and the ordinal must lead to the same address,
// the call must remove exactly `argumentBytes` from the stack, and `result` tells whether it
// leaves a real behind.
struct Export {
    // `other` covers whatever is not returned as a real, so such a call must leave none.
    enum Result { other, real };

    const char* name;
    int ordinal;
    // Counted in stack slots: `bsop` takes a type in 4 bytes and six doubles of 8, which makes 52.
    int argumentBytes;
    Result result = other;
};

// Rows need not ascend, since they are searched by ordinal. The gaps, such as 60, 73 and 76, are
// checked too: an ordinal below 200 without a row must bind nothing. A new export needs a row
// here, because the number of rows is compared with the number of exported names.
inline constexpr Export kKestrumExports[] = {
    {"bsop", 56, 52, Export::real},
    {"delta", 57, 52, Export::real},
    {"gamma", 58, 48, Export::real},
    {"theta", 59, 52, Export::real},
    {"vega", 61, 48, Export::real},
    {"rho", 62, 52, Export::real},
    {"impvol", 63, 72, Export::real},
    {"cumnorm", 64, 8, Export::real},
    {"baw", 50, 52, Export::real},
    {"bawvol", 51, 60, Export::real},
    {"bawdel", 52, 52, Export::real},
    {"bawgam", 53, 52, Export::real},
    {"bawvega", 54, 52, Export::real},
    {"bawtheta", 55, 52, Export::real},
    {"amput", 65, 12, Export::real},
    {"ampdel", 66, 60, Export::real},
    {"amcdel", 67, 60, Export::real},
    {"amcall", 68, 12, Export::real},
    {"pbinud", 69, 72, Export::real},
    {"cbinud", 70, 72, Export::real},
    {"binop", 71, 16, Export::real},
    {"binvol", 72, 64, Export::real},
    {"findif", 74, 68, Export::real},
    {"early", 75, 24},
    {"tridag", 77, 28},
    {"difvol", 78, 88, Export::real},
    {"setdif", 79, 12},
    {"cleanit", 80, 0},
    {"CallTrino", 90, 28},
    {"CallTrinoStr", 91, 32},
    {"NewSort", 22, 8},
    {"NewZero", 23, 28},
    {"NewReCalc", 24, 52},
    {"PortGreeks", 26, 36},
    {"OptradExposure", 31, 32},
    {"Neutralize", 92, 24},
    {"OpRMGT", 32, 68},
    {"CalcHisto", 33, 20},
    {"GasDev", 35, 0, Export::real},
    {"SetSeed", 36, 4},
    {"RecalcPval", 2, 40},
    {"ZeroPutCall", 4, 12},
    {"SortPutCall", 5, 8},
    {"PortSens", 27, 36},
    {"Lint", 29, 16, Export::real},
    {"OpayExposure", 30, 24},
    {"DrawPval", 3, 24},
    {"BinFreq", 13, 28, Export::real},
    {"DrawFreq", 14, 28},
    {"DrawLgN", 15, 24},
    {"lgnorm", 16, 12, Export::real},
    {"SetScale", 25, 20},
    {"DrawBar", 34, 32},
    {"CheckBinpar", 10, 8},
    {"CheckOpPar", 12, 8},
    {"CheckOpPar1", 21, 8},
};

// `frontier` takes six slots of 4 bytes, five pointers and a count, hence 24.
inline constexpr Export kPalivorExports[] = {
    {"frontier", 1, 24},           {"std", 2, 12, Export::real}, {"mktport", 3, 24},
    {"mean", 4, 12, Export::real}, {"wolfeSingle", 5, 20},
};

// The ordinals 7 and 11 to 20 are gaps.
inline constexpr Export kDrennicExports[] = {
    {"SolveStage", 1, 44},
    {"InitCalcZero", 2, 20},
    {"InductCalcZero", 3, 20},
    {"powit", 4, 16, Export::real},
    {"cLint", 5, 20, Export::real},
    {"cLintYC", 6, 8, Export::real},
    {"cCalcTBnd", 8, 16},
    {"cCalcTBill", 9, 12},
    {"cBootStrap", 10, 24},
    {"cCalcHJMMu", 21, 36},
    {"cCalculateNextTwoFactor", 22, 44},
};

struct Library {
    const char* dll;
    const char* sharedObject;
    // A view of one of the tables above, which live as long as the program.
    std::span<const Export> exports;
};

inline constexpr Library kLibraries[] = {
    {"Kestrum.dll", "libkestrum.so", kKestrumExports},
    {"Palivor.dll", "libpalivor.so", kPalivorExports},
    {"Drennic.dll", "libdrennic.so", kDrennicExports},
};
