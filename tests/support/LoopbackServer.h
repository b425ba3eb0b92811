#pragma once
// An HTTP server on 127.0.0.1 (an ephemeral port) for the web request tests: canned answers, a record of
// every request that arrived, and answers held back until the test lets them go.
//
//   GET|POST /ok        200 "hello"
//   GET|POST /fail      500 "broken"
//   GET      /garbage   200, bytes that are no text format at all
//   GET      /big       200, 64 KiB
//   GET|POST /echo      200 "echo"; look at arrivals() for what was sent
//   GET|POST /hold/NAME 200 "NAME", once Release(NAME) or ReleaseAll() is called. A hold never lasts
//                       longer than HOLD_LIMIT; heldTooLong() tells whether one ran out.
//   GET|POST /canned/NAME the status and body given to SetCanned(NAME, ...); 404 until then.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace web_test {

struct Arrival {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    httplib::Params params;  // form fields, decoded by the server

    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string("<none>") : it->second;
    }
};

inline const std::string GARBAGE("\0\xff{\"not\": json\x01", 16);

class LoopbackServer {
public:
    static constexpr std::chrono::seconds HOLD_LIMIT{10};

    LoopbackServer() {
        // A held answer released after the client hung up writes to a closed socket.
        std::signal(SIGPIPE, SIG_IGN);
        m_server.set_keep_alive_max_count(1);  // no idle connections to wait for at the end
        const httplib::Server::Handler answer = [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res);
        };
        for (const char* path : {"/ok", "/fail", "/echo", R"(/hold/(\w+))", R"(/canned/(\w+))"}) {
            m_server.Get(path, answer);
            m_server.Post(path, answer);
        }
        m_server.Get("/garbage", answer);
        m_server.Get("/big", answer);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Bound and listening from here on: connections wait in the backlog until the loop takes them.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop() that comes before the loop runs is lost and the loop never ends: a test that never
        // talks to the server would hang in the destructor.
        while (m_port > 0 && !m_server.is_running()) std::this_thread::yield();
    }

    ~LoopbackServer() {
        ReleaseAll();
        m_server.stop();
        m_thread.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const { return m_port > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    void Release(const std::string& name) {
        {
            std::lock_guard lock(m_mutex);
            m_released.insert(name);
        }
        m_changed.notify_all();
    }
    void ReleaseAll() {
        {
            std::lock_guard lock(m_mutex);
            m_releaseAll = true;
        }
        m_changed.notify_all();
    }

    void SetCanned(const std::string& name, int status, std::string body) {
        std::lock_guard lock(m_mutex);
        m_canned[name] = {status, std::move(body)};
    }

    // Waits until `count` requests have arrived; false when they did not within `limit`.
    bool WaitForArrivals(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_arrivals.size() >= count; });
    }
    std::vector<Arrival> arrivals() const {
        std::lock_guard lock(m_mutex);
        return m_arrivals;
    }
    // Names whose answer is being held right now.
    std::multiset<std::string> holding() const {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }
    bool heldTooLong() const {
        std::lock_guard lock(m_mutex);
        return m_heldTooLong;
    }

private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        m_arrivals.push_back({req.method, req.path, req.body, req.headers, req.params});
        m_changed.notify_all();
        if (req.path == "/ok") return res.set_content("hello", "text/plain");
        if (req.path == "/fail") {
            res.status = 500;
            return res.set_content("broken", "text/plain");
        }
        if (req.path == "/garbage") return res.set_content(GARBAGE, "application/octet-stream");
        if (req.path == "/big") return res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        if (req.path == "/echo") return res.set_content("echo", "text/plain");
        const std::string name = req.matches[1];
        if (req.path.rfind("/canned/", 0) == 0) {
            auto it = m_canned.find(name);
            if (it == m_canned.end()) {
                res.status = 404;
                return res.set_content("no canned answer " + name, "text/plain");
            }
            res.status = it->second.first;
            return res.set_content(it->second.second, "text/plain");
        }
        m_holding.insert(name);
        const bool released =
            m_changed.wait_for(lock, HOLD_LIMIT, [&] { return m_releaseAll || m_released.count(name) > 0; });
        m_holding.erase(m_holding.find(name));
        if (!released) m_heldTooLong = true;
        res.set_content(name, "text/plain");
    }

    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Arrival> m_arrivals;
    std::set<std::string> m_released;
    std::map<std::string, std::pair<int, std::string>> m_canned;
    std::multiset<std::string> m_holding;
    bool m_releaseAll = false;
    bool m_heldTooLong = false;
};

// A loopback port bound and not listening: a connection to it is refused, and no one else can take it.
class RefusingPort {
public:
    RefusingPort() : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&addr), size) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
            m_port = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (m_fd >= 0) close(m_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_fd;
    int m_port = 0;
};

}  // namespace web_test
