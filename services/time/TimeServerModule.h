#pragma once
// The server clock over the engine's web requests.
//
//   TimeServerModule time(hub, deployment.TimeServerUrl());
//   time.SetCheckType(serviceData.timeCheckType);
//   time.RequestTimeAuto(60, [](bool ok) { if (ok) retention.UpdateTimeNow(); });
//
// Policy: the check mode decides. AllOffline sends nothing and reports success at once (the device
// time is used); AllOnline sends and reports the real result; Mix sends and reports success whatever
// happens, the server time being used only when an answer came. At most one request is in flight: a
// call while one is, is dropped and its callback never runs. A request start clears the held answer,
// so until the next good answer the getters give the device time. A request that has not been
// answered within the request time limit counts as failed, so a server that never answers delays the
// next request by that limit and no more. The web requests keep the limit, in wall time (the network
// lives there even where the frames run on a virtual clock) and on their timeout clock if one is set.
//
// Failure: a network or HTTP error, a timeout, an answer that is not one whole number, and a number
// outside the calendar are each one error line; the last good answer is kept. Never throws.
//
// Thread: main thread only. The routines run on the runner given at construction and end with it, or
// with this module, whichever goes first.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "services/time/ITimeServer.h"

namespace Zorvo {

class TimeServerModule final : public ITimeServer {
public:
    // The path of the time endpoint below its host.
    static constexpr const char* REQUEST_PATH = "/helper/get_time_utc";
    static constexpr float REQUEST_TIMEOUT_SECONDS = 10;

    // `serverUrl` is where requests go until SetServerURL says otherwise.
    TimeServerModule(engine::Component& runner, std::string serverUrl);
    ~TimeServerModule() override;
    TimeServerModule(const TimeServerModule&) = delete;
    TimeServerModule& operator=(const TimeServerModule&) = delete;

    void SetCheckType(TimeCheckType checkType) override { m_TimeCheckType = checkType; }
    // A second call replaces the routine of the first.
    void RequestTimeAuto(float delayTime, Callback callback) override;
    void RequestTimeNow(Callback callback) override;
    bool IsHaveTimeNow() const override { return m_IsHaveServerResult; }
    engine::DateTime GetTimeNowToLocal() const override;
    engine::DateTime GetTimeNow() const override;
    void SetServerURL(std::string url) override;

    // Seconds a request may take, 0 or less for no limit (kept by the web requests, on their clocks).
    void SetRequestTimeout(float seconds) { m_RequestTimeout = seconds; }

    const std::string& serverURL() const { return m_ServerURL; }
    TimeCheckType checkType() const { return m_TimeCheckType; }
    bool isRequestInFlight() const { return m_RequestInFlight && *m_RequestInFlight; }
    // Real seconds since start-up at which the last request started; none before the first.
    std::optional<double> lastRequestTime() const { return m_LastRequestTime; }

private:
    engine::Routine RequestRoutine(Callback callback, std::shared_ptr<bool> inFlight);
    engine::Routine AutoRoutine(Callback callback);
    bool TakeAnswer(const std::string& body);
    void RaiseCallbacks(const Callback& callback, bool result) const;
    void StopRoutine(int& id);

    std::string m_ServerURL;
    engine::Ref<engine::Component> m_RoutineRunner;
    bool m_IsHaveServerResult = false;
    engine::DateTime m_NowToLocal;
    engine::DateTime m_Now;
    int m_RequestRoutine = 0;
    // Shared with the request routine, which clears it when it ends however it ends (the runner
    // stopping it included), so a lost routine cannot hold every later request back.
    std::shared_ptr<bool> m_RequestInFlight;
    int m_AutoRoutine = 0;
    std::optional<double> m_LastRequestTime;
    float m_TimeDelayRequest = 0;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    float m_RequestTimeout = REQUEST_TIMEOUT_SECONDS;
};

}  // namespace Zorvo
