/*
 * Gives game code a working set of services for the length of a test, then lets the test read back
 * what was reported. PushEvent turns each call into a self-contained record at the end of one
 * vector, and the lookup helpers only read that vector. Saved values go to two separate stores
 * owned by the hub, so they vanish with it. Ad requests finish inside the call itself: the close
 * callback runs before the method returns and the other callbacks are dropped. The hub must exist
 * before the code under test asks for the current one.
 */
#pragma once
// A services hub that records every analytics call in order, installed as the live hub while it
// lives. Its stores are plain in-memory maps.
#include <map>
#include <string>
#include <vector>

#include "core/data/IServicesHub.h"
#include "core/data/storage/IDataService.h"
#include "core/data/storage/JsonModule.h"

namespace trackingtest {

// Holds its own strings because the hub is handed string views, which may point at text that ends
// with the call.
struct PushedEvent {
    std::string name;
    std::string position;
    float value = 0.0f;
    // Tells a null parameter pointer from an empty map; params is empty in both cases.
    bool hadParams = false;
    Zorvo::ParamMap params;

    // Keys come out in the order the parameter map iterates them.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [key, v] : params) keys.push_back(key);
        return keys;
    }
};

// Values are kept in one map per type, so the same key can hold an int, a float and a string at
// once. Reading a key with the getter of another type gives the default, without conversion.
class MemoryStore final : public Zorvo::IDataService {
public:
    void SetInt(std::string_view key, int32_t value) override { m_ints[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { m_floats[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        m_texts[std::string(key)] = std::string(value);
    }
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
    bool Save() override { return true; }
    // True when a map of any type holds the key, so GetInt may still return its default for a key
    // that exists only as text.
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

class RecordingHub final : public Zorvo::IServicesHub {
public:
    RecordingHub() { SetCurrent(this); }
    // Uninstalls only itself: if a second hub was created later and took over, destroying the
    // first leaves the second installed.
    ~RecordingHub() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    // The installed hub is known by its address, so a copy would be a hub that nobody reports to.
    RecordingHub(const RecordingHub&) = delete;
    RecordingHub& operator=(const RecordingHub&) = delete;

    std::vector<PushedEvent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const PushedEvent& e : events) names.push_back(e.name);
        return names;
    }
    // Returns the first event of that name, or null. The pointer refers into events, so a later
    // push may invalidate it.
    const PushedEvent* Find(const std::string& name) const {
        for (const PushedEvent& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }

    void PushEvent(std::string_view eventName, std::string_view position, float value,
                   const Zorvo::ParamMap* param) override {
        PushedEvent e{std::string(eventName), std::string(position), value, param != nullptr, {}};
        if (param) e.params = *param;
        events.push_back(std::move(e));
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        userProperties.emplace_back(std::string(name), std::string(property));
    }
    bool IsNewInstall() const override { return false; }

    Zorvo::IDataService& DataNormal() override { return m_normal; }
    Zorvo::IDataService& DataSecure() override { return m_secure; }
    Zorvo::IJsonService& Json() override { return m_json; }
    void SaveData() override { ++saves; }
    int saves = 0;

    bool IsCanShowFullAds() override { return false; }
    bool IsCanShowFullAdsWithTime(float) override { return false; }
    void ShowFullAds(Action closeCallback, Action, Action, std::string_view) override {
        if (closeCallback) closeCallback();
    }
    // The close callback has already run by the time false is returned.
    bool ShowFullAdsWithTime(float, Action closeCallback, Action, std::string_view) override {
        if (closeCallback) closeCallback();
        return false;
    }
    void ShowRewardAds(Action closeCallback, Action, bool) override {
        if (closeCallback) closeCallback();
    }
    bool IsRewardLoaded() override { return true; }
    void ResetTimeShowFullAds() override {}
    bool IsConfigNoAds() override { return true; }
    void ActiveNoAds(bool) override {}

private:
    MemoryStore m_normal;
    MemoryStore m_secure;
    Zorvo::JsonModule m_json;
};

}  // namespace trackingtest
