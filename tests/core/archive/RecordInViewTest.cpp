/*
 * Writes one record file of six readings, then asks SignInView to sign several views against it
 * and checks which of them get a signature. The SHA-256 that CheckRecordFileSeal returns for the
 * file is handed to each signing attempt. Each table case starts from a newly built state with the
 * file's own readings, so a change made by one case cannot reach the next.
 */
#include "core/archive/RecordInView.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/crypto/SealingKey.h"
#include "core/records/RecordFileWriter.h"
#include "core/records/RecordSeal.h"
#include "core/view/ZoomToReadings.h"
#include "support/ReadingsFixture.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// A signature is only made for readings in view that the record file holds:
// all of them, or the part a zoom leaves.
TEST(RecordInView, ASignatureNeedsTheReadingsInViewToBeTheRecordFiles) {
  TempFolder folder;
  SetSealKeyFolder(folder.path() / "keys");
  const std::filesystem::path file = folder.path() / "TV00000001_20240101_1200.trvd";
  ASSERT_TRUE(RecordFileWriter(*StateWithReadings({KindTemperature}, {{5}, {6}, {7}, {8}, {9}, {8}}), file));
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  ASSERT_TRUE(check.ok());

  // The time case overwrites one character of the first reading's time. The count case raises
  // ReadingCount from 6 to 7 without adding a reading, so the view claims more than the file
  // holds.
  const struct {
    const char* what;
    std::function<void(LoggerState&)> change;
    bool signs;
  } cases[] = {
      {"the whole record", [](LoggerState&) {}, true},
      {"a zoomed part", [](LoggerState& view) { ZoomToReadings(view, 2, 4); }, true},
      {"readings of other times", [](LoggerState& view) { view.ReadingTimes[0][11] = '9'; }, false},
      {"more readings than the file", [](LoggerState& view) { view.ReadingCount += 1; }, false},
  };
  for (const auto& c : cases) {
    auto view = StateWithReadings({KindTemperature}, {{5}, {6}, {7}, {8}, {9}, {8}});
    view->DataFolder = folder.folderText();
    view->OpenFilePath = file.string();
    c.change(*view);
    const Result<RecordSignature> signature = SignInView(*view, check->sha256, "Ada", "reviewed", "r.pdf");
    EXPECT_EQ(signature.ok(), c.signs) << c.what << ": " << (signature ? "" : signature.error());
    // The wording is checked as well, so a refusal for some other reason, such as a file that
    // cannot be read, does not pass for the expected one.
    if (!c.signs && !signature.ok()) {
      EXPECT_NE(signature.error().find("no longer those of"), std::string::npos) << signature.error();
    }
  }
  // Without the SHA-256 it had when opened there is no record to sign.
  auto view = StateWithReadings({KindTemperature}, {{5}});
  view->OpenFilePath = file.string();
  EXPECT_FALSE(SignInView(*view, "", "Ada", "reviewed", "r.pdf").ok());
  SetSealKeyFolder({});
}

}  // namespace
}  // namespace tarvin
