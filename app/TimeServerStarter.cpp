/*
 * Sets up the server clock once, during the awake stage. BehaviourAwake takes the services hub
 * from Controllers, picks the address and check mode, builds m_TimeServer and starts the periodic
 * requests, whose results come back to OnTime. The hub therefore has to be registered, and
 * deployment set, before this awakes.
 */
#include "app/TimeServerStarter.h"

#include "core/base/Controllers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/deployment/DeploymentSettings.h"
#include "services/hub/ServicesController.h"
#include "services/time/TimeServerModule.h"

namespace Zorvo::App {

// Defined here, where TimeServerModule is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TimeServerStarter::TimeServerStarter() = default;
TimeServerStarter::~TimeServerStarter() = default;

ITimeServer* TimeServerStarter::timeServer() const {
    return m_TimeServer.get();
}

void TimeServerStarter::LocateController() {
    Controllers::Add<TimeServerStarter>(this);
}

bool TimeServerStarter::IsActive() const {
    return gameObject() && gameObject()->activeSelf();
}

void TimeServerStarter::BehaviourAwake() {
    // A second awake keeps the clock already made.
    if (m_TimeServer) return;
    ServicesController* hub = Controllers::Get<ServicesController>();
    if (!hub || !deployment) {
        engine::Log::Error(std::string("TimeServerStarter: no ") +
                           (hub ? "deployment settings" : "services hub") +
                           "; the server time is not asked for");
        return;
    }
    const std::string url =
        deployment->backend.empty()
            ? hub->DataSecure().GetString(ServicesController::SERVER_URL_KEY, deployment->TimeServerUrl())
            : deployment->TimeServerUrl();
    m_TimeServer = std::make_unique<TimeServerModule>(*this, deployment->TimeServerUrl());
    m_TimeServer->SetServerURL(url);
    m_TimeServer->SetCheckType(deployment->timeCheckType.value_or(hub->GetServiceData().timeCheckType));
    m_TimeServer->RequestTimeAuto(REQUEST_PERIOD_SECONDS, [this](bool success) { OnTime(success); });
}

void TimeServerStarter::OnTime(bool success) {
    // A successful request alone is not enough; the line is logged only when a time is held.
    if (success && m_TimeServer->IsHaveTimeNow())
        engine::Log::Info("The server time is used: " + m_TimeServer->GetTimeNowToLocal().ToString());
}

}  // namespace Zorvo::App
