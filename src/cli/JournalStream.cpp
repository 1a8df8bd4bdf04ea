#include "cli/JournalStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

namespace tarvin::cli {
namespace {

bool journal = false;

// Holds each line until its end, then writes it with a priority in front
// when it has none. A carriage return starts the line again: on a terminal
// it rewrites progress in place, and the journal would keep every
// rewrite as one ever longer line.
class PrefixingBuffer : public std::streambuf {
 public:
  explicit PrefixingBuffer(std::streambuf* target) : target_(target) {}
  std::streambuf* Target() const { return target_; }

  void Emit() {
    if (line_.empty()) return;
    const bool prefixed = line_.size() >= 3 && line_[0] == '<' && line_[1] >= '0' && line_[1] <= '7' && line_[2] == '>';
    if (!prefixed) target_->sputn("<6>", 3);
    target_->sputn(line_.data(), static_cast<std::streamsize>(line_.size()));
    target_->pubsync();
    line_.clear();
  }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\r') {
      line_.clear();
      return c;
    }
    line_ += static_cast<char>(c);
    if (c == '\n') Emit();
    return c;
  }
  int sync() override { return target_->pubsync(); }

 private:
  std::streambuf* target_;
  std::string line_;
};

// JOURNAL_STREAM is "device:inode" of the journal's stream; it counts only
// while standard error is still that stream (not redirected by a script).
bool StandardErrorIsTheJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  unsigned long long device = 0;
  unsigned long long inode = 0;
  struct stat status {};
  return stream != nullptr && std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 &&
         ::fstat(STDERR_FILENO, &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

}  // namespace

void UseJournalPrefixes() {
  if (journal || !StandardErrorIsTheJournal()) return;
  // Kept to the end of the process: a line written while it ends (a last
  // unfinished one) still goes out, and standard error gets its own
  // buffer back before the streams close.
  static PrefixingBuffer buffer(std::cerr.rdbuf());
  std::cerr.rdbuf(&buffer);
  journal = true;
  std::atexit([] {
    buffer.Emit();
    std::cerr.rdbuf(buffer.Target());
  });
}

const char* PriorityPrefix(Priority priority) {
  if (!journal) return "";
  switch (priority) {
    case Priority::Error: return "<3>";
    case Priority::Warning: return "<4>";
    case Priority::Notice: return "<6>";
  }
  return "";
}

}  // namespace tarvin::cli
