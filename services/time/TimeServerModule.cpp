/*
 * Fetches the server's time in coroutines on a runner component and holds the last good answer for
 * the getters. The automatic routine looks once a frame whether the delay has passed and then
 * calls RequestTimeNow, which starts a request routine. That routine waits for the answer, lets
 * TakeAnswer store it and reports through RaiseCallbacks. A flag shared by module and routine
 * keeps requests from overlapping.
 */
#include "services/time/TimeServerModule.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "services/time/TimeAnswer.h"

namespace Zorvo {

namespace {

double RealTimeNow() { return engine::Time::Get().realtimeSinceStartup; }

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", seconds);
    return text;
}

// Clears the request's in-flight mark when the routine ends, also when it is stopped from outside.
struct InFlightEnd {
    std::shared_ptr<bool> inFlight;
    ~InFlightEnd() { *inFlight = false; }
};

}  // namespace

TimeServerModule::TimeServerModule(engine::Component& runner, std::string serverUrl)
    : m_ServerURL(std::move(serverUrl)), m_RoutineRunner(&runner) {}

TimeServerModule::~TimeServerModule() {
    // A routine left running would resume into a module that is gone.
    StopRoutine(m_AutoRoutine);
    StopRoutine(m_RequestRoutine);
}

void TimeServerModule::StopRoutine(int& id) {
    if (engine::Component* runner = m_RoutineRunner.get(); runner && id) runner->StopCoroutine(id);
    // Zero stands for no routine, so stopping twice does nothing the second time.
    id = 0;
}

void TimeServerModule::SetServerURL(std::string url) {
    m_ServerURL = std::move(url);
    engine::Log::Info("Set server url: " + engine::LoggableUrl(m_ServerURL));
}

engine::DateTime TimeServerModule::GetTimeNowToLocal() const {
    return m_IsHaveServerResult ? m_NowToLocal : engine::DateTime::Now();
}

// Without an answer this gives the device's UTC time, not its local time. A held answer does not
// advance: it stays the instant received until the next request starts.
engine::DateTime TimeServerModule::GetTimeNow() const {
    return m_IsHaveServerResult ? m_Now : engine::DateTime::UtcNow();
}

void TimeServerModule::RequestTimeNow(Callback callback) {
    if (isRequestInFlight()) return;
    // Noted before the mode is looked at, so a call in AllOffline also restarts the delay that
    // AutoRoutine measures.
    m_LastRequestTime = RealTimeNow();
    m_IsHaveServerResult = false;
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        RaiseCallbacks(callback, true);
        return;
    }
    engine::Component* runner = m_RoutineRunner.get();
    if (!runner) {
        engine::Log::Error("TimeServer: the object that runs its requests is gone; nothing is sent");
        return;
    }
    // Each request gets a flag of its own, so the end of an older routine clears only the older
    // flag and never this one.
    m_RequestInFlight = std::make_shared<bool>(true);
    m_RequestRoutine = runner->StartCoroutine(RequestRoutine(std::move(callback), m_RequestInFlight));
    // Refused (the runner is inactive, which the engine logs): the routine never began.
    if (m_RequestRoutine == 0) *m_RequestInFlight = false;
}

void TimeServerModule::RequestTimeAuto(float delayTime, Callback callback) {
    m_TimeDelayRequest = delayTime;
    StopRoutine(m_AutoRoutine);
    if (engine::Component* runner = m_RoutineRunner.get())
        m_AutoRoutine = runner->StartCoroutine(AutoRoutine(std::move(callback)));
    else
        engine::Log::Error("TimeServer: the object that runs its requests is gone; no automatic requests");
}

engine::Routine TimeServerModule::AutoRoutine(Callback callback) {
    for (;;) {
        co_await engine::NextFrame{};
        // With no earlier request the first goes out at once. While one is in flight
        // RequestTimeNow returns without touching the start time, so the check simply repeats on
        // the next frame.
        if (!m_LastRequestTime || RealTimeNow() - *m_LastRequestTime >= m_TimeDelayRequest) RequestTimeNow(callback);
    }
}

engine::Routine TimeServerModule::RequestRoutine(Callback callback, std::shared_ptr<bool> inFlight) {
    const InFlightEnd end{inFlight};
    // Copied once, so the error line below names the limit this request was sent with even if
    // SetRequestTimeout is called meanwhile.
    const float timeout = m_RequestTimeout;
    engine::WebRequest request = engine::WebRequest::Get(m_ServerURL);
    request.SetTimeout(timeout > 0 ? timeout : 0);
    request.Send(m_RoutineRunner.get());
    const double startGameTime = engine::Time::Get().time;
    while (!request.isDone()) co_await engine::NextFrame{};
    engine::Log::Info("time run:" + SecondsText(engine::Time::Get().time - startGameTime));
    bool result = false;
    if (request.result() == engine::WebResult::Timeout)
        engine::Log::Error("Error get time server: no answer within " + SecondsText(timeout) + " s");
    else if (!request.succeeded())
        engine::Log::Error("Error get time server: " + request.error());
    else
        result = TakeAnswer(request.text());
    RaiseCallbacks(callback, result);
    // Only locals from here on: the callback may have let this module go.
    *inFlight = false;
}

// Both times are filled before the flag is set, and a body that fails either check leaves all
// three members as they were, so the getters cannot see half an answer.
bool TimeServerModule::TakeAnswer(const std::string& body) {
    engine::Log::Info("TimeServer: " + LoggableAnswer(body));
    std::optional<int64_t> seconds = ParseUnixSecondsAnswer(body);
    if (!seconds) {
        engine::Log::Error("error to long");
        return false;
    }
    std::optional<engine::DateTime> utc = engine::DateTime::FromUnixSeconds(*seconds);
    if (!utc) {
        engine::Log::Error("TimeServer: " + std::to_string(*seconds) +
                           " seconds since 1970 is outside the calendar; the answer is not used");
        return false;
    }
    m_NowToLocal = utc->ToLocal();
    m_Now = m_NowToLocal.ToUniversal();
    engine::Log::Info("Time Server now:" + m_Now.ToString());
    engine::Log::Info("Time Server to Local now:" + m_NowToLocal.ToString());
    m_IsHaveServerResult = true;
    return true;
}

void TimeServerModule::RaiseCallbacks(const Callback& callback, bool result) const {
    // Only AllOnline passes a failure on: in Mix a failed request gives false || true, so the
    // callback hears true.
    if (callback) callback(result || m_TimeCheckType != TimeCheckType::AllOnline);
}

}  // namespace Zorvo
