#pragma once
// The record templates of the JSON service and of the stores (IJsonService::ToJson / FromJson,
// IDataService::SetObject / GetObject). They are kept out of those interfaces because they need the
// whole JSON library; include this header where records are converted, stored or loaded.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/storage/IDataService.h"
#include "core/data/storage/IJsonService.h"
#include "core/data/storage/JsonConvert.h"

namespace Zorvo {

template <class T>
std::string IJsonService::ToJson(const T& obj) const {
    return Write(JsonConvert::ToValue(obj));
}

template <class T>
std::optional<T> IJsonService::FromJson(std::string_view json, std::string_view source, std::string& problem) const {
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

template <class T>
std::optional<T> IJsonService::FromJson(std::string_view json, std::string_view source) const {
    std::string problem;
    std::optional<T> out = FromJson<T>(json, source, problem);
    if (!problem.empty()) JsonConvert::ReportProblem(problem);
    return out;
}

template <class T>
void IDataService::SetObject(std::string_view key, const T& value) {
    SetString(key, jsonService().ToJson(value));
}

template <class T>
T IDataService::GetObject(std::string_view key, T defaultValue) const {
    std::string text = GetString(key, {});
    if (text.empty()) return defaultValue;
    std::string problem;
    std::optional<T> value = jsonService().FromJson<T>(text, "entry \"" + std::string(key) + "\"", problem);
    if (!problem.empty()) KeepUnreadable(key, problem);
    return value ? std::move(*value) : std::move(defaultValue);
}

}  // namespace Zorvo
