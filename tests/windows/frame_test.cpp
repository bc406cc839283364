// The DLLs as a host finds them: by file name, then by export name or ordinal.
#include "options/kestrum.h"
#include "tests/support/check.h"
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

template <class T>
const T* inImage(HMODULE module, DWORD offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module) + offset);
}

template <class T>
const T* directory(HMODULE module, int index) {
    const auto* headers =
        inImage<IMAGE_NT_HEADERS32>(module, inImage<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    return inImage<T>(module, headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

std::set<std::string> importedDlls(HMODULE module) {
    std::set<std::string> names;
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
        CHECK(table->NumberOfNames == library.exports.size());

        for (int ordinal = 1; ordinal < 200; ++ordinal) {
            INFO(std::string(library.dll), " ordinal ", ordinal);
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
    const Slots slots(32, reinterpret_cast<std::uintptr_t>(block));

    for (const Library& library : kLibraries) {
        const HMODULE module = load(library.dll);
        for (const Export& entry : library.exports) {
            INFO(std::string(entry.name));
            std::memcpy(block, contents, sizeof contents);
            const RawResult result = rawCall(GetProcAddress(module, entry.name), slots);
            CHECK(result.bytesRemoved == entry.argumentBytes);
            CHECK(result.realsReturned == (entry.result == Export::real ? 1 : 0));
        }
    }
    VirtualFree(block, 0, MEM_RELEASE);
}

TEST_CASE("the DLLs import only what every Windows has") {
    const std::set<std::string> allowed = {"GDI32.dll", "KERNEL32.dll", "USER32.dll", "msvcrt.dll"};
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
    CHECK(value(0xABCD0001) == toThreeFigures(10.5));
    CHECK(value(0x00010000) == toThreeFigures(5.57));
}
