// Every export replaces its file the same way: a new hidden file beside it,
// synced, renamed over it; nothing is written through a name planted there.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

// Sets an environment variable for the programs the test starts, and puts
// the old value back afterwards.
class ScopedVariable {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // stop being valid once the environment changes.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    // An empty optional means the variable was not set at all, so it is removed again. One that
    // was set but empty gets its empty value back.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps after later code had changed it.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class ExportReplaceTest : public CliTest {
 protected:
  void SetUp() override { WriteFile(record, HandCurrentLayoutFile()); }

  // Lists the dot files directly in the folder, without going into subfolders. The iterator leaves
  // out "." and "..", so an empty result means no temporary file was left beside the output.
  std::vector<std::string> HiddenFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.') names.push_back(name);
    }
    return names;
  }

  std::filesystem::path record = folder / "cold.trvd";
};

TEST_F(ExportReplaceTest, ALinkPlantedAtTheOldTemporaryNameStaysUntouched) {
  const auto victim = folder / "victim";
  WriteFile(victim, "precious");
  const auto out = folder / "graph.bmp";
  const auto planted = folder / "graph.bmp.tmp";
  std::filesystem::create_symlink(victim, planted);
  const CliRun run = Run({"export", record.string(), "--bmp", out.string(), "--size", "64x48"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_FALSE(std::filesystem::is_symlink(out));
  // A BMP file starts with the bytes "BM", so this shows that a drawing was written and the run
  // did not merely exit with 0.
  EXPECT_EQ(ReadFile(out).substr(0, 2), "BM");
  EXPECT_TRUE(HiddenFiles().empty());
}

TEST_F(ExportReplaceTest, ASyncThatFailsFailsEveryExportAndKeepsTheOldFile) {
  // The dynamic loader reads LD_PRELOAD when a program starts, so this reaches the export runs but
  // not the test process, which is already loaded. It must stay in scope for the whole loop.
  const ScopedVariable preload("LD_PRELOAD", TARVIN_FAILING_FSYNC);
  // The sanitizer runtime need not come first when a test preloads a library.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The setting is appended, so options already given stay in force: "detect_leaks=0" becomes
  // "detect_leaks=0:verify_asan_link_order=0".
  const ScopedVariable options("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0");
  for (const std::string format : {"--bmp", "--png", "--pdf", "--xlsx", "--csv"}) {
    // Dropping the two dashes turns "--bmp" into the file name "out.bmp".
    const auto out = folder / ("out." + format.substr(2));
    WriteFile(out, "old");
    const CliRun run = Run({"export", record.string(), format, out.string()});
    EXPECT_EQ(run.status, 1) << format << ": " << run.out;
    EXPECT_NE(run.err.find("Input/output error"), std::string::npos) << format << ": " << run.err;
    EXPECT_EQ(ReadFile(out), "old") << format;
    EXPECT_TRUE(HiddenFiles().empty()) << format;
  }
}

TEST_F(ExportReplaceTest, AWorkbookExportRemovesTemporariesOfKilledRuns) {
  // Yields a process number whose owner has ended. The child leaves by _exit, so it doesn't run
  // the test program's exit handlers or flush its buffers twice. Without the waitpid it would
  // linger as a zombie and its number would still be in use.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The process number is part of the name: child 4321 gives ".book.xlsx.tmp-4321-0-0".
  const auto orphan = folder / (".book.xlsx.tmp-" + std::to_string(child) + "-0-0");
  WriteFile(orphan, "half a workbook");
  const CliRun run = Run({"export", record.string(), "--xlsx", (folder / "book.xlsx").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(orphan));
  EXPECT_TRUE(HiddenFiles().empty());
}

}  // namespace
}  // namespace tarvin::testing
