#pragma once

#include <QString>

// The advisory lock (flock) by which the programs that write and read a file take
// turns, so that no reader takes a file half written and two programs never write one
// file at once. A save that writes a file over in place holds it exclusively from its
// first byte to its last; a save that renames a new file over it holds it shared just
// for the rename; a reader of a book holds it shared for as long as it reads. Each
// waits for the others a few seconds at most, and otherwise tells the user the file is
// busy.
//
// A lock is held by an open file: this object holds both, and letting go of the file
// (or handing it over to whoever reads it, release()) is what ends the lock.
class FileLock
{
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Opens the file at path (flags: O_RDONLY, O_WRONLY or O_RDWR; never blocking on
    // something that is no file) and takes its lock, waiting waitMs at most. A file
    // replaced under its name while this waited is opened again: the lock held is that
    // of the file the name now gives. 0, or the error: ENOENT (no file there),
    // EWOULDBLOCK (another program holds it still), or the system's, of the opening
    // or, where lockFailed(), of the lock call itself.
    int take(const QString &path, int flags, Mode mode, int waitMs);
    // The last take() opened the file but the lock call failed for another reason than
    // another program's hold (a file system without such locks, none left).
    bool lockFailed() const { return m_lockFailed; }
    bool held() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Hands the open file, and the lock with it, to the caller, who closes it.
    int release();
    // Closes the file, which ends the lock.
    void drop();

    // Takes the lock of a file already open, trying for waitMs at most (0: once). 0,
    // EWOULDBLOCK (another program holds it), or the error of a lock call that failed
    // for any other reason: the file is then not locked, and whoever asked says so
    // rather than write or read it unguarded.
    static int lockWithin(int fd, Mode mode, int waitMs);

    // How long a save or a read waits for another program's hold on a file.
    static constexpr int kWaitMs = 5000;
    static int waitMs();
    static void setWaitForTesting(int milliseconds); // negative: back to kWaitMs

    // What the user is told when a save, or a read, could not have the file.
    static QString busySaving(const QString &path);
    static QString busyReading(const QString &path);
    // What the user is told when the lock call itself failed (lockFailed()).
    static QString cannotLock(const QString &path, int error);

    // The lock call, for tests that make it fail: answers 0 or the error number it
    // fails with. None installed: the system's.
    using LockCall = int (*)(int fd, int operation);
    static void setLockCallForTesting(LockCall call);

private:
    int m_fd = -1;
    bool m_lockFailed = false;
};
