#include "core/data/storage/JsonModule.h"

#include <nlohmann/json.hpp>

namespace Zorvo {

std::string JsonModule::Write(const JsonConvert::Json& value) const {
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return value.dump(-1, ' ', false, JsonConvert::Json::error_handler_t::replace);
}

std::optional<JsonConvert::Json> JsonModule::Parse(std::string_view text, std::string_view source,
                                                   std::string& problem) const {
    if (text.empty()) return std::nullopt;
    try {
        return JsonConvert::Json::parse(text);
    } catch (const JsonConvert::Json::exception& e) {
        problem = std::string(source) + " is not valid JSON (" + e.what() + "); read as nothing";
        return std::nullopt;
    }
}

}  // namespace Zorvo
