/*
 * Shapes events and user properties for Firebase and holds both back until the set-up service
 * reports ready and an SDK is present. A flush replays them through PushEvent and SetUserProperty,
 * which repeat the readiness test and store again whatever still cannot go out. Name clean-up, the
 * ignore list and the level rule therefore apply at sending time, not when an event is cached.
 */
#include "services/analytics/FirebaseAnalyticModule.h"

#include <algorithm>
#include <type_traits>

#include "platform/engine/Log.h"
#include "services/analytics/ValueText.h"

namespace Zorvo {

namespace {

// Supplies text for the log alone. The final branch keeps the template compiling for a type that
// is not named here.
template <class V>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<V, int32_t>)
        return "int32";
    else if constexpr (std::is_same_v<V, int64_t>)
        return "int64";
    else if constexpr (std::is_same_v<V, float>)
        return "float";
    else if constexpr (std::is_same_v<V, double>)
        return "double";
    else if constexpr (std::is_same_v<V, std::string>)
        return "string";
    else if constexpr (std::is_same_v<V, bool>)
        return "bool";
    else
        return "unknown";
}

}  // namespace

FirebaseAnalyticModule::FirebaseAnalyticModule(const ISetUpSdkService& setUp, std::shared_ptr<IFirebaseSdk> sdk,
                                               std::vector<std::string> ignoredEvents)
    : m_FirebaseSDK(setUp), m_Sdk(std::move(sdk)), m_ListIgnoredEvent(std::move(ignoredEvents)) {
    if (!m_Sdk) engine::Log::Error("FirebaseAnalyticModule: no Firebase SDK given; its events stay cached");
}

// Compares the name exactly as pushed, before spaces and hyphens are replaced, so the list must
// use the game's spelling: "level_end" would not match a pushed "level-end".
bool FirebaseAnalyticModule::IsIgnored(std::string_view eventName) const {
    return std::find(m_ListIgnoredEvent.begin(), m_ListIgnoredEvent.end(), eventName) != m_ListIgnoredEvent.end();
}

void FirebaseAnalyticModule::PushCachedEvents() {
    if (IsDisable()) return;
    if (!m_ListCachedEvents.empty()) {
        engine::Log::Info("Push Firebase Cached Events: " + std::to_string(m_ListCachedEvents.size()));
        // Readiness is not checked first. If Firebase is still not ready, each event returns to
        // the cache in its old order, with another log line.
        for (const AnalyticEventData& e : m_ListCachedEvents.TakeAll()) PushEvent(e.eventName, e.value, e.param);
    }
    if (!m_CacheSetProperty.empty()) {
        engine::Log::Info("Set Firebase Cached Property: " + std::to_string(m_CacheSetProperty.size()));
        std::vector<std::pair<std::string, std::string>> properties;
        // Swapping first matters because SetUserProperty may append to the member while this loop
        // runs; walking the member itself could invalidate the iteration.
        properties.swap(m_CacheSetProperty);
        for (const auto& [name, property] : properties) SetUserProperty(name, property);
    }
}

void FirebaseAnalyticModule::PushEvent(std::string_view eventName, float value, const ParamMap& param) {
    if (IsDisable()) return;
    if (!IsFirebaseReady()) {
        engine::Log::Info("Push Firebase Event Failed: " + std::string(eventName));
        m_ListCachedEvents.Add(eventName, value, param);
        return;
    }
    // Follows the readiness test, so an ignored event pushed early is cached like others and
    // dropped when a later flush finds Firebase ready.
    if (IsIgnored(eventName)) return;

    m_Name.assign(eventName);
    // Different names can merge: "a-b" and "a b" are both sent as "a_b".
    std::replace_if(
        m_Name.begin(), m_Name.end(), [](char c) { return c == ' ' || c == '-'; }, '_');

    // Must run before the parameter list is built, which copies the value. With value 1 and level
    // 7, Firebase gets 7 as the value, and the loop below still sends level as its own entry. The
    // float is exact up to 16777216; 16777217 would round down to it.
    if (const ParamValue* level = param.Find(LEVEL_PARAM)) {
        if (const int32_t* number = std::get_if<int32_t>(level))
            value = static_cast<float>(*number);
        else
            engine::Log::Warning("Firebase: the \"level\" parameter of " + std::string(eventName) +
                                 " is not a 32-bit integer; the event value stays as pushed");
    }

    // Clearing drops the previous event's entries but keeps the buffer's capacity.
    m_Params.clear();
    m_Params.push_back({IFirebaseSdk::PARAMETER_VALUE, static_cast<double>(value)});
    m_Params.push_back({IFirebaseSdk::PARAMETER_CURRENCY, CURRENCY});
    for (const auto& [name, entry] : param) {
        // The visitor is compiled once per type ParamValue can hold, and the constexpr branches
        // keep just the matching conversion. The name is captured by an explicit initializer
        // because C++17 does not let a lambda capture a structured binding directly.
        std::visit(
            [&, &name = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                engine::Log::Info(TypeName<V>());
                if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>)
                    m_Params.push_back({name, static_cast<int64_t>(v)});
                else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                    m_Params.push_back({name, static_cast<double>(v)});
                else if constexpr (std::is_same_v<V, std::string>)
                    m_Params.push_back({name, std::string_view(v)});
                else if constexpr (std::is_same_v<V, bool>)
                    m_Params.push_back({name, int64_t{v ? 1 : 0}});
                else
                    // A kind added to ParamValue later reaches the other services but not this one.
                    engine::Log::Warning("Firebase doesn't support this type");
            },
            entry);
    }

    // Logs the name as pushed, while the SDK receives the rewritten one; the value shown already
    // includes the level rule.
    m_Line.assign("Push Firebase Event: ").append(eventName).append(", ");
    AppendValueText(m_Line, value);
    engine::Log::Info(m_Line);
    m_Sdk->LogEvent(m_Name, m_Params);
}

void FirebaseAnalyticModule::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsDisable()) return;
    if (IsFirebaseReady()) {
        m_Sdk->SetUserProperty(name, property);
        return;
    }
    // Replaces in place, so a name keeps its first position: setting a=1, b=2, a=3 leaves a=3,
    // b=2, and the flush sends a once.
    for (auto& [key, value] : m_CacheSetProperty) {
        if (key == name) {
            value = property;
            return;
        }
    }
    m_CacheSetProperty.emplace_back(name, property);
}

}  // namespace Zorvo
