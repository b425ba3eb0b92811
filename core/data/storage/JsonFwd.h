#pragma once
// The JSON value type by name only, for interfaces that pass values through without building them.
// Code that reads or writes a value includes <nlohmann/json.hpp> (JsonConvert.h does).
#include <nlohmann/json_fwd.hpp>

namespace Zorvo::JsonConvert {

using Json = nlohmann::ordered_json;

}  // namespace Zorvo::JsonConvert
