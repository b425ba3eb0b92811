/*
 * Asks a geolocation service for the player's country and turns that country into a region name.
 * The constructor parses the region table once. RequestInfo starts a routine that sends the
 * request, waits, and lets TakeAnswer judge the result and replace the held answer before the
 * callback runs. GetRegion works the region out from the held country code at each call, so it
 * follows the newest answer without a cache. A shared flag tells a waiting routine whether the
 * module still exists.
 */
#include "services/location/UserLocationIP.h"

#include <cstdio>
#include <optional>

#include "core/data/storage/JsonRecords.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"
#include "services/time/TimeAnswer.h"

namespace Zorvo {

namespace {

constexpr const char* ERROR_LINE = "Error get location info: ";
// Enough for the whole of a normal answer; a broken service may send anything.
constexpr size_t LOGGED_ANSWER_BYTES = 400;

// %g drops trailing zeros, so 10 is written "10" and 2.5 stays "2.5".
std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

UserLocationIP::UserLocationIP(engine::Component& runner, const IJsonService& jsoner, std::string url)
    : m_RoutineRunner(&runner), m_Jsoner(jsoner), m_Url(std::move(url)) {
    std::string problem;
    std::optional<std::vector<RegionCountries>> table =
        m_Jsoner.FromJson<std::vector<RegionCountries>>(REGION_TABLE_JSON, "the region table", problem);
    // A table that parsed with any problem is dropped whole: m_RegionDB stays empty and GetRegion
    // then answers an empty text for every country.
    if (!table || !problem.empty()) {
        engine::Log::Error("UserLocationIP: " + (problem.empty() ? std::string("the region table is empty") : problem) +
                           "; no country has a region");
        return;
    }
    m_RegionDB = std::move(*table);
}

UserLocationIP::~UserLocationIP() { *m_Alive = false; }

void UserLocationIP::RequestInfo(Callback callback) {
    if (!callback) {
        engine::Log::Error("UserLocationIP: RequestInfo needs a callback; nothing is sent");
        return;
    }
    engine::Component* runner = m_RoutineRunner.get();
    if (!runner) {
        engine::Log::Error("UserLocationIP: the object that runs its requests is gone; nothing is sent");
        return;
    }
    runner->StartCoroutine(RequestRoutine(std::move(callback), m_Alive));
}

// Both parameters are taken by value because the routine keeps its own copies across the wait,
// after RequestInfo has returned.
engine::Routine UserLocationIP::RequestRoutine(Callback callback, std::shared_ptr<const bool> alive) {
    // A negative limit becomes 0, so the request and the timeout message get the same value.
    const float timeout = m_RequestTimeout > 0 ? m_RequestTimeout : 0;
    engine::WebRequest request = engine::WebRequest::Get(m_Url);
    request.SetTimeout(timeout);
    request.Send(m_RoutineRunner.get());
    co_await request;
    // This check must come before any member is touched, since the module may have been destroyed
    // during the wait.
    if (!*alive) co_return;
    const bool success = TakeAnswer(request, timeout);
    // Only locals from here on: the callback may let this module go.
    callback(success);
}

// A timeout is tested first to give it a message with the limit; other failures carry the
// request's own error text.
bool UserLocationIP::TakeAnswer(const engine::WebRequest& request, float timeout) {
    if (request.result() == engine::WebResult::Timeout) {
        engine::Log::Error(std::string(ERROR_LINE) + "no answer within " + SecondsText(timeout) + " s");
        return false;
    }
    if (!request.succeeded()) {
        engine::Log::Error(ERROR_LINE + request.error());
        return false;
    }
    engine::Log::Info(LoggableAnswer(request.text(), LOGGED_ANSWER_BYTES));
    std::string problem;
    std::optional<CountryInfoIP> info =
        m_Jsoner.FromJson<CountryInfoIP>(request.text(), "the location answer", problem);
    if (!info) {
        engine::Log::Error(ERROR_LINE +
                           (problem.empty() ? std::string("the answer holds nothing (empty or null)") : problem));
        return false;
    }
    // A problem beside a parsed answer is only a warning, and the answer is still taken.
    if (!problem.empty()) engine::Log::Warning("UserLocationIP: " + problem);
    m_Info = std::move(*info);
    m_IsHasInfo = true;
    return true;
}

std::string UserLocationIP::GetRegion() const {
    if (m_Info.countryCode.empty()) return {};
    // The table's keys are lower-case, so an answer of "DE" is looked up as "de".
    const std::string code = LowerAscii(m_Info.countryCode);
    for (const RegionCountries& region : m_RegionDB)
        if (region.countries.count(code)) return region.region;
    return {};
}

bool UserLocationIP::IsRegionGDPR() const { return engine::Application::Get().isEditor || GetRegion() == GDPR_REGION; }

}  // namespace Zorvo
