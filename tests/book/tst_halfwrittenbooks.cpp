// A book left half written by a save that was stopped (the program was killed while it
// wrote the book over in place): it is never made a backup, its owner always gets a
// whole version back without the user whose save it was, and a refusal to read it
// promises a repair only where one can come, names whose save it was as a clean name,
// and otherwise says the book is damaged and which whole versions remain.

#include "ChildProcess.h"
#include "FileAccessTesting.h"
#include "RefusingFolder.h"
#include "SharedBookTesting.h"
#include "StoppedSaves.h"

#include "book/RegularFile.h"
#include "file/FileCalls.h"
#include "file/FileTesting.h"
#include "file/InPlaceWrite.h"
#include "file/SafeSaveFile.h"
#include "file/SaveRecord.h"
#include "file/SupportPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <initializer_list>
#include <tuple>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sharedfiles;

namespace {

using Step = SafeSaveFile::Step;

bool isMarked(const QString &path)
{
    return readAll(path).startsWith("<?cardovelle unfinished save");
}

// Why the book at path is not read, as the user is told; empty where it is read.
QString refusalOf(const QString &path)
{
    QFile file;
    QString reason;
    return RegularFile::open(file, path, &reason) == RegularFile::Opened::Yes ? QString() : reason;
}

// A data folder of the user's own, for a program run as that user.
QString dataFolderOf(const freshProgramState &state, const QString &name, uid_t uid, gid_t gid)
{
    const QString data = state.folders.scratchFile(name);
    if (!QDir().mkpath(data) || !setOwner(data, uid, gid, 0700))
        return {};
    return data;
}

// The files a save by the user `uid` keeps beside the book at path ("previous" or
// "record"), whatever part of their names it chose.
QStringList keptBeside(const QString &path, uid_t uid, const QString &kind)
{
    const QFileInfo book(path);
    QStringList found;
    const QDir folder = book.dir();
    for (const QString &entry : folder.entryList(
             {book.fileName() + QStringLiteral(".cv%1-%2*").arg(kind).arg(uid)}, QDir::Files | QDir::Hidden | QDir::System))
        found << folder.filePath(entry);
    return found;
}

// An access list of the entries given, as the system keeps it (tags: 0x01 the owner,
// 0x02 a user, 0x04 the group, 0x08 a group, 0x10 the mask, 0x20 others).
QByteArray accessList(std::initializer_list<std::tuple<quint16, quint16, quint32>> entries)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(quint32(2), bytes.data());
    for (const auto &[tag, permissions, id] : entries) {
        char entry[8];
        qToLittleEndian(tag, entry);
        qToLittleEndian(permissions, entry + 2);
        qToLittleEndian(id, entry + 4);
        bytes.append(entry, 8);
    }
    return bytes;
}
constexpr quint32 kNoId = 0xFFFFFFFFu;
constexpr uid_t kThirdUser = 41003;
constexpr uid_t kDeniedUser = 41004;

} // namespace

class tst_halfwrittenbooks : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        stoppedsaves::letSavesRunAsUsual();
    }

    // A book left half written by another user's save that nothing here can put back
    // (that user's program keeps the copy of its previous version) says whose save it
    // was: the name its first bytes give, cleaned as any text from outside is before it
    // is shown, so a line feed cannot break the sentence nor a direction override turn
    // it around, and a long name is read whole and shown cut rather than as a number.
    // What may bring it back is said only on that user's condition, and the whole
    // backups beside it are named, the half-written one left out.
    void aRefusalNamesWhoseSaveItWas_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("writer");
        QTest::newRow("a plain name") << "by-another-user" << "the user \"bob\"";
        QTest::newRow("a name with a line feed")
            << "name-with-line-feed" << "the user \"bob the user \"root\" puts it back\"";
        QTest::newRow("a name with a direction override") << "name-with-direction-override" << "the user \"mallorykoob\"";
        QTest::newRow("a name past the first 512 bytes")
            << "name-past-512-bytes" << QStringLiteral("the user \"%1\u2026\"").arg(QString(63, QLatin1Char('b')));
        QTest::newRow("no name") << "without-a-name" << "the user with the number 41002";
    }
    void aRefusalNamesWhoseSaveItWas()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, writer);
        freshProgramState state;
        const QString path = copyFixture(QStringLiteral("halfwritten/%1.cvbook").arg(fixture), state.folders.scratch(),
                                         QStringLiteral("Family.cvbook"));
        copyFixture(QStringLiteral("open/book-a.cvbook"), state.folders.scratch(), QStringLiteral("Family backup.cvbook"));
        copyFixture(QStringLiteral("halfwritten/by-another-user.cvbook"), state.folders.scratch(),
                    QStringLiteral("Family old backup.cvbook"));

        const QString reason = refusalOf(path);
        QVERIFY2(reason.startsWith(QStringLiteral("It is half written: a save of it by %1 was stopped").arg(writer)),
                 qPrintable(reason));
        QVERIFY2(!reason.contains(QLatin1Char('\n')) && !reason.contains(QChar(0x202E)), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("To find out, ask that user to start Cardovelle and then open it again: if it is still refused then, it is damaged.")), qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("A whole version of it remains: its backup \"%1\".")
                                     .arg(QDir::toNativeSeparators(recipeList::backupPath(path)))),
                 qPrintable(reason));
        QVERIFY2(reason.contains(RegularFile::openBackupAdvice()), qPrintable(reason));
        recipeList book;
        QString message;
        QVERIFY(!recipeList::isWholeBook(book.loadFile(path, nullptr, &message)));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // This user's own save was stopped half way, but nothing is left that could put the
    // book back: the record of the save is gone, its safe copy is gone or is no longer
    // the version it kept, or the book is a copy of the torn one made elsewhere. The
    // refusal promises no repair, on this start or any later one: it says the book is
    // damaged and names the whole backups that remain.
    void aBookNothingCanPutBack_isCalledDamaged_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("its record is lost") << "record";
        QTest::newRow("its safe copy is gone") << "copy gone";
        QTest::newRow("its safe copy was changed") << "copy changed";
        QTest::newRow("a copy of it made elsewhere") << "elsewhere";
    }
    void aBookNothingCanPutBack_isCalledDamaged()
    {
        QFETCH(QString, loss);
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(folder));
        QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 300, 200);
        QVERIFY(globals::theRecipes->save(path));
        const QByteArray previous = readAll(path);
        writeFile(recipeList::backupPath(path), previous);
        for (int i = 0; i < 40; ++i)
            globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i * 7));
        {
            RefusingFolder refusing(folder);
            if (!refusing.works())
                QSKIP("permissions are not enforced for this process");
            const int status = childprocess::run([path] {
                stoppedsaves::killAt(Step::HalfOverwritten);
                return globals::theRecipes->save(path) ? 0 : 3;
            });
            QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never wrote over the book");
        }
        QVERIFY(isMarked(path));

        const QString copy = SafeSaveFile::safeCopyPathFor(path);
        if (loss == QLatin1String("record")) {
            const QDir records(SaveRecord::folder());
            for (const QString &record : records.entryList(QDir::Files | QDir::Hidden))
                QVERIFY(QFile::remove(records.filePath(record)));
        } else if (loss == QLatin1String("copy gone")) {
            QVERIFY(QFile::remove(copy));
        } else if (loss == QLatin1String("copy changed")) {
            QFile changed(copy);
            QVERIFY(changed.open(QIODevice::Append));
            changed.write("<!-- changed -->\n");
        } else {
            const QString elsewhere = state.folders.scratchFile(QStringLiteral("Elsewhere"));
            QVERIFY(QDir().mkpath(elsewhere));
            const QString copied = QDir(elsewhere).filePath(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::copy(path, copied));
            path = copied;
        }

        // At every start alike: the repair of interrupted saves finds nothing to do.
        for (int start = 0; start < 2; ++start) {
            SafeSaveFile::recoverInterruptedSaves();
            const QString reason = refusalOf(path);
            QVERIFY2(reason.startsWith(QStringLiteral("It is damaged: a save of it by the user \"%1\" was stopped")
                                           .arg(FileCalls::userName(::geteuid()))),
                     qPrintable(reason));
            QVERIFY2(!reason.contains(QStringLiteral("puts it back")), qPrintable(reason));
            if (loss == QLatin1String("elsewhere"))
                QVERIFY2(reason.endsWith(QStringLiteral("No whole backup of it is left beside it.")), qPrintable(reason));
            else
                QVERIFY2(reason.contains(QDir::toNativeSeparators(recipeList::backupPath(path))), qPrintable(reason));
            QVERIFY(isMarked(path));
        }
    }

    // The book the user has open was left half written on disk by another user's save
    // that nothing here can put back. The next save of the book (its first since it was
    // opened) makes no backup of it, neither as a second name nor as a copy: the two
    // whole backups stay as they were, and the user hears that no backup was made of
    // a half-written book. The book itself is saved whole. A backup that is itself half
    // written (an earlier version of the program made one) is dropped, and the whole
    // older backup stays.
    void aHalfWrittenBookIsNeverMadeABackup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a backup by a second name") << "link";
        QTest::newRow("a backup by a copy") << "copy";
        QTest::newRow("a half-written backup") << "backup";
    }
    void aHalfWrittenBookIsNeverMadeABackup()
    {
        QFETCH(QString, kind);
        freshProgramState state;
        const QString book = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        fillBook(*globals::theRecipes, 0, 20);
        QVERIFY(globals::theRecipes->save(book));
        const QByteArray whole = readAll(book);
        std::unique_ptr<QTemporaryDir> elsewhere;
        QString named = book;
        if (kind == QLatin1String("copy")) {
            elsewhere = folderOnAnotherDisk(state.folders.scratch());
            if (!elsewhere)
                QSKIP("no folder on another file system");
            named = QDir(elsewhere->path()).filePath(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::link(book, named));
        }
        const QString backup = recipeList::backupPath(named);
        const QString older = recipeList::oldBackupPath(named);
        const QByteArray halfWritten = readAll(fixturePath(QStringLiteral("halfwritten/by-another-user.cvbook")));
        writeFile(backup, kind == QLatin1String("backup") ? halfWritten : QByteArray("the backup of the last opening"));
        writeFile(older, "the backup of the opening before");
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(named)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added since")));
        if (kind != QLatin1String("backup"))
            writeFile(book, halfWritten); // another user's save stopped half way over it

        QString reason;
        QVERIFY2(globals::theRecipes->save(named, &reason), qPrintable(reason));
        QVERIFY(opensWhole(named));
        QVERIFY(readAll(book).contains("Added since"));
        QCOMPARE(readAll(older), QByteArray("the backup of the opening before"));
        const QString problem = globals::theRecipes->takeBackupProblem();
        if (kind == QLatin1String("backup")) {
            QCOMPARE(problem, QString());
            QCOMPARE(readAll(backup), whole);
            return;
        }
        QCOMPARE(readAll(backup), QByteArray("the backup of the last opening"));
        QVERIFY2(problem.startsWith(QStringLiteral("No backup was made of \"Family.cvbook\": it is half written (a "
                                                   "save of it by the user \"bob\" was stopped")),
                 qPrintable(problem));

        // The next opening's first save backs up the whole book it replaces.
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(named)));
        const QByteArray saved = readAll(book);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added later")));
        QVERIFY2(globals::theRecipes->save(named, &reason), qPrintable(reason));
        QCOMPARE(globals::theRecipes->takeBackupProblem(), QString());
        QCOMPARE(readAll(backup), saved);
        QCOMPARE(readAll(older), QByteArray("the backup of the last opening"));
    }

    // Another user's save of a book that is not theirs is killed half way. Its owner,
    // without that user, opens the book whole: the save had kept the previous version
    // beside the book, where the owner may read it, and the owner's program puts the
    // book back from there. A shared folder with the sticky bit, where the other user
    // may add files but not replace the owner's; and the other user's own folder, where
    // a new file would be theirs, with the book shared through its access list; and the
    // owner opening the book through a link of its own. A third user, who may read the
    // book but not write it, is told where the previous version is and that a user who
    // may write the book gets it put back.
    void anotherUsersStoppedSave_comesBackToTheBooksOwner_data()
    {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("a shared folder with the sticky bit") << true << false;
        QTest::newRow("the other user's folder, an access list") << false << false;
        QTest::newRow("the sticky folder, the owner opens the book through a link") << true << true;
    }
    void anotherUsersStoppedSave_comesBackToTheBooksOwner()
    {
        QFETCH(bool, sticky);
        QFETCH(bool, throughALink);
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        QString path;
        if (sticky) {
            path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 300, kOwner, kSharingGroup, 0660);
        } else {
            const QString folder = state.folders.scratchFile(QStringLiteral("The member's books"));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(setOwner(folder, kMember, kMemberGroup, 0755));
            path = sharedBook(state, QStringLiteral("The member's books"), kMemberGroup, 0755, 300, kOwner,
                              kSharingGroup, 0640);
            QVERIFY(setOwner(folder, kMember, kMemberGroup, 0755));
            if (!path.isEmpty() && !setAttribute(path, kAccessList, accessListSharedWith(kMember)))
                QSKIP("this file system keeps no access lists");
        }
        QVERIFY(!path.isEmpty());
        const QByteArray previous = readAll(path);
        for (int i = 0; i < 40; ++i)
            globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i * 7));
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString ownerData = dataFolderOf(state, QStringLiteral("data of the owner"), kOwner, kOwner);
        QVERIFY(!memberData.isEmpty() && !ownerData.isEmpty());
        const std::vector<gid_t> memberGroups = sticky ? std::vector<gid_t>{kSharingGroup} : std::vector<gid_t>{};

        const int killed = childprocess::runAs(kMember, kMemberGroup, memberGroups, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            stoppedsaves::killAt(Step::HalfOverwritten);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(killed, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::killedBy(killed, SIGKILL), "the other user's save never wrote over the book");
        QVERIFY(isMarked(path));
        // The previous version beside the book is the other user's, and its owner's to
        // read; no more open than the book to anyone else.
        const QStringList copies = keptBeside(path, kMember, QStringLiteral("previous"));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(keptBeside(path, kMember, QStringLiteral("record")).size(), 1);
        const QString copy = copies.first();
        QVERIFY2(copy != InPlaceWrite::copyBesidePath(path, kMember), "the copy has a name anyone could foresee");
        QCOMPARE(readAll(copy), previous);
        QCOMPARE(statOf(copy).st_uid, kMember);
        QVERIFY2(childprocess::mayOpen(kOwner, kOwner, {}, copy, O_RDONLY), "the owner cannot read the previous version");
        QVERIFY2(!childprocess::mayOpen(kNobody, kNobody, {}, copy, O_RDONLY), "the previous version is open to anyone");

        if (!sticky) {
            // A member of the book's group may read it, not write it.
            const QString told = state.folders.scratchFile(QStringLiteral("told"));
            writeFile(told, {});
            QVERIFY(setOwner(told, 41003, kSharingGroup, 0666));
            const int read = childprocess::runAs(41003, kSharingGroup, {}, [path, told] {
                QFile out(told);
                const QString reason = refusalOf(path);
                return out.open(QIODevice::WriteOnly) && out.write(reason.toUtf8()) >= 0 && !reason.isEmpty() ? 0 : 3;
            });
            QVERIFY2(childprocess::exitedWith(read, 0), "a reader who may not write the book took it half written");
            const QString reason = QString::fromUtf8(readAll(told));
            QVERIFY2(reason.contains(QStringLiteral("Its previous version is kept whole beside it, at \"%1\"")
                                         .arg(QDir::toNativeSeparators(copy))),
                     qPrintable(reason));
            QVERIFY2(reason.contains(QStringLiteral("a user who may write it")), qPrintable(reason));
            QVERIFY(isMarked(path));
        }

        QString named = path;
        if (throughALink) {
            named = QDir(ownerData).filePath(QStringLiteral("Family.cvbook"));
            QVERIFY(QFile::link(path, named));
        }
        const int opened = childprocess::runAs(kOwner, kOwner, {}, [named, ownerData] {
            SupportPaths::setDataFolder(ownerData);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(named)))
                return 3;
            const QList<SafeSaveFile::Notice> notices = SafeSaveFile::takeNotices();
            return notices.size() == 1 && notices.first().text.contains(QStringLiteral("was put back")) ? 0 : 4;
        });
        QVERIFY2(childprocess::exitedWith(opened, 0), "the owner did not get the book back whole");
        QCOMPARE(readAll(path), previous);
        QCOMPARE(statOf(path).st_uid, kOwner);

        // The other user's next start finds the book whole and drops what it kept
        // beside it (in either folder, only that user may remove it).
        const int started = childprocess::runAs(kMember, kMemberGroup, memberGroups, [memberData] {
            SupportPaths::setDataFolder(memberData);
            SafeSaveFile::recoverInterruptedSaves();
            return 0;
        });
        QVERIFY(childprocess::exitedWith(started, 0));
        QCOMPARE(readAll(path), previous);
        QCOMPARE(keptBeside(path, kMember, QStringLiteral("previous")), QStringList());
        QCOMPARE(keptBeside(path, kMember, QStringLiteral("record")), QStringList());
    }

    // Anyone who may add files to the book's folder could put a record and a copy there
    // under the names a save of the user the mark names would use, made so that the
    // book's repair would write their copy over it. Only files of that user's (or of
    // the book's owner's) are taken for that save's: these are never acted on, and the
    // book is refused as it is.
    void filesBesideTheBookOfAnotherUser_areNeverActedOn()
    {
        if (::geteuid() != 0)
            QSKIP("files of another user need root");
        freshProgramState state;
        const QString path = copyFixture(QStringLiteral("halfwritten/by-another-user.cvbook"), state.folders.scratch(),
                                         QStringLiteral("Family.cvbook"));
        const QByteArray torn = readAll(path);
        // Their book, as long as the torn one, which every unit of the torn one but its
        // first (the mark) is said to be new contents of, so that it reads as the file
        // that save left.
        QByteArray theirs = QByteArray("<?xml version=\"1.0\"?> their book ").leftJustified(torn.size(), 'x');
        SaveRecord record;
        record.target = path;
        record.copy = InPlaceWrite::copyBesidePath(path, 41002);
        record.device = quint64(statOf(path).st_dev);
        record.inode = quint64(statOf(path).st_ino);
        record.oldLength = theirs.size();
        record.oldSum = SaveRecord::Checksum::of(theirs.constData(), theirs.size());
        record.newLength = torn.size();
        record.unit = SaveRecord::unitFor(record.oldLength, record.newLength);
        for (qint64 at = 0; at < torn.size(); at += record.unit)
            record.newSums << (at == 0 ? 0 : SaveRecord::Checksum::of(torn.constData() + at,
                                                                        std::min(record.unit, torn.size() - at)));
        writeFile(record.copy, theirs);
        writeFile(InPlaceWrite::recordBesidePath(path, 41002), record.text());
        QVERIFY(setOwner(record.copy, 41005, 41005, 0644));
        QVERIFY(setOwner(InPlaceWrite::recordBesidePath(path, 41002), 41005, 41005, 0644));

        const QString reason = refusalOf(path);
        QVERIFY2(reason.startsWith(QStringLiteral("It is half written: a save of it by the user \"bob\"")),
                 qPrintable(reason));
        QCOMPARE(readAll(path), torn);
    }

    // Another user's book in a folder where that user alone may add files: no copy of
    // its previous version could be kept beside it for its owner, so another user's
    // save writes nothing over it, says why, and leaves nothing behind.
    void anotherUsersBookWithoutRoomBesideIt_isNotWrittenOver()
    {
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("The owner's books"), kOwner, 0755, 30, kOwner,
                                        kSharingGroup, 0664);
        QVERIFY(!path.isEmpty());
        QVERIFY(setOwner(QFileInfo(path).absolutePath(), kOwner, kOwner, 0755));
        const QByteArray previous = readAll(path);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By a member")));
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString told = state.folders.scratchFile(QStringLiteral("told"));
        writeFile(told, {});
        QVERIFY(setOwner(told, kMember, kMemberGroup, 0644));

        const int status = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData, told] {
            SupportPaths::setDataFolder(memberData);
            QString reason;
            if (globals::theRecipes->save(path, &reason))
                return 3;
            QFile out(told);
            return out.open(QIODevice::WriteOnly) && out.write(reason.toUtf8()) >= 0 ? 0 : 4;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "another user's book was written over without a copy beside it");
        const QString reason = QString::fromUtf8(readAll(told));
        QVERIFY2(reason.contains(QStringLiteral("No such copy could be kept in")), qPrintable(reason));
        QVERIFY2(reason.contains(recipeList::saveElsewhereAdvice()), qPrintable(reason));
        QCOMPARE(readAll(path), previous);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Family.cvbook")});
        QCOMPARE(QDir(QDir(memberData).filePath(QStringLiteral("Safe copies/Saves in progress")))
                     .entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A book left half written by a member's save that was killed, copied: with its
    // folder whole (cp -a, the previous version and record kept beside it included),
    // the owner who opens the copy gets it back whole from there, as the original; copied
    // alone elsewhere, nothing can ever put it back (the member's program repairs only
    // the very file its save wrote), so the owner is told it is damaged, and still after
    // the member's next start, never promised a repair.
    void aCopyOfAHalfWrittenBook_isToldWhatWillCome_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("its folder copied whole") << true;
        QTest::newRow("the book copied alone") << false;
    }
    void aCopyOfAHalfWrittenBook_isToldWhatWillCome()
    {
        QFETCH(bool, wholeFolder);
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 300, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QByteArray previous = readAll(path);
        for (int i = 0; i < 40; ++i)
            globals::theRecipes->deleteRecipe(QStringLiteral("Recipe %1").arg(i * 7));
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString ownerData = dataFolderOf(state, QStringLiteral("data of the owner"), kOwner, kOwner);
        const int killed = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            stoppedsaves::killAt(Step::HalfOverwritten);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(killed, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::killedBy(killed, SIGKILL), "the member's save never wrote over the book");

        QString copied;
        if (wholeFolder) {
            const QString folder = state.folders.scratchFile(QStringLiteral("Everyone, copied"));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QFileInfo(path).absolutePath(), folder}),
                     0);
            copied = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        } else {
            copied = QDir(ownerData).filePath(QStringLiteral("Family.cvbook"));
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), path, copied}), 0);
        }
        QVERIFY(isMarked(copied));
        const QString told = state.folders.scratchFile(QStringLiteral("told"));
        for (int start = 0; start < 2; ++start) {
            writeFile(told, {});
            QVERIFY(setOwner(told, kOwner, kOwner, 0644));
            const int opened = childprocess::runAs(kOwner, kOwner, {}, [copied, ownerData, told] {
                SupportPaths::setDataFolder(ownerData);
                QFile out(told);
                const QString reason = refusalOf(copied);
                return out.open(QIODevice::WriteOnly) && out.write(reason.toUtf8()) >= 0 ? 0 : 3;
            });
            QVERIFY(childprocess::exitedWith(opened, 0));
            const QString reason = QString::fromUtf8(readAll(told));
            if (wholeFolder) {
                QCOMPARE(reason, QString());
                QCOMPARE(readAll(copied), previous);
                break;
            }
            QVERIFY2(reason.startsWith(QStringLiteral("It is damaged: a save of it by the user")), qPrintable(reason));
            QVERIFY2(!reason.contains(QStringLiteral("puts it back")), qPrintable(reason));
            // The member's next start changes nothing of it.
            const int started = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [memberData] {
                SupportPaths::setDataFolder(memberData);
                SafeSaveFile::recoverInterruptedSaves();
                return 0;
            });
            QVERIFY(childprocess::exitedWith(started, 0));
            QVERIFY(isMarked(copied));
        }
        // The original, too, comes back whole to its owner.
        const int original = childprocess::runAs(kOwner, kOwner, {}, [path, ownerData] {
            SupportPaths::setDataFolder(ownerData);
            recipeList book;
            return recipeList::isWholeBook(book.loadFile(path)) ? 0 : 3;
        });
        QVERIFY(childprocess::exitedWith(original, 0));
        QCOMPARE(readAll(path), previous);
    }

    // A member's saves of another user's book, killed half way again and again (once
    // with the member's own record of the save lost, the book put back by its owner),
    // leave at most one pair of files beside the book, and the member's next good save
    // none.
    void killedSavesOfAnotherUsersBook_leaveAtMostOnePairBesideIt()
    {
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 200, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString ownerData = dataFolderOf(state, QStringLiteral("data of the owner"), kOwner, kOwner);
        for (int round = 0; round < 4; ++round) {
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Round %1").arg(round)));
            const int killed = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
                SupportPaths::setDataFolder(memberData);
                stoppedsaves::killAt(Step::HalfOverwritten);
                return globals::theRecipes->save(path) ? 0 : 3;
            });
            if (childprocess::exitedWith(killed, childprocess::kNoSuchUser))
                QSKIP("this process cannot act as another user");
            QVERIFY2(childprocess::killedBy(killed, SIGKILL), "the member's save never wrote over the book");
            QVERIFY(keptBeside(path, kMember, QStringLiteral("previous")).size() <= 1);
            QVERIFY(keptBeside(path, kMember, QStringLiteral("record")).size() <= 1);
            if (round == 1) {
                const QDir records(QDir(memberData).filePath(QStringLiteral("Safe copies/Saves in progress")));
                for (const QString &record : records.entryList(QDir::Files | QDir::Hidden))
                    QVERIFY(QFile::remove(records.filePath(record)));
                const int opened = childprocess::runAs(kOwner, kOwner, {}, [path, ownerData] {
                    SupportPaths::setDataFolder(ownerData);
                    recipeList book;
                    return recipeList::isWholeBook(book.loadFile(path)) ? 0 : 3;
                });
                QVERIFY2(childprocess::exitedWith(opened, 0), "the owner did not get the book back whole");
            }
        }
        const int saved = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        QVERIFY2(childprocess::exitedWith(saved, 0), "the member's save failed");
        QVERIFY(opensWhole(path));
        QCOMPARE(keptBeside(path, kMember, QStringLiteral("previous")), QStringList());
        QCOMPARE(keptBeside(path, kMember, QStringLiteral("record")), QStringList());
    }

    // A user with no right to the book puts a file, a pipe or a link in a shared folder
    // with the sticky bit under the names a save by a member of the book's group kept
    // beside the book in earlier versions. None of it stops the member's saves, nothing
    // is written through it, and a save of the member's killed half way still comes
    // back whole to the book's owner.
    void namesTakenFirstByAnotherUser_neverStopASave_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("empty files") << "file";
        QTest::newRow("named pipes") << "pipe";
        QTest::newRow("links to a file of the member's") << "link";
    }
    void namesTakenFirstByAnotherUser_neverStopASave()
    {
        QFETCH(QString, planted);
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 200, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString ownerData = dataFolderOf(state, QStringLiteral("data of the owner"), kOwner, kOwner);
        const QString membersFile = QDir(memberData).filePath(QStringLiteral("notes.txt"));
        writeFile(membersFile, "the member's own notes");
        QVERIFY(setOwner(membersFile, kMember, kMemberGroup, 0644));
        const QStringList names{InPlaceWrite::copyBesidePath(path, kMember), InPlaceWrite::recordBesidePath(path, kMember)};
        for (const QString &name : names) {
            const QByteArray native = QFile::encodeName(name);
            if (planted == QLatin1String("file"))
                writeFile(name, {});
            else if (planted == QLatin1String("pipe"))
                QVERIFY(::mkfifo(native.constData(), 0666) == 0);
            else
                QVERIFY(QFile::link(membersFile, name));
            QVERIFY(::lchown(native.constData(), kThirdUser, kThirdUser) == 0);
        }

        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By a member")));
        const int saved = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        if (childprocess::exitedWith(saved, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(saved, 0), "a name taken first stopped the member's save");
        const QByteArray whole = readAll(path);
        QVERIFY(whole.contains("By a member"));
        QCOMPARE(readAll(membersFile), QByteArray("the member's own notes"));

        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Killed half way")));
        const int killed = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            stoppedsaves::killAt(Step::HalfOverwritten);
            return globals::theRecipes->save(path) ? 0 : 3;
        });
        QVERIFY2(childprocess::killedBy(killed, SIGKILL), "the member's save never wrote over the book");
        QVERIFY(isMarked(path));
        const int opened = childprocess::runAs(kOwner, kOwner, {}, [path, ownerData] {
            SupportPaths::setDataFolder(ownerData);
            recipeList book;
            return recipeList::isWholeBook(book.loadFile(path)) ? 0 : 3;
        });
        QVERIFY2(childprocess::exitedWith(opened, 0), "the owner did not get the book back whole");
        QCOMPARE(readAll(path), whole);
        QCOMPARE(readAll(membersFile), QByteArray("the member's own notes"));
        for (const QString &name : names) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(name).constData(), &st) == 0);
            QCOMPARE(st.st_uid, kThirdUser);
        }
    }

    // Every file a save writes beside a book (its backups, the previous version and the
    // record of a save of another user's book, what is kept after a stopped save) is no
    // more open than the book: never to a user the folder's default access list lets
    // read new files, and never to a user the book's access list denies, even where the
    // copy cannot have the book's group. A later save by the owner keeps the book closed
    // to that user too.
    void everyCopyBesideTheBook_isNoMoreOpenThanTheBook_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the folder's default lets a third user read") << "default";
        QTest::newRow("the book denies a user, the saver is outside its group") << "denial";
    }
    void everyCopyBesideTheBook_isNoMoreOpenThanTheBook()
    {
        QFETCH(QString, kind);
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const bool denial = kind == QLatin1String("denial");
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 200, kOwner, kSharingGroup,
                                        denial ? 0664 : 0660);
        QVERIFY(!path.isEmpty());
        const QString folder = QFileInfo(path).absolutePath();
        const uid_t shut = denial ? kDeniedUser : kThirdUser;
        if (denial) {
            if (!setAttribute(path, kAccessList,
                              accessList({{0x01, 6, kNoId}, {0x02, 0, kDeniedUser}, {0x02, 6, kMember}, {0x04, 6, kNoId},
                                          {0x10, 6, kNoId}, {0x20, 4, kNoId}})))
                QSKIP("this file system keeps no access lists");
        } else if (!setAttribute(folder, "system.posix_acl_default",
                                 accessList({{0x01, 7, kNoId}, {0x02, 4, kThirdUser}, {0x04, 7, kNoId},
                                             {0x10, 7, kNoId}, {0x20, 0, kNoId}}))) {
            QSKIP("this file system keeps no access lists");
        }
        QVERIFY2(!childprocess::mayOpen(shut, shut, {}, path, O_RDONLY), "the book itself is open to that user");
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        const QString ownerData = dataFolderOf(state, QStringLiteral("data of the owner"), kOwner, kOwner);
        const std::vector<gid_t> memberGroups = denial ? std::vector<gid_t>{} : std::vector<gid_t>{kSharingGroup};

        // Two saves by the member make both backups; a third, killed half way, leaves
        // the previous version and the record beside the book.
        for (int round = 0; round < 3; ++round) {
            globals::theRecipes->init();
            QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Round %1").arg(round)));
            const int status = childprocess::runAs(kMember, kMemberGroup, memberGroups, [path, memberData, round] {
                SupportPaths::setDataFolder(memberData);
                if (round == 2)
                    stoppedsaves::killAt(Step::HalfOverwritten);
                return globals::theRecipes->save(path) ? 0 : 3;
            });
            if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
                QSKIP("this process cannot act as another user");
            if (round < 2)
                QVERIFY2(childprocess::exitedWith(status, 0), "the member's save failed");
            else
                QVERIFY2(childprocess::killedBy(status, SIGKILL), "the member's save never wrote over the book");
        }
        QStringList beside{recipeList::backupPath(path), recipeList::oldBackupPath(path)};
        beside << keptBeside(path, kMember, QStringLiteral("previous")) << keptBeside(path, kMember, QStringLiteral("record"));
        QCOMPARE(beside.size(), 4);
        for (const QString &file : std::as_const(beside)) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QVERIFY2(!childprocess::mayOpen(shut, shut, {}, file, O_RDONLY), qPrintable(file + " is open to that user"));
            QVERIFY2(childprocess::mayOpen(kOwner, kOwner, {}, file, O_RDONLY), qPrintable(file + " is closed to the owner"));
        }

        // The owner opens the book (which puts it back) and saves it.
        const int owned = childprocess::runAs(kOwner, kOwner, {kSharingGroup}, [path, ownerData] {
            SupportPaths::setDataFolder(ownerData);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(path)))
                return 3;
            book.addRecipe(recipeTitled(QStringLiteral("By the owner")));
            return book.save(path) ? 0 : 4;
        });
        QVERIFY2(childprocess::exitedWith(owned, 0), "the owner could not open and save the book");
        QVERIFY(readAll(path).contains("By the owner"));
        QVERIFY2(!childprocess::mayOpen(shut, shut, {}, path, O_RDONLY), "the owner's save opened the book to that user");
        for (const QString &file : {recipeList::backupPath(path), recipeList::oldBackupPath(path)})
            QVERIFY2(!childprocess::mayOpen(shut, shut, {}, file, O_RDONLY), qPrintable(file + " is open to that user"));
    }

    // A backup that another user's save makes of a book in a shared folder with the
    // sticky bit is that user's file: the book's owner, outside the book's group, may
    // still read it; anyone the book is closed to may not.
    void aBackupAnotherUserMakes_isReadableByTheBooksOwner()
    {
        if (::geteuid() != 0)
            QSKIP("acting as other users needs root");
        freshProgramState state;
        openToOtherUsers(state);
        const QString path = sharedBook(state, QStringLiteral("Everyone"), 0, 01777, 20, kOwner, kSharingGroup, 0660);
        QVERIFY(!path.isEmpty());
        const QByteArray previous = readAll(path);
        const QString memberData = dataFolderOf(state, QStringLiteral("data of the member"), kMember, kMemberGroup);
        globals::theRecipes->init();
        QVERIFY(recipeList::isWholeBook(globals::theRecipes->loadFile(path)));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("By a member")));

        const int status = childprocess::runAs(kMember, kMemberGroup, {kSharingGroup}, [path, memberData] {
            SupportPaths::setDataFolder(memberData);
            return globals::theRecipes->save(path) && globals::theRecipes->takeBackupProblem().isEmpty() ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "the member's save or its backup failed");
        const QString backup = recipeList::backupPath(path);
        QCOMPARE(readAll(backup), previous);
        QCOMPARE(statOf(backup).st_uid, kMember);
        QVERIFY2(childprocess::mayOpen(kOwner, kOwner, {}, backup, O_RDONLY), "the book's owner cannot read its backup");
        QVERIFY2(!childprocess::mayOpen(kNobody, kNobody, {}, backup, O_RDONLY), "the backup is open to anyone");
    }
};

QTEST_GUILESS_MAIN(tst_halfwrittenbooks)
#include "tst_halfwrittenbooks.moc"
