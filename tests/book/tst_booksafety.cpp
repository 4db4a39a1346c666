// Saving a book where a failure or the end of the program could lose it: a folder that
// refuses new files (the book is written over in place, a safe copy kept first), a disk
// too full for the new book, a save killed at any of its steps, the two generations of
// backups, and what a save that never ended leaves in the book's folder.

#include "ChildProcess.h"
#include "FileAccessTesting.h"
#include "FileSizeLimit.h"
#include "InodeFlags.h"
#include "RenameRefusal.h"
#include "RefusingFolder.h"
#include "SftpMount.h"
#include "SharedBookTesting.h"
#include "StoppedSaves.h"

#include "book/BookImport.h"
#include "book/RegularFile.h"
#include "file/BackupTurn.h"
#include "file/FileCalls.h"
#include "file/FileLock.h"
#include "file/FileTesting.h"
#include "file/SafeSaveFile.h"
#include "file/SaveInProgress.h"
#include "file/SupportPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sharedfiles;

namespace {

using Step = SafeSaveFile::Step;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const QString &a, const QString &b)
{
    const struct stat x = statOf(a), y = statOf(b);
    return x.st_ino != 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// What a save that never ended may leave: files of the save's own name pattern.
QStringList leftoversIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*") + SafeSaveFile::tempInfix + QStringLiteral("*")},
                                  QDir::Files | QDir::Hidden);
}

// The bytes a save of the open book writes, found by saving it elsewhere; the book
// stays marked changed.
QByteArray bytesOfASave(const QString &scratch)
{
    const QString other = QDir(scratch).filePath(QStringLiteral("Expected.cvbook"));
    if (!globals::theRecipes->save(other))
        return {};
    globals::theRecipes->hasBeenChanged();
    return readAll(other);
}

// A book saved in a folder of its own ("Shared"), then changed: the previous version
// on disk and the bytes its next save writes.
struct SharedBook
{
    QString folder;
    QString path;
    QByteArray previous;
    QByteArray next;

    SharedBook(const freshProgramState &state, int recipes, int more, int noteBytes = 20)
    {
        folder = state.folders.scratchFile(QStringLiteral("Shared"));
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, recipes, noteBytes);
        globals::theRecipes->save(path);
        previous = readAll(path);
        fillBook(*globals::theRecipes, recipes, recipes + more, noteBytes);
        next = bytesOfASave(state.folders.scratch());
    }
};

// A book's three versions: C, the book as the previous run left it (300 recipes), beside
// its backup and older backup, and D, the bytes its next save writes once `change` is
// made to it (found by saving the same book so changed elsewhere); empty where one
// could not be made.
struct BookVersions
{
    QByteArray c;
    QByteArray d;
};

BookVersions bookWithBackups(const freshProgramState &state, const QString &path, const QByteArray &backup,
                             const QByteArray &older, const std::function<void(recipeList &)> &change)
{
    BookVersions versions;
    fillBook(*globals::theRecipes, 0, 300, 200);
    if (!globals::theRecipes->save(path))
        return versions;
    versions.c = readAll(path);
    writeFile(recipeList::backupPath(path), backup);
    writeFile(recipeList::oldBackupPath(path), older);
    recipeList same;
    const QString other = state.folders.scratchFile(QStringLiteral("Other/Expected.cvbook"));
    if (recipeList::isWholeBook(same.loadFile(path)) && QDir().mkpath(QFileInfo(other).absolutePath())) {
        change(same);
        if (same.save(other))
            versions.d = readAll(other);
    }
    return versions;
}

// A book "Family.cvbook" in a folder "Books" of its own, with its backup (B) and older
// backup (A) beside it, open in the program with a recipe "Version D" added and not yet
// saved: `made` holds the book as it is (C) and as its next save writes it (D).
// `failure` says which part could not be made, else it is empty.
struct OpenBookWithBackups
{
    QString folder;
    QString path;
    BookVersions made;
    QString failure;
};

OpenBookWithBackups openBookWithBackups(const freshProgramState &state)
{
    OpenBookWithBackups book;
    book.folder = state.folders.scratchFile(QStringLiteral("Books"));
    if (!QDir().mkpath(book.folder)) {
        book.failure = QStringLiteral("the book's folder could not be made");
        return book;
    }
    book.path = QDir(book.folder).filePath(QStringLiteral("Family.cvbook"));
    const auto change = [](recipeList &changed) { changed.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
    book.made = bookWithBackups(state, book.path, "version B", "version A", change);
    if (book.made.c.isEmpty() || book.made.d.isEmpty()) {
        book.failure = QStringLiteral("the book and its backups could not be made");
        return book;
    }
    globals::theRecipes->init();
    if (!recipeList::isWholeBook(globals::theRecipes->loadFile(book.path))) {
        book.failure = QStringLiteral("the book did not open whole");
        return book;
    }
    change(*globals::theRecipes);
    return book;
}

// Gives the book's backups, and the data folder of the program that saves, to the member
// of the book's group where a member saves (the book's owner saves as root); the data
// folder, empty where it could not be made.
QString giveToTheSaver(const freshProgramState &state, const QString &path, bool member)
{
    const QString data = state.folders.scratchFile(QStringLiteral("data of the saver"));
    if (!QDir().mkpath(data))
        return {};
    if (member
        && !(setOwner(recipeList::backupPath(path), kMember, kSharingGroup, 0660)
             && setOwner(recipeList::oldBackupPath(path), kMember, kSharingGroup, 0660)
             && setOwner(data, kMember, kMemberGroup, 0700)))
        return {};
    return data;
}

// Runs the work in a child process as the program that saves: the member of the book's
// group, or the owner.
int runAsSaver(bool member, const std::function<int()> &work)
{
    return member ? childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, work) : childprocess::run(work);
}

// Stops the save of the open book to path, in a child process, at the step.
int saveKilledAt(Step step, const QString &path)
{
    return childprocess::run([step, path] {
        stoppedsaves::killAt(step);
        return globals::theRecipes->save(path) ? 0 : 3;
    });
}

// The book of SharedBook losing every seventh recipe, so its new version is shorter and
// differs from the old one in every part of the file.
void dropEverySeventh(SharedBook &book, const freshProgramState &state)
{
    for (int i = 0; i < 40; ++i)
        globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i * 7));
    book.next = bytesOfASave(state.folders.scratch());
}

// The records of saves in place that have not ended.
QStringList recordsLeft()
{
    return QDir(QDir(SupportPaths::safeCopiesFolder()).filePath(QStringLiteral("Saves in progress")))
        .entryList(QDir::Files | QDir::Hidden);
}

// The files under the safe-copies folder whose names hold the words.
QStringList safeCopiesNamed(const QString &words)
{
    QStringList found;
    QDirIterator it(SupportPaths::safeCopiesFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().contains(words))
            found << path;
    }
    return found;
}

// A small disk of its own: a tmpfs of `size` (or a file system of another type, with
// its options) mounted on the folder while it lives. Mounting needs root and a system
// that allows it; mounted() says whether it worked.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, const char *size, const char *type = "tmpfs")
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount(type, m_folder.constData(), type, 0, size) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};


// The versions among `versions` that no file in the folder holds, as letters.
QString versionsMissing(const QString &folder, const QList<std::pair<QChar, QByteArray>> &versions)
{
    QList<QByteArray> held;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        held << readAll(QDir(folder).filePath(name));
    QString missing;
    for (const auto &[letter, bytes] : versions)
        if (!held.contains(bytes))
            missing += letter;
    return missing;
}

// What the book, its backup and its older backup hold, as letters of the versions.
QString lettersAt(const QString &path, const QList<std::pair<QChar, QByteArray>> &versions)
{
    QString text;
    for (const QString &file : {path, recipeList::backupPath(path), recipeList::oldBackupPath(path)}) {
        const QByteArray bytes = QFile::exists(file) ? readAll(file) : QByteArray("(none)");
        QChar letter = u'?';
        for (const auto &[l, v] : versions)
            if (v == bytes)
                letter = l;
        text += letter;
    }
    return text;
}

// Five runs each open the book at path, add a recipe and save it once, in a child
// process, `eachRun` called first (to set what the file system refuses). After each the
// book and its two backups must be the three newest versions, three files, with nothing
// of the save's pattern left in `seenIn` (the book's folder as its server sees it) and no
// backup said to be missing: what went wrong, or nothing.
QString fiveRunsEachSavingOnce(const QString &path, const QString &seenIn, const QString &scratch,
                               const std::function<void()> &eachRun, const std::function<void()> &afterRun)
{
    const QString backup = recipeList::backupPath(path);
    const QString older = recipeList::oldBackupPath(path);
    const QString seenBackup = QDir(seenIn).filePath(QFileInfo(backup).fileName());
    const QString seenOlder = QDir(seenIn).filePath(QFileInfo(older).fileName());
    QList<QByteArray> versions{readAll(path)};
    const QString toldFile = QDir(scratch).filePath(QStringLiteral("told by the run"));
    for (int run = 1; run <= 5; ++run) {
        const int status = childprocess::run([&] {
            eachRun();
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Run %1").arg(run)));
            QString reason;
            const bool saved = book.save(path, &reason);
            QStringList said{reason, book.takeBackupProblem()};
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            afterRun();
            writeFile(toldFile, said.join(u'\n').toUtf8());
            return saved ? 0 : 3;
        });
        const QString said = QString::fromUtf8(readAll(toldFile));
        const QString at = QStringLiteral("run %1: ").arg(run);
        if (!childprocess::exitedWith(status, 0))
            return at + QStringLiteral("not saved: ") + said;
        versions.prepend(readAll(path));
        if (!versions.first().contains(QStringLiteral("Run %1").arg(run).toUtf8()))
            return at + QStringLiteral("the book lacks its change");
        if (readAll(backup) != versions.at(1))
            return at + QStringLiteral("the backup is not the book as it was");
        if (versions.size() > 2 && readAll(older) != versions.at(2))
            return at + QStringLiteral("the older backup is not the backup as it was");
        if (versions.size() > 2 && sameFile(seenBackup, seenOlder))
            return at + QStringLiteral("the backup and the older backup are one file");
        if (said.contains(QLatin1String("could not be made")))
            return at + said;
        if (!leftoversIn(seenIn).isEmpty())
            return at + QStringLiteral("left: ") + leftoversIn(seenIn).join(u' ');
    }
    return QString();
}

// Fills the file system the folder lies on until it takes no more.
void fillUp(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

} // namespace

class tst_booksafety : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        stoppedsaves::letSavesRunAsUsual();
    }

    // The user may write the book but not add files to its folder: the book is written
    // over in place, and a whole copy of the previous version is kept first, where the
    // program may write; the user hears where once.
    void folderThatRefusesNewFiles_keepsASafeCopyFirst()
    {
        freshProgramState state;
        SharedBook book(state, 20, 20);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QString reason;
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(book.path), book.next);
        QVERIFY(!globals::theRecipes->isChanged());
        const QString copy = SafeSaveFile::safeCopyPathFor(book.path);
        QVERIFY2(copy.startsWith(SupportPaths::safeCopiesFolder() + u'/'), qPrintable(copy));
        QCOMPARE(readAll(copy), book.previous);
        QCOMPARE(QDir(book.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Family.cvbook")});
        const QList<SafeSaveFile::Notice> notices = SafeSaveFile::takeNotices();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().path, book.path);
        QVERIFY2(notices.first().text.contains(copy), qPrintable(notices.first().text));

        // The next save keeps the version it writes over, and tells nothing new.
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(copy), book.next);
        QVERIFY(readAll(book.path).contains("Later"));
        QVERIFY(SafeSaveFile::takeNotices().isEmpty());
    }

    // A write over the book that fails on the way (the disk takes only part of it)
    // puts the previous book back: it still opens whole.
    void inPlaceWriteThatFails_putsTheBookBack()
    {
        freshProgramState state;
        SharedBook book(state, 20, 200);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QString reason;
        bool saved = false;
        {
            fileSizeLimit limit(rlim_t(book.previous.size() + 100));
            saved = globals::theRecipes->save(book.path, &reason);
        }
        QVERIFY2(!saved, "a book cut short was taken for saved");
        QVERIFY2(reason.startsWith(systemText(EFBIG)), qPrintable(reason));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(opensWhole(book.path));
        QVERIFY(globals::theRecipes->isChanged());

        // With room again, the same save goes through.
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(book.path), book.next);
    }

    // No room for the new book: nothing of the old one is overwritten.
    void roomThatCannotBeReserved_leavesTheBookUntouched()
    {
        freshProgramState state;
        SharedBook book(state, 20, 20);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        bool reserved = false;
        FileTesting::setStepHook([&reserved](Step step) {
            if (step != Step::RoomReserved)
                return 0;
            reserved = true;
            return ENOSPC;
        });
        QString reason;
        QVERIFY2(!globals::theRecipes->save(book.path, &reason), "a save without room went on");
        QVERIFY2(reserved, "the room for the new book was never reserved");
        QCOMPARE(reason, systemText(ENOSPC));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(globals::theRecipes->isChanged());
        // Nothing is left to put back at the next start.
        QVERIFY(SafeSaveFile::recoverInterruptedSaves().isEmpty());
        QCOMPARE(readAll(book.path), book.previous);
    }

    // Where no safe copy can be kept, the book is not written over at all, and the
    // user learns that its folder refuses new files and how to save it elsewhere.
    void withoutASafeCopy_theBookIsNotWrittenOver()
    {
        freshProgramState state;
        SharedBook book(state, 20, 20);
        const QString notAFolder = state.folders.scratchFile(QStringLiteral("data file"));
        writeFile(notAFolder, "a file where the data folder should be");
        SupportPaths::setDataFolder(notAFolder);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QString reason;
        QVERIFY2(!globals::theRecipes->save(book.path, &reason), "the book was written over without a safe copy");
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(globals::theRecipes->isChanged());
        QVERIFY2(reason.contains(QStringLiteral("does not let Cardovelle add files")), qPrintable(reason));
        QVERIFY2(reason.contains(book.folder), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("Export Selected Recipes")), qPrintable(reason));
    }

    // A small disk, nearly full, with the book in a folder that refuses new files.
    // Mounting it needs root; elsewhere the test skips (the tests above cover the same
    // logic with a file-size limit and a refused reservation).
    void smallDiskNearlyFull()
    {
        freshProgramState state;
        SmallDisk disk(state.folders.scratchFile(QStringLiteral("disk")), "size=2m");
        if (!disk.mounted())
            QSKIP("mounting a small disk is not permitted here");
        const QString folder = state.folders.scratchFile(QStringLiteral("disk/Shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 400, 2000); // about 0.8 MB
        QVERIFY(globals::theRecipes->save(path));
        const QByteArray previous = readAll(path);
        // The disk is filled to within 64 KB.
        const QString filler = state.folders.scratchFile(QStringLiteral("disk/filler"));
        const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        const qint64 room = QStorageInfo(folder).bytesAvailable();
        QCOMPARE(::posix_fallocate(fd, 0, off_t(room - 64 * 1024)), 0);
        ::close(fd);

        RefusingFolder refusing(folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        // A book larger than the room left.
        fillBook(*globals::theRecipes, 400, 500, 2000);
        QString reason;
        QVERIFY2(!globals::theRecipes->save(path, &reason), "a book larger than the disk was taken for saved");
        QCOMPARE(reason, systemText(ENOSPC));
        QCOMPARE(readAll(path), previous);
        QVERIFY(opensWhole(path));

        // One recipe deleted from the book as it was: it fits, and is saved.
        for (int i = 400; i < 500; ++i)
            globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i));
        globals::theRecipes->deleteRecipe(QStringLiteral("Recipe 7"));
        QVERIFY2(globals::theRecipes->save(path, &reason), qPrintable(reason));
        recipeList reread;
        QVERIFY(recipeList::isWholeBook(reread.loadFile(path)));
        QCOMPARE(reread.getNumRecipes(), qint64(399));
        QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(path)), previous);
    }

    // The save in place killed at each of its steps: at no moment is the only copy of
    // the book broken, and after the next start the book opens whole, as it was or as
    // the save wrote it.
    void killedAtEveryStepOfASaveInPlace_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("safe copy written") << int(Step::SafeCopyWritten);
        QTest::newRow("safe copy kept") << int(Step::SafeCopyKept);
        QTest::newRow("record written") << int(Step::RecordWritten);
        QTest::newRow("room reserved") << int(Step::RoomReserved);
        QTest::newRow("half overwritten") << int(Step::HalfOverwritten);
        QTest::newRow("overwritten") << int(Step::Overwritten);
        QTest::newRow("truncated") << int(Step::Truncated);
        QTest::newRow("record removed") << int(Step::RecordRemoved);
    }
    void killedAtEveryStepOfASaveInPlace()
    {
        QFETCH(int, step);
        freshProgramState state;
        // The new book is shorter than the old one, so a cut shows at any step.
        SharedBook book(state, 300, 0, 200);
        for (int i = 0; i < 40; ++i)
            globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i * 7));
        book.next = bytesOfASave(state.folders.scratch());
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");

        const int status = saveKilledAt(Step(step), book.path);
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
        const QByteArray onDisk = readAll(book.path);
        const bool bookWhole = onDisk == book.previous || onDisk == book.next;
        QVERIFY2(bookWhole || readAll(SafeSaveFile::safeCopyPathFor(book.path)) == book.previous,
                 "the only whole copy of the book is gone");

        const QStringList told = SafeSaveFile::recoverInterruptedSaves();
        const QByteArray after = readAll(book.path);
        QVERIFY2(after == book.previous || after == book.next, "the book is neither as it was nor as saved");
        QVERIFY(opensWhole(book.path));
        // The user hears of it when the book had to be put back.
        QCOMPARE(!told.isEmpty(), !bookWhole);
        QVERIFY(SafeSaveFile::recoverInterruptedSaves().isEmpty());
    }

    // A save beside the book killed at each step, backups included: the book always
    // opens whole, and each backup is a whole version under its name (the turn of the
    // backups never empties a name: the older backup is the one before or the backup,
    // the backup the one before or the book); after the next save the two backups are
    // two distinct files, the newer the book as it was before that save, and nothing
    // of the killed save is left.
    void killedAtEveryStepOfASave_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("backup prepared") << int(Step::BackupPrepared);
        QTest::newRow("older backup prepared") << int(Step::OlderBackupPrepared);
        QTest::newRow("older backup made") << int(Step::OlderBackupMade);
        QTest::newRow("backup made") << int(Step::BackupMade);
        QTest::newRow("new file created") << int(Step::TempCreated);
        QTest::newRow("new file being written") << int(Step::TempWriting);
        QTest::newRow("new file written") << int(Step::TempWritten);
        QTest::newRow("new file named") << int(Step::TempNamed);
        QTest::newRow("renamed") << int(Step::Renamed);
    }
    void killedAtEveryStepOfASave()
    {
        QFETCH(int, step);
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        // The book as the previous run left it, with its two backups.
        const auto change = [](recipeList &book) { fillBook(book, 300, 320, 200); };
        const BookVersions made = bookWithBackups(state, path, "generation 2", "generation 1", change);
        const QByteArray generation3 = made.c;
        const QByteArray generation4 = made.d;
        QVERIFY(!generation3.isEmpty() && !generation4.isEmpty());
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);
        QVERIFY(globals::theRecipes->isBackupNeeded());

        const int status = saveKilledAt(Step(step), path);
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
        const QByteArray onDisk = readAll(path);
        QVERIFY2(onDisk == generation3 || onDisk == generation4, "the book is cut");
        QVERIFY(opensWhole(path));
        // Each version the save does not replace is still whole in the folder: the
        // oldest goes only once the new book has its name.
        QList<QByteArray> held;
        for (const QString &name : QDir(state.folders.scratch()).entryList(QDir::Files | QDir::Hidden))
            held << readAll(QDir(state.folders.scratch()).filePath(name));
        const QList<QByteArray> kept = onDisk == generation4
            ? QList<QByteArray>{generation4, generation3, "generation 2"}
            : QList<QByteArray>{generation3, "generation 2", "generation 1"};
        for (const QByteArray &version : kept)
            QVERIFY2(held.contains(version), version.left(40).constData());
        // The next start settles the turn: the versions are as they were, or the save
        // is done.
        SafeSaveFile::recoverInterruptedSaves();
        const QList<QByteArray> versions{readAll(path), readAll(backup), readAll(older)};
        QVERIFY2(versions == (QList<QByteArray>{generation3, "generation 2", "generation 1"})
                     || versions == (QList<QByteArray>{generation4, generation3, "generation 2"}),
                 "a version was lost");
        QCOMPARE(readAll(path), onDisk);

        // The next run opens the book and saves a change.
        recipeList next;
        QVERIFY(recipeList::isWholeBook(next.loadFile(path)));
        next.addRecipe(recipeTitled(QStringLiteral("Next run")));
        QString reason;
        QVERIFY2(next.save(path, &reason), qPrintable(reason));
        QVERIFY(readAll(path).contains("Next run"));
        QVERIFY2(!sameFile(backup, older), "the backup and the older backup are one file");
        QCOMPARE(readAll(backup), onDisk);
        const QByteArray olderBytes = readAll(older);
        QVERIFY2(olderBytes == "generation 2" || olderBytes == generation3, olderBytes.left(40).constData());
        QVERIFY(olderBytes != readAll(backup));
        QCOMPARE(leftoversIn(state.folders.scratch()), QStringList());
    }

    // A save that never replaced the book left its backup as a second name of the book
    // (a hard link). The next run's save keeps two generations: the backup stays the
    // book as it was, and the older backup stays the one before.
    void backupLinkedToTheBookByAnUnfinishedSave_keepsTwoGenerations()
    {
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        fillBook(*globals::theRecipes, 0, 3);
        QVERIFY(globals::theRecipes->save(path));
        const QByteArray book = readAll(path);
        QFile::remove(backup);
        writeFile(older, "the generation before");
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0);

        recipeList next;
        QVERIFY(recipeList::isWholeBook(next.loadFile(path)));
        next.addRecipe(recipeTitled(QStringLiteral("Next run")));
        QVERIFY(next.save(path));
        QVERIFY2(!sameFile(backup, older), "the backup and the older backup are one file");
        QCOMPARE(readAll(backup), book);
        QCOMPARE(readAll(older), QByteArray("the generation before"));
    }

    // Files of the save's own pattern for this book are what killed saves left behind:
    // the next save that succeeds removes them. Anything else stays.
    void leftoversOfUnfinishedSaves_goWithTheNextSave()
    {
        freshProgramState state;
        const QString folder = state.folders.scratch();
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 3);
        QVERIFY(globals::theRecipes->save(path));
        const QStringList ours = {QStringLiteral("Family.cvbook.cvsave-Ab12Cd"),
                                  QStringLiteral("Family.cvbook.cvsave-zzzzzz")};
        const QStringList others = {QStringLiteral("Family.cvbook.cvsave-Ab12"), QStringLiteral("Other.cvbook.cvsave-Ab12Cd"),
                                    QStringLiteral("Family.cvbook.Ab12Cd"), QStringLiteral("Family.cvbook.cvsave-Ab12Cd.txt")};
        for (const QString &name : ours + others)
            writeFile(QDir(folder).filePath(name), QByteArray(64 * 1024, 'x'));

        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QVERIFY(globals::theRecipes->save(path));
        for (const QString &name : ours)
            QVERIFY2(!QFile::exists(QDir(folder).filePath(name)), qPrintable(name + QStringLiteral(" was left")));
        for (const QString &name : others)
            QVERIFY2(QFile::exists(QDir(folder).filePath(name)), qPrintable(name + QStringLiteral(" was removed")));
    }

    // The backup cannot be made in a folder that refuses new files: the user hears the
    // reason the folder gives, not that of some other step. (A copy made through the
    // system's temporary folder, when that lies on another file system, failed with
    // "Invalid cross-device link"; /dev/shm serves as such a folder where it is one.)
    void backupInARefusingFolder_givesTheFoldersReason()
    {
        freshProgramState state;
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/cardovelle-XXXXXX"));
        const QByteArray savedTemp = qgetenv("TMPDIR");
        const auto restoreTemp = qScopeGuard([&savedTemp] {
            if (savedTemp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", savedTemp);
        });
        if (elsewhere.isValid() && statOf(elsewhere.path()).st_dev != statOf(state.folders.scratch()).st_dev)
            qputenv("TMPDIR", QFile::encodeName(elsewhere.path()));
        SharedBook book(state, 3, 3);
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(book.path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QString reason;
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        const QString problem = globals::theRecipes->takeBackupProblem();
        QVERIFY2(problem.contains(systemText(EACCES)), qPrintable(problem));
        QVERIFY2(!problem.contains(systemText(EXDEV)), qPrintable(problem));
        QVERIFY2(problem.contains(book.folder), qPrintable(problem));
    }

    // A save in place killed half way; the next start cannot reach the book (its drive
    // is not mounted yet), so the record stays; the owner then puts a newer version in
    // place by other means. The start after that leaves the newer book as it is, keeps
    // the older version where later saves in place of the book cannot write over it,
    // and says where.
    void newerBookPutInPlaceAfterAKilledSave_isLeftAlone_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a new file under the book's name") << true;
        QTest::newRow("the same file written over") << false;
    }
    void newerBookPutInPlaceAfterAKilledSave_isLeftAlone()
    {
        QFETCH(bool, replaced);
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        std::optional<RefusingFolder> refusing(std::in_place, book.folder);
        if (!refusing->works())
            QSKIP("permissions are not enforced for this process");
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::HalfOverwritten, book.path), SIGKILL));
        const QByteArray left = readAll(book.path);
        QVERIFY(left != book.previous);
        refusing.reset();

        const QString away = book.folder + QStringLiteral(" (not mounted)");
        QVERIFY(QDir().rename(book.folder, away));
        QStringList told = SafeSaveFile::recoverInterruptedSaves();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("cannot be reached")), qPrintable(told.first()));
        QCOMPARE(recordsLeft().size(), 1);
        QVERIFY(QDir().rename(away, book.folder));
        QCOMPARE(readAll(book.path), left);

        // The newer version: another book, written elsewhere.
        recipeList newer;
        fillBook(newer, 1000, 1250, 150);
        const QString written = state.folders.scratchFile(QStringLiteral("Newer.cvbook"));
        QVERIFY(newer.save(written));
        const QByteArray newerBytes = readAll(written);
        if (replaced)
            QCOMPARE(::rename(QFile::encodeName(written).constData(), QFile::encodeName(book.path).constData()), 0);
        else
            writeFile(book.path, newerBytes);

        told = SafeSaveFile::recoverInterruptedSaves();
        QCOMPARE(readAll(book.path), newerBytes);
        QCOMPARE(told.size(), 1);
        const QStringList kept = safeCopiesNamed(QStringLiteral("before a save that was stopped"));
        QCOMPARE(kept.size(), 1);
        QVERIFY2(told.first().contains(kept.first()), qPrintable(told.first()));
        QVERIFY2(told.first().contains(book.path), qPrintable(told.first()));
        QCOMPARE(readAll(kept.first()), book.previous);
        QVERIFY(opensWhole(kept.first()));
        QVERIFY(recordsLeft().isEmpty());
        QVERIFY(SafeSaveFile::recoverInterruptedSaves().isEmpty());

        // Later saves in place of the same book keep their safe copies elsewhere.
        refusing.emplace(book.folder);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QString reason;
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(kept.first()), book.previous);
        QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(book.path)), newerBytes);
    }

    // A save in place still has its record when the file changed since without it: a
    // save of the same file in place settles that record first, so the version it kept
    // is not the one the new safe copy replaces.
    void saveInPlaceAfterAKilledOne_keepsTheOlderVersion()
    {
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::HalfOverwritten, book.path), SIGKILL));
        // Put back by the user from a copy of their own, then changed and saved again.
        writeFile(book.path, book.previous + "\n");
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QString reason;
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        const QStringList kept = safeCopiesNamed(QStringLiteral("before a save that was stopped"));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readAll(kept.first()), book.previous);
        QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(book.path)), book.previous + "\n");
        const QList<SafeSaveFile::Notice> notices = SafeSaveFile::takeNotices();
        QVERIFY(std::any_of(notices.begin(), notices.end(),
                            [&kept](const SafeSaveFile::Notice &n) { return n.text.contains(kept.first()); }));
        QVERIFY(recordsLeft().isEmpty());
    }

    // The repair itself killed half way through putting the book back: the next start
    // still knows the file for the one the save left, and puts it back whole.
    void repairStoppedOnTheWay_isTakenUpAtTheNextStart()
    {
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        // Killed with all of the new book written but the old length not yet cut.
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::Overwritten, book.path), SIGKILL));
        const int status = childprocess::run([] {
            stoppedsaves::killAt(Step::HalfPutBack);
            SafeSaveFile::recoverInterruptedSaves();
            return 0;
        });
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the repair never put back half the book");
        const QByteArray mixed = readAll(book.path);
        QVERIFY(mixed != book.previous && mixed != book.next);

        const QStringList told = SafeSaveFile::recoverInterruptedSaves();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("put back")), qPrintable(told.first()));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(recordsLeft().isEmpty());
    }

    // The program started again while the first one is still writing over the book
    // (it did not answer in time): the repair of interrupted saves leaves that save
    // alone, and the first program's save ends whole.
    void repairWhileAnotherProgramSavesInPlace_leavesItAlone()
    {
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        const QString path = book.path;
        childprocess::Paused saving([&path](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        QVERIFY2(saving.reached(), "the save never got half way");
        const QByteArray half = readAll(book.path);
        QCOMPARE(recordsLeft().size(), 1);

        // The repair waits for that save as a save would, then leaves it to its program.
        FileTesting::setLockWait(300);
        QCOMPARE(SafeSaveFile::recoverInterruptedSaves(), QStringList());
        QCOMPARE(readAll(book.path), half);
        QCOMPARE(recordsLeft().size(), 1);

        QVERIFY(childprocess::exitedWith(saving.finish(), 0));
        QCOMPARE(readAll(book.path), book.next);
        QVERIFY(opensWhole(book.path));
        QVERIFY(recordsLeft().isEmpty());
    }

    // Two programs (two users of a shared book, each with safe copies of their own)
    // save the book in place at the same moment: the second waits for the first, both
    // are saved whole, one after the other, and both safe copies are whole books.
    void twoSavesInPlaceAtOnce_takeTurns()
    {
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        const QString dataOfFirst = state.folders.scratchFile(QStringLiteral("data of the first"));
        const QString dataOfSecond = state.folders.scratchFile(QStringLiteral("data of the second"));
        const QString path = book.path;
        const auto saveWith = [path](const QString &data, const QString &title) {
            SupportPaths::setDataFolder(data);
            globals::theRecipes->addRecipe(recipeTitled(title));
            return globals::theRecipes->save(path) ? 0 : 3;
        };
        childprocess::Paused first([&](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause);
            return saveWith(dataOfFirst, QStringLiteral("Added by the first"));
        });
        QVERIFY2(first.reached(), "the first save never got half way");
        childprocess::Paused second(
            [&](const std::function<void()> &) { return saveWith(dataOfSecond, QStringLiteral("Added by the second")); });
        // The second save meets the first one's half way.
        QElapsedTimer clock;
        clock.start();
        while (!second.ended() && clock.elapsed() < 1000)
            QThread::msleep(10);
        QVERIFY(childprocess::exitedWith(first.finish(), 0));
        QVERIFY(childprocess::exitedWith(second.wait(), 0));

        QVERIFY(opensWhole(book.path));
        const QByteArray now = readAll(book.path);
        QVERIFY(now.contains("Added by the second"));
        QVERIFY(!now.contains("Added by the first"));
        SupportPaths::setDataFolder(dataOfFirst);
        const QString copyOfFirst = SafeSaveFile::safeCopyPathFor(book.path);
        SupportPaths::setDataFolder(dataOfSecond);
        const QString copyOfSecond = SafeSaveFile::safeCopyPathFor(book.path);
        SupportPaths::setDataFolder(state.folders.data());
        QCOMPARE(readAll(copyOfFirst), book.previous);
        QVERIFY(opensWhole(copyOfSecond));
        QVERIFY(readAll(copyOfSecond).contains("Added by the first"));
    }

    // Another program holds the book (its save does not end): a save waits a moment,
    // then fails with why and changes nothing; once the other program is done, it goes
    // through.
    void saveThatCannotHaveTheBook_isToldAndChangesNothing_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a new file beside the book") << false;
        QTest::newRow("written over in place") << true;
    }
    void saveThatCannotHaveTheBook_isToldAndChangesNothing()
    {
        QFETCH(bool, inPlace);
        freshProgramState state;
        SharedBook book(state, 20, 20);
        std::optional<RefusingFolder> refusing;
        if (inPlace) {
            refusing.emplace(book.folder);
            if (!refusing->works())
                QSKIP("permissions are not enforced for this process");
        }
        const int held = ::open(QFile::encodeName(book.path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        FileTesting::setLockWait(200);
        QString reason;
        const bool saved = globals::theRecipes->save(book.path, &reason);
        ::close(held);
        QVERIFY2(!saved, "a save wrote the book while another program held it");
        QCOMPARE(reason, SafeSaveFile::busyReason(book.path));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(globals::theRecipes->isChanged());
        QCOMPARE(leftoversIn(book.folder), QStringList());
        QVERIFY(recordsLeft().isEmpty());

        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(book.path), book.next);
    }

    // The first save of an opened book meets the book busy: another program is saving
    // it. That program's save ends, and the save is tried again: it replaces that
    // program's finished book, so that book becomes the backup, and the one before it
    // the older backup. An attempt that found the book busy read nothing of it, so it
    // made no backup and turned no generation out.
    void aSaveTriedAgainAfterTheBookWasBusy_backsUpTheBookItReplaces_data()
    {
        QTest::addColumn<bool>("throughALink");
        QTest::addColumn<bool>("otherSaveEnds");
        QTest::newRow("a backup that is a second name, the other save ends") << false << true;
        QTest::newRow("a backup that is a copy, the other save ends") << true << true;
        QTest::newRow("a backup that is a second name, nothing saved between") << false << false;
        QTest::newRow("a backup that is a copy, nothing saved between") << true << false;
    }
    void aSaveTriedAgainAfterTheBookWasBusy_backsUpTheBookItReplaces()
    {
        QFETCH(bool, throughALink);
        QFETCH(bool, otherSaveEnds);
        freshProgramState state;
        SharedBook book(state, 20, 0);
        std::unique_ptr<QTemporaryDir> elsewhere;
        QString named = book.path;
        if (throughALink) {
            elsewhere = folderOnAnotherDisk(state.folders.scratch());
            if (!elsewhere)
                QSKIP("no folder on another file system");
            named = QDir(elsewhere->path()).filePath(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::link(book.path, named));
        }
        const QString backup = recipeList::backupPath(named);
        const QString older = recipeList::oldBackupPath(named);
        writeFile(backup, "the backup of an earlier opening");
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(named)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added here")));

        // The other program's save holds the book.
        const int held = ::open(QFile::encodeName(book.path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        FileTesting::setLockWait(100);
        QString reason;
        const bool first = globals::theRecipes->save(named, &reason);
        QByteArray theirs = book.previous;
        if (otherSaveEnds) {
            // Its save ends: its new book takes the old one's place.
            theirs = book.previous;
            theirs.replace("</plist>", "<recipe>\n</recipe>\n</plist>");
            const QString next = QDir(book.folder).filePath(QStringLiteral("theirs"));
            writeFile(next, theirs);
            QCOMPARE(::rename(QFile::encodeName(next).constData(), QFile::encodeName(book.path).constData()), 0);
        }
        ::close(held);
        QVERIFY2(!first, "the save wrote the book while another program held it");
        QCOMPARE(reason, SafeSaveFile::busyReason(book.path));

        QVERIFY2(globals::theRecipes->save(named, &reason), qPrintable(reason));
        QVERIFY(readAll(book.path).contains("Added here"));
        QCOMPARE(globals::theRecipes->takeBackupProblem(), QString());
        QCOMPARE(readAll(backup), theirs);
        // The first attempt could not read the book, which was busy: it touched no
        // backup, and the earlier generation stays the older.
        QCOMPARE(readAll(older), QByteArray("the backup of an earlier opening"));
    }

    // A lock call that fails for another reason than another program's hold (a file
    // system without such locks) is told as such: the book is neither read nor
    // written, and the user is not told it is busy.
    void aLockCallThatFails_isToldAsSuch_data()
    {
        QTest::addColumn<QString>("door");
        QTest::newRow("open") << "open";
        QTest::newRow("save") << "save";
        QTest::newRow("save in place") << "save in place";
    }
    void aLockCallThatFails_isToldAsSuch()
    {
        QFETCH(QString, door);
        freshProgramState state;
        SharedBook book(state, 20, 20);
        std::optional<RefusingFolder> refusing;
        if (door == QLatin1String("save in place")) {
            refusing.emplace(book.folder);
            if (!refusing->works())
                QSKIP("permissions are not enforced for this process");
        }
        FileTesting::setLockCall([](int, int) { return ENOLCK; });
        const auto restore = qScopeGuard([] { FileTesting::setLockCall(nullptr); });
        QString reason;
        if (door == QLatin1String("open")) {
            QFile file;
            QCOMPARE(RegularFile::open(file, book.path, &reason), RegularFile::Opened::Failed);
        } else {
            QVERIFY(!globals::theRecipes->save(book.path, &reason));
            QVERIFY(globals::theRecipes->isChanged());
        }
        QCOMPARE(reason, FileLock::cannotLock(book.path, ENOLCK));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(recordsLeft().isEmpty());
    }

    // A file of the leftover pattern that another program still writes (it holds its
    // lock) is its save in progress: it stays until that program is done with it.
    void leftoverThatAnotherProgramWrites_staysUntilItIsDone()
    {
        freshProgramState state;
        const QString folder = state.folders.scratch();
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 3);
        QVERIFY(globals::theRecipes->save(path));
        const QString leftover = QDir(folder).filePath(QStringLiteral("Family.cvbook.cvsave-Xy12Zw"));
        writeFile(leftover, "another program's save, half written");
        const int held = ::open(QFile::encodeName(leftover).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY2(QFile::exists(leftover), "another program's save in progress was removed");
        ::close(held);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later still")));
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(!QFile::exists(leftover));
    }

    // Names as long as the file system takes them (255 bytes; 80 CJK letters and the
    // extension are 247): the book is saved over itself, beside it or in place, and
    // what a save of it that was stopped left behind goes with the next save.
    void longNamesAreSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inPlace");
        const QString extension = QStringLiteral(".cvbook");
        for (const int bytes : {242, 249, 255}) {
            const QString name = QString(bytes - extension.size(), u'n') + extension;
            QTest::addRow("%d bytes", bytes) << name << false;
            QTest::addRow("%d bytes, in place", bytes) << name << true;
        }
        const QString cjk = QString(80, QChar(0x98DF)) + extension;
        QTest::newRow("80 CJK letters") << cjk << false;
        QTest::newRow("80 CJK letters, in place") << cjk << true;
    }
    void longNamesAreSaved()
    {
        QFETCH(QString, name);
        QFETCH(bool, inPlace);
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name);
        fillBook(*globals::theRecipes, 0, 20);
        QString reason;
        QVERIFY2(globals::theRecipes->save(path, &reason), qPrintable(reason));
        const QByteArray first = readAll(path);

        std::optional<RefusingFolder> refusing;
        if (inPlace) {
            refusing.emplace(folder);
            if (!refusing->works())
                QSKIP("permissions are not enforced for this process");
        } else {
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Stopped")));
            QVERIFY(childprocess::killedBy(saveKilledAt(Step::TempNamed, path), SIGKILL));
            QCOMPARE(leftoversIn(folder).size(), 1);
        }
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QVERIFY2(globals::theRecipes->save(path, &reason), qPrintable(reason));
        QVERIFY(readAll(path).contains("Later"));
        QVERIFY(opensWhole(path));
        QCOMPARE(leftoversIn(folder), QStringList());
        if (inPlace)
            QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(path)), first);
    }

    // The safe copy of a private book is private too: its folders only the user may
    // read, the copy itself no more open than the book.
    void safeCopyOfAPrivateBook_isPrivate()
    {
        freshProgramState state;
        SharedBook book(state, 20, 20);
        QVERIFY(QFile::setPermissions(book.path, QFile::ReadOwner | QFile::WriteOwner));
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        QString reason;
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        const QString copy = SafeSaveFile::safeCopyPathFor(book.path);
        QCOMPARE(readAll(copy), book.previous);
        QCOMPARE(statOf(copy).st_mode & 077, 0u);
        const QString top = QDir::cleanPath(SupportPaths::safeCopiesFolder());
        for (QString folder = QFileInfo(copy).absolutePath(); folder.startsWith(top);
             folder = QFileInfo(folder).absolutePath())
            QVERIFY2((statOf(folder).st_mode & 077) == 0, qPrintable(folder + QStringLiteral(" is open to others")));
        QCOMPARE(statOf(book.path).st_mode & 0777, 0600u);
    }

    // The link to a book in a folder that refuses new files: the backup beside the link
    // is the book as it was before the first save since it was opened, never another
    // name of the book that the save then writes over; the next opening's first save
    // makes it the older backup.
    void backupOfALinkedBookInAFolderThatRefusesNewFiles()
    {
        freshProgramState state;
        SharedBook book(state, 20, 0);
        const QString link = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(QFile::link(book.path, link));
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        const QString backup = recipeList::backupPath(link);
        const QString older = recipeList::oldBackupPath(link);

        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(link)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("First opening")));
        QString reason;
        QVERIFY2(globals::theRecipes->save(link, &reason), qPrintable(reason));
        QCOMPARE(globals::theRecipes->takeBackupProblem(), QString());
        QVERIFY(readAll(book.path).contains("First opening"));
        QCOMPARE(readAll(backup), book.previous);
        QVERIFY2(!sameFile(backup, book.path), "the backup is another name of the book");
        const QByteArray afterFirst = readAll(book.path);

        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(link)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Second opening")));
        QVERIFY2(globals::theRecipes->save(link, &reason), qPrintable(reason));
        QVERIFY(readAll(book.path).contains("Second opening"));
        QCOMPARE(readAll(backup), afterFirst);
        QCOMPARE(readAll(older), book.previous);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The same save in place killed once its backup is made, before anything of the
    // book is written over: the backup is already a file of its own, so whatever the
    // book goes through from there, the backup keeps it as it was. (Killed earlier, at
    // its record or with the room for the new book reserved, the save has turned no
    // backup yet: a save turns them only once no check can refuse it.)
    void backupOfALinkedBook_isAFileOfItsOwnBeforeTheBookIsWrittenOver()
    {
        freshProgramState state;
        SharedBook book(state, 20, 0);
        const QString link = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(QFile::link(book.path, link));
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(link)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("First opening")));
        const QString backup = recipeList::backupPath(link);
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::RecordWritten, link), SIGKILL));
        QVERIFY2(!QFile::exists(backup), "a save stopped before it could be refused made a backup");
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::RoomReserved, link), SIGKILL));
        QVERIFY2(!QFile::exists(backup), "a save stopped before it could be refused made a backup");
        QVERIFY(childprocess::killedBy(saveKilledAt(Step::BackupMade, link), SIGKILL));
        QVERIFY2(!sameFile(backup, book.path), "the backup is another name of the book");
        QCOMPARE(readAll(backup), book.previous);
    }

    // A member of a group saves the group's shared book (mode 660, in the group's
    // folder): the book stays its owner's and the group's, with its mode, so the other
    // members keep it.
    void groupsSharedBook_keepsItsGroupAndMode()
    {
        if (::geteuid() != 0)
            QSKIP("acting as a member of a group needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Group"), kSharingGroup, 0770, 5, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QString data = state.folders.scratchFile(QStringLiteral("data of the member"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By a member")));

        const int status = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, data] {
            SupportPaths::setDataFolder(data);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY(childprocess::exitedWith(status, 0));
        QVERIFY(readAll(path).contains("By a member"));
        const struct stat st = statOf(path);
        QCOMPARE(st.st_uid, kOwner);
        QCOMPARE(st.st_gid, kSharingGroup);
        QCOMPARE(st.st_mode & 07777, 0660u);
    }

    // A book its owner shares with one more user through its access list (640, the
    // other user named in the list), kept in that other user's folder, where a new file
    // could take its place. That user saves it: a new file would be theirs, so the book
    // is written over in place and stays as its owner had it (owner, group, mode,
    // access list, attributes); its owner still reads it. The same for a book of
    // root's.
    void aBookSharedThroughItsAccessList_staysItsOwners_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::newRow("another user's book") << uint(kOwner) << uint(kSharingGroup);
        QTest::newRow("root's book") << 0u << 0u;
    }
    void aBookSharedThroughItsAccessList_staysItsOwners()
    {
        QFETCH(uint, owner);
        QFETCH(uint, group);
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString folder = state.folders.scratchFile(QStringLiteral("The member's books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 30);
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(setOwner(path, owner, group, 0640));
        QVERIFY(setOwner(folder, kMember, kMemberGroup, 0755));
        if (!setAttribute(path, kAccessList, accessListSharedWith(kMember)))
            QSKIP("this file system keeps no access lists");
        QVERIFY(setAttribute(path, "user.cardovelle-family", "the Smiths"));
        const struct stat before = statOf(path);
        const QByteArray list = accessListOf(path);
        const QString data = state.folders.scratchFile(QStringLiteral("data of the member"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By the member")));
        const QByteArray expected = bytesOfASave(state.folders.scratch());

        const int status = childprocess::runAs(kMember, kMemberGroup, {}, [path, data] {
            SupportPaths::setDataFolder(data);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "the member's save failed");
        QCOMPARE(readAll(path), expected);
        const struct stat after = statOf(path);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, uid_t(owner));
        QCOMPARE(after.st_gid, gid_t(group));
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
        QCOMPARE(accessListOf(path), list);
        QCOMPARE(attribute(path, "user.cardovelle-family"), QByteArray("the Smiths"));
        if (owner != 0) {
            QVERIFY2(childprocess::mayOpen(owner, group, {}, path, O_RDWR), "the owner cannot open their own book");
        }
    }

    // A shared folder with the sticky bit (mode 1777) lets a user write another user's
    // book there but not replace it: the save writes it over in place, as where the
    // folder refuses new files, and the book keeps its owner; its backup holds the book
    // as it was.
    void bookInAStickyFolder_isSavedInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 20, kOwner, kOwner, 0666);
        QVERIFY(!path.isEmpty());
        const QByteArray previous = readAll(path);
        const QString data = state.folders.scratchFile(QStringLiteral("data of another user"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
        // Opened afresh, so its first save makes the backup too.
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By another user")));

        const int status = childprocess::runAs(kMember, kMemberGroup, {}, [path, data] {
            SupportPaths::setDataFolder(data);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "the book in the sticky folder was not saved");
        QVERIFY(readAll(path).contains("By another user"));
        QVERIFY(opensWhole(path));
        const struct stat st = statOf(path);
        QCOMPARE(st.st_uid, kOwner);
        QCOMPARE(st.st_mode & 07777, 0666u);
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Family backup.cvbook"), QStringLiteral("Family.cvbook")}));
        QCOMPARE(readAll(recipeList::backupPath(path)), previous);
        SupportPaths::setDataFolder(data);
        const QString copy = SafeSaveFile::safeCopyPathFor(path);
        SupportPaths::setDataFolder(state.folders.data());
        QCOMPARE(readAll(copy), previous);
    }

    // One user's program writes a shared book over in place; another user's program
    // waits to read it. The writer is killed half way. The reader, who cannot read the
    // writer's record of that save, finds the book saying itself that it is half
    // written: it refuses it, naming the user whose next start may put it back, and
    // opens nothing of it. That start puts it back, and then the other user reads it
    // whole.
    void aBookLeftHalfWrittenByAnotherUser_isRefused()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        QVERIFY(setOwner(book.path, 0, 0, 0644));
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        FileTesting::setLockWait(20000);
        const QString path = book.path;
        childprocess::Paused writer([&path](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause, true);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        QVERIFY2(writer.reached(), "the writer's save never got half way");
        // Killed while the reader waits for it.
        std::unique_ptr<QThread> later = stoppedsaves::finishLater(writer, 1000);

        const QString told = state.folders.scratchFile(QStringLiteral("told"));
        QVERIFY(QFile(told).open(QIODevice::WriteOnly));
        QVERIFY(setOwner(told, kMember, kMemberGroup, 0644));
        const auto read = [&path, &told] {
            recipeList books;
            const qint64 result = books.loadFile(path);
            QFile file;
            QString reason;
            const RegularFile::Opened opened = RegularFile::open(file, path, &reason);
            QFile out(told);
            if (!out.open(QIODevice::WriteOnly) || out.write(reason.toUtf8()) < 0)
                return 5;
            return opened == RegularFile::Opened::Failed && books.getNumRecipes() == 0
                    && !recipeList::isWholeBook(result)
                ? 0
                : 3;
        };
        const int status = childprocess::runAs(kMember, kMemberGroup, {}, read);
        later->wait();
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY(childprocess::killedBy(writer.status(), SIGKILL));
        QVERIFY2(childprocess::exitedWith(status, 0), "the other user's program took the half-written book");
        const QString reason = QString::fromUtf8(readAll(told));
        QVERIFY2(reason.contains(QStringLiteral("half written")), qPrintable(reason));
        // The writer is the book's owner: its copy of the previous version is its own,
        // which the reader cannot see, so the repair is promised only on that condition.
        QVERIFY2(reason.contains(QStringLiteral("by the user \"root\"")), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("To find out, ask that user to start Cardovelle and then open it again: if it is still refused then, it is damaged.")), qPrintable(reason));
        QVERIFY(readAll(book.path) != book.previous);

        // The writer's next start puts the book back; the other user then reads it.
        QCOMPARE(SafeSaveFile::recoverInterruptedSaves().size(), 1);
        QCOMPARE(readAll(book.path), book.previous);
        const int again = childprocess::runAs(kMember, kMemberGroup, {}, [&path] {
            recipeList books;
            return recipeList::isWholeBook(books.loadFile(path)) ? 0 : 3;
        });
        QVERIFY2(childprocess::exitedWith(again, 0), "the book put back was not read whole");
    }

    // Another program (another user's Cardovelle, or the same user's first start) is
    // writing the book over in place, half way, when this one reads it: opening it,
    // importing it, copying it as its backup, or repairing it at start-up. Each reader
    // waits for that save as a save does: one that ends within the wait gives the book
    // it wrote; one still running when the wait is over leaves the book busy (and
    // untouched); one killed on the way leaves a book that is put back first. No reader
    // ever takes the half-written mixture of the two versions.
    void readersTakeTurnsWithASaveInPlace_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("read");
        for (const char *reader : {"open", "import", "backup copy", "repair at start-up"}) {
            QTest::addRow("%s, the save ends", reader) << reader << "ends" << "new";
            QTest::addRow("%s, the save goes on", reader) << reader << "goes on" << "busy";
            QTest::addRow("%s, the save is killed", reader) << reader << "is killed" << "previous";
        }
    }
    void readersTakeTurnsWithASaveInPlace()
    {
        QFETCH(QString, reader);
        QFETCH(QString, writer);
        QFETCH(QString, read);
        freshProgramState state;
        // The other program's version differs from the one before all through the
        // file, so the book half written is neither.
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added by the other program")));
        book.next = bytesOfASave(state.folders.scratch());
        const QString title = QStringLiteral("Recipe 150");

        // The backup is a copy where the book is reached through a link from another
        // file system: the copy reads the book.
        std::unique_ptr<QTemporaryDir> elsewhere;
        QString named = book.path;
        recipeList mine;
        if (reader == QLatin1String("backup copy")) {
            elsewhere = folderOnAnotherDisk(state.folders.scratch());
            if (!elsewhere)
                QSKIP("no folder on another file system");
            named = QDir(elsewhere->path()).filePath(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::link(book.path, named));
            QVERIFY(recipeList::isWholeBook(mine.loadFile(named)));
            mine.addRecipe(recipeTitled(QStringLiteral("Added here")));
        }
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        FileTesting::setLockWait(writer == QLatin1String("goes on") ? 300 : 20000);

        const QString path = book.path;
        const bool killed = writer == QLatin1String("is killed");
        childprocess::Paused other([&path, killed](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause, killed);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        QVERIFY2(other.reached(), "the other program's save never got half way");
        QVERIFY(readAll(book.path) != book.previous && readAll(book.path) != book.next);
        // A save that ends, or is killed, does so while the reader waits for it.
        std::unique_ptr<QThread> later;
        if (writer != QLatin1String("goes on"))
            later = stoppedsaves::finishLater(other);

        // Which version the reader took: the one the other program wrote, the one before
        // it, none (the book was busy), or something else.
        const auto versionOf = [&](const recipeList &books) {
            if (books.findRecipe(title) < 0)
                return QStringLiteral("not the book");
            return books.findRecipe(QStringLiteral("Added by the other program")) >= 0 ? QStringLiteral("new")
                                                                                      : QStringLiteral("previous");
        };
        const auto versionOfBytes = [&](const QByteArray &bytes) {
            return bytes == book.next ? QStringLiteral("new")
                                      : bytes == book.previous ? QStringLiteral("previous") : QStringLiteral("torn");
        };
        const QString busy = FileLock::busyReading(book.path);
        QString taken;
        QStringList told;
        if (reader == QLatin1String("open")) {
            recipeList books;
            QString message;
            const qint64 result = books.loadFile(book.path, nullptr, &message);
            taken = recipeList::isWholeBook(result) ? versionOf(books)
                    : message.contains(busy)         ? QStringLiteral("busy")
                                                     : message;
        } else if (reader == QLatin1String("import")) {
            QFile file;
            QString reason;
            if (RegularFile::open(file, book.path, &reason) != RegularFile::Opened::Yes) {
                taken = reason == busy ? QStringLiteral("busy") : reason;
            } else {
                BookImport::fileText text(file);
                QString version;
                // Into an empty book, so the titles stay as the file has them.
                recipeList &books = *globals::theRecipes;
                books.init();
                if (AppBook::readFileHeader(text.stream, &version, true) == AppBook::HeaderOk
                    && BookImport::import(books, text.stream, version, file.size()) == 0)
                    taken = versionOf(books);
            }
        } else if (reader == QLatin1String("backup copy")) {
            QString reason;
            const bool saved = mine.save(named, &reason);
            taken = QFile::exists(recipeList::backupPath(named)) ? versionOfBytes(readAll(recipeList::backupPath(named)))
                    : reason == SafeSaveFile::busyReason(book.path) ? QStringLiteral("busy")
                                                                    : reason;
            // Its own save in place waits its turn too.
            QCOMPARE(saved, writer != QLatin1String("goes on"));
            if (saved)
                QVERIFY(readAll(book.path).contains("Added here"));
        } else {
            told = SafeSaveFile::recoverInterruptedSaves();
            const QString now = versionOfBytes(readAll(book.path));
            taken = now == QLatin1String("torn") && told.isEmpty() && recordsLeft().size() == 1
                ? QStringLiteral("busy")
                : now;
        }
        if (later)
            later->wait();
        else
            QVERIFY(childprocess::exitedWith(other.finish(), 0));
        QCOMPARE(taken, read);

        // The killed save's book was put back before it was read, and the user hears of it.
        told += [] {
            QStringList texts;
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                texts << notice.text;
            return texts;
        }();
        if (killed) {
            QVERIFY2(childprocess::killedBy(other.status(), SIGKILL), "the other program's save was not killed");
            QVERIFY2(told.join(u' ').contains(QStringLiteral("put back")), qPrintable(told.join(u'\n')));
        }
        if (reader != QLatin1String("backup copy"))
            QCOMPARE(readAll(book.path), killed ? book.previous : book.next);
        QVERIFY(recordsLeft().isEmpty());
    }

    // From the backups' rotation to the new book in place, the mark that a save runs is
    // held: whatever would end the program at once waits, so no stop falls between a
    // backup's rotation and the save it makes room for.
    void aBooksWholeSave_holdsTheMarkThatASaveRuns_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a new file beside the book") << false;
        QTest::newRow("written over in place") << true;
    }
    void aBooksWholeSave_holdsTheMarkThatASaveRuns()
    {
        QFETCH(bool, inPlace);
        freshProgramState state;
        SharedBook book(state, 20, 0);
        // Written over in place, the book is reached through a link from a folder that
        // takes the backups.
        QString named = book.path;
        if (inPlace) {
            named = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::link(book.path, named));
        }
        writeFile(recipeList::backupPath(named), "the backup before");
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(named)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        std::optional<RefusingFolder> refusing;
        if (inPlace) {
            refusing.emplace(book.folder);
            if (!refusing->works())
                QSKIP("permissions are not enforced for this process");
        }
        QList<Step> reached;
        QList<Step> unmarked;
        FileTesting::setStepHook([&](Step step) {
            reached << step;
            if (!SaveInProgress::active())
                unmarked << step;
            return 0;
        });
        QString reason;
        QVERIFY2(globals::theRecipes->save(named, &reason), qPrintable(reason));
        QVERIFY(reached.contains(Step::OlderBackupMade));
        QVERIFY(reached.contains(inPlace ? Step::RecordRemoved : Step::Renamed));
        QCOMPARE(unmarked, QList<Step>());
        QVERIFY(!SaveInProgress::active());
    }

    // A write over the book in place that fails on the way puts the book back as it
    // was, from its safe copy; the book stays marked changed and nothing is left for
    // the next start to repair.
    void writeInPlaceThatFailsOnTheWay_putsTheBookBack_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("half overwritten") << int(Step::HalfOverwritten);
        QTest::newRow("overwritten") << int(Step::Overwritten);
        QTest::newRow("truncated") << int(Step::Truncated);
    }
    void writeInPlaceThatFailsOnTheWay_putsTheBookBack()
    {
        QFETCH(int, step);
        freshProgramState state;
        SharedBook book(state, 300, 0, 200);
        dropEverySeventh(book, state);
        RefusingFolder refusing(book.folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        FileTesting::setStepHook([step](Step reached) { return reached == Step(step) ? EIO : 0; });
        QString reason;
        QVERIFY2(!globals::theRecipes->save(book.path, &reason), "a save that failed was taken for saved");
        QCOMPARE(reason, systemText(EIO));
        QCOMPARE(readAll(book.path), book.previous);
        QVERIFY(globals::theRecipes->isChanged());
        QVERIFY(recordsLeft().isEmpty());
        FileTesting::setStepHook({});
        QVERIFY2(globals::theRecipes->save(book.path, &reason), qPrintable(reason));
        QCOMPARE(readAll(book.path), book.next);
    }

    // A backup made as a copy of the book, not as a second name of it, is no more open
    // than the book: a private book's backups are private, a group's book's backups the
    // group's, and an access list that shares the book with one more user shares the
    // backup with that user alone. The older backup, once the backup is rotated, too.
    void backupCopies_keepTheBooksAccess_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accessList");
        for (const char *how : {"through a link from another disk", "a second name made a copy before a save in place"}) {
            QTest::addRow("%s, private", how) << how << 0600 << false;
            QTest::addRow("%s, the group's", how) << how << 0640 << false;
            QTest::addRow("%s, shared with one more user", how) << how << 0640 << true;
        }
    }
    void backupCopies_keepTheBooksAccess()
    {
        QFETCH(QString, how);
        QFETCH(int, mode);
        QFETCH(bool, accessList);
        freshProgramState state;
        SharedBook book(state, 20, 0);
        QVERIFY(::chmod(QFile::encodeName(book.path).constData(), mode_t(mode)) == 0);
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(book.path).constData(), uid_t(-1), kSharingGroup) == 0);
        if (accessList && !setAttribute(book.path, kAccessList, accessListSharedWith(kNobody)))
            QSKIP("this file system keeps no access lists");
        const struct stat access = statOf(book.path);
        const QByteArray list = accessListOf(book.path);

        std::unique_ptr<QTemporaryDir> elsewhere;
        QString link = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        if (how.startsWith(QLatin1String("through"))) {
            elsewhere = folderOnAnotherDisk(state.folders.scratch());
            if (!elsewhere)
                QSKIP("no folder on another file system");
            link = QDir(elsewhere->path()).filePath(QStringLiteral("Family.cvbook"));
        }
        QVERIFY(QFile::link(book.path, link));
        std::optional<RefusingFolder> refusing;
        if (!elsewhere) {
            refusing.emplace(book.folder);
            if (!refusing->works())
                QSKIP("permissions are not enforced for this process");
        }
        // Two openings, each with its first save: the backup, then the older backup.
        for (const char *title : {"First opening", "Second opening"}) {
            globals::theRecipes->init();
            QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(link)));
            globals::theRecipes->addRecipe(recipeTitled(QString::fromLatin1(title)));
            QString reason;
            QVERIFY2(globals::theRecipes->save(link, &reason), qPrintable(reason));
            QCOMPARE(globals::theRecipes->takeBackupProblem(), QString());
        }
        for (const QString &backup : {recipeList::backupPath(link), recipeList::oldBackupPath(link)}) {
            QVERIFY2(!sameFile(backup, book.path), "the backup is another name of the book");
            const struct stat made = statOf(backup);
            QCOMPARE(made.st_mode & 07777, access.st_mode & 07777);
            QCOMPARE(made.st_gid, access.st_gid);
            QCOMPARE(accessListOf(backup), list);
        }
        QCOMPARE(readAll(recipeList::oldBackupPath(link)), book.previous);
    }

    // A folder with the sticky bit, shared by a group: one member saves a book of
    // another's. Its backup, a copy (the other's book cannot get a second name that
    // could be made a copy later), keeps the group and mode of the book. Backups that
    // the other member made are not theirs to rotate: the save says the backup was not
    // made, and both generations stay as they were.
    // The book is C, its backup B, its older backup A. A save that is refused (a step
    // before the book is replaced fails: the new file, its write, the safe copy, the
    // record, the room for the new book; the user's own data folder is read-only; the
    // book is marked immutable or append-only, so it can be neither replaced nor
    // written) leaves all three as they were, however often it is tried (the autosave
    // tries every few minutes), and so does a save killed before it replaced the book,
    // the backups' turn made ready or not. The save that then goes through leaves D, C
    // and B. By the
    // book's owner in a folder of its own, and by a member of its group in a shared
    // folder with the sticky bit, where the book is written over in place and the
    // backups are copies.
    void aRefusedSave_leavesTheBackupsAsTheyWere_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("step");
        QTest::newRow("owner: no new file") << false << "step" << int(Step::TempCreated);
        QTest::newRow("owner: the write fails") << false << "step" << int(Step::TempWriting);
        QTest::newRow("owner: the flush fails") << false << "step" << int(Step::TempWritten);
        QTest::newRow("owner: the new file cannot be named") << false << "step" << int(Step::TempNamed);
        QTest::newRow("owner: the book immutable") << false << "immutable" << 0;
        QTest::newRow("owner: the book append-only") << false << "append-only" << 0;
        QTest::newRow("owner: killed before the rename") << false << "stop" << int(Step::TempNamed);
        QTest::newRow("owner: killed once the backups were made ready") << false << "stop" << int(Step::OlderBackupPrepared);
        QTest::newRow("member: read-only data folder") << true << "read-only data" << 0;
        QTest::newRow("member: no safe copy") << true << "step" << int(Step::SafeCopyKept);
        QTest::newRow("member: no record") << true << "step" << int(Step::RecordWritten);
        QTest::newRow("member: no room for the new book") << true << "step" << int(Step::RoomReserved);
        QTest::newRow("member: the book immutable") << true << "immutable" << 0;
        QTest::newRow("member: killed before writing") << true << "stop" << int(Step::RoomReserved);
        QTest::newRow("member: killed once the backups were made ready") << true << "stop" << int(Step::OlderBackupPrepared);
    }
    void aRefusedSave_leavesTheBackupsAsTheyWere()
    {
        QFETCH(bool, member);
        QFETCH(QString, refusal);
        QFETCH(int, step);
        if (member && ::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        QString path;
        if (member) {
            path = sharedBook(state, QStringLiteral("Everyone"), kSharingGroup, 01777, 200, kOwner, kSharingGroup, 0660);
        } else {
            path = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
            fillBook(*globals::theRecipes, 0, 200);
            QVERIFY(globals::theRecipes->save(path));
        }
        QVERIFY(!path.isEmpty());
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        const QByteArray c = readAll(path);
        writeFile(backup, "version B");
        writeFile(older, "version A");
        const QString data = giveToTheSaver(state, path, member);
        QVERIFY(!data.isEmpty());
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Version D")));

        const auto asSaver = [member](const std::function<int()> &work) { return runAsSaver(member, work); };
        const bool killed = refusal == QLatin1String("stop");
        std::optional<InodeFlags> marked;
        if (refusal == QLatin1String("immutable") || refusal == QLatin1String("append-only")) {
            marked.emplace(path, refusal == QLatin1String("immutable") ? FS_IMMUTABLE_FL : FS_APPEND_FL);
            if (!marked->set())
                QSKIP("the file system or this process cannot mark a file immutable or append-only");
        }
        // Three attempts, as the autosave makes them.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (refusal == QLatin1String("read-only data"))
                QVERIFY(setOwner(data, kMember, kMemberGroup, 0500));
            const int status = asSaver([&] {
                SupportPaths::setDataFolder(data);
                if (killed)
                    stoppedsaves::killAt(Step(step));
                else if (refusal == QLatin1String("step"))
                    FileTesting::setStepHook([step](Step reached) { return reached == Step(step) ? ENOSPC : 0; });
                return globals::theRecipes->save(path) ? 0 : 3;
            });
            if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
                QSKIP("this process cannot act as another user");
            if (killed)
                QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
            else
                QVERIFY2(childprocess::exitedWith(status, 3), "the save was not refused");
            if (refusal == QLatin1String("read-only data"))
                QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
            if (killed) {
                // The save's own next start settles what it left.
                const int started = asSaver([&] {
                    SupportPaths::setDataFolder(data);
                    SafeSaveFile::recoverInterruptedSaves();
                    return 0;
                });
                QVERIFY(childprocess::exitedWith(started, 0));
            }
            QCOMPARE(readAll(path), c);
            QCOMPARE(readAll(older), QByteArray("version A"));
            QCOMPARE(readAll(backup), QByteArray("version B"));
        }
        marked.reset();

        const int saved = asSaver([&] {
            SupportPaths::setDataFolder(data);
            QString reason;
            return globals::theRecipes->save(path, &reason) && globals::theRecipes->takeBackupProblem().isEmpty() ? 0 : 3;
        });
        QVERIFY2(childprocess::exitedWith(saved, 0), "the save after the refusals failed");
        QVERIFY(readAll(path).contains("Version D"));
        QCOMPARE(readAll(backup), c);
        QCOMPARE(readAll(older), QByteArray("version B"));
    }

    // Another user's book in a shared folder with the sticky bit, on a disk with room
    // for the copy kept beside the book (and for a backup's copy too) but not for the
    // much larger book written over in place: each save says there is no room, and the
    // book and both backups stay byte for byte as they were; once there is room, the
    // save turns them.
    void aDiskTooFullForTheNewBook_leavesTheBackupsAsTheyWere()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        SmallDisk disk(state.folders.scratchFile(QStringLiteral("disk")), "size=4m");
        if (!disk.mounted())
            QSKIP("mounting a small disk is not permitted here");
        const QString folder = state.folders.scratchFile(QStringLiteral("disk/Everyone"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(setOwner(folder, 0, kSharingGroup, 01777));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 100, 1000); // about 0.1 MB
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(setOwner(path, kOwner, kSharingGroup, 0660));
        const QByteArray c = readAll(path);
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        writeFile(backup, "version B");
        writeFile(older, "version A");
        QVERIFY(setOwner(backup, kMember, kSharingGroup, 0660));
        QVERIFY(setOwner(older, kMember, kSharingGroup, 0660));
        const QString data = state.folders.scratchFile(QStringLiteral("data of the member"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        fillBook(*globals::theRecipes, 100, 400, 1000); // about 0.3 MB more
        // Room for the copy beside the book and its record, for as much again, and 64 KB
        // more: less than the new book needs.
        const QString filler = state.folders.scratchFile(QStringLiteral("disk/filler"));
        {
            const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            const qint64 room = QStorageInfo(folder).bytesAvailable();
            QCOMPARE(::posix_fallocate(fd, 0, off_t(room - 2 * c.size() - 72 * 1024)), 0);
            ::close(fd);
        }
        const auto saveAsMember = [&] {
            return childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [&] {
                SupportPaths::setDataFolder(data);
                QString reason;
                if (globals::theRecipes->save(path, &reason))
                    return 0;
                return reason == systemText(ENOSPC) ? 3 : 4;
            });
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int status = saveAsMember();
            if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
                QSKIP("this process cannot act as another user");
            QVERIFY2(childprocess::exitedWith(status, 3), "the save did not say there is no room");
            QCOMPARE(readAll(path), c);
            QCOMPARE(readAll(backup), QByteArray("version B"));
            QCOMPARE(readAll(older), QByteArray("version A"));
            QCOMPARE(statOf(path).st_uid, kOwner);
        }

        QVERIFY(QFile::remove(filler));
        QVERIFY2(childprocess::exitedWith(saveAsMember(), 0), "the save with room failed");
        QVERIFY(readAll(path).contains("Recipe 399"));
        QVERIFY2(readAll(path).size() - c.size() > c.size() + 128 * 1024, "the new book is not large enough");
        QCOMPARE(readAll(backup), c);
        QCOMPARE(readAll(older), QByteArray("version B"));
    }

    // The book is C, its backup B, its older backup A; the save writes D. Whatever the
    // file system, the marks on the book, the backups or their folder (chattr +i, +a),
    // or the moment the program is killed, no version the save does not replace is
    // lost: it is refused and says why (C, B, A), goes through without turning the
    // backups and says why, naming the mark (D, B, A), or turns them (D, C, B), the
    // backup the book byte for byte also where reserving the room for a save in place
    // lengthens the file with zeros (ramfs). A save killed on the way leaves each of
    // those versions whole in the folder, and the next start finds C, B, A where the
    // book was not replaced, D, C, B where it was. A save that goes to its end leaves
    // nothing else in the folder, also where the folder keeps every name given in it.
    // By the book's owner in a folder of its own, and by a member of its group in a
    // shared folder with the sticky bit, where the book is written over in place.
    void aSaveKeepsEveryVersionItDoesNotReplace_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("kill");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("told");
        const int none = -1;
        QTest::newRow("member, ramfs") << true << "ramfs" << none << "DCB" << "";
        QTest::newRow("member, ramfs: killed half way") << true << "ramfs" << int(Step::HalfOverwritten) << "CBA" << "";
        QTest::newRow("owner: plain") << false << "" << none << "DCB" << "";
        QTest::newRow("owner: backup immutable") << false << "backup +i" << none << "DBA" << "immutable (chattr +i)";
        QTest::newRow("owner: backup append-only") << false << "backup +a" << none << "DBA" << "append-only (chattr +a)";
        QTest::newRow("owner: older backup immutable") << false << "older +i" << none << "DBA" << "immutable (chattr +i)";
        QTest::newRow("owner: older backup append-only") << false << "older +a" << none << "DBA" << "append-only (chattr +a)";
        QTest::newRow("member: backup immutable") << true << "backup +i" << none << "DBA" << "immutable (chattr +i)";
        QTest::newRow("member: backup append-only") << true << "backup +a" << none << "DBA" << "append-only (chattr +a)";
        QTest::newRow("owner: folder append-only") << false << "folder +a" << none << "DBA" << "append-only (chattr +a)";
        QTest::newRow("owner: folder immutable") << false << "folder +i" << none << "DBA" << "immutable (chattr +i)";
        QTest::newRow("member: folder append-only") << true << "folder +a" << none << "CBA" << "append-only (chattr +a)";
        QTest::newRow("member: folder immutable") << true << "folder +i" << none << "CBA" << "immutable (chattr +i)";
        QTest::newRow("owner: book immutable") << false << "book +i" << none << "CBA" << "immutable (chattr +i)";
        QTest::newRow("owner: book append-only") << false << "book +a" << none << "CBA" << "append-only (chattr +a)";
        QTest::newRow("member: book immutable") << true << "book +i" << none << "CBA" << "immutable (chattr +i)";
        QTest::newRow("member: book append-only") << true << "book +a" << none << "CBA" << "append-only (chattr +a)";
        QTest::newRow("owner: killed, backup ready") << false << "" << int(Step::BackupPrepared) << "CBA" << "";
        QTest::newRow("owner: killed, both ready") << false << "" << int(Step::OlderBackupPrepared) << "CBA" << "";
        QTest::newRow("owner: killed at the book's rename") << false << "" << int(Step::TempNamed) << "CBA" << "";
        QTest::newRow("owner: killed once the book has its name") << false << "" << int(Step::Renamed) << "DCB" << "";
        QTest::newRow("owner: killed at the backup's rename") << false << "" << int(Step::OlderBackupMade) << "DCB" << "";
        QTest::newRow("owner: killed once the backup has its name") << false << "" << int(Step::BackupMade) << "DCB" << "";
        QTest::newRow("member: killed, both ready") << true << "" << int(Step::OlderBackupPrepared) << "CBA" << "";
        QTest::newRow("member: killed in the overwrite") << true << "" << int(Step::HalfOverwritten) << "CBA" << "";
        QTest::newRow("member: killed once overwritten") << true << "" << int(Step::Truncated) << "CBA" << "";
        QTest::newRow("member: killed once written") << true << "" << int(Step::RecordRemoved) << "DCB" << "";
        QTest::newRow("member: killed at the backup's rename") << true << "" << int(Step::OlderBackupMade) << "DCB" << "";
    }
    void aSaveKeepsEveryVersionItDoesNotReplace()
    {
        QFETCH(bool, member);
        QFETCH(QString, setting);
        QFETCH(int, kill);
        QFETCH(QString, outcome);
        QFETCH(QString, told);
        if (::geteuid() != 0)
            QSKIP("marking files, mounting a disk and acting as another user need root");
        freshProgramState state;
        openToOtherUsers(state);
        std::optional<SmallDisk> disk;
        QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        if (setting == QLatin1String("ramfs")) {
            disk.emplace(state.folders.scratchFile(QStringLiteral("disk")), nullptr, "ramfs");
            if (!disk->mounted())
                QSKIP("mounting a ramfs is not permitted here");
            folder = state.folders.scratchFile(QStringLiteral("disk/Books"));
        }
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(setOwner(folder, 0, kSharingGroup, member ? 01777 : 0755));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        const auto change = [](recipeList &book) { book.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
        const BookVersions made = bookWithBackups(state, path, "version B", "version A", change);
        const QByteArray c = made.c;
        const QByteArray d = made.d;
        QVERIFY(!c.isEmpty() && !d.isEmpty());
        if (member) {
            // On a file system without access lists (ramfs) the book's owner reads the
            // copy kept beside it through its permissions for others.
            QVERIFY(setOwner(path, kOwner, kSharingGroup, disk ? 0664 : 0660));
        }
        const QString data = giveToTheSaver(state, path, member);
        QVERIFY(!data.isEmpty());
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));
        writeFile(toldFile, "");
        if (member)
            QVERIFY(setOwner(toldFile, kMember, kMemberGroup, 0644));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);

        std::optional<InodeFlags> marked;
        if (setting.contains(QLatin1Char('+'))) {
            const QString which = setting.section(QLatin1Char(' '), 0, 0);
            const QString file = which == QLatin1String("backup") ? backup
                : which == QLatin1String("older")                 ? older
                : which == QLatin1String("folder")                ? folder
                                                                  : path;
            marked.emplace(file, setting.endsWith(QLatin1String("+i")) ? FS_IMMUTABLE_FL : FS_APPEND_FL);
            if (!marked->set())
                QSKIP("the file system or this process cannot mark a file immutable or append-only");
        }
        const auto asSaver = [member](const std::function<int()> &work) { return runAsSaver(member, work); };
        const int status = asSaver([&] {
            SupportPaths::setDataFolder(data);
            if (kill >= 0)
                stoppedsaves::killAt(Step(kill));
            QString reason;
            const bool saved = globals::theRecipes->save(path, &reason);
            const QString said = saved ? globals::theRecipes->takeBackupProblem() : reason;
            QFile out(toldFile);
            if (!out.open(QIODevice::WriteOnly) || out.write(said.toUtf8()) < 0)
                return 5;
            return saved ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");

        const QList<QByteArray> expected = outcome == QLatin1String("CBA") ? QList<QByteArray>{c, "version B", "version A"}
            : outcome == QLatin1String("DCB")                              ? QList<QByteArray>{d, c, "version B"}
                                                                           : QList<QByteArray>{d, "version B", "version A"};
        const auto letters = [&](const QList<QByteArray> &versions) {
            QString text;
            for (const QByteArray &v : versions)
                text += v == c ? u'C' : v == d ? u'D' : v == "version B" ? u'B' : v == "version A" ? u'A' : u'?';
            return text;
        };
        if (kill >= 0) {
            QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
            // Each version the save had not replaced yet is whole in the folder.
            QList<QByteArray> held;
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                held << readAll(QDir(folder).filePath(name));
            for (const QByteArray &version : expected)
                QVERIFY2(held.contains(version), qPrintable(QStringLiteral("%1 is gone").arg(letters({version}))));
            // The saver's next start.
            const int started = asSaver([&] {
                SupportPaths::setDataFolder(data);
                SafeSaveFile::recoverInterruptedSaves();
                return 0;
            });
            QVERIFY(childprocess::exitedWith(started, 0));
        } else {
            QVERIFY2(childprocess::exitedWith(status, outcome == QLatin1String("CBA") ? 3 : 0),
                     qPrintable(QString::fromUtf8(readAll(toldFile))));
        }
        const QList<QByteArray> versions{readAll(path), readAll(backup), readAll(older)};
        QVERIFY2(versions == expected, qPrintable(QStringLiteral("book / backup / older backup: %1, not %2")
                                                      .arg(letters(versions), letters(expected))));

        const QString said = QString::fromUtf8(readAll(toldFile));
        if (kill < 0) {
            if (told.isEmpty())
                QVERIFY2(said.isEmpty(), qPrintable(said));
            else
                QVERIFY2(said.contains(told), qPrintable(said));
            if (setting.startsWith(QLatin1String("book")))
                QVERIFY2(!said.contains(QLatin1String("belongs to")), qPrintable(said));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{QStringLiteral("Family backup.cvbook"), QStringLiteral("Family old backup.cvbook"),
                                  QStringLiteral("Family.cvbook")}));
        }
    }

    void backupsInAStickyFolder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("no backups yet") << "";
        QTest::newRow("the other member's backup") << "backup";
        QTest::newRow("the other member's two backups") << "both";
        QTest::newRow("the other member's backup, an older one of this member's") << "backup, older mine";
    }
    void backupsInAStickyFolder()
    {
        QFETCH(QString, before);
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), kSharingGroup, 01777, 20, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QByteArray previous = readAll(path);
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        if (before.startsWith(QLatin1String("backup")) || before == QLatin1String("both")) {
            writeFile(backup, "the other member's backup");
            QVERIFY(setOwner(backup, kOwner, kSharingGroup, 0660));
        }
        if (before == QLatin1String("both")) {
            writeFile(older, "the other member's older backup");
            QVERIFY(setOwner(older, kOwner, kSharingGroup, 0660));
        }
        if (before.endsWith(QLatin1String("older mine"))) {
            writeFile(older, "this member's older backup");
            QVERIFY(setOwner(older, kMember, kSharingGroup, 0660));
        }
        const QByteArray backupBefore = readAll(backup);
        const QByteArray olderBefore = readAll(older);
        const QString data = state.folders.scratchFile(QStringLiteral("data of the member"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwner(data, kMember, kMemberGroup, 0700));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By a member")));

        const int status = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, data] {
            SupportPaths::setDataFolder(data);
            QString reason;
            if (!globals::theRecipes->save(path, &reason))
                return 3;
            return globals::theRecipes->takeBackupProblem().isEmpty() ? 0 : 4;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY(readAll(path).contains("By a member"));
        if (before.isEmpty()) {
            QVERIFY2(childprocess::exitedWith(status, 0), "the backup was not made");
            QCOMPARE(readAll(backup), previous);
            const struct stat made = statOf(backup);
            QCOMPARE(made.st_gid, kSharingGroup);
            QCOMPARE(made.st_mode & 07777, 0660u);
        } else {
            QVERIFY2(childprocess::exitedWith(status, 4), "the save did not say the backup was not made");
            QCOMPARE(readAll(backup), backupBefore);
            QCOMPARE(readAll(older), olderBefore);
        }
    }

    // A file system that answers a rename with EPERM while it still gives a file a
    // second name: sshfs without its rename extension (no rename over the book), a
    // layer over an append-only folder whose mark does not show (no rename and no
    // removal there at all). The save is never taken for another program's: a rename
    // refused over the book goes on in place with its turn of the backups; a folder
    // that renames nothing gets the book written over in place, its backups kept as
    // they were with the reason told, and no name made there after the first save of
    // the run asked. A plain rename still turns the backups.
    void aSaveWhereTheSystemRefusesARename_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("told");
        QTest::newRow("plain rename") << int(RenameRefusalOff) << "DCB" << "";
        QTest::newRow("no rename over the book") << int(RenameRefusalOnto) << "DCB"
                                                 << "does not let Cardovelle replace it (Operation not permitted)";
        QTest::newRow("no rename or removal in the folder") << int(RenameRefusalInFolder) << "DBA"
                                                            << "refuses to rename files in it";
    }
    void aSaveWhereTheSystemRefusesARename()
    {
        QFETCH(int, refusal);
        QFETCH(QString, outcome);
        QFETCH(QString, told);
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        const auto change = [](recipeList &book) { book.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
        const BookVersions made = bookWithBackups(state, path, "version B", "version A", change);
        QVERIFY(!made.c.isEmpty() && !made.d.isEmpty());
        const QList<std::pair<QChar, QByteArray>> versions{
            {u'A', "version A"}, {u'B', "version B"}, {u'C', made.c}, {u'D', made.d}};
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);
        const QStringList namesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));

        // In a child process: what the run learns of the folder stays with that run.
        const int status = childprocess::run([&] {
            const QByteArray refused = QFile::encodeName(refusal == RenameRefusalOnto ? path : folder);
            renameRefusalSet(refusal, refused.constData());
            QString reason;
            const bool saved = globals::theRecipes->save(path, &reason);
            QStringList said{reason, globals::theRecipes->takeBackupProblem()};
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            const int refusals = renameRefusalCount();
            const QString after = lettersAt(path, versions);
            // A later save of the same run names nothing new.
            const QStringList namesAfter = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Version E")));
            const bool again = globals::theRecipes->save(path, &reason);
            said << reason;
            const bool noNewName = QDir(folder).entryList(QDir::Files | QDir::Hidden) == namesAfter;
            renameRefusalSet(RenameRefusalOff, nullptr);
            QFile out(toldFile);
            if (!out.open(QIODevice::WriteOnly)
                || out.write((after + u'\n' + namesAfter.join(u'|') + u'\n' + said.join(u'\n')).toUtf8()) < 0)
                return 5;
            if (!saved)
                return 3;
            if (!again || !readAll(path).contains("Version E"))
                return 4;
            if (!noNewName)
                return 6;
            return refusal != RenameRefusalOff && refusals == 0 ? 7 : 0;
        });
        const QStringList lines = QString::fromUtf8(readAll(toldFile)).split(u'\n');
        QVERIFY2(childprocess::exitedWith(status, 0), qPrintable(lines.join(u'\n')));
        QCOMPARE(lines.value(0), outcome);
        const QString said = lines.mid(2).join(u'\n');
        QVERIFY2(!said.contains(QLatin1String("at this moment")), qPrintable(said));
        if (told.isEmpty())
            QVERIFY2(said.trimmed().isEmpty(), qPrintable(said));
        else
            QVERIFY2(said.contains(told), qPrintable(said));
        // Names made by the first save: none that stays, but where no removal is let
        // through at all, the one that asked the folder.
        QStringList made1 = lines.value(1).split(u'|', Qt::SkipEmptyParts);
        for (const QString &name : namesBefore)
            made1.removeAll(name);
        QVERIFY2(made1.size() <= (refusal == RenameRefusalInFolder ? 1 : 0), qPrintable(made1.join(u' ')));
        QVERIFY(readAll(path).contains("Version E"));
        // What a name left there holds: nothing.
        for (const QString &name : made1)
            QCOMPARE(QFileInfo(QDir(folder).filePath(name)).size(), 0);

        // The next run's save names nothing new either.
        const QStringList namesAfterTheRun = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const int nextRun = childprocess::run([&] {
            const QByteArray refused = QFile::encodeName(refusal == RenameRefusalOnto ? path : folder);
            renameRefusalSet(refusal, refused.constData());
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Version F")));
            const bool saved = book.save(path);
            renameRefusalSet(RenameRefusalOff, nullptr);
            return saved ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(nextRun, 0));
        QVERIFY(readAll(path).contains("Version F"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), namesAfterTheRun);
    }

    // Each run opens the book, changes it and saves it once, on a file system that
    // refuses some renames: every run's save turns the backups, so after each the book,
    // its backup and its older backup are the three newest versions, three files, with
    // nothing left beside them and no backup said to be missing. Where every rename over
    // a taken name is refused while a rename to a free name is let through (sshfs
    // without its rename extension), the backups' names are taken that way.
    void everyRunsSaveKeepsTheTwoVersionsBefore_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("plain rename") << int(RenameRefusalOff);
        QTest::newRow("no rename over the book") << int(RenameRefusalOnto);
        QTest::newRow("no rename over any taken name") << int(RenameRefusalOverANameInFolder);
    }
    void everyRunsSaveKeepsTheTwoVersionsBefore()
    {
        QFETCH(int, refusal);
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 30, 200);
        QVERIFY(globals::theRecipes->save(path));
        const QByteArray refused = QFile::encodeName(refusal == RenameRefusalOnto ? path : folder);
        const QString failed = fiveRunsEachSavingOnce(
            path, folder, state.folders.scratch(), [&] { renameRefusalSet(refusal, refused.constData()); },
            [&] {
                // The refusal was met where there is one.
                if (refusal != RenameRefusalOff && renameRefusalCount() == 0)
                    ::_exit(7);
                renameRefusalSet(RenameRefusalOff, nullptr);
            });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // The same on a real SFTP server run without its posix-rename extension (a local
    // sshd), the book's folder mounted with sshfs.
    void aBookOnAnSftpServerWithoutItsRenameExtension()
    {
        freshProgramState state;
        const QString served = state.folders.scratchFile(QStringLiteral("served"));
        const QString mounted = state.folders.scratchFile(QStringLiteral("mounted"));
        SftpMount sftp(state.folders.scratchFile(QStringLiteral("server")), served, mounted);
        if (!sftp.mounted())
            QSKIP(qPrintable(sftp.whyNot()));
        // What the server lets through, seen through the mount.
        const QString a = QDir(mounted).filePath(QStringLiteral("a"));
        const QString b = QDir(mounted).filePath(QStringLiteral("b"));
        writeFile(a, "a");
        writeFile(b, "b");
        QVERIFY(::rename(QFile::encodeName(b).constData(), QFile::encodeName(a).constData()) != 0 && errno == EPERM);
        QVERIFY(::link(QFile::encodeName(b).constData(), QFile::encodeName(a + QStringLiteral("2")).constData()) == 0);
        for (const QString &name : {a, b, a + QStringLiteral("2")})
            QVERIFY(QFile::remove(name));

        const QString path = QDir(mounted).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 30, 200);
        QVERIFY(globals::theRecipes->save(path));
        const QString failed = fiveRunsEachSavingOnce(path, served, state.folders.scratch(), [] {}, [] {});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // A folder found in a run to refuse every rename is asked again when it matters: a
    // folder mended while the program runs (its layer's mark taken off) has the next
    // book's save replace the book by a rename and turn its backups, with no word of a
    // refusal and no name left there; one that still refuses has the book written over
    // in place again, its backups kept as they were with that reason, and no new name
    // given there.
    void aFolderThatRefusedRenames_isAskedAgain_data()
    {
        QTest::addColumn<bool>("mended");
        QTest::newRow("mended while the program runs") << true;
        QTest::newRow("still refusing") << false;
    }
    void aFolderThatRefusedRenames_isAskedAgain()
    {
        QFETCH(bool, mended);
        freshProgramState state;
        const OpenBookWithBackups opened = openBookWithBackups(state);
        QVERIFY2(opened.failure.isEmpty(), qPrintable(opened.failure));
        const QString &folder = opened.folder;
        const QString &path = opened.path;
        const BookVersions &made = opened.made;
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));

        const int status = childprocess::run([&] {
            const QByteArray refused = QFile::encodeName(folder);
            renameRefusalSet(RenameRefusalInFolder, refused.constData());
            if (!globals::theRecipes->save(path))
                return 3;
            const QString first = lettersAt(path, {{u'A', "version A"}, {u'B', "version B"}, {u'D', made.d}});
            SafeSaveFile::takeNotices();
            globals::theRecipes->takeBackupProblem();
            const QStringList namesAfter = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            if (mended)
                renameRefusalSet(RenameRefusalOff, nullptr);
            // The book opened again in the same run, changed and saved.
            const struct stat before = statOf(path);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Version E")));
            QString reason;
            const bool saved = book.save(path, &reason);
            QStringList said{reason, book.takeBackupProblem()};
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            const QByteArray e = readAll(path);
            const bool renamedIn = statOf(path).st_ino != before.st_ino;
            const QString second =
                lettersAt(path, {{u'A', "version A"}, {u'B', "version B"}, {u'D', made.d}, {u'E', e}});
            const QStringList namesNow = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            renameRefusalSet(RenameRefusalOff, nullptr);
            writeFile(toldFile, (first + u'\n' + second + u'\n' + (renamedIn ? u'R' : u'P') + u'\n'
                                 + (namesNow == namesAfter ? u'=' : u'+') + u'\n' + leftoversIn(folder).join(u'|')
                                 + u'\n' + said.join(u'\n'))
                                    .toUtf8());
            return saved ? 0 : 5;
        });
        const QStringList lines = QString::fromUtf8(readAll(toldFile)).split(u'\n');
        QVERIFY2(childprocess::exitedWith(status, 0), qPrintable(lines.join(u'\n')));
        QCOMPARE(lines.value(0), QStringLiteral("DBA"));
        const QString said = lines.mid(5).join(u'\n');
        if (mended) {
            QCOMPARE(lines.value(1), QStringLiteral("EDB"));
            QCOMPARE(lines.value(2), QStringLiteral("R"));
            QCOMPARE(lines.value(4), QString());
            QVERIFY2(said.trimmed().isEmpty(), qPrintable(said));
        } else {
            QCOMPARE(lines.value(1), QStringLiteral("EBA"));
            QCOMPARE(lines.value(2), QStringLiteral("P"));
            QCOMPARE(lines.value(3), QStringLiteral("="));
            QVERIFY2(said.contains(QLatin1String("refuses to rename files in it")), qPrintable(said));
        }
    }

    // Saves written over in place because the rename over the book is refused, each
    // killed at a step of its write, left their new contents beside the book under the
    // save's name pattern. The next save of the book, in place too, removes them; a file
    // of the pattern that another program still writes stays.
    void leftoversOfKilledSavesInPlace_goWithTheNextSave_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("step");
        const QList<std::pair<const char *, Step>> steps{{"safe copy written", Step::SafeCopyWritten},
                                                         {"record written", Step::RecordWritten},
                                                         {"room reserved", Step::RoomReserved},
                                                         {"half overwritten", Step::HalfOverwritten},
                                                         {"overwritten", Step::Overwritten},
                                                         {"truncated", Step::Truncated}};
        for (const auto &[kind, refusal] : {std::pair{"no rename over the book", RenameRefusalOnto},
                                            std::pair{"no rename over any taken name", RenameRefusalOverANameInFolder}})
            for (const auto &[name, step] : steps)
                QTest::newRow(qPrintable(QStringLiteral("%1, killed: %2").arg(QLatin1String(kind), QLatin1String(name))))
                    << int(refusal) << int(step);
    }
    void leftoversOfKilledSavesInPlace_goWithTheNextSave()
    {
        QFETCH(int, refusal);
        QFETCH(int, step);
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 60, 200);
        QVERIFY(globals::theRecipes->save(path));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        const QByteArray refused = QFile::encodeName(refusal == RenameRefusalOnto ? path : folder);
        for (int save = 0; save < 3; ++save) {
            const int status = childprocess::run([&] {
                renameRefusalSet(refusal, refused.constData());
                stoppedsaves::killAt(Step(step));
                return globals::theRecipes->save(path) ? 0 : 3;
            });
            QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
            // The next start puts the book back where it was left half written.
            SafeSaveFile::recoverInterruptedSaves();
            QVERIFY(opensWhole(path));
        }
        QVERIFY2(!leftoversIn(folder).isEmpty(), "the killed saves left nothing beside the book");
        const QString held = QDir(folder).filePath(QStringLiteral("Family.cvbook.cvsave-Held12"));
        writeFile(held, "another program writes this");
        const FileCalls::Fd holding(::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC));
        QVERIFY(holding.isOpen() && ::flock(holding.fd(), LOCK_EX) == 0);

        const int next = childprocess::run([&] {
            renameRefusalSet(refusal, refused.constData());
            const bool saved = globals::theRecipes->save(path);
            renameRefusalSet(RenameRefusalOff, nullptr);
            return saved ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(next, 0));
        QVERIFY(readAll(path).contains("Later"));
        QVERIFY(opensWhole(path));
        QCOMPARE(leftoversIn(folder), QStringList{QFileInfo(held).fileName()});
    }

    // A save written over in place because the rename over the book is refused (sshfs
    // without its rename extension), its turn of the backups made of copies, killed at
    // every step it reaches: the next start leaves the three newest versions each held
    // by a file in the book's folder, and a version kept aside under a name of its own is
    // told by that name; the next save, refused the same way, keeps the three newest
    // again and leaves nothing of the killed save beside the book.
    void aSaveInPlaceWithItsBackupsKilledAtEveryStep_losesNoVersion_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("step");
        // Every step, in the order of their names.
        const char *const names[] = {"new file created",    "new file being written", "new file written",
                                     "new file named",      "renamed",                "safe copy written",
                                     "safe copy kept",      "record written",         "room reserved",
                                     "half overwritten",    "overwritten",            "truncated",
                                     "record removed",      "half put back",          "backup prepared",
                                     "older backup prepared", "older backup made",    "backup made"};
        static_assert(std::size(names) == int(Step::BackupMade) + 1);
        for (const auto &[kind, refusal] : {std::pair{"no rename over the book", RenameRefusalOnto},
                                            std::pair{"no rename over any taken name", RenameRefusalOverANameInFolder}})
            for (int step = int(Step::TempCreated); step <= int(Step::BackupMade); ++step)
                QTest::newRow(qPrintable(QStringLiteral("%1, killed: %2").arg(QLatin1String(kind), QLatin1String(names[step]))))
                    << int(refusal) << step;
    }
    void aSaveInPlaceWithItsBackupsKilledAtEveryStep_losesNoVersion()
    {
        QFETCH(int, refusal);
        QFETCH(int, step);
        freshProgramState state;
        const OpenBookWithBackups opened = openBookWithBackups(state);
        QVERIFY2(opened.failure.isEmpty(), qPrintable(opened.failure));
        const QString &folder = opened.folder;
        const QString &path = opened.path;
        const BookVersions &made = opened.made;
        const QByteArray refused = QFile::encodeName(refusal == RenameRefusalOnto ? path : folder);

        const int status = childprocess::run([&] {
            renameRefusalSet(refusal, refused.constData());
            stoppedsaves::killAt(Step(step));
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, 0))
            QSKIP("a save in place does not reach that step");
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save failed");

        // The next start.
        const QStringList told = SafeSaveFile::recoverInterruptedSaves();
        const QByteArray book = readAll(path);
        QVERIFY2(book == made.c || book == made.d, "the book is neither as it was nor as saved");
        QVERIFY(opensWhole(path));
        const QList<std::pair<QChar, QByteArray>> newest = book == made.d
            ? QList<std::pair<QChar, QByteArray>>{{u'D', made.d}, {u'C', made.c}, {u'B', "version B"}}
            : QList<std::pair<QChar, QByteArray>>{{u'C', made.c}, {u'B', "version B"}, {u'A', "version A"}};
        QCOMPARE(versionsMissing(folder, newest), QString());
        for (int n = 1; n < 5; ++n)
            if (QFileInfo::exists(BackupTurn::keptPath(path, n)))
                QVERIFY2(told.join(u'\n').contains(QFileInfo(BackupTurn::keptPath(path, n)).fileName()),
                         qPrintable(told.join(u'\n')));

        // The next run saves a change, the rename refused as before.
        const int next = childprocess::run([&] {
            renameRefusalSet(refusal, refused.constData());
            recipeList reopened;
            if (!recipeList::isWholeBook(reopened.loadFile(path)))
                return 4;
            reopened.addRecipe(recipeTitled(QStringLiteral("Version E")));
            const bool saved = reopened.save(path);
            renameRefusalSet(RenameRefusalOff, nullptr);
            return saved ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(next, 0));
        const QByteArray e = readAll(path);
        QVERIFY(e.contains("Version E"));
        const QList<std::pair<QChar, QByteArray>> three{{u'E', e}, newest[0], newest[1]};
        QCOMPARE(versionsMissing(folder, three), QString());
        QCOMPARE(lettersAt(path, three), QString(u'E') + newest[0].first + newest[1].first);
        QCOMPARE(leftoversIn(folder), QStringList());
    }

    // A turn of the backups keeps its record in the saver's data folder. Where no record
    // can be kept there (a file in its place, a folder the saver may not write, a full
    // disk), or the record cannot be read after the kill, a save killed at any of the
    // renames of its turn and the next start and the next save lose no version: the
    // three newest versions are each held by a file in the book's folder. Done as a
    // user other than root, whom no mode keeps out.
    void aTurnWithoutItsRecord_losesNoVersion_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("kill");
        const QList<std::pair<const char *, Step>> kills{
            {"killed before the book's rename", Step::OlderBackupPrepared},
            {"killed before the older backup's rename", Step::Renamed},
            {"killed before the backup's rename", Step::OlderBackupMade},
            {"killed once the backup has its name", Step::BackupMade}};
        for (const char *record : {"a file in its place", "mode 500", "full", "unreadable after the kill", "kept"})
            for (const auto &[name, step] : kills)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(record), QLatin1String(name))))
                    << QString::fromLatin1(record) << int(step);
    }
    void aTurnWithoutItsRecord_losesNoVersion()
    {
        QFETCH(QString, record);
        QFETCH(int, kill);
        if (::geteuid() != 0)
            QSKIP("acting as another user and mounting a small disk need root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString folder = state.folders.scratchFile(QStringLiteral("Books"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        const auto change = [](recipeList &book) { book.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
        const BookVersions made = bookWithBackups(state, path, "version B", "version A", change);
        QVERIFY(!made.c.isEmpty() && !made.d.isEmpty());
        for (const QString &file : {folder, path, recipeList::backupPath(path), recipeList::oldBackupPath(path)})
            QVERIFY(setOwner(file, kMember, kMemberGroup, file == folder ? 0755 : 0644));
        const QString data = state.folders.scratchFile(QStringLiteral("data of the saver"));
        const QString records = QDir(data).filePath(QStringLiteral("Safe copies/Backups being turned"));
        QVERIFY(QDir().mkpath(QFileInfo(records).absolutePath()));
        std::optional<SmallDisk> disk;
        if (record == QLatin1String("a file in its place")) {
            writeFile(records, "not a folder");
        } else if (record == QLatin1String("mode 500")) {
            QVERIFY(QDir().mkpath(records));
        } else if (record == QLatin1String("full")) {
            disk.emplace(records, "size=16k");
            if (!disk->mounted())
                QSKIP("mounting a tmpfs is not permitted here");
            fillUp(records);
        }
        for (QString at = records; at.startsWith(data); at = QFileInfo(at).absolutePath())
            if (QFileInfo::exists(at))
                QVERIFY(setOwner(at, kMember, kMemberGroup, at == records && record == QLatin1String("mode 500") ? 0500 : 0700));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);

        const auto asMember = [](const std::function<int()> &work) {
            return childprocess::runAs(kMember, kMemberGroup, {}, work);
        };
        const int status = asMember([&] {
            SupportPaths::setDataFolder(data);
            stoppedsaves::killAt(Step(kill));
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
        const bool replaced = readAll(path) == made.d;
        QCOMPARE(replaced, Step(kill) != Step::OlderBackupPrepared);
        QList<std::pair<QChar, QByteArray>> newest = replaced
            ? QList<std::pair<QChar, QByteArray>>{{u'D', made.d}, {u'C', made.c}, {u'B', "version B"}}
            : QList<std::pair<QChar, QByteArray>>{{u'C', made.c}, {u'B', "version B"}, {u'A', "version A"}};
        QCOMPARE(versionsMissing(folder, newest), QString());
        if (record == QLatin1String("unreadable after the kill"))
            QVERIFY(setOwner(records, kMember, kMemberGroup, 0));

        // The next start, then the next save.
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));
        writeFile(toldFile, "");
        QVERIFY(setOwner(toldFile, kMember, kMemberGroup, 0600));
        const int next = asMember([&] {
            SupportPaths::setDataFolder(data);
            QStringList said = SafeSaveFile::recoverInterruptedSaves();
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Version E")));
            const bool saved = book.save(path);
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            writeFile(toldFile, said.join(u'\n').toUtf8());
            return saved ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(next, 0));
        const QByteArray e = readAll(path);
        QVERIFY(e.contains("Version E"));
        newest.prepend({u'E', e});
        newest.removeLast();
        QCOMPARE(versionsMissing(folder, newest), QString());
        // No version is left under a name of the save's pattern: each is the book's, a
        // backup's, or kept beside them and told.
        QCOMPARE(leftoversIn(folder), QStringList());
        const QString kept = BackupTurn::keptPath(path, 1);
        const QString said = QString::fromUtf8(readAll(toldFile));
        if (QFile::exists(kept)) {
            QCOMPARE(readAll(kept), made.c);
            QVERIFY2(said.contains(QFileInfo(kept).fileName()), qPrintable(said));
        }
        // A turn that was never stopped after the book's rename, or whose record was
        // read, leaves nothing to keep.
        if (!replaced || Step(kill) == Step::BackupMade || record == QLatin1String("kept"))
            QVERIFY2(!QFile::exists(kept), qPrintable(said));
        else
            QVERIFY2(QFile::exists(kept) || (readAll(recipeList::backupPath(path)) == made.d
                                             && readAll(recipeList::oldBackupPath(path)) == made.c),
                     qPrintable(said));
    }

    // A group's folder (2775, no sticky bit): every member may rename and remove any
    // name in it. The owner's save is killed before its backup's rename, its record kept
    // where only the owner sees it; a member saves next. The member's clean-up removes
    // only what no version needs, and the owner's next start finishes its turn without
    // replacing a version the member's turn put in place: no version of the four is lost.
    void aGroupsFolder_anotherMembersSaveKeepsTheOwnersVersions()
    {
        if (::geteuid() != 0)
            QSKIP("acting as two users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path =
            sharedBook(state, QStringLiteral("Family"), kSharingGroup, 02775, 20, kOwner, kSharingGroup, 0664);
        QVERIFY(!path.isEmpty());
        const QString folder = QFileInfo(path).absolutePath();
        writeFile(recipeList::backupPath(path), "version B");
        writeFile(recipeList::oldBackupPath(path), "version A");
        for (const QString &file : {recipeList::backupPath(path), recipeList::oldBackupPath(path)})
            QVERIFY(setOwner(file, kOwner, kSharingGroup, 0664));
        const QByteArray c = readAll(path);
        const auto dataOf = [&](uid_t uid, gid_t gid) {
            const QString data = state.folders.scratchFile(QStringLiteral("data of %1").arg(uid));
            return QDir().mkpath(data) && setOwner(data, uid, gid, 0700) ? data : QString();
        };
        const QString ownerData = dataOf(kOwner, kSharingGroup);
        const QString memberData = dataOf(kMember, kMemberGroup);
        QVERIFY(!ownerData.isEmpty() && !memberData.isEmpty());
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Version D")));

        const int killed = childprocess::runAs(kOwner, kSharingGroup, {}, [&] {
            SupportPaths::setDataFolder(ownerData);
            stoppedsaves::killAt(Step::OlderBackupMade);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(killed, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::killedBy(killed, SIGKILL), "the save never reached that step");
        const QByteArray d = readAll(path);
        QVERIFY(d.contains("Version D"));
        QList<std::pair<QChar, QByteArray>> versions{{u'D', d}, {u'C', c}, {u'B', "version B"}};
        QCOMPARE(versionsMissing(folder, versions), QString());
        // Two more files of the owner's under the backup's name pattern: one repeats a
        // version the older backup will hold, which no version needs; one holds a
        // version no name holds.
        const QString spare = QDir(folder).filePath(QStringLiteral("Family backup.cvbook.cvsave-Spare1"));
        const QString unique = QDir(folder).filePath(QStringLiteral("Family backup.cvbook.cvsave-Only12"));
        writeFile(spare, "version B");
        writeFile(unique, "version Z");
        QVERIFY(setOwner(spare, kOwner, kSharingGroup, 0664) && setOwner(unique, kOwner, kSharingGroup, 0664));

        const int member = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [&] {
            SupportPaths::setDataFolder(memberData);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Version E")));
            QString reason;
            return book.save(path, &reason) ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(member, 0));
        const QByteArray e = readAll(path);
        QVERIFY(e.contains("Version E"));
        versions.prepend({u'E', e});
        versions.append({u'Z', "version Z"});
        QCOMPARE(versionsMissing(folder, versions), QString());
        QVERIFY2(!QFile::exists(spare), "a copy no version needs was kept");
        QVERIFY(QFile::exists(unique));

        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));
        writeFile(toldFile, "");
        QVERIFY(setOwner(toldFile, kOwner, kSharingGroup, 0666));
        const int started = childprocess::runAs(kOwner, kSharingGroup, {}, [&] {
            SupportPaths::setDataFolder(ownerData);
            QFile out(toldFile);
            return out.open(QIODevice::WriteOnly)
                    && out.write(SafeSaveFile::recoverInterruptedSaves().join(u'\n').toUtf8()) >= 0
                ? 0
                : 5;
        });
        QVERIFY(childprocess::exitedWith(started, 0));
        QCOMPARE(versionsMissing(folder, versions), QString());
        QCOMPARE(readAll(path), e);
        // The member's turn stands; what the owner's turn held is kept beside it, and
        // the owner hears where and why.
        QCOMPARE(readAll(recipeList::backupPath(path)), d);
        QCOMPARE(readAll(BackupTurn::keptPath(path, 1)), c);
        const QString said = QString::fromUtf8(readAll(toldFile));
        QVERIFY2(said.contains(QLatin1String("found the backups turned by another save since"))
                     && said.contains(QLatin1String("Family kept 1 backup.cvbook")),
                 qPrintable(said));
    }

    // A save killed once the book had its new name leaves a turn of the backups to
    // finish. The book is then moved away and a new book saved twice under the old name:
    // the stale turn is not finished on the new book (its backup would be the other
    // book's version); it is dropped, the version it held kept beside the backups and
    // told. A turn found with its book in place still ends as before.
    void aTurnForABookMovedAway_isDroppedAndItsVersionKept_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("kill");
        QTest::addColumn<bool>("byASave");
        QTest::newRow("book in place, killed before the older backup's rename") << false << int(Step::Renamed) << false;
        QTest::newRow("book moved, killed before the older backup's rename") << true << int(Step::Renamed) << false;
        QTest::newRow("book moved, killed before the backup's rename") << true << int(Step::OlderBackupMade) << false;
        QTest::newRow("book moved, settled by the next run's save") << true << int(Step::OlderBackupMade) << true;
    }
    void aTurnForABookMovedAway_isDroppedAndItsVersionKept()
    {
        QFETCH(bool, moved);
        QFETCH(int, kill);
        QFETCH(bool, byASave);
        freshProgramState state;
        const OpenBookWithBackups opened = openBookWithBackups(state);
        QVERIFY2(opened.failure.isEmpty(), qPrintable(opened.failure));
        const QString &folder = opened.folder;
        const QString &path = opened.path;
        const BookVersions &made = opened.made;
        QVERIFY(childprocess::killedBy(saveKilledAt(Step(kill), path), SIGKILL));
        QCOMPARE(readAll(path), made.d);

        const QString elsewhere = QDir(folder).filePath(QStringLiteral("Moved.cvbook"));
        QByteArray other;
        if (moved) {
            QVERIFY(QFile::rename(path, elsewhere));
            // A new book of the old name, saved twice in one run.
            globals::theRecipes->init();
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Another book")));
            QVERIFY(globals::theRecipes->save(path));
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Another book, later")));
            QVERIFY(globals::theRecipes->save(path));
            other = readAll(path);
        }
        // The next start, or the next run's first save of the book there.
        QStringList told;
        if (byASave) {
            recipeList next;
            QVERIFY(recipeList::isWholeBook(next.loadFile(path)));
            next.addRecipe(recipeTitled(QStringLiteral("Another book, next run")));
            QVERIFY(next.save(path));
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                told << notice.text;
            // Its own turn: the book as it was is its backup, the backup before its
            // older backup.
            QCOMPARE(readAll(recipeList::backupPath(path)), other);
            QCOMPARE(readAll(recipeList::oldBackupPath(path)), QByteArray("version B"));
            QCOMPARE(readAll(BackupTurn::keptPath(path, 1)), made.c);
            QVERIFY2(told.join(u'\n').contains(QStringLiteral("Family kept 1 backup.cvbook")), qPrintable(told.join(u'\n')));
            return;
        }
        told = SafeSaveFile::recoverInterruptedSaves();
        if (!moved) {
            QCOMPARE(lettersAt(path, {{u'B', "version B"}, {u'C', made.c}, {u'D', made.d}}), QStringLiteral("DCB"));
            QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
            QCOMPARE(leftoversIn(folder), QStringList());
            return;
        }
        // The new book's backups are not the moved book's versions.
        QCOMPARE(readAll(path), other);
        QCOMPARE(readAll(recipeList::backupPath(path)), QByteArray("version B"));
        QCOMPARE(readAll(elsewhere), made.d);
        // The version the stale turn held (C) is kept beside the backups and told.
        const QString kept = BackupTurn::keptPath(path, 1);
        QCOMPARE(readAll(kept), made.c);
        QVERIFY2(told.join(u'\n').contains(QFileInfo(kept).fileName()), qPrintable(told.join(u'\n')));
        QCOMPARE(versionsMissing(folder, {{u'B', "version B"}, {u'C', made.c}, {u'D', made.d}}), QString());
        QCOMPARE(leftoversIn(folder), QStringList());
    }

    // The same on a real file system layered over an append-only folder (bindfs over a
    // folder marked chattr +a): it gives second names, but renames and removes none,
    // and shows no mark. The book is written over in place, its backups stay as they
    // were with the reason told, and the run's later saves name nothing there.
    void aSaveOnALayerOverAnAppendOnlyFolder()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
            QSKIP("needs root and bindfs");
        freshProgramState state;
        const QString under = state.folders.scratchFile(QStringLiteral("under"));
        const QString layer = state.folders.scratchFile(QStringLiteral("layer"));
        QVERIFY(QDir().mkpath(under) && QDir().mkpath(layer));
        const QString underPath = QDir(under).filePath(QStringLiteral("Family.cvbook"));
        const auto change = [](recipeList &book) { book.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
        const BookVersions made = bookWithBackups(state, underPath, "version B", "version A", change);
        QVERIFY(!made.c.isEmpty() && !made.d.isEmpty());
        InodeFlags appendOnly(under, FS_APPEND_FL);
        if (!appendOnly.set())
            QSKIP("the file system cannot mark a folder append-only");
        if (QProcess::execute(QStringLiteral("bindfs"), {under, layer}) != 0)
            QSKIP("bindfs cannot mount here");
        const auto unmount = qScopeGuard([&layer] {
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), layer});
        });
        const QString path = QDir(layer).filePath(QStringLiteral("Family.cvbook"));
        QCOMPARE(FileCalls::nameMarkAt(layer, true), FileCalls::NameMark::None); // the mark does not show
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);
        const QStringList namesBefore = QDir(under).entryList(QDir::Files | QDir::Hidden);
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));
        const QList<std::pair<QChar, QByteArray>> versions{
            {u'A', "version A"}, {u'B', "version B"}, {u'C', made.c}, {u'D', made.d}};
        const int status = childprocess::run([&] {
            QString reason;
            const bool saved = globals::theRecipes->save(path, &reason);
            QStringList said{reason, globals::theRecipes->takeBackupProblem()};
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            const QString after = lettersAt(path, versions);
            const QStringList namesAfter = QDir(under).entryList(QDir::Files | QDir::Hidden);
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Version E")));
            const bool again = globals::theRecipes->save(path, &reason);
            said << reason;
            const bool noNewName = QDir(under).entryList(QDir::Files | QDir::Hidden) == namesAfter;
            QFile out(toldFile);
            if (!out.open(QIODevice::WriteOnly)
                || out.write((after + u'\n' + namesAfter.join(u'|') + u'\n' + said.join(u'\n')).toUtf8()) < 0)
                return 5;
            return !saved ? 3 : !again ? 4 : !noNewName ? 6 : 0;
        });
        const QStringList lines = QString::fromUtf8(readAll(toldFile)).split(u'\n');
        QVERIFY2(childprocess::exitedWith(status, 0), qPrintable(lines.join(u'\n')));
        QCOMPARE(lines.value(0), QStringLiteral("DBA"));
        const QString said = lines.mid(2).join(u'\n');
        QVERIFY2(!said.contains(QLatin1String("at this moment")), qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("refuses to rename files in it")), qPrintable(said));
        QStringList madeThere = lines.value(1).split(u'|', Qt::SkipEmptyParts);
        for (const QString &name : namesBefore)
            madeThere.removeAll(name);
        QVERIFY2(madeThere.size() <= 1, qPrintable(madeThere.join(u' ')));
        QVERIFY(readAll(path).contains("Version E"));
        for (const QString &name : madeThere)
            QCOMPARE(QFileInfo(QDir(under).filePath(name)).size(), 0);

        // The next run's save names nothing new either.
        const QStringList namesAfterTheRun = QDir(under).entryList(QDir::Files | QDir::Hidden);
        const int nextRun = childprocess::run([&] {
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 4;
            book.addRecipe(recipeTitled(QStringLiteral("Version F")));
            return book.save(path) ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(nextRun, 0));
        QVERIFY(readAll(path).contains("Version F"));
        QCOMPARE(QDir(under).entryList(QDir::Files | QDir::Hidden), namesAfterTheRun);
    }

    // The layer's folder mended (its append-only mark taken off) while the program runs:
    // the run's next save of a book opened there again replaces it by a rename and turns
    // its backups, with no word of a refusal and no name of the first save left.
    void aLayerOverAnAppendOnlyFolderMendedWhileTheProgramRuns()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
            QSKIP("needs root and bindfs");
        freshProgramState state;
        const QString under = state.folders.scratchFile(QStringLiteral("under"));
        const QString layer = state.folders.scratchFile(QStringLiteral("layer"));
        QVERIFY(QDir().mkpath(under) && QDir().mkpath(layer));
        const QString underPath = QDir(under).filePath(QStringLiteral("Family.cvbook"));
        const auto change = [](recipeList &book) { book.addRecipe(recipeTitled(QStringLiteral("Version D"))); };
        const BookVersions made = bookWithBackups(state, underPath, "version B", "version A", change);
        QVERIFY(!made.c.isEmpty() && !made.d.isEmpty());
        InodeFlags appendOnly(under, FS_APPEND_FL);
        if (!appendOnly.set())
            QSKIP("the file system cannot mark a folder append-only");
        if (QProcess::execute(QStringLiteral("bindfs"), {under, layer}) != 0)
            QSKIP("bindfs cannot mount here");
        const auto unmount = qScopeGuard([&layer] {
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), layer});
        });
        const QString path = QDir(layer).filePath(QStringLiteral("Family.cvbook"));
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        change(*globals::theRecipes);
        const QString toldFile = state.folders.scratchFile(QStringLiteral("told"));
        const int status = childprocess::run([&] {
            QString reason;
            if (!globals::theRecipes->save(path, &reason))
                return 3;
            SafeSaveFile::takeNotices();
            const QString first = globals::theRecipes->takeBackupProblem();
            if (!appendOnly.clear())
                return 4;
            const struct stat before = statOf(underPath);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 5;
            book.addRecipe(recipeTitled(QStringLiteral("Version E")));
            const bool saved = book.save(path, &reason);
            QStringList said{reason, book.takeBackupProblem()};
            for (const SafeSaveFile::Notice &notice : SafeSaveFile::takeNotices())
                said << notice.text;
            const QByteArray e = readAll(path);
            const QString letters =
                lettersAt(path, {{u'A', "version A"}, {u'B', "version B"}, {u'D', made.d}, {u'E', e}});
            writeFile(toldFile, (letters + u'\n' + (statOf(underPath).st_ino != before.st_ino ? u'R' : u'P') + u'\n'
                                 + leftoversIn(under).join(u'|') + u'\n' + first + u'\n' + said.join(u'\n'))
                                    .toUtf8());
            return saved ? 0 : 6;
        });
        const QStringList lines = QString::fromUtf8(readAll(toldFile)).split(u'\n');
        QVERIFY2(childprocess::exitedWith(status, 0), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.value(3).contains(QLatin1String("refuses to rename files in it")), qPrintable(lines.value(3)));
        QCOMPARE(lines.value(0), QStringLiteral("EDB"));
        QCOMPARE(lines.value(1), QStringLiteral("R"));
        QCOMPARE(lines.value(2), QString());
        QVERIFY2(lines.mid(4).join(u'\n').trimmed().isEmpty(), qPrintable(lines.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_booksafety)
#include "tst_booksafety.moc"
