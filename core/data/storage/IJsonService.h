#pragma once
// Records to JSON text and back (the JSON service every store and request body goes through).
// The record templates ToJson / FromJson need the whole JSON library, so they are defined apart, in
// core/data/storage/JsonRecords.h: include that where records are converted (a missing include shows
// as an undefined reference to IJsonService::ToJson<T> or FromJson<T> at link time).
#include <optional>
#include <string>
#include <string_view>

#include "core/data/storage/JsonFwd.h"

namespace Zorvo {

class IJsonService {
public:
    virtual ~IJsonService() = default;

    // One object (or value), no indentation: members in field order, then read-only properties.
    template <class T>
    std::string ToJson(const T& obj) const;

    // Nothing for empty text or JSON null; nothing, with one warning naming `source`, for text that
    // does not parse or a value of the wrong shape. Members that do not fit keep their defaults
    // (one warning); absent members keep the defaults of a new T.
    template <class T>
    std::optional<T> FromJson(std::string_view json, std::string_view source = "JSON text") const;
    // The same, but what was wrong goes to `problem` (left empty when nothing was) instead of the log.
    template <class T>
    std::optional<T> FromJson(std::string_view json, std::string_view source, std::string& problem) const;

    virtual std::string Write(const JsonConvert::Json& value) const = 0;
    // Nothing for empty text; nothing, saying why in `problem` (naming `source`), when it does not parse.
    virtual std::optional<JsonConvert::Json> Parse(std::string_view text, std::string_view source,
                                                   std::string& problem) const = 0;
};

}  // namespace Zorvo
