#pragma once
// Makes one folder behave, for SQLite, as if it sat on a read-only file system or a full disk: the
// system calls of SQLite's file layer are swapped for ones that fail there as the kernel would
// (EROFS on opening for writing or removing, ENOSPC on writing), so SQLite's own handling runs.
// One at a time; every call is put back when it goes.
#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <set>
#include <string>

namespace support {

class FolderFaults {
public:
    enum class Fault { None, ReadOnly, DiskFull };

    explicit FolderFaults(const std::string& folder) : m_vfs(sqlite3_vfs_find(nullptr)) {
        State& s = Shared();
        s = State{};
        s.folder = folder + "/";
        s.open = reinterpret_cast<OpenFn>(m_vfs->xGetSystemCall(m_vfs, "open"));
        s.close = reinterpret_cast<CloseFn>(m_vfs->xGetSystemCall(m_vfs, "close"));
        s.unlink = reinterpret_cast<UnlinkFn>(m_vfs->xGetSystemCall(m_vfs, "unlink"));
        s.write = reinterpret_cast<WriteFn>(m_vfs->xGetSystemCall(m_vfs, "write"));
        s.pwrite = reinterpret_cast<PwriteFn>(m_vfs->xGetSystemCall(m_vfs, "pwrite64"));
        Swap("open", &Open);
        Swap("close", &Close);
        Swap("unlink", &Unlink);
        Swap("write", &Write);
        if (s.pwrite) Swap("pwrite64", &Pwrite);
    }
    ~FolderFaults() { m_vfs->xSetSystemCall(m_vfs, nullptr, nullptr); }
    FolderFaults(const FolderFaults&) = delete;
    FolderFaults& operator=(const FolderFaults&) = delete;

    void Set(Fault fault) { Shared().fault = fault; }

private:
    using OpenFn = int (*)(const char*, int, int);
    using CloseFn = int (*)(int);
    using UnlinkFn = int (*)(const char*);
    using WriteFn = ssize_t (*)(int, const void*, size_t);
    using PwriteFn = ssize_t (*)(int, const void*, size_t, off64_t);
    struct State {
        std::string folder;
        Fault fault = Fault::None;
        std::set<int> inFolder;  // descriptors SQLite holds on files of the folder
        OpenFn open = nullptr;
        CloseFn close = nullptr;
        UnlinkFn unlink = nullptr;
        WriteFn write = nullptr;
        PwriteFn pwrite = nullptr;
    };
    static State& Shared() {
        static State s_state;
        return s_state;
    }
    static bool InFolder(const char* path) { return std::string(path).starts_with(Shared().folder); }
    template <class F>
    void Swap(const char* name, F replacement) {
        m_vfs->xSetSystemCall(m_vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement));
    }

    static int Open(const char* path, int flags, int mode) {
        State& s = Shared();
        const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT);
        if (s.fault == Fault::ReadOnly && writes && InFolder(path)) {
            errno = EROFS;
            return -1;
        }
        int fd = s.open(path, flags, mode);
        if (fd >= 0 && InFolder(path)) s.inFolder.insert(fd);
        return fd;
    }
    static int Close(int fd) {
        Shared().inFolder.erase(fd);
        return Shared().close(fd);
    }
    static int Unlink(const char* path) {
        if (Shared().fault == Fault::ReadOnly && InFolder(path)) {
            errno = EROFS;
            return -1;
        }
        return Shared().unlink(path);
    }
    static bool Full(int fd) { return Shared().fault == Fault::DiskFull && Shared().inFolder.contains(fd); }
    static ssize_t Write(int fd, const void* data, size_t n) {
        if (Full(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return Shared().write(fd, data, n);
    }
    static ssize_t Pwrite(int fd, const void* data, size_t n, off64_t at) {
        if (Full(fd)) {
            errno = ENOSPC;
            return -1;
        }
        return Shared().pwrite(fd, data, n, at);
    }

    sqlite3_vfs* m_vfs;
};

}  // namespace support
