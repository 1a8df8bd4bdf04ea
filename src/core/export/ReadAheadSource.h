#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/export/ByteSource.h"

namespace tarvin {

// Reads `inner` on a thread of its own, a few pieces ahead of the reader, so
// that unpacking a large part and parsing it overlap. What the reader gets is
// what `inner` gives, in order, its end or its failure after the last piece
// it read. `inner` is used by that thread alone until this is destroyed.
class ReadAheadSource : public ByteSource {
 public:
  explicit ReadAheadSource(std::unique_ptr<ByteSource> inner);
  ~ReadAheadSource() override;
  ReadAheadSource(const ReadAheadSource&) = delete;
  ReadAheadSource& operator=(const ReadAheadSource&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Failure() const override;

 private:
  void Produce();

  std::unique_ptr<ByteSource> inner_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<char>> ready_;
  std::vector<std::vector<char>> spare_;
  bool ended_ = false;
  bool failed_ = false;
  bool stopping_ = false;
  std::string failure_;
  // The piece the reader is taking bytes from.
  std::vector<char> current_;
  std::size_t taken_ = 0;
  std::thread thread_;
};

}  // namespace tarvin
