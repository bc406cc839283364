/*
 * Tests the built shared libraries through dlopen and dlsym, as a host would load them. The
 * exported names come from running nm and are compared with the table in kLibraries, while the
 * other tests call into libkestrum.so through pointers cast to the functions' types.
 * LIBRARY_FOLDER and NM_PROGRAM must be defined as string literals, because they are joined to
 * others.
 */
#include "options/kestrum.h"
#include "tests/support/check.h"
#include "tests/support/exports.h"

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::string pathOf(const char* file) {
    return std::string(LIBRARY_FOLDER "/") + file;
}

std::set<std::string> exportedNames(const std::string& path) {
    const std::string command = NM_PROGRAM " --dynamic --defined-only -j '" + path + "'";
    FILE* listing = popen(command.c_str(), "r");
    REQUIRE(listing);
    std::set<std::string> names;
    // The width of 255 leaves room for the terminating null.
    for (char name[256]; std::fscanf(listing, "%255s", name) == 1;)
        names.insert(name);
    pclose(listing);
    return names;
}

} // namespace

TEST_CASE("each shared library loads alone and exports the names of its DLL, no more") {
    for (const Library& library : kLibraries) {
        const std::string path = pathOf(library.sharedObject);
        CAPTURE(path);
        // RTLD_NOW resolves every symbol at once, so an undefined function fails here and not at
        // its first call.
        void* module = dlopen(path.c_str(), RTLD_NOW);
        REQUIRE(module);
        dlclose(module);

        std::set<std::string> expected;
        for (const Export& entry : library.exports)
            expected.insert(entry.name);
        CHECK(exportedNames(path) == expected);
    }
}

TEST_CASE("the exported gamma is the option's, not the C library's") {
    void* module = dlopen(pathOf("libkestrum.so").c_str(), RTLD_NOW);
    REQUIRE(module);
    using Gamma = double (*)(double, double, double, double, double, double);
    // dlsym also searches the module's dependencies, so a missing export could find the C
    // library's gamma instead.
    const auto exported = reinterpret_cast<Gamma>(dlsym(module, "gamma"));
    CHECK(exported(0.05, 1, 100, 100, 0.2, 0) == toThreeFigures(0.0188));
    dlclose(module);
}

TEST_CASE("until a trinomial call has chosen put or call, every payoff is 0") {
    using namespace kestrum;
    void* module = dlopen(pathOf("libkestrum.so").c_str(), RTLD_NOW);
    REQUIRE(module);
    const TrinoPar option{100, 0.2, 0.05, 1, 100, 0, 0, 0};
    TrinoOut out{};
    // decltype takes the signature from the header without referring to the symbol itself.
    reinterpret_cast<decltype(&CallTrino)>(dlsym(module, "CallTrino"))(5, &option, kTrinoAmer, 0,
                                                                       10, &out);
    CHECK(out.price == 0);
    CHECK(out.volatility == within(1e-7, 0.2));
    dlclose(module);
}
