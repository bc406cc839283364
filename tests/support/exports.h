// What hosts bind, written down apart from the module-definition files.
#pragma once

#include <span>

struct Export {
    enum Result { other, real };

    const char* name;
    int ordinal;
    int argumentBytes;
    Result result = other;
};

inline constexpr Export kKestrumExports[] = {
    {"bsop", 56, 52, Export::real},   {"delta", 57, 52, Export::real},
    {"gamma", 58, 48, Export::real},  {"theta", 59, 52, Export::real},
    {"vega", 61, 48, Export::real},   {"rho", 62, 52, Export::real},
    {"impvol", 63, 72, Export::real}, {"cumnorm", 64, 8, Export::real},
};

struct Library {
    const char* dll;
    const char* sharedObject;
    std::span<const Export> exports;
};

inline constexpr Library kLibraries[] = {
    {"Kestrum.dll", "libkestrum.so", kKestrumExports},
};
