// The counting replacements of the global allocation functions, shared by every benchmark program.
#include "support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free themselves; the compiler cannot see that across inlined
// standard containers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Replaces the global new and delete with versions built on malloc, aligned_alloc and free, and
// counts each request in one process-wide atomic. The counter only ever goes up, so a caller reads
// AllocationCount before and after its work and subtracts. Requests are counted before memory is
// asked for, so a failed one counts too. Relaxed order is enough because the number guards no
// other data.
std::atomic<size_t> allocations{0};

void* Aligned(size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t a = static_cast<size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 become 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {

size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* CountedAlloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would read as failure here, so at least one
    // byte is asked for.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace bench

void* operator new(size_t size) { return bench::CountedAlloc(size); }
void* operator new[](size_t size) { return bench::CountedAlloc(size); }
// Counts for itself instead of calling CountedAlloc, whose bad_alloc would end the program inside
// a noexcept function; the caller gets null.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t align) { return Aligned(size, align); }
void* operator new[](size_t size, std::align_val_t align) { return Aligned(size, align); }
// Size and alignment are ignored below, since free releases both malloc and aligned_alloc blocks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
