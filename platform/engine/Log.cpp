/*
 * Prints log lines to stderr and passes them on to subscribers, adding a stack trace for errors
 * and exceptions. One mutex guards the listener list, the token counter and the stderr settings.
 * Write holds it while it prints and copies the listeners, then calls the copies after releasing
 * it.
 */
#include "platform/engine/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The enum's own values do not follow severity: Exception is 4 there but ranks 0 here. A lower
// rank is more severe, so with the limit at Warning (3) an Assert (2) prints and a Log (4) does
// not.
int Severity(LogType t) {
    switch (t) {
        case LogType::Exception: return 0;
        case LogType::Error: return 1;
        case LogType::Assert: return 2;
        case LogType::Warning: return 3;
        case LogType::Log: return 4;
    }
    return 4;
}

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextToken = 1;
    int shownSeverity = Severity(LogType::Log);
    bool stderrEnabled = true;
};

LogState& State() {
    // Built on the first call, so logging also works from another file's static initialiser.
    static LogState state;
    return state;
}

std::string StackTrace() {
    void* frames[32];
    int n = backtrace(frames, 32);
    // backtrace_symbols returns one malloc'd block that holds both the pointers and the strings,
    // so a single free releases it all. It returns null on failure, and the trace is then empty.
    std::unique_ptr<char*, decltype(&free)> names(backtrace_symbols(frames, n), &free);
    std::string out;
    if (!names) return out;
    for (int i = 2; i < n; ++i) {  // skip Write and StackTrace themselves
        out += names.get()[i];
        out += '\n';
    }
    return out;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view m) { Write(LogType::Log, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    // A string_view need not end in a zero byte, which %s relies on, and listeners take a
    // std::string.
    std::string text(message);
    // Only the severe lines carry a stack trace: taking one is not free.
    std::string trace = Severity(type) <= Severity(LogType::Error) ? StackTrace() : std::string();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.stderrEnabled && Severity(type) <= s.shownSeverity) {
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        }
        // A listener unsubscribed from another thread after this copy can still be called for this
        // line, so what it captures has to outlive that call.
        listeners.reserve(s.listeners.size());
        for (auto& [token, l] : s.listeners) listeners.push_back(l);
    }
    // Called outside the lock so a listener may log or unsubscribe.
    for (auto& l : listeners) l(text, trace, type);
}

void Log::SetStderrLevel(LogType leastSevereShown) {
    std::lock_guard lock(State().mutex);
    State().shownSeverity = Severity(leastSevereShown);
}

bool Log::IsShownOnStderr(LogType type) {
    std::lock_guard lock(State().mutex);
    return Severity(type) <= State().shownSeverity;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

int Log::Subscribe(Listener listener) {
    std::lock_guard lock(State().mutex);
    int token = State().nextToken++;
    State().listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::Unsubscribe(int token) {
    std::lock_guard lock(State().mutex);
    auto& ls = State().listeners;
    std::erase_if(ls, [token](auto& p) { return p.first == token; });
}

}  // namespace engine
