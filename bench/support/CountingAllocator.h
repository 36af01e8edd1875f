// Every benchmark program replaces the global operator new with one that counts, so a case can
// report the heap allocations its work makes (read the count before and after, outside the timing).
#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made through operator new (plain, array, no-throw, aligned) since start-up.
size_t AllocationCount();
// A counted allocation for libraries with an allocator hook of their own; release with std::free.
void* CountedAlloc(size_t size);

}  // namespace bench
