/*
 * Keeps alarm limits entered by the user in the application settings, one entry per logger serial
 * number, and decides which limits apply. Store writes a list with one text per channel, and
 * Entered reads it back, skipping texts it cannot use. LimitsInForce then prefers entered limits
 * over those of the record file. SerialOf makes the key, so storing, reading and forgetting must
 * all use its result to meet the same entry.
 */
#include "gui/view/LimitsProfile.h"

#include <QSettings>
#include <QStringList>
#include <cctype>
#include <cmath>

#include "core/state/LoggerState.h"
#include "core/view/TemperatureConversion.h"

namespace tarvin::gui {
namespace {

const QString Group = QStringLiteral("AlarmLimits/");

// A logger without a serial number shares the one entry named "-".
QString Key(const QString& serial) { return Group + (serial.isEmpty() ? QStringLiteral("-") : serial); }

// "low:high:kind" per channel, empty where the channel has none.
QStringList ToTexts(const ChannelLimitSet& limits, const LoggerState& enteredFor) {
  QStringList texts;
  for (std::size_t c = 0; c < limits.size(); ++c) {
    const auto& channel = limits[c];
    // The place in the list is the channel number, so a channel without limits still needs its
    // empty text. Seventeen digits bring back exactly the same double: 0.1 is written as
    // 0.10000000000000001.
    texts << (channel ? QStringLiteral("%1:%2:%3")
                            .arg(channel->low, 0, 'g', 17)
                            .arg(channel->high, 0, 'g', 17)
                            .arg(enteredFor.ChannelKinds[c])
                      : QString());
  }
  return texts;
}

// A profile edited by hand may hold anything: what does not read as a pair
// of numbers in order is no limit, and a kind that is no byte is none.
void FromText(const QString& text, std::size_t channel, EnteredLimits& entered) {
  const QStringList parts = text.split(QLatin1Char(':'));
  // Two parts are limits without a kind, such as "2:8"; with a kind it is "2:8:1". An empty text
  // splits into one part and ends here.
  if (parts.size() != 2 && parts.size() != 3) return;
  bool lowOk = false;
  bool highOk = false;
  const ChannelLimits limits{parts[0].toDouble(&lowOk), parts[1].toDouble(&highOk)};
  if (!lowOk || !highOk || !std::isfinite(limits.low) || !std::isfinite(limits.high) || limits.low > limits.high) {
    return;
  }
  entered.limits[channel] = limits;
  bool kindOk = false;
  const uint kind = parts.size() == 3 ? parts[2].toUInt(&kindOk) : 0;
  // A kind such as 300 is ignored, but the limits stay; they are then used without conversion.
  if (kindOk && kind <= 0xFF) entered.kinds[channel] = static_cast<std::uint8_t>(kind);
}

}  // namespace

LimitsProfile::LimitsProfile(QString organisation, QString application)
    : organisation_(std::move(organisation)), application_(std::move(application)) {}

std::optional<EnteredLimits> LimitsProfile::Entered(const QString& serial) const {
  const QSettings profile(organisation_, application_);
  // No entry and an entry without limits differ: the first lets the file's limits apply, the
  // second means that no channel has any.
  if (!profile.contains(Key(serial))) return std::nullopt;
  const QStringList texts = profile.value(Key(serial)).toStringList();
  EnteredLimits entered;
  // Extra texts are ignored and missing ones leave their channels without limits.
  for (qsizetype c = 0; c < texts.size() && c < static_cast<qsizetype>(MaxChannels); ++c) {
    FromText(texts[c], static_cast<std::size_t>(c), entered);
  }
  return entered;
}

void LimitsProfile::Store(const QString& serial, const ChannelLimitSet& limits, const LoggerState& enteredFor) const {
  QSettings(organisation_, application_).setValue(Key(serial), ToTexts(limits, enteredFor));
}

void LimitsProfile::Forget(const QString& serial) const { QSettings(organisation_, application_).remove(Key(serial)); }

QString SerialOf(const LoggerState& state) {
  const auto& serial = state.SerialNumber;
  // The field may be full without a closing zero, so the search also stops at its end.
  std::size_t length = 0;
  while (length < serial.size() && serial[length] != '\0') ++length;
  // Serial numbers are printable ASCII; anything else must not shape the key.
  QString text;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = serial[i];
    // A slash would open a subgroup in the settings, so "A/1" becomes "A_1".
    text += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' ? QLatin1Char(c) : QLatin1Char('_');
  }
  return text.trimmed();
}

bool SameLimits(const ChannelLimitSet& a, const ChannelLimitSet& b) {
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    if (a[c].has_value() != b[c].has_value()) return false;
    // Compared exactly, which holds for stored limits too because their texts keep every digit.
    if (a[c] && (a[c]->low != b[c]->low || a[c]->high != b[c]->high)) return false;
  }
  return true;
}

ChannelLimitSet LimitsInForce(const LoggerState& state, const std::optional<EnteredLimits>& entered) {
  // An entered set replaces the file's limits as a whole; a channel left empty in it does not fall
  // back to the file.
  if (entered) {
    ChannelLimitSet limits = entered->limits;
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      // Limits are fitted to the channel's present kind only where the kind they were entered for
      // is known. The conversion works on a copy, so the entered values stay as they were.
      if (limits[c] && entered->kinds[c]) limits[c] = LimitsForKind(*limits[c], *entered->kinds[c], state.ChannelKinds[c]);
    }
    return limits;
  }
  if (state.FileMetadata) return state.FileMetadata->limits;
  return {};
}

}  // namespace tarvin::gui
