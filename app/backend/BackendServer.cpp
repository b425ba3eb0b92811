/*
 * Serves four HTTP endpoints on the loopback interface: the time, a geolocation answer, a sheet
 * relay and a log of posts. The constructor wires the routes; Bind takes the port, Run blocks in
 * httplib's loop and Stop ends it from another thread, with runMutex, stopRequested and inRun
 * settling which of the two came first. Each handler finishes through Answer, which leaves a note
 * in t_note; the logger then joins it to the request line and passes it to the print callback
 * under printMutex.
 */
#include "app/backend/BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/backend/PostLog.h"
#include "app/backend/RelaySheets.h"
#include "platform/engine/DateTime.h"
#include "services/deployment/DeploymentSettings.h"

namespace Zorvo::App {

const char* const DEFAULT_GEOLOCATION =
    R"({"ipAddress":"127.0.0.1","countryCode":"DE","countryName":"Germany","region":"BE"})";

namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr size_t MAX_BODY_BYTES = size_t{1} << 20;

// What the request line says about the answer; set by the handler, read by the logger on the same thread.
thread_local std::string t_note;

// Makes client text fit one log line: control characters become '?', and 200 bytes are cut to the
// first 160 plus "...".
std::string OneLine(std::string_view text, size_t limit = 160) {
    std::string out(text.substr(0, limit));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > limit) out += "...";
    return out;
}

// Compares without stopping at the first difference, so the time taken says nothing about the token.
bool SameToken(const std::string& given, const SecretText& token) {
    const std::string& expected = token.reveal();
    // An empty configured token matches nothing, and the modulo below needs a size above zero.
    if (expected.empty()) return false;
    // A wrong length sets diff from the start. For "abca" against "abc" the index wraps and each
    // byte matches, yet diff stays 1 and the token is refused.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    return diff == 0;
}

void Answer(httplib::Response& res, int status, const std::string& body, const char* type, std::string note) {
    res.status = status;
    res.set_content(body, type);
    t_note = std::move(note);
}

}  // namespace

struct BackendServer::Impl {
    BackendSettings settings;
    PrintLine print;
    RelaySheets sheets;
    PostLog posts;
    httplib::Server server;
    std::mutex printMutex;
    int port = 0;
    std::mutex runMutex;
    bool stopRequested = false;
    std::atomic<bool> inRun{false};

    // Members are initialised in declaration order, so settings must stay declared before sheets
    // and posts, which read it rather than the moved-from s.
    Impl(BackendSettings s, PrintLine p)
        : settings(std::move(s)), print(std::move(p)), sheets(settings.sheetsFolder), posts(settings.postsFile) {
        if (settings.geolocationAnswer.empty()) settings.geolocationAnswer = DEFAULT_GEOLOCATION;
        // Reuse an address left in TIME_WAIT, but never share a port another server is listening on.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server.set_payload_max_length(MAX_BODY_BYTES);
        // One request per connection, so an idle client does not keep a worker thread waiting.
        server.set_keep_alive_max_count(1);
        server.Get(std::string(DeploymentSettings::TIME_SERVER_PATH),
                   [](const httplib::Request&, httplib::Response& res) {
                       const std::string now = std::to_string(engine::DateTime::UtcNow().ToUnixSeconds());
                       Answer(res, 200, now, "text/plain", now);
                   });
        server.Get(std::string(DeploymentSettings::GEOLOCATION_PATH),
                   [this](const httplib::Request&, httplib::Response& res) {
                       Answer(res, 200, settings.geolocationAnswer, "application/json", "");
                   });
        server.Post(std::string(DeploymentSettings::SHEET_RELAY_PATH),
                    [this](const httplib::Request& req, httplib::Response& res) { Relay(req, res); });
        server.Post(std::string(DeploymentSettings::TRACKING_AUTHORIZATION_PATH),
                    [this](const httplib::Request& req, httplib::Response& res) { Post(req, res); });
        // Runs after the handler on the same thread. The note is cleared once used, so a request
        // that reaches no handler does not show the previous one's.
        server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            std::string line = req.method + " " + OneLine(req.path) + " " + std::to_string(res.status);
            if (!t_note.empty()) line += " " + OneLine(t_note, 240);
            t_note.clear();
            std::lock_guard lock(printMutex);
            print(line);
        });
    }

    void Relay(const httplib::Request& req, httplib::Response& res) {
        // A parse error gives a discarded value, not an exception; text() then returns null and
        // the request gets 400. The pointers text() returns point into body.
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        auto text = [&](const char* key) -> const std::string* {
            if (!body.is_object()) return nullptr;
            auto it = body.find(key);
            return it != body.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
        };
        const std::string *token = text("token"), *sheetUrl = text("sheetUrl"), *format = text("format");
        if (!token || !sheetUrl || !format)
            return Answer(res, 400, "the body must be a JSON object with the texts token, sheetUrl and format",
                          "text/plain", "not a relay request");
        if (!SameToken(*token, settings.relayToken))
            return Answer(res, 401, "wrong token", "text/plain", "wrong token");
        if (*format != "jsonarray")
            return Answer(res, 400, "the only format is jsonarray", "text/plain", "format " + *format);
        RelayAnswer answer = sheets.Answer(*sheetUrl);
        Answer(res, answer.status, answer.body, answer.status == 200 ? "application/json" : "text/plain",
               std::move(answer.note));
    }

    void Post(const httplib::Request& req, httplib::Response& res) {
        // The raw body goes to the log first, whether or not it decodes as a form; only the note
        // depends on DecodeForm.
        const std::string error = posts.Append(engine::DateTime::UtcNow().ToUnixSeconds(), req.path,
                                               req.get_header_value("Content-Type"), req.body);
        if (!error.empty()) return Answer(res, 500, error, "text/plain", error);
        std::string note = "appended to " + posts.file();
        if (std::optional<FormFields> form = DecodeForm(req.body))
            for (const auto& [name, value] : *form)
                if (name == "data[eventName]") note = value + " " + note;
        Answer(res, 200, "ok", "text/plain", std::move(note));
    }
};

BackendServer::BackendServer(BackendSettings settings, PrintLine print)
    : m(std::make_unique<Impl>(std::move(settings), std::move(print))) {}

// Stop does not wait for Run to return, and Run touches m afterwards, so a thread inside Run must
// be joined before destruction.
BackendServer::~BackendServer() { Stop(); }

bool BackendServer::Bind(std::string& error) {
    // Cleared so the message cannot show an error left by an earlier call.
    errno = 0;
    if (m->settings.port == 0) {
        m->port = m->server.bind_to_any_port(HOST);
    } else if (m->server.bind_to_port(HOST, m->settings.port)) {
        m->port = m->settings.port;
    } else {
        m->port = -1;
    }
    if (m->port > 0) return true;
    const int code = errno;
    error = std::string("cannot listen on ") + HOST + ":" + std::to_string(m->settings.port) +
            (code ? std::string(" (") + std::strerror(code) + ")" : std::string());
    return false;
}

void BackendServer::Run() {
    if (m->port <= 0) return;
    {
        // Check and flag sit under one lock: either Run sees stopRequested and returns, or Stop
        // sees inRun and stops the loop. stopRequested is not reset, so a stopped server cannot
        // run again.
        std::lock_guard lock(m->runMutex);
        if (m->stopRequested) return;
        m->inRun = true;
    }
    m->server.listen_after_bind();
    m->inRun = false;
}

// May be called repeatedly and before Run. The wait below also ends when the loop fails to start,
// because Run then clears inRun.
void BackendServer::Stop() {
    {
        std::lock_guard lock(m->runMutex);
        m->stopRequested = true;
        if (!m->inRun) return;
    }
    // A stop before the loop runs would be lost and the loop would never end: wait for it to start.
    while (m->inRun && !m->server.is_running()) std::this_thread::yield();
    m->server.stop();
}

bool BackendServer::isRunning() const { return m->server.is_running(); }

// 0 before Bind and -1 after a failed one, so url() is usable only once Bind has succeeded.
int BackendServer::port() const { return m->port; }

std::string BackendServer::url() const { return std::string("http://") + HOST + ":" + std::to_string(m->port); }

}  // namespace Zorvo::App
