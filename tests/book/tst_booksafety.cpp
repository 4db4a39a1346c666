// Saving a book where a failure or the end of the program could lose it: a folder that
// refuses new files (the book is written over in place, a safe copy kept first), a disk
// too full for the new book, a save killed at any of its steps, the two generations of
// backups, and what a save that never ended leaves in the book's folder.

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "RefusingFolder.h"
#include "bookTestSupport.h"

#include "model/SafeSaveFile.h"
#include "model/SupportPaths.h"

#include <QDir>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Step = SafeSaveFile::Step;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Recipes "Recipe from" to "Recipe to - 1", each with notes of about `noteBytes`.
void fillBook(recipeList &book, int from, int to, int noteBytes = 20)
{
    for (int i = from; i < to; ++i) {
        auto r = recipeTitled(QStringLiteral("Recipe %1").arg(i));
        r->itsNotes = QStringLiteral("Stir well. ").repeated(std::max(1, noteBytes / 11));
        book.addRecipe(r);
    }
}

bool opensWhole(const QString &path)
{
    recipeList book;
    return recipeList::isWholeBook(book.loadFile(path));
}

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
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

// Stops the save of the open book to path, in a child process, at the step.
int saveKilledAt(Step step, const QString &path)
{
    return childprocess::run([step, path] {
        SafeSaveFile::setStepHookForTesting([step](Step reached) {
            if (reached == step)
                ::raise(SIGKILL);
            return 0;
        });
        return globals::theRecipes->save(path) ? 0 : 3;
    });
}

// A small disk of its own: a tmpfs of `size` mounted on the folder while it lives.
// Mounting needs root and a system that allows it; mounted() says whether it worked.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, const char *size)
        : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, size) == 0;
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

} // namespace

class tst_booksafety : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SafeSaveFile::setStepHookForTesting({});
        SafeSaveFile::takeNotices();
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
        SafeSaveFile::setStepHookForTesting([&reserved](Step step) {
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
    // opens whole; after the next save the two backups are two distinct files, the
    // newer the book as it was before that save, and nothing of the killed save is left.
    void killedAtEveryStepOfASave_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("older backup removed") << int(Step::OldBackupRemoved);
        QTest::newRow("backup renamed") << int(Step::BackupRenamed);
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
        fillBook(*globals::theRecipes, 0, 300, 200);
        QVERIFY(globals::theRecipes->save(path));
        const QByteArray generation3 = readAll(path);
        writeFile(older, "generation 1");
        writeFile(backup, "generation 2");
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        fillBook(*globals::theRecipes, 300, 320, 200);
        QVERIFY(globals::theRecipes->isBackupNeeded());
        QByteArray generation4;
        {
            // The same book saved elsewhere gives the bytes the killed save writes.
            recipeList same;
            QVERIFY(recipeList::isWholeBook(same.loadFile(path)));
            fillBook(same, 300, 320, 200);
            const QString other = state.folders.scratchFile(QStringLiteral("Other/Expected.cvbook"));
            QVERIFY(QDir().mkpath(QFileInfo(other).absolutePath()));
            QVERIFY(same.save(other));
            generation4 = readAll(other);
        }

        const int status = saveKilledAt(Step(step), path);
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never reached that step");
        const QByteArray onDisk = readAll(path);
        QVERIFY2(onDisk == generation3 || onDisk == generation4, "the book is cut");
        QVERIFY(opensWhole(path));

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
};

QTEST_GUILESS_MAIN(tst_booksafety)
#include "tst_booksafety.moc"
