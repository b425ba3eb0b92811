/*
 * Writes Firebase events and user properties as JSON lines, with the sink's own readiness as the
 * gate. CheckAndFixDependencies starts the sink, so it has to come before anything is logged.
 * Properties are kept here and repeated on each later event line.
 */
#include "platform/sdk/analytics/FirebaseStandIn.h"

#include "platform/engine/Log.h"
#include "platform/sdk/analytics/ParameterLines.h"

namespace sdk {

FirebaseStandIn::FirebaseStandIn(StandInOptions options) : m_Sink(SERVICE, std::move(options)) {}

void FirebaseStandIn::CheckAndFixDependencies(DependencyCallback callback) {
    m_Sink.Start();
    m_Sink.WhenReady([callback = std::move(callback)] {
        if (callback) callback(AVAILABLE);
    });
}

bool FirebaseStandIn::Refuses(std::string_view what, std::string_view name) const {
    if (m_Sink.IsReady()) return false;
    engine::Log::Error("Firebase stand-in: " + std::string(what) + " " + std::string(name) +
                       " before the SDK is ready; not taken");
    return true;
}

void FirebaseStandIn::LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) {
    if (Refuses("event", name)) return;
    JsonLine line = m_Sink.Begin("event");
    line.Text("name", name);
    WriteParameters(line, "params", parameters);
    // With no properties set, the line has no "user_properties" object at all.
    if (!m_UserProperties.empty()) {
        line.BeginObject("user_properties");
        for (const auto& [key, value] : m_UserProperties) line.Text(key, value);
        line.EndObject();
    }
    line.Finish();
}

void FirebaseStandIn::SetUserProperty(std::string_view name, std::string_view property) {
    if (Refuses("user property", name)) return;
    bool found = false;
    // Names stay unique because one is appended only when not found. Setting "level" to "1" and
    // then "2" keeps one entry, "2", in its first place, yet opens two lines.
    for (auto& [key, value] : m_UserProperties) {
        if (key != name) continue;
        value = property;
        found = true;
    }
    if (!found) m_UserProperties.emplace_back(name, property);
    m_Sink.Begin("user_property").Text("name", name).Text("value", property).Finish();
}

}  // namespace sdk
