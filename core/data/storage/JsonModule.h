#pragma once
// The JSON service over nlohmann::json: compact text, member order kept.
#include "core/data/storage/IJsonService.h"

namespace Zorvo {

class JsonModule final : public IJsonService {
public:
    std::string Write(const JsonConvert::Json& value) const override;
    std::optional<JsonConvert::Json> Parse(std::string_view text, std::string_view source,
                                           std::string& problem) const override;
};

}  // namespace Zorvo
