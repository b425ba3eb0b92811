#pragma once
// A writer process killed in mid-run: the child runs the writer, which reports each value it has
// made durable (an int32) through a pipe; the parent kills it with SIGKILL after a given number of
// reports and reads what it had still sent before it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

namespace support {

struct KilledWriter {
    int reportsBeforeKill = 0;
    int status = 0;
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

// One whole report, or false once the pipe is closed.
inline bool ReadReport(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// `writer(reportFd)` runs in the child, which exits when it returns. Every report, before and after
// the kill, goes to `onReport`; `beforeKill` runs between the last awaited report and the kill.
inline KilledWriter RunAndKill(const std::function<void(int reportFd)>& writer, int reports,
                               const std::function<void(int32_t)>& onReport,
                               const std::function<void()>& beforeKill = {}) {
    KilledWriter result;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        writer(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    int32_t value = 0;
    while (result.reportsBeforeKill < reports && ReadReport(fds[0], value)) {
        onReport(value);
        ++result.reportsBeforeKill;
    }
    if (beforeKill) beforeKill();
    kill(pid, SIGKILL);
    waitpid(pid, &result.status, 0);
    // Saves the writer finished before it died, still in the pipe.
    while (ReadReport(fds[0], value)) onReport(value);
    close(fds[0]);
    return result;
}

}  // namespace support
