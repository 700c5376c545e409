#include "bench/heap_peak.h"

#include <cstdlib>
#include <new>

namespace {

// Plain counters, not atomics: the benchmarks run on one thread, and a locked
// add in every allocation would tax the small texts' timings.
std::size_t in_use = 0;
std::size_t peak = 0;

// Each block starts with the size its caller asked for, so that the count is
// of the memory the program requested, not of the allocator's rounding; the
// header keeps the block aligned for any type.
constexpr std::size_t header = alignof(std::max_align_t);

void* counted_allocation(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(header + size));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  in_use += size;
  if (in_use > peak) peak = in_use;
  return block + header;
}

void counted_release(void* memory) noexcept {
  if (memory == nullptr) return;
  auto* block = static_cast<unsigned char*>(memory) - header;
  in_use -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* memory) noexcept { counted_release(memory); }
void operator delete[](void* memory) noexcept { counted_release(memory); }
void operator delete(void* memory, std::size_t) noexcept { counted_release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { counted_release(memory); }

namespace quirvel::bench {

std::size_t heap_in_use() { return in_use; }
void reset_heap_peak() { peak = in_use; }
std::size_t heap_peak() { return peak; }

}  // namespace quirvel::bench
