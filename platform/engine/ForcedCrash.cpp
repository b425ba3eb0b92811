/*
 * Forks the process, lets the child die of a real signal and turns its wait status into a report
 * for the parent. SignalOf is used on both sides, by the child to pick the signal to raise and by
 * the parent to check which one arrived, so the two cannot disagree. The parent blocks in
 * ForceCrashInCopy until the child has ended.
 */
#include "platform/engine/ForcedCrash.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// A new category has to be added here by hand, as well as to the switches below. The array has
// static storage, so the span handed out stays valid.
constexpr std::array<ForcedCrashCategory, 4> CATEGORIES{ForcedCrashCategory::AccessViolation,
                                                        ForcedCrashCategory::FatalError, ForcedCrashCategory::Abort,
                                                        ForcedCrashCategory::PureVirtualFunction};

// Three of the four categories end in SIGABRT, so the signal alone doesn't tell them apart; the
// line on stderr does.
int SignalOf(ForcedCrashCategory category) {
    return category == ForcedCrashCategory::AccessViolation ? SIGSEGV : SIGABRT;
}

// In the copy: only calls that are safe after fork in a process with other threads.
[[noreturn]] void CrashNow(ForcedCrashCategory category) {
    const char* line = "forced crash\n";
    switch (category) {
        case ForcedCrashCategory::AccessViolation: line = "forced crash: access violation\n"; break;
        case ForcedCrashCategory::FatalError: line = "forced crash: fatal error\n"; break;
        case ForcedCrashCategory::Abort: line = "forced crash: abort\n"; break;
        case ForcedCrashCategory::PureVirtualFunction: line = "forced crash: pure virtual method called\n"; break;
    }
    ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
    // The default action, whatever handler the game (or a sanitizer) installed.
    const int sig = SignalOf(category);
    // Must come before raise, or an installed handler would run in the child and could keep it
    // from dying of the signal.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    // _exit skips atexit handlers and stdio flushing, which would otherwise write the parent's
    // buffered output a second time.
    _exit(127);  // not reached unless the signal is blocked
}

}  // namespace

std::span<const ForcedCrashCategory> ForcedCrashCategories() { return CATEGORIES; }

const char* ForcedCrashName(ForcedCrashCategory category) {
    switch (category) {
        case ForcedCrashCategory::AccessViolation: return "AccessViolation";
        case ForcedCrashCategory::FatalError: return "FatalError";
        case ForcedCrashCategory::Abort: return "Abort";
        case ForcedCrashCategory::PureVirtualFunction: return "PureVirtualFunction";
    }
    return "?";
}

ForcedCrashReport ForceCrashInCopy(ForcedCrashCategory category) {
    ForcedCrashReport report;
    const pid_t pid = fork();
    if (pid < 0) {
        report.description = std::string("no copy of the game could be made to crash (") + std::strerror(errno) + ")";
        return report;
    }
    // CrashNow does not return, so everything below runs in the parent only.
    if (pid == 0) CrashNow(category);
    int status = 0;
    pid_t done;
    // A signal handled by the parent can interrupt the wait; giving up then would leave the child
    // unreaped.
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) {
        report.description = std::string("the crashed copy could not be waited for (") + std::strerror(errno) + ")";
        return report;
    }
    if (WIFSIGNALED(status)) {
        report.signal = WTERMSIG(status);
        // Death by a different signal is still reported with its number, but does not count as the
        // crash asked for.
        report.crashed = report.signal == SignalOf(category);
        report.description = std::string(report.crashed ? "a copy of the game crashed as asked: signal "
                                                        : "a copy of the game died of another signal: ") +
                             std::to_string(report.signal) + " (" + strsignal(report.signal) + ")";
    } else {
        report.description = "the copy of the game did not crash (exit status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    }
    return report;
}

}  // namespace engine
