// Large blocks of memory on transparent huge pages.
//
// quirvel-cli holds the letters of a large input twice in fresh memory (their
// codes and the codes transposed), and on big inputs the page faults of that
// memory cost as much as a pass over it. Asking the kernel for 2 MiB pages on
// large blocks takes one fault where 512 would be needed.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;
constexpr std::size_t small_page = 4096;

void prefer_huge_pages(void* block, std::size_t size) {
  auto begin = reinterpret_cast<std::uintptr_t>(block);
  std::uintptr_t first = (begin + small_page - 1) & ~(small_page - 1);
  std::uintptr_t last = (begin + size) & ~(small_page - 1);
  // Only advice: where the kernel has no huge pages, the block is used as it is.
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (size >= 2 * huge_page) prefer_huge_pages(block, size);
  return block;
}

// Every form that frees with the deletes below takes its memory from the new
// above, the nothrow one too (std::stable_sort's buffer, say): a runtime
// that brings its own nothrow new would otherwise see its block freed by
// another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
