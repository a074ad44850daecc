#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Replacements of the global allocation functions that count the calls made by a thread while
// it has counting switched on, and otherwise forward to the C library. Only the counting thread
// is counted: JUCE's timer and message threads may allocate at any moment without that saying
// anything about the audio path.
//
// The C library's own entry points (__libc_malloc and friends) are glibc's; they let malloc itself
// be replaced without recursion.

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
thread_local bool countingOnThisThread = false;
std::atomic<int> allocationCalls { 0 };
std::atomic<int> deallocationCalls { 0 };

inline void noteAllocation() noexcept
{
    if (countingOnThisThread)
        allocationCalls.fetch_add (1, std::memory_order_relaxed);
}

inline void noteDeallocation (const void* pointer) noexcept
{
    if (countingOnThisThread && pointer != nullptr)
        deallocationCalls.fetch_add (1, std::memory_order_relaxed);
}

void* allocateOrThrow (std::size_t size)
{
    noteAllocation();
    if (auto* pointer = __libc_malloc (size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (auto* pointer = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void release (void* pointer) noexcept
{
    noteDeallocation (pointer);
    __libc_free (pointer);
}
} // namespace

namespace vellicor::test
{
void startCountingAllocations() noexcept
{
    allocationCalls.store (0);
    deallocationCalls.store (0);
    countingOnThisThread = true;
}

AllocationCounts stopCountingAllocations() noexcept
{
    countingOnThisThread = false;
    return { allocationCalls.load(), deallocationCalls.load() };
}
} // namespace vellicor::test

//==================================================================================================
// C allocation functions

extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    // The standard headers included here do not declare memalign (<malloc.h> does, beside much
    // else); declared here, it still replaces the C library's own.
    void* memalign (std::size_t alignment, std::size_t size) noexcept;

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    void free (void* pointer) noexcept
    {
        release (pointer);
    }
}

//==================================================================================================
// C++ allocation functions

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void operator delete (void* pointer) noexcept { release (pointer); }
void operator delete[] (void* pointer) noexcept { release (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { release (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { release (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { release (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { release (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept { release (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept { release (pointer); }
