#pragma once
#include "core/archive/RecordAttestations.h"
#include "core/view/ReadingStatistics.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

struct ReportFonts;

// The statistics of the readings under the graph: a table of each channel's
// spread and mean kinetic temperature and, when limits are known, the limits,
// the time outside them and the list of excursions; then the gaps in the
// logging. Drawn from `top` down to no lower than `bottom` (painter
// coordinates); excursions that do not fit are counted in a last line.
// An excursion `trail` holds an acknowledgement of is followed by who
// acknowledged it, when, and the comment. Returns where it ended.
double DrawStatisticsSection(QPainter& painter, const LoggerState& state, const StatisticsOptions& options,
                             const ReportFonts& fonts, double top, double bottom,
                             const RecordAttestations* trail = nullptr);

}  // namespace tarvin::render
