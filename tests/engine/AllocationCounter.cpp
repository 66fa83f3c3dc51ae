// Replaced global operators new and delete that count every call, so a test can show that a
// stretch of audio-thread code touches the heap not once.

#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
// Every call to allocate bumps this counter first, including calls that then throw bad_alloc, so a
// failed allocation still counts. The increments are relaxed because only the totals matter; the
// loads in allocations() and releases() use the default sequentially consistent order.
std::atomic<long> allocationCount { 0 };
std::atomic<long> releaseCount { 0 };

void* allocate (std::size_t size, std::size_t alignment)
{
    allocationCount.fetch_add (1, std::memory_order_relaxed);
    // malloc(0) may return a null pointer, which the check below would turn into bad_alloc; asking
    // for one byte avoids that.
    if (size == 0)
        size = 1;

    void* p = nullptr;
    // The unaligned operator forms pass alignment 0, which always takes the malloc branch.
    // Over-aligned requests use posix_memalign, whose memory std::free can also release, so
    // release needs no alignment argument.
    if (alignment <= alignof (std::max_align_t))
        p = std::malloc (size);
    else if (posix_memalign (&p, alignment, size) != 0)
        p = nullptr;

    // The throwing forms let bad_alloc escape, and the nothrow forms catch it and return null.
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void release (void* p) noexcept
{
    // Deleting a null pointer is not counted, so allocations and releases can be compared
    // directly; std::free (nullptr) does nothing.
    if (p != nullptr)
        releaseCount.fetch_add (1, std::memory_order_relaxed);
    std::free (p);
}
} // namespace

long allocationCounter::allocations() noexcept { return allocationCount.load(); }
long allocationCounter::releases() noexcept { return releaseCount.load(); }

void* operator new (std::size_t size) { return allocate (size, 0); }
void* operator new[] (std::size_t size) { return allocate (size, 0); }
void* operator new (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocate (size, (std::size_t) a); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size, 0); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size, 0); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocate (size, (std::size_t) a); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocate (size, (std::size_t) a); } catch (...) { return nullptr; }
}

// Every delete form ignores its size and alignment arguments and goes through the one release
// path.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
