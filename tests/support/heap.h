// Fails allocations from outside: the linker sends every malloc and free of the libraries here.
#pragma once

#include <functional>

struct HeapUse {
    int requests;
    int leaked;
};

/// Runs `call`, refusing the allocations for which `fails` holds; they are numbered from 1.
HeapUse watchHeap(const std::function<bool(int)>& fails, const std::function<void()>& call);
