#pragma once
#include "core/link/Requests.h"

namespace tarvin {

class Engine;

// The operations that change the logger's state. Each asks its question
// through the host, sends one request and arms its timer; the family's
// reply handler shows the acknowledgement. Each returns whether a request
// was sent.

// Deletes the logs after a Yes/No question, as the logger's family deletes
// them. Loggers that also keep manual logs ask Auto/Manu/Cancel instead;
// Manu deletes the manual logs.
bool DeleteLogs(Engine& engine);

// Deletes the manual logs of a logger that keeps them.
bool DeleteManualLogs(Engine& engine);

// Log, Standby and Stop, for loggers that offer them.
bool SetLoggingMode(Engine& engine, LoggerMode mode);

// Restores the factory setting, for loggers that offer it.
bool RestoreFactorySetting(Engine& engine);

}  // namespace tarvin
