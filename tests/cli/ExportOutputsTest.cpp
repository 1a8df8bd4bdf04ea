// What every export does with OUT, whatever the format: the words it prints,
// a full disk, a link planted at OUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/CliTest.h"
#include "support/FullFolder.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

// Pairs an export option with a file name that is joined to a folder, so each test can loop over
// the formats and only the folder or prefix changes.
struct Format {
  const char* option;
  const char* out;
};
constexpr Format Formats[] = {
    {"--bmp", "out.bmp"}, {"--png", "out.png"}, {"--pdf", "out.pdf"}, {"--xlsx", "out.xlsx"}, {"--csv", "out.csv"}};

class ExportOutputsTest : public CliTest {
 protected:
  // Runs before each test, so an export finds the same source record whichever tests ran earlier.
  void SetUp() override { WriteFile(record, HandCurrentLayoutFile()); }
  CliRun Export(const Format& format, const std::filesystem::path& out) {
    return Run({"export", record.string(), format.option, out.string()});
  }
  // Built from the inherited folder, which is ready by then because base classes are constructed
  // before the members of a derived class.
  const std::filesystem::path record = folder / "cold.trvd";
};

TEST_F(ExportOutputsTest, ASuccessPrintsNothingOnStandardErrorEvenWithoutARuntimeFolder) {
  // So thumbnailers run: the drawing exports start Qt, which would warn.
  ::unsetenv("XDG_RUNTIME_DIR");
  for (const Format& format : Formats) {
    const CliRun run = Export(format, folder / format.out);
    EXPECT_EQ(run.status, 0) << format.option << ": " << run.err;
    EXPECT_EQ(run.err, "") << format.option;
  }
}

TEST_F(ExportOutputsTest, ALinkAtOutIsReplacedAndItsTargetKept) {
  for (const Format& format : Formats) {
    // Both names carry the format's own file name, as in victim-out.bmp and link-out.bmp. Rounds
    // therefore don't meet each other's files, and create_symlink, which throws when its name is
    // taken, finds it free.
    const auto victim = folder / (std::string("victim-") + format.out);
    WriteFile(victim, "keep");
    const auto out = folder / (std::string("link-") + format.out);
    std::filesystem::create_symlink(victim, out);
    const CliRun run = Export(format, out);
    ASSERT_EQ(run.status, 0) << format.option << ": " << run.err;
    // Both checks are needed: is_symlink looks at the name itself, while is_regular_file follows
    // links and would also accept the old link to the victim.
    EXPECT_FALSE(std::filesystem::is_symlink(out)) << format.option;
    EXPECT_TRUE(std::filesystem::is_regular_file(out)) << format.option;
    EXPECT_EQ(ReadFile(victim), "keep") << format.option;
  }
}

TEST_F(ExportOutputsTest, AFullDiskFailsInOneLineThatGivesTheReason) {
  FullFolder full(folder / "full");
  // GTEST_SKIP returns from the test, so no export runs against a folder that still has room.
  if (!full.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  for (const Format& format : Formats) {
    const CliRun run = Export(format, full.path() / format.out);
    EXPECT_EQ(run.status, 1) << format.option;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << format.option << ": " << run.err;
    // Exactly one newline: a second message or a missing line end fails here.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << format.option << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(full.path() / format.out)) << format.option;
  }
}

}  // namespace
}  // namespace tarvin::testing
