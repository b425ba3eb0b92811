#pragma once
// The engine's log: lines to stderr above a level filter, and a notice every subscriber hears.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A fatal error: written as an exception line; the caller stops what it was doing.
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Lines less severe than this are not written to stderr; subscribers hear every line.
    // Severity order, most severe first: Exception, Error, Assert, Warning, Log.
    static void SetStderrLevel(LogType leastSevereShown);
    // Whether lines of this type pass the level filter now.
    static bool IsShownOnStderr(LogType type);
    static void SetStderrEnabled(bool enabled);

    // Returns a token for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);
};

}  // namespace engine
