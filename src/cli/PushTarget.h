#pragma once
#include <string>

#include "core/base/Result.h"

namespace tarvin::cli {

struct CommonOptions;

// The fleet server to push to: `named` when given, else push_to in
// tarvin.conf. When neither is, the failure says to name one with `where`
// (the option or the profile key that would have named it) or in tarvin.conf.
Result<std::string> PushTarget(const CommonOptions& common, const std::string& named, const std::string& where);

}  // namespace tarvin::cli
