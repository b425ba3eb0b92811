/*
 * Implements the data service interface over three maps, one for each value type, that live and
 * die with the object. Setters overwrite, and getters fall back to the caller's default without
 * storing it.
 */
#pragma once
// A store that keeps its values in plain maps, for tests that need a store but not the preferences.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/data/storage/IDataService.h"
#include "core/data/storage/JsonModule.h"

namespace support {

class MemoryStore final : public Zorvo::IDataService {
public:
    void SetInt(std::string_view key, int32_t value) override { m_ints[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { m_floats[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        m_texts[std::string(key)] = std::string(value);
    }
    // Looks only among the ints: after SetString("a", "5"), GetInt("a", 7) still gives 7.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        auto it = m_ints.find(std::string(key));
        return it == m_ints.end() ? defaultValue : it->second;
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        auto it = m_floats.find(std::string(key));
        return it == m_floats.end() ? defaultValue : it->second;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        auto it = m_texts.find(std::string(key));
        return it == m_texts.end() ? std::string(defaultValue) : it->second;
    }
    // There is nothing to flush, so saving succeeds at once.
    bool Save() override { return true; }
    // True if the key has a value of any type. One key can sit in several maps at once, since
    // setting one type does not remove another.
    bool HasKey(std::string_view key) const override {
        const std::string k(key);
        return m_ints.count(k) || m_floats.count(k) || m_texts.count(k);
    }
    const Zorvo::IJsonService& jsonService() const override { return m_json; }

private:
    Zorvo::JsonModule m_json;
    std::map<std::string, int32_t> m_ints;
    std::map<std::string, float> m_floats;
    std::map<std::string, std::string> m_texts;
};

}  // namespace support
