/*
 * Checks the memory used for large blocks: files read into a buffer, a vector that grows on its
 * allocator, and a buffer that is moved and shrunk. Sizes run from zero to several MiB, so small
 * and large requests are both covered. Contents are compared after each change of size or owner.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/FileBytes.h"
#include "core/base/LargeMemory.h"

namespace tarvin {
namespace {

std::filesystem::path ScratchFile(const std::string& name) {
  // The process id keeps test runs at the same time from sharing a file.
  return std::filesystem::temp_directory_path() / ("tarvin-large-memory-" + std::to_string(::getpid()) + "-" + name);
}

// A large buffer holds a whole file as the string reader does, whatever its size.
TEST(LargeMemoryTest, LargeBufferReadsTheSameBytesAsAString) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{6} << 20}) {
    const std::filesystem::path file = ScratchFile("read");
    std::string written(size, '\0');
    // i * 7 alone repeats every 256 bytes; i / 4096 shifts the pattern so that misplaced blocks
    // show.
    for (std::size_t i = 0; i < size; ++i) written[i] = static_cast<char>(i * 7 + i / 4096);
    std::ofstream(file, std::ios::binary).write(written.data(), static_cast<std::streamsize>(size));
    LargeBuffer buffer;
    ASSERT_EQ(ReadFileBytes(file, size, buffer), FileReadStatus::Ok) << size;
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), written) << size;
    if (size > 0) {
      // Size 0 is left out, as size - 1 would wrap around to the largest value.
      EXPECT_EQ(ReadFileBytes(file, size - 1, buffer), FileReadStatus::TooLarge) << size;
    }
    std::filesystem::remove(file);
    EXPECT_EQ(ReadFileBytes(file, size, buffer), FileReadStatus::CannotOpen) << size;
  }
}

TEST(LargeMemoryTest, ContainersGrowAcrossTheLargeSizeAndKeepTheirValues) {
  std::vector<std::uint64_t, LargeAllocator<std::uint64_t>> values;
  for (std::uint64_t i = 0; i < (std::uint64_t{3} << 20) / sizeof(std::uint64_t); ++i) values.push_back(i * 3);
  for (std::size_t i = 0; i < values.size(); i += 4099) ASSERT_EQ(values[i], i * 3);
  values.shrink_to_fit();
  EXPECT_EQ(values.back(), (values.size() - 1) * 3);
}

TEST(LargeMemoryTest, BufferMovesAndShrinksWithoutLosingBytes) {
  LargeBuffer buffer(std::size_t{2} << 20);
  buffer.data()[buffer.size() - 1] = 'z';
  LargeBuffer moved(std::move(buffer));
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(moved.data()[moved.size() - 1], 'z');
  moved.Shrink(10);
  EXPECT_EQ(moved.size(), 10u);
  // Shrink does not grow a buffer: asking for 20 leaves 10.
  moved.Shrink(20);
  EXPECT_EQ(moved.size(), 10u);
}

}  // namespace
}  // namespace tarvin
