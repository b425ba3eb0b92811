#pragma once
// Records to JSON text and back (the JSON service every store and request body goes through).
#include <optional>
#include <string>
#include <string_view>

#include "core/data/storage/JsonConvert.h"

namespace Zorvo {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    // One object (or value), no indentation: members in field order, then read-only properties.
    template <class T>
    std::string ToJson(const T& obj) const {
        return Write(JsonConvert::ToValue(obj));
    }

    // Nothing for empty text or JSON null; nothing, with one warning naming `source`, for text that
    // does not parse or a value of the wrong shape. Members that do not fit keep their defaults
    // (one warning); absent members keep the defaults of a new T.
    template <class T>
    std::optional<T> FromJson(std::string_view json, std::string_view source = "JSON text") const {
        std::string problem;
        std::optional<T> out = FromJson<T>(json, source, problem);
        if (!problem.empty()) JsonConvert::ReportProblem(problem);
        return out;
    }
    // The same, but what was wrong goes to `problem` (left empty when nothing was) instead of the log.
    template <class T>
    std::optional<T> FromJson(std::string_view json, std::string_view source, std::string& problem) const {
        std::optional<JsonConvert::Json> value = Parse(json, source, problem);
        if (!value || value->is_null()) return std::nullopt;
        T out{};
        JsonConvert::ReadIssues issues;
        if (!JsonConvert::FromValue(*value, out, issues, {})) {
            problem = JsonConvert::DescribeWrongShape(source, *value);
            return std::nullopt;
        }
        if (!issues.paths.empty()) problem = JsonConvert::DescribeReadIssues(source, issues);
        return out;
    }

    virtual std::string Write(const JsonConvert::Json& value) const = 0;
    // Nothing for empty text; nothing, saying why in `problem` (naming `source`), when it does not parse.
    virtual std::optional<JsonConvert::Json> Parse(std::string_view text, std::string_view source,
                                                   std::string& problem) const = 0;
};

}  // namespace Zorvo
