// A part unpacked on its own thread reaches the parser whole, in order, with
// its failure after the bytes that came before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/export/ReadAheadSource.h"

namespace tarvin {
namespace {

// `text` in reads of at most `step` bytes, then the end or, with `failure`,
// a failure.
class ScriptedSource : public ByteSource {
 public:
  ScriptedSource(std::string text, std::size_t step, std::string failure = {})
      : text_(std::move(text)), step_(step), failure_(std::move(failure)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (at_ == text_.size()) return failure_.empty() ? 0 : -1;
    const std::size_t n = std::min({size, step_, text_.size() - at_});
    text_.copy(buffer, n, at_);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Failure() const override { return failure_; }

 private:
  std::string text_;
  std::size_t step_;
  std::string failure_;
  std::size_t at_ = 0;
};

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
  return text;
}

// Everything the source gives, read `size` bytes at a time; how it ended.
std::string Drain(ByteSource& source, std::size_t size, std::ptrdiff_t& last) {
  std::string out;
  std::string buffer(size, '\0');
  while ((last = source.Read(buffer.data(), size)) > 0) out.append(buffer.data(), static_cast<std::size_t>(last));
  return out;
}

TEST(ReadAheadSource, GivesWhatItsSourceGivesWhateverThePieces) {
  struct Case {
    std::size_t size, sourceStep, readSize;
  };
  for (const Case c : {Case{0, 1, 7}, Case{1, 1, 1}, Case{3'000'000, 1'000'000, 4096}, Case{700'001, 1, 65536},
                       Case{200'000, 30'000, 1}}) {
    const std::string text = Pattern(c.size);
    ReadAheadSource ahead(std::make_unique<ScriptedSource>(text, c.sourceStep));
    std::ptrdiff_t last = 1;
    EXPECT_EQ(Drain(ahead, c.readSize, last), text) << c.size << " " << c.sourceStep << " " << c.readSize;
    EXPECT_EQ(last, 0);
    EXPECT_EQ(ahead.Read(nullptr, 0), 0) << "the end stays the end";
  }
}

TEST(ReadAheadSource, AFailureComesAfterTheBytesBeforeIt) {
  const std::string text = Pattern(1'500'000);
  ReadAheadSource ahead(std::make_unique<ScriptedSource>(text, 100'000, "part.xml cannot be read"));
  std::ptrdiff_t last = 0;
  EXPECT_EQ(Drain(ahead, 8192, last), text);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(ahead.Failure(), "part.xml cannot be read");
}

TEST(ReadAheadSource, AReaderThatStopsEarlyLeavesNoThreadBehind) {
  // A large part the parser refuses at its start: the read-ahead is full and
  // waiting when the source is dropped.
  auto ahead = std::make_unique<ReadAheadSource>(std::make_unique<ScriptedSource>(Pattern(50'000'000), 1 << 20));
  char first[16];
  ASSERT_EQ(ahead->Read(first, sizeof first), 16);
  ahead.reset();
}

}  // namespace
}  // namespace tarvin
