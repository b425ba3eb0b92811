/*
 * Starts the attribution SDK from the constructor with settings fixed there, then turns pushed
 * events into token events. PushEvent relies on two tables handed over after construction: the
 * token map decides whether an event goes out, and the revenue list decides whether its value goes
 * along. Pushes made before SetDictEvent supplies a map are lost, not kept, so both tables belong
 * in place before the first push. The SDK pointer may be null.
 */
#include "services/analytics/AdjustAnalyticModule.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/analytics/ValueText.h"

namespace Zorvo {

namespace {

// Also true for an empty text. Its answer shapes the log line alone: a blank token still enters
// the config as given.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

AdjustAnalyticModule::AdjustAnalyticModule(std::string_view androidID, std::string_view iosID,
                                           std::shared_ptr<IAdjustSdk> sdk)
    : m_Sdk(std::move(sdk)) {
    const bool isAndroid =
        engine::ConfigPlatform(engine::Application::Get().platform) == engine::RuntimePlatform::Android;
    const std::string_view token = isAndroid ? androidID : iosID;
    engine::Log::Warning("Adjust AppID: " + (IsBlank(token) ? std::string("null") : std::string(token)));

    m_Config.appToken = std::string(token);
    // An unset preference reads as 0, so production applies unless the stored value is exactly 1.
    m_Config.environment = engine::PlayerPrefs::Instance().GetInt(ADJUST_SAND_BOX, 0) == 1
                               ? sdk::AdjustEnvironment::Sandbox
                               : sdk::AdjustEnvironment::Production;
    m_Config.allowSuppressLogLevel = true;
    m_Config.preinstallTracking = true;
    m_Config.logLevel = sdk::AdjustLogLevel::Suppress;
    m_Config.sendInBackground = false;
    m_Config.eventBuffering = false;
    m_Config.launchDeferredDeeplink = false;
    // The config is already filled in here, so config() describes the chosen settings even when
    // there is no SDK to start.
    if (!m_Sdk) {
        engine::Log::Error("AdjustAnalyticModule: no Adjust SDK given; nothing is sent to Adjust");
        return;
    }
    m_Sdk->Start(m_Config);
    EnableThirdPartySharing();
    engine::Log::Warning("Adjust Version:" + m_Sdk->SdkVersion());
}

void AdjustAnalyticModule::EnableThirdPartySharing() {
    if (m_Sdk) m_Sdk->TrackThirdPartySharing(true);
    engine::Log::Warning("Adjust enable third party sharing");
}

void AdjustAnalyticModule::PushEvent(std::string_view eventName, float value, const ParamMap&) {
    if (IsDisable() || !m_DictEvent || !m_Sdk) return;
    auto it = m_DictEvent->find(eventName);
    if (it == m_DictEvent->end()) return;
    sdk::AdjustEvent event{it->second, std::nullopt, {}};
    m_Line.assign("Push Adjust Event:").append(eventName).append("__").append(it->second);
    // The list holds pushed names, not tokens. For a name outside it, revenue stays unset and the
    // pushed value is left out.
    if (std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) != m_ListEventRev.end()) {
        event.revenue = static_cast<double>(value);
        event.currency = CURRENCY;
        m_Line.append("__Rev:");
        AppendValueText(m_Line, value);
    }
    m_Sdk->TrackEvent(event);
    engine::Log::Info(m_Line);
}

}  // namespace Zorvo
