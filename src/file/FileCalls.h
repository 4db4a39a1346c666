#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct stat;

// The plain system calls a save and a read of a file are made of, each answering 0 or
// the error number of the call that failed, so a failure is never taken for a success
// and the user hears the system's own reason for it. Whole files pass through a buffer
// of a fixed size, never whole into memory: a book may be tens of megabytes.
class FileCalls
{
public:
    // An open file descriptor, closed on every way out.
    class Fd
    {
    public:
        Fd() = default;
        explicit Fd(int fd)
            : m_fd(fd)
        {
        }
        // The file at path opened for reading, never blocking on something that is no
        // file; not open (fd() < 0, errno set) where it cannot be.
        static Fd forReading(const QString &path);
        ~Fd() { reset(); }
        Fd(Fd &&other) noexcept
            : m_fd(other.release())
        {
        }
        Fd &operator=(Fd &&other) noexcept;
        Fd(const Fd &) = delete;
        Fd &operator=(const Fd &) = delete;

        int fd() const { return m_fd; }
        bool isOpen() const { return m_fd >= 0; }
        // Hands the descriptor over; the caller closes it.
        int release();
        void reset(int fd = -1);

    private:
        int m_fd = -1;
    };

    // The size of the buffer through which files are copied and compared.
    static constexpr qint64 kBufferSize = 1 << 20;

    static QByteArray native(const QString &path);
    // Whether a path can name a file at all: the system refuses (ENAMETOOLONG) a path
    // with a part (a folder's or the file's name) longer than kLongestName bytes, or
    // longer than kLongestPath bytes in all, so no file has such a path.
    enum class PathLength { Fits, NameTooLong, PathTooLong };
    static constexpr qsizetype kLongestName = 255;  // NAME_MAX
    static constexpr qsizetype kLongestPath = 4095; // PATH_MAX, less its ending zero byte
    static PathLength pathLength(const QString &path);
    // The error number of the call that just failed; never 0.
    static int lastError();
    // The system's reason for an error number ("No space left on device").
    static QString systemReason(int error);
    static bool sameFile(const struct stat &a, const struct stat &b);
    // The marks (chattr +i, +a) by which a file's name can be neither removed nor
    // replaced, by any user, root included: an immutable file can be neither written
    // nor renamed, an append-only one only added to; a folder so marked keeps every name
    // in it (an append-only folder still takes new ones).
    enum class NameMark { None, Immutable, AppendOnly };
    // The open file's (or folder's) mark; None where the file system keeps no such marks.
    static NameMark nameMark(int fd);
    // The mark of the file at path (a link is not followed: renaming over it replaces
    // the link) or of the folder at path; None where it cannot be opened to be asked.
    static NameMark nameMarkAt(const QString &path, bool folder);
    static bool nameIsFixed(int fd) { return nameMark(fd) != NameMark::None; }
    // What the mark means for the file or folder at path, as a clause the user is told:
    // "the folder "…" is marked append-only (chattr +a): …"; with no path, a short
    // clause of a folder the sentence has named ("it is marked …"). Empty for None.
    static QString markedText(const QString &path, NameMark mark, bool folder);
    // Whether a folder with the sticky bit keeps this user from renaming or removing the
    // file in it: only the file's owner, the folder's owner and root may.
    static bool stickyKeeps(const struct stat &folder, const struct stat &file);
    // Sixteen hexadecimal digits that tell one text (a path, a name) from another, for
    // names of files made from it.
    static QString shortDigest(const QString &text);

    // Writes all of data at the offset (pwrite) or, for a negative offset, where the
    // file stands.
    static int writeAll(int fd, const char *data, qint64 size, qint64 offset = -1);
    // Reads up to size bytes at the offset; *got is what was read (less at the end).
    static int readAt(int fd, char *data, qint64 size, qint64 offset, qint64 *got);
    // The whole of a small open file (a record), read from its start. With a limit, a
    // file that holds more than that many bytes is read no further: EFBIG.
    static int readSmall(int fd, QByteArray *bytes, qint64 limit = -1);
    static int readSmallFile(const QString &path, QByteArray *bytes);

    // Reads size bytes of the file from the offset through the buffer, handing each
    // piece to `piece` in order; EIO when the file ends before. Pieces are a multiple
    // of `grain` bytes long but for the last (grain: a power of two).
    using Piece = std::function<int(const char *data, qint64 size, qint64 offset)>;
    static int readThrough(int fd, qint64 offset, qint64 size, const Piece &piece, qint64 grain = 1);
    // Copies size bytes of one open file to the other (from and to the offsets given),
    // through the buffer; `seen`, when given, is handed each piece copied.
    static int copyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size,
                         const Piece &seen = {});
    // Whether the first size bytes of two open files are the same; 0 or the error.
    static int sameContents(int a, int b, qint64 size, bool *same);

    // Flushes the file to the disk. A file system that cannot (a special file) has
    // nothing more to do; any other failure means the data may not be on the disk.
    static int syncFile(int fd);
    // After a rename, the folder's new entry is flushed too; a folder that cannot be
    // flushed still holds it.
    static void syncFolder(const QString &folder);
    // The length of the open file; -1 with errno when it cannot be had.
    static qint64 lengthOf(int fd);

    // The name of a user and of a group, as the user is told them; the number where the
    // system knows no name for it.
    static QString userName(uint uid);
    static QString groupName(uint gid);

    // A path or a name as a message of this layer shows it inside a sentence. The rule
    // for text shown in a sentence (on one line, turned around by no direction control)
    // is the model's, one layer up: it installs itself here as the program loads, so the
    // messages of both layers follow one rule. Without it a name is shown as it is.
    using NameRule = QString (*)(const QString &);
    static QString shownName(const QString &path);
    static void setNameRule(NameRule rule);
};
