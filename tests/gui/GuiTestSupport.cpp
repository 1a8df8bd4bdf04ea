/*
 * Builds the readings that the GUI tests start from and offers helpers for folders, screenshots
 * and image comparison. The readings follow from the arguments alone, without random numbers, so
 * tests can state exact times and counts. Screenshots are written when an environment variable
 * names a folder, and otherwise the call does nothing.
 */
#include "GuiTestSupport.h"

#include <QImage>
#include <QWidget>
#include <QRect>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/state/ChannelKind.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin::test {

std::unique_ptr<LoggerState> MakeReadings(const std::vector<std::uint8_t>& kinds, int n, bool combined) {
  auto state = std::make_unique<LoggerState>();
  state->ShowDewPoint = 1;
  state->ShowTHCombined = combined ? 1 : 0;
  state->ChannelCount = static_cast<std::uint32_t>(kinds.size());
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    state->ChannelKinds[c] = kinds[c];
    state->ChannelShown[c] = 1;
    state->Decimals[c] = 1;
    SetChannelUnits(*state, kinds[c], c);
    state->ChannelNames[c] = "CH" + std::to_string(c + 1);
  }
  const std::string name = "Demo";
  std::copy(name.begin(), name.end(), state->LoggerName.begin());
  const std::string serial = "TV00000001";
  std::copy(serial.begin(), serial.end(), state->SerialNumber.begin());
  state->ReadingCount = n;
  // The total is kept one above the count of readings in view, a relation the main window's tests
  // check as well.
  state->TotalReadingCount = n + 1;
  for (int i = 0; i < n; ++i) {
    // 2024-01-01 12:34:56 plus i minutes.
    const long long minutes = 12 * 60 + 34 + i;
    const long long days = minutes / (24 * 60);
    char stamp[32];
    // The day runs from 01 to 28 and then starts over, so times repeat after 28 days. For i = 1000
    // the minutes are 1754, which gives 20240102051456.
    std::snprintf(stamp, sizeof stamp, "202401%02lld%02lld%02lld56", 1 + days % 28, minutes / 60 % 24, minutes % 60);
    std::copy(stamp, stamp + TimeStampLength, state->ReadingTimes[static_cast<std::size_t>(i)].begin());
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      // Channel 0 makes one full turn over the readings, channel 1 makes 1.3 and so on, so the
      // curves differ in shape.
      const double phase = static_cast<double>(i) / std::max(n, 1) * 6.283 * (1.0 + static_cast<double>(c) * 0.3);
      state->ReadingValues[static_cast<std::size_t>(i)][c] =
          static_cast<float>(20.0 + 10.0 * static_cast<double>(c) + 8.0 * std::sin(phase) + 0.5 * std::sin(i * 0.37));
    }
  }
  // Has to follow the loop, as it works from the readings and flags set above.
  RecomputeGraphStatistics(*state);
  return state;
}

TempFolder::TempFolder() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/tarvin-gui-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made != nullptr ? made : "/tmp";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void SaveScreenshot(QWidget& widget, const QString& name) {
  const QByteArray folder = qgetenv("TARVIN_SCREENSHOTS");
  if (folder.isEmpty()) return;
  widget.adjustSize();
  widget.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + name + QStringLiteral(".png"));
}

double DifferingShare(const QImage& a, const QImage& b, const QRect& area, int tolerance) {
  long long differing = 0;
  long long total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      ++total;
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance) {
        ++differing;
      }
    }
  }
  // An empty rectangle compares no pixels and counts as equal.
  return total == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(total);
}

}  // namespace tarvin::test
