// The DLLs as a host finds them: by file name, then by export name or ordinal.
#include "options/kestrum.h"
#include "tests/options/book/books.h"
#include "tests/portfolio/markets.h"
#include "tests/support/exports.h"
#include "tests/windows/raw_call.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

HMODULE load(const char* dll) {
    const HMODULE module = LoadLibraryA(dll);
    REQUIRE(module);
    return module;
}

// A module handle is the address at which the image is loaded, and the offsets in its headers
// count from there.
template <class T>
const T* inImage(HMODULE module, DWORD offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module) + offset);
}

// Goes from the DOS header to the 32-bit NT headers and from there to the numbered data directory.
template <class T>
const T* directory(HMODULE module, int index) {
    const auto* headers =
        inImage<IMAGE_NT_HEADERS32>(module, inImage<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    return inImage<T>(module, headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

std::set<std::string> importedDlls(HMODULE module) {
    std::set<std::string> names;
    // The import table has no count; an entry whose name is 0 ends it.
    for (const auto* entry =
             directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
         entry->Name != 0; ++entry)
        names.insert(inImage<char>(module, entry->Name));
    return names;
}

} // namespace

TEST_CASE("every export has its name and its ordinal, and the gaps bind nothing") {
    for (const Library& library : kLibraries) {
        const HMODULE module = load(library.dll);
        const auto* table = directory<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
        // Catches a named export without a row, which the loop would miss if its ordinal were 200
        // or more.
        CHECK(table->NumberOfNames == library.exports.size());

        for (int ordinal = 1; ordinal < 200; ++ordinal) {
            INFO(std::string(library.dll), " ordinal ", ordinal);
            // GetProcAddress takes an ordinal in place of a name when the high half of the pointer
            // is 0.
            const FARPROC bound = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
            const auto entry = std::ranges::find(library.exports, ordinal, &Export::ordinal);
            CHECK((bound != nullptr) == (entry != library.exports.end()));
            if (entry != library.exports.end())
                CHECK((bound == GetProcAddress(module, entry->name)));
        }
    }
}

TEST_CASE("every export removes its arguments and returns its kind of result") {
    // The address of this block is harmless in any slot: as a 16-bit integer it is 0, as a real it
    // is tiny, and it points at numbers that every validator accepts without a message box.
    void* block = VirtualAlloc(nullptr, 1 << 16, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    REQUIRE(block);
    const float contents[] = {1, 2, 1, 0.25, 0.5, 1, 1, 1, 1, 1, 1, 1};
    // 32 slots are 128 bytes, more than the 88 of the longest argument list in the tables.
    const Slots slots(32, reinterpret_cast<std::uintptr_t>(block));

    for (const Library& library : kLibraries) {
        const HMODULE module = load(library.dll);
        for (const Export& entry : library.exports) {
            INFO(std::string(entry.name));
            // Restored before each call, since an export may have written to the block through one
            // of its pointers.
            std::memcpy(block, contents, sizeof contents);
            const RawResult result = rawCall(GetProcAddress(module, entry.name), slots);
            // Each callee clears its own arguments, so a wrong size would leave the host's stack
            // pointer off after the call.
            CHECK(result.bytesRemoved == entry.argumentBytes);
            CHECK(result.realsReturned == (entry.result == Export::real ? 1 : 0));
        }
    }
    VirtualFree(block, 0, MEM_RELEASE);
}

TEST_CASE("the DLLs import only what every Windows has") {
    const std::set<std::string> allowed = {"GDI32.dll", "KERNEL32.dll", "USER32.dll", "msvcrt.dll"};
    // `includes` needs both ranges sorted, which a set guarantees. Names are compared with their
    // case.
    for (const Library& library : kLibraries)
        CHECK(std::ranges::includes(allowed, importedDlls(load(library.dll))));
    CHECK(importedDlls(load("Drennic.dll")) == std::set<std::string>{"KERNEL32.dll", "msvcrt.dll"});
}

TEST_CASE("the high half of a 16-bit slot is ignored") {
    const HMODULE module = load("Kestrum.dll");
    const auto value = [&](std::uint32_t type) {
        const Slots slots = slotsOf(type, 0.05, 1.0, 100.0, 100.0, 0.2, 0.0);
        return rawCall(GetProcAddress(module, "bsop"), slots).real;
    };
    // The low half is 1, a call worth about 10.5; below, it is 0, the put at 5.57, although the
    // whole slot is not 0.
    CHECK(value(0xABCD0001) == toThreeFigures(10.5));
    CHECK(value(0x00010000) == toThreeFigures(5.57));
}

TEST_CASE("the vectorised routines work on a stack that is aligned to four bytes only") {
    using namespace kestrum;
    const HMODULE kestrumDll = load("Kestrum.dll");
    const TrinoPar barrier{100, 0.2, 0.05, 1, 100, 0, 90, 0};
    const Market market = oneFactorMarket(9);

    // Together with ordinary calls, these offsets cover the positions that a four-byte aligned
    // stack can have within 16 bytes.
    for (const int misalignment : {4, 8, 12}) {
        const auto call = [&](HMODULE module, const char* name, auto... arguments) {
            return rawCall(GetProcAddress(module, name), slotsOf(arguments...), misalignment).real;
        };
        TreeGreeks greeks{};
        // Compared exactly, without a tolerance: the alignment must not change a single bit of the
        // price.
        CHECK(call(kestrumDll, "amput", 30, &kAtTheMoney, &greeks) ==
              binomial(kPut, kAtTheMoney, 30).price);

        TrinoOut out{};
        call(kestrumDll, "CallTrino", 2, &barrier, 2005, 6.0, 20, &out);
        CHECK(sameBytes(out, trinomial(kPut, kAtTheMoney, {2005, 20, 90, 0, 6})));

        TestBook book = mixedBook();
        const float range[] = {80, 120};
        Floats curve(5);
        call(kestrumDll, "NewReCalc", curve.data(), 4, book.puts.data(), book.calls.data(),
             book.forwards.data(), range, book.stock, 0.0, 0, 0.0, 0);
        CHECK(curve == priceCurve(book, 80, 120, 4));

        Frontier found{{}, Floats(9), Floats(9)};
        call(load("Palivor.dll"), "frontier", market.mu.data(), market.cov.data(), 9,
             &found.variance, found.g.data(), found.h.data());
        CHECK(found.h == frontierOf(market).h);
    }
}

TEST_CASE("the DLLs can be loaded again and again, each time fresh and taking nothing for good") {
    // Takes a thread-local slot and returns it at once, only to learn its index. A slot that a DLL
    // kept after unloading would shift the index found at the end.
    const auto firstFreeSlot = [] {
        const DWORD slot = TlsAlloc();
        TlsFree(slot);
        return slot;
    };
    const DWORD freeSlot = firstFreeSlot();
    for (const Library& library : kLibraries) {
        // This program imports the DLL itself, which keeps that file loaded.
        const std::string copy = std::string("Another") + library.dll;
        REQUIRE(CopyFileA(library.dll, copy.c_str(), FALSE));
        for (int i = 0; i < 20; ++i) {
            const HMODULE module = load(copy.c_str());
            // Only Kestrum exports this name, so the other libraries are just loaded and freed.
            // The same first deviate each time shows that the seed starts again with every load.
            if (const FARPROC deviate = GetProcAddress(module, "GasDev"))
                CHECK(rawCall(deviate, {}).real == toThreeFigures(0.529));
            FreeLibrary(module);
            // Shows that the file was really unloaded, without which the next round would not
            // start fresh.
            CHECK(GetModuleHandleA(copy.c_str()) == nullptr);
        }
        DeleteFileA(copy.c_str());
    }
    CHECK(firstFreeSlot() == freeSlot);
}
