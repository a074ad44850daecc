#pragma once

#include <utility>

namespace vellicor::test
{
// Calls of the global allocation functions (operator new and delete in all their forms, and
// malloc, calloc, realloc, free and the aligned variants that JUCE's heap blocks use) made by the
// calling thread while counting. Linking AllocationCounter.cpp (the vellicor_allocation_counter
// object library) replaces those functions for the whole executable, so a suite that counts gets an
// executable of its own.
struct AllocationCounts
{
    int allocations = 0;
    int deallocations = 0;

    bool any() const noexcept { return allocations + deallocations > 0; }
};

void startCountingAllocations() noexcept;
AllocationCounts stopCountingAllocations() noexcept;

template <typename Function>
AllocationCounts countAllocations (Function&& function)
{
    startCountingAllocations();
    std::forward<Function> (function)();
    return stopCountingAllocations();
}
} // namespace vellicor::test
