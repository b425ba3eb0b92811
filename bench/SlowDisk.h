/*
 * Puts a copy of SQLite's default VFS in front of the real one: every file call is forwarded to
 * the real file, and a sync sleeps first. SQLite calls plain function pointers, so the delay and
 * the real VFS sit in function statics that all objects share, and a second object would overwrite
 * both. A connection keeps a pointer to the VFS it was opened with, so connections opened through
 * this one must be closed before the object goes.
 */
#pragma once
// A disk under contention for the save benches: SQLite's default file system with every sync held up
// by a set time. Installed as the default for the life of the object; files opened before keep the
// real one. Delay 0 is the real disk.
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace bench {

class SlowDisk {
public:
    explicit SlowDisk(std::chrono::microseconds syncDelay) : m_real(sqlite3_vfs_find(nullptr)) {
        Delay() = syncDelay;
        Real() = m_real;
        // The copy keeps the real entries for deleting, path names, time and the rest; only what
        // is set below differs.
        m_vfs = *m_real;
        m_vfs.zName = "unwind-slow-disk";
        // SQLite allocates this many bytes per file. If File takes 8 and the real file 120, it
        // allocates 128, and the real part starts at byte 8.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.xOpen = &Open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SlowDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        // Registering a VFS again is allowed and makes it the default once more.
        sqlite3_vfs_register(m_real, 1);
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

private:
    // Our part of a file, the real file's part right after it.
    struct File {
        // Must stay the first member: SQLite hands back a sqlite3_file pointer, which RealOf casts
        // to File.
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
    static std::chrono::microseconds& Delay() {
        static std::chrono::microseconds s_delay{0};
        return s_delay;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* s_real = nullptr;
        return s_real;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_file* real = RealOf(file);
        // The real open gets its own VFS object, not the copy SQLite passed in.
        int rc = Real()->xOpen(Real(), name, real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the
        // real file's null keeps a close from reaching a file that has no methods.
        file->pMethods = real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    // One table serves every file, built on first use. Each entry looks up the real file's methods
    // at the call, so files with different real tables can share it.
    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods s_methods = [] {
            sqlite3_io_methods m{};
            // Version 3 tells SQLite that the shared-memory and fetch entries exist. They forward
            // without a check, so the real file's table must have them as well.
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); };
            m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o);
            };
            m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return RealOf(f)->pMethods->xTruncate(RealOf(f), s); };
            m.xSync = [](sqlite3_file* f, int flags) {
                // The delay comes on top of the real sync and blocks the calling thread. It is
                // read at each sync, not fixed when the file is opened.
                std::this_thread::sleep_for(Delay());
                return RealOf(f)->pMethods->xSync(RealOf(f), flags);
            };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
                return RealOf(f)->pMethods->xFileSize(RealOf(f), s);
            };
            m.xLock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); };
            m.xUnlock = [](sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), r);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a);
            };
            m.xSectorSize = [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); };
            // Passed on unchanged because SQLite decides from these flags which syncs it can leave
            // out.
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
            };
            m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
                return RealOf(f)->pMethods->xShmMap(RealOf(f), pg, sz, ext, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return RealOf(f)->pMethods->xShmLock(RealOf(f), o, n, fl);
            };
            m.xShmBarrier = [](sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), d); };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return RealOf(f)->pMethods->xFetch(RealOf(f), o, n, p);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return RealOf(f)->pMethods->xUnfetch(RealOf(f), o, p);
            };
            return m;
        }();
        return s_methods;
    }

    sqlite3_vfs* m_real;
    // SQLite holds the address of this member while it is registered, which is why the class can't
    // be copied.
    sqlite3_vfs m_vfs{};
};

}  // namespace bench
