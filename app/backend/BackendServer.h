#pragma once
// The project's own stand-in for the maker's servers, for playing and testing against real HTTP on the
// loopback interface: the time endpoint, the geolocation lookup, the sheet relay and the
// tracking-authorization post, at the paths the game uses (DeploymentSettings).
//
//   BackendServer server(settings, [](const std::string& line) { std::cout << line << "\n"; });
//   if (!server.Bind(error)) ...;
//   server.Run();                   // until Stop() from another thread
//
// Policy: binds 127.0.0.1 only, and a port another program holds is an error (never shared). The time
// answer is the wall clock's Unix seconds (DateTime::UtcNow); the geolocation answer is fixed at start;
// the relay answers only a request carrying the relay token, from the CSV files of the sheets folder;
// tracking-authorization posts are appended to the posts file. Every request is printed as one line
// (method, path, status, what was answered), never with a body, a header or the token.
//
// Failure: Bind says why it could not (port in use, no permission). A request the server cannot answer
// gets a 4xx or 5xx status with the reason as its body. Thread: requests are answered on a pool of
// threads; the print function must be safe to call from them. Stop may be called from any thread.
#include <functional>
#include <memory>
#include <string>

#include "services/deployment/SecretText.h"

namespace Zorvo::App {

struct BackendSettings {
    static constexpr int DEFAULT_PORT = 8765;

    int port = DEFAULT_PORT;   // 0: any free port
    std::string sheetsFolder;  // empty: the relay has no sheets
    // The geolocation answer, one JSON object; empty: DEFAULT_GEOLOCATION.
    std::string geolocationAnswer;
    std::string postsFile;
    SecretText relayToken;
};

// The shape the game reads: ipAddress, countryCode, countryName, region.
extern const char* const DEFAULT_GEOLOCATION;

class BackendServer {
public:
    using PrintLine = std::function<void(const std::string& line)>;

    BackendServer(BackendSettings settings, PrintLine print);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    bool Bind(std::string& error);
    // Serves until Stop(); returns at once when not bound.
    void Run();
    void Stop();
    bool isRunning() const;

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace Zorvo::App
