/*
 * Replaces the allocation functions of the whole executable with versions that tally the call and
 * then forward to the C library. The tally runs only while a ScopedAllocationCounter is alive on
 * the calling thread: its constructor zeroes the count and switches counting on, its destructor
 * switches it off.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>

// The C library's allocator under its internal names, so the replacements below can forward to it.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
}

namespace
{
// Both are per thread, so what other threads allocate meanwhile never enters the tally.
thread_local bool counting = false;
thread_local int allocations = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        void* pointer = __libc_memalign (alignment, size);
        // posix_memalign reports failure through its return value, and the caller's pointer stays
        // as it was.
        if (pointer == nullptr)
            return ENOMEM;
        *result = pointer;
        return 0;
    }
}

namespace vellicor::test
{
ScopedAllocationCounter::ScopedAllocationCounter()
{
    // The tally belongs to the thread and not to the object, so keep one counter alive per thread
    // at a time.
    allocations = 0;
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = false;
}

int ScopedAllocationCounter::count() const
{
    return allocations;
}
} // namespace vellicor::test
