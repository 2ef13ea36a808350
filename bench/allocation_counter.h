#pragma once
// Counts the allocations of a benchmark program by replacing its global operator new.
// Include in exactly one source file of the program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vorn::bench {
inline std::atomic<std::size_t> allocations{0};
}  // namespace vorn::bench

void* operator new(std::size_t size) {
  vorn::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
