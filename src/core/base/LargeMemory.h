#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace tarvin {

// Memory for tables of megabytes: the readings, a record file's bytes, the
// envelope, the graph's images. Such a block is asked to be backed by huge
// pages where the system allows it, so touching it the first time costs a
// few page faults instead of one per 4 KiB page; with a full record file
// those faults were much of the time the window took to open. Smaller
// requests are plain allocations. Throws std::bad_alloc; free with std::free.
void* AllocateLarge(std::size_t bytes);

// A standard allocator over AllocateLarge, for containers that may grow to
// megabytes.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

// A byte buffer of a fixed size, from AllocateLarge; its bytes start as
// they were left by the system (not cleared).
class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(std::size_t bytes) : data_(static_cast<char*>(AllocateLarge(bytes))), size_(bytes) {}
  LargeBuffer(LargeBuffer&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  LargeBuffer& operator=(LargeBuffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer() { std::free(data_); }

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Keeps only the first `bytes` (never more than there are).
  void Shrink(std::size_t bytes) { size_ = bytes < size_ ? bytes : size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tarvin
