#pragma once
#include "core/link/Requests.h"

namespace tarvin {

class Engine;

// The operations that change the logger's state. Each asks its question
// through the host, sends one request and arms its timer; the family's
// reply handler shows the acknowledgement. Each returns whether a request
// was sent.

// Deletes the automatic logs after a Yes/No question. Willow-group loggers
// that also keep manual logs ask Auto/Manu/Cancel instead; Manu deletes the
// manual logs.
bool DeleteLogs(Engine& engine);

// Deletes the manual logs of a Willow logger.
bool DeleteManualLogs(Engine& engine);

// Log, Standby and Stop of a Larch logger.
bool SetLoggingMode(Engine& engine, LoggerMode mode);

// Restores the factory setting of a Larch logger of device type 107.
bool RestoreFactorySetting(Engine& engine);

}  // namespace tarvin
