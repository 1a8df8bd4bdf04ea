#pragma once
#include "core/state/AccessorySettings.h"
#include "core/state/ChannelModel.h"
#include "core/state/DownloadState.h"
#include "core/state/GraphStatistics.h"
#include "core/state/Identity.h"
#include "core/state/LinkState.h"
#include "core/state/LoggerConfig.h"
#include "core/state/OpenedFile.h"
#include "core/state/Options.h"
#include "core/state/Readings.h"
#include "core/state/RunFlags.h"

namespace tarvin {

// The one record of the logger in view, its readings, its link buffers and
// the user's options. The application allocates it once (it is several
// megabytes: create it with std::make_unique) and hands references around.
// Each group lives in its own header so that the parts of the program that
// own a group can grow it independently.
struct LoggerState : Identity,
                     ChannelModel,
                     Readings,
                     GraphFrame,
                     LinkState,
                     DownloadState,
                     Options,
                     OpenedFile,
                     LoggerConfig,
                     AccessorySettings,
                     RunFlags {};

}  // namespace tarvin
