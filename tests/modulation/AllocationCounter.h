#pragma once

namespace vellicor::test
{
// Counts the heap allocations (malloc, calloc, realloc, aligned allocations and therefore every
// operator new) made by the constructing thread while the counter is alive. The allocator
// functions of the test executable forward to the C library's own, so only counting is added.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    int count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace vellicor::test
