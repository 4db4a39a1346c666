#include "BackupTurn.h"

#include "InPlaceWrite.h"
#include "SafeSaveFile.h"
#include "SaveSteps.h"
#include "SupportPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SaveSteps::Step;
using Fd = FileCalls::Fd;

// The open file, ready to take the name `to`: a second name of it where allowed and
// the system gives one, else a copy of its first `length` bytes.
int prepareFile(RenameSave *file, int source, qint64 length, const QString &sourcePath, const QString &to,
                bool secondName)
{
    if (secondName) {
        const int error = file->prepareLink(source, sourcePath, to);
        // Another file system, one without hard links, a file the system will not link
        // for this user (another user's), or a name that no longer gives the file: a
        // copy serves.
        if (error != EPERM && error != EMLINK && error != EOPNOTSUPP && error != EXDEV && error != EAGAIN)
            return error;
    }
    struct stat st {};
    if (::fstat(source, &st) != 0)
        return FileCalls::lastError();
    return file->prepareCopy(source, length, st, sourcePath, to);
}

// --- The record of a turn made ready ---------------------------------------------------

const QByteArray kRecordMark = QByteArrayLiteral("Cardovelle backup turn 2");
// An earlier version's record names the file by its path alone.
const QByteArray kRecordMark1 = QByteArrayLiteral("Cardovelle backup turn 1");

QString recordFolder()
{
    return QDir(SupportPaths::safeCopiesFolder()).filePath(QStringLiteral("Backups being turned"));
}

QString recordPathFor(const QString &path)
{
    return QDir(recordFolder()).filePath(FileCalls::shortDigest(path));
}

QByteArray pathLine(const QString &path) { return FileCalls::native(path).toPercentEncoding(); }
QString pathOf(const QByteArray &line) { return QFile::decodeName(QByteArray::fromPercentEncoding(line)); }

// A file made ready, by its name and the very file it was (which a file of another
// user's put there under that name never is).
struct Prepared
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
};

struct TurnRecord
{
    QString file;
    QString backup;
    QString older;
    Prepared newBackup;
    Prepared newOlder; // no path: the backup was not kept
    // The file the turn was made for, as it was then (its previous version), and the
    // new file that was to take its name (the same file for a write in place); no path
    // in an earlier version's record.
    Prepared previous;
    Prepared replacement;

    bool knowsTheFile() const { return !previous.path.isEmpty(); }
    bool inPlace() const
    {
        return replacement.device == previous.device && replacement.inode == previous.inode;
    }

    QByteArray text() const
    {
        const auto prepared = [](const Prepared &p) {
            return (p.path.isEmpty() ? QByteArray("-") : pathLine(p.path)) + ' ' + QByteArray::number(p.device) + ' '
                + QByteArray::number(p.inode) + '\n';
        };
        return kRecordMark + '\n' + pathLine(file) + '\n' + pathLine(backup) + '\n' + pathLine(older) + '\n'
            + prepared(newBackup) + prepared(newOlder) + prepared(previous) + prepared(replacement);
    }

    static std::optional<TurnRecord> parse(const QByteArray &text)
    {
        const QList<QByteArray> lines = text.split('\n');
        const bool current = lines.value(0) == kRecordMark;
        if (lines.size() < (current ? 8 : 6) || (!current && lines.at(0) != kRecordMark1))
            return std::nullopt;
        TurnRecord r;
        r.file = pathOf(lines.at(1));
        r.backup = pathOf(lines.at(2));
        r.older = pathOf(lines.at(3));
        QList<std::pair<QByteArray, Prepared *>> identities{{lines.at(4), &r.newBackup}, {lines.at(5), &r.newOlder}};
        if (current)
            identities << std::pair{lines.at(6), &r.previous} << std::pair{lines.at(7), &r.replacement};
        for (const auto &[line, into] : identities) {
            const QList<QByteArray> parts = line.split(' ');
            bool device = false;
            bool inode = false;
            if (parts.size() != 3)
                return std::nullopt;
            into->path = parts.at(0) == "-" ? QString() : pathOf(parts.at(0));
            into->device = parts.at(1).toULongLong(&device);
            into->inode = parts.at(2).toULongLong(&inode);
            if (!device || !inode)
                return std::nullopt;
        }
        if (r.file.isEmpty() || r.backup.isEmpty() || r.older.isEmpty() || r.newBackup.path.isEmpty()
            || (current && (r.previous.path.isEmpty() || r.replacement.path.isEmpty())))
            return std::nullopt;
        return r;
    }
};

Prepared preparedOf(const RenameSave &file)
{
    Prepared p;
    struct stat st {};
    if (file.isOpen() && ::fstat(file.fd(), &st) == 0) {
        p.path = file.preparedPath();
        p.device = quint64(st.st_dev);
        p.inode = quint64(st.st_ino);
    }
    return p;
}

// The file made ready, open for reading, where its name still gives that very file.
Fd openPrepared(const Prepared &p)
{
    if (p.path.isEmpty())
        return Fd();
    Fd file(::open(FileCalls::native(p.path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat st {};
    if (file.isOpen()
        && (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || quint64(st.st_dev) != p.device
            || quint64(st.st_ino) != p.inode))
        file.reset();
    return file;
}

void removeRecord(const QString &recordPath)
{
    ::unlink(FileCalls::native(recordPath).constData());
    FileCalls::syncFolder(QFileInfo(recordPath).absolutePath());
}

Prepared identityOf(const QString &path, int fd)
{
    Prepared p;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        p.path = path;
        p.device = quint64(st.st_dev);
        p.inode = quint64(st.st_ino);
    }
    return p;
}

bool isFile(const struct stat &st, const Prepared &p)
{
    return quint64(st.st_dev) == p.device && quint64(st.st_ino) == p.inode;
}

// Why a turn lets go of what it made ready, as the user is told.
enum class LetGo {
    Dropped,    // the save never replaced the file, or the turn had ended
    FileGone,   // no file of that name, or another file given it
    TurnedSince // the backups were turned by another save meanwhile
};

// Gives the file at `from`, a version that no other name holds, the first free name
// "<book> kept <n> backup<extension>" beside the book at path, by a second name that
// takes no name another file has, whoever's; then the first goes. The name it has in
// the end.
QString keepBeside(const QString &from, const QString &path)
{
    const QByteArray name = FileCalls::native(from);
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = BackupTurn::keptPath(path, n);
        if (::link(name.constData(), FileCalls::native(candidate).constData()) == 0) {
            ::unlink(name.constData());
            FileCalls::syncFolder(QFileInfo(candidate).absolutePath());
            return candidate;
        }
        if (errno != EEXIST)
            break;
    }
    return from;
}

// Lets go of a file a turn made ready and will not give its name: it goes where the file
// or one of its backups holds its version; otherwise it is kept beside the backups under
// a name of its own, and the user is told where.
void letGo(const Prepared &prepared, const FileCalls::Fd &file, const TurnRecord &turn, QStringList *told,
           LetGo why = LetGo::Dropped)
{
    if (!file.isOpen())
        return;
    const QByteArray name = FileCalls::native(prepared.path);
    if (RenameSave::repeatsAVersion(file.fd(), {turn.file, turn.backup, turn.older})) {
        ::unlink(name.constData());
        return;
    }
    const QString kept = keepBeside(prepared.path, turn.file);
    const QString because = why == LetGo::FileGone
        ? QStringLiteral("was made for a book that is no longer there (it was moved, removed or replaced by another "
                         "since)")
        : why == LetGo::TurnedSince ? QStringLiteral("found the backups turned by another save since")
                                    : QStringLiteral("was not finished");
    told->append(QStringLiteral("A turn of the backups of \"%1\" that a stopped save had begun %2. A version that "
                                "turn held, which neither the book there now nor its backups hold, is kept at "
                                "\"%3\".")
                     .arg(FileCalls::shownName(turn.file), because, FileCalls::shownName(kept)));
}

// Settles the record (open as `record` and held), with the file open as `file` (-1:
// opened here) and its previous contents its first `length` bytes.
QStringList settleRecord(const QString &recordPath, int record, int file, qint64 length)
{
    QStringList told;
    QByteArray text;
    const std::optional<TurnRecord> turn =
        FileCalls::readSmall(record, &text, 64 * 1024) == 0 ? TurnRecord::parse(text) : std::nullopt;
    if (!turn) {
        removeRecord(recordPath);
        return told;
    }
    const Fd newBackup = openPrepared(turn->newBackup);
    const Fd newOlder = openPrepared(turn->newOlder);
    if (!newBackup.isOpen()) {
        // It took its name: the turn had ended but for its record (the older backup
        // takes its name first).
        letGo(turn->newOlder, newOlder, *turn, &told);
        removeRecord(recordPath);
        return told;
    }
    Fd own;
    if (file < 0) {
        own = Fd::forReading(turn->file);
        file = own.fd();
        length = -1;
        // No file of that name any more: the turn has nothing left to finish.
        if (file < 0 && errno == ENOENT && turn->knowsTheFile()) {
            letGo(turn->newOlder, newOlder, *turn, &told, LetGo::FileGone);
            letGo(turn->newBackup, newBackup, *turn, &told, LetGo::FileGone);
            removeRecord(recordPath);
            return told;
        }
    }
    // The file out of reach (a drive not mounted yet), or half written by a save in
    // place that its repair has yet to put back: the turn waits.
    if (file < 0 || InPlaceWrite::isUnfinished(file))
        return told;
    if (length < 0)
        length = FileCalls::lengthOf(file);
    // What cannot be told now waits for a later start.
    struct stat fileStat {};
    struct stat readyStat {};
    if (length < 0 || ::fstat(file, &fileStat) != 0 || ::fstat(newBackup.fd(), &readyStat) != 0)
        return told;
    // The file the turn was made for is told by its identity: the file it was then, or
    // the new file that was to replace it. Any other file of that name (the book moved
    // away and another saved under its name) is not that book, and its backups are not
    // that book's to turn.
    if (turn->knowsTheFile() && !isFile(fileStat, turn->previous) && !isFile(fileStat, turn->replacement)) {
        letGo(turn->newOlder, newOlder, *turn, &told, LetGo::FileGone);
        letGo(turn->newBackup, newBackup, *turn, &told, LetGo::FileGone);
        removeRecord(recordPath);
        return told;
    }
    bool replaced = false;
    if (turn->knowsTheFile() && !turn->inPlace()) {
        replaced = isFile(fileStat, turn->replacement);
    } else {
        replaced = !FileCalls::sameFile(fileStat, readyStat);
        if (replaced && FileCalls::lengthOf(newBackup.fd()) == length) {
            bool same = false;
            if (FileCalls::sameContents(file, newBackup.fd(), length, &same) != 0)
                return told;
            replaced = !same;
        }
    }
    if (!replaced) {
        // The save never replaced the file: the backups are as they were.
        letGo(turn->newBackup, newBackup, *turn, &told);
        letGo(turn->newOlder, newOlder, *turn, &told);
        removeRecord(recordPath);
        return told;
    }
    // The file has its new version: the turn ends as that save would have ended it, as
    // far as the backups are still those it found. Another save may have turned them
    // since (another user's, who sees no record of this user's): a version there that
    // no other name holds is not replaced, and what this turn held is kept beside.
    const QByteArray backupName = FileCalls::native(turn->backup);
    if (newOlder.isOpen()) {
        if (!RenameSave::repeatsAVersion(newOlder.fd(), {turn->backup}))
            letGo(turn->newOlder, newOlder, *turn, &told, LetGo::TurnedSince);
        else if (RenameSave::renameOver(turn->newOlder.path, turn->older) != 0)
            return told;
    }
    const Fd backupNow(::open(backupName.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!backupNow.isOpen() && errno != ENOENT)
        return told; // cannot be told now
    // (A turn that kept no older backup found none there, or a half-written one to
    // replace.)
    if (backupNow.isOpen() && !turn->newOlder.path.isEmpty()
        && !RenameSave::repeatsAVersion(backupNow.fd(), {turn->older, turn->file})) {
        letGo(turn->newBackup, newBackup, *turn, &told, LetGo::TurnedSince);
    } else if (RenameSave::renameOver(turn->newBackup.path, turn->backup) != 0) {
        return told;
    }
    FileCalls::syncFolder(QFileInfo(turn->backup).absolutePath());
    removeRecord(recordPath);
    return told;
}

// The record open and held, where no other program holds it (a save of that file
// running still).
Fd holdRecord(const QString &recordPath)
{
    Fd record(::open(FileCalls::native(recordPath).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat st {};
    if (record.isOpen()
        && (::fstat(record.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || ::flock(record.fd(), LOCK_EX | LOCK_NB) != 0))
        record.reset();
    return record;
}

} // namespace

BackupTurn::~BackupTurn()
{
    drop();
}

void BackupTurn::drop()
{
    m_newBackup.discard();
    m_newOlder.discard();
    if (!m_record.isEmpty())
        removeRecord(std::exchange(m_record, QString()));
    m_recordHold.reset();
}

std::optional<BackupTurn::Failure> BackupTurn::prepare(int source, qint64 length, const QString &sourcePath,
                                                       const QString &backup, const QString &older, Options options)
{
    drop();
    m_backup = backup;
    m_older = older;
    const auto failure = [this](const QString &path, int error) {
        drop();
        return std::optional<Failure>(Failure{path, FileCalls::systemReason(error)});
    };
    // What stopped turns left under the backups' names goes only where one of the three
    // names holds its version.
    const QStringList versions{sourcePath, backup, older};
    m_newBackup.setVersionsKept(versions);
    m_newOlder.setVersionsKept(versions);
    if (const int error = prepareFile(&m_newBackup, source, length, sourcePath, backup, options.secondName))
        return failure(backup, error);
    if (const int stop = SaveSteps::reach(Step::BackupPrepared))
        return failure(backup, stop);

    if (options.keepBackup) {
        // The backup as it is, read and held, is to become the older backup: a second
        // name of it (a copy where the system gives none).
        const Fd previous(
            ::open(FileCalls::native(backup).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (previous.isOpen()) {
            const qint64 previousLength = FileCalls::lengthOf(previous.fd());
            int error = previousLength >= 0 ? 0 : FileCalls::lastError();
            if (error == 0)
                error = prepareFile(&m_newOlder, previous.fd(), previousLength, backup, older, true);
            if (error != 0)
                return failure(older, error);
        } else if (errno != ENOENT) {
            return failure(older, FileCalls::lastError());
        }
    }

    // The record of the names, for a start after a stop. Where it cannot be kept, the
    // turn still goes on: a program stopped after the file was replaced would then
    // leave the previous version under a name of its own only, but without the turn
    // it is kept nowhere at all.
    const QString recordPath = recordPathFor(sourcePath);
    if (InPlaceWrite::makePrivateFolder(recordFolder()) == 0) {
        const Prepared previous = identityOf(sourcePath, source);
        const TurnRecord record{sourcePath,
                                backup,
                                older,
                                preparedOf(m_newBackup),
                                preparedOf(m_newOlder),
                                previous,
                                options.replacement >= 0 ? identityOf(sourcePath, options.replacement) : previous};
        const QByteArray text = record.text();
        RenameSave file;
        int error = file.create(recordFolder(), QFileInfo(recordPath).fileName(), 0600);
        // The lock taken on the new record (RenameSave::create) stays with this turn.
        Fd hold(error == 0 ? ::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0) : -1);
        if (error == 0)
            error = FileCalls::writeAll(file.fd(), text.constData(), text.size());
        if (error == 0)
            error = file.place(recordPath);
        if (error == 0) {
            m_record = recordPath;
            m_recordHold = std::move(hold);
        }
    }
    if (const int stop = SaveSteps::reach(Step::OlderBackupPrepared))
        return failure(older, stop);
    return std::nullopt;
}

std::optional<BackupTurn::Failure> BackupTurn::finish()
{
    if (!m_newBackup.isOpen())
        return std::nullopt;
    const auto failure = [this](const QString &path, int error) {
        drop();
        return std::optional<Failure>(Failure{path, FileCalls::systemReason(error)});
    };
    if (m_newOlder.isOpen()) {
        int error = m_newOlder.replace(m_older);
        if (error == 0)
            error = SaveSteps::reach(Step::OlderBackupMade);
        if (error != 0)
            return failure(m_older, error);
    }
    int error = m_newBackup.replace(m_backup);
    if (error == 0)
        error = SaveSteps::reach(Step::BackupMade);
    if (error != 0)
        return failure(m_backup, error);
    drop();
    return std::nullopt;
}

void BackupTurn::settle(const QString &path, int file, qint64 length)
{
    const QString recordPath = recordPathFor(path);
    if (const Fd record = holdRecord(recordPath); record.isOpen())
        for (const QString &text : settleRecord(recordPath, record.fd(), file, length))
            SafeSaveFile::addNotice(path, text);
}

void BackupTurn::keepStrayVersions(const QString &path, const QString &backup, const QString &older)
{
    // A record that can be read names what its turn made ready: that turn settles it.
    QStringList recorded;
    QByteArray text;
    if (FileCalls::readSmallFile(recordPathFor(path), &text) == 0)
        if (const std::optional<TurnRecord> turn = TurnRecord::parse(text))
            recorded << turn->newBackup.path << turn->newOlder.path;
    const QStringList versions{path, backup, older};
    for (const QString &name : {backup, older}) {
        const QFileInfo info(name);
        for (const QString &stray : RenameSave::unmatchedVersions(info.absolutePath(), info.fileName(), versions)) {
            if (recorded.contains(stray))
                continue;
            const QString kept = keepBeside(stray, path);
            SafeSaveFile::addNotice(
                path, QStringLiteral("A save of \"%1\" that was stopped while it turned the backups left a version "
                                     "of the book that neither the book nor its backups hold under a name of its own "
                                     "(no record of that turn could be kept). It is kept at \"%2\".")
                          .arg(FileCalls::shownName(path), FileCalls::shownName(kept)));
        }
    }
}

QStringList BackupTurn::settleAll()
{
    QStringList told;
    RenameSave::forEachWhole(recordFolder(), [&told](const QString &recordPath) {
        if (const Fd record = holdRecord(recordPath); record.isOpen())
            told << settleRecord(recordPath, record.fd(), -1, -1);
    });
    return told;
}

QString BackupTurn::keptPath(const QString &path, int n)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    return info.dir().filePath(QStringLiteral("%1 kept %2 backup%3").arg(base).arg(n).arg(extension));
}
