#include "core/base/LargeMemory.h"

#include <sys/mman.h>

namespace tarvin {
namespace {

// The size of a huge page on x86-64 and most arm64 systems; a block is
// aligned to it so that all of it can be backed by huge pages.
constexpr std::size_t HugePage = std::size_t{2} << 20;
// Below this a block is not worth a huge page of address space.
constexpr std::size_t LargeFrom = std::size_t{1} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (bytes < LargeFrom) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
  }
  const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
  if (rounded < bytes) throw std::bad_alloc();
  void* block = std::aligned_alloc(HugePage, rounded);
  if (block == nullptr) throw std::bad_alloc();
  // Only advice: where huge pages are off the block works as any other.
  ::madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

}  // namespace tarvin
