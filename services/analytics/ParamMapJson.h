#pragma once
// A parameter map as a JSON object, members in map order (for log lines and the event files).
#include <string>

#include "core/base/ParamMap.h"
#include "core/data/storage/JsonFwd.h"

namespace Zorvo {

JsonConvert::Json ParamMapToJson(const ParamMap& param);
std::string ParamMapToJsonText(const ParamMap& param);

}  // namespace Zorvo
