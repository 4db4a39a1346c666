// Who may read a file is not changed by a save: the new file that replaces the old one
// keeps its permissions, access list and other extended attributes; a copy of it (a
// book's backup) is no more open than the file, also where it cannot have its group.

#include "ChildProcess.h"
#include "FileAccessTesting.h"
#include "../model/ModelTestHelpers.h"

#include "file/FileAccess.h"
#include "file/SafeSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sharedfiles;

namespace {

constexpr char kUserAttribute[] = "user.cardovelle-shared-with";

} // namespace

class tst_fileaccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

    // Writes `contents` to `path` in the scratch folder as a file of the owner and the
    // sharing group with `mode`, where another user reaches it and may add files beside
    // it; false where a step failed.
    bool writeForOtherUsers(const QString &path, const QByteArray &contents, mode_t mode) const
    {
        // The folders of the test are its user's alone; the other user must reach these.
        const QString root = QFileInfo(m_folders->scratch()).absolutePath();
        return ::chmod(QFile::encodeName(root).constData(), 0755) == 0
            && ::chmod(QFile::encodeName(m_folders->scratch()).constData(), 0777) == 0
            && modeltest::writeAll(path, contents)
            && ::chown(QFile::encodeName(path).constData(), kOwner, kSharingGroup) == 0
            && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }

    // Runs, as the member of the group (in the sharing group where `inGroup`), what that
    // user's program does when it copies the file at path: a new file at `copy` given the
    // file's access (FileAccess::copy with `group`), then `more` on it (true: it went
    // right). The child's wait status (childprocess::kNoSuchUser where this process
    // cannot act as another user).
    static int copyAsMember(const QString &path, const QString &copy, bool inGroup, FileAccess::Group group,
                            const std::function<bool(const struct stat &from, int fd)> &more = {})
    {
        const std::vector<gid_t> groups = inGroup ? std::vector<gid_t>{kSharingGroup} : std::vector<gid_t>{};
        return childprocess::runAs(kMember, kMemberGroup, groups, [&] {
            const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0)
                return 3;
            struct stat from {};
            ::stat(QFile::encodeName(path).constData(), &from);
            FileAccess::copy(from, path, fd, group);
            const bool right = !more || more(from, fd);
            ::close(fd);
            return right ? 0 : 4;
        });
    }

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup() { m_folders.reset(); }

    // A 640 book shared with one more user through its access list, and marked with an
    // attribute of its user's: a save replaces the file, and the new one keeps the
    // entry (the group does not gain the mask's write), the mode and the attribute.
    void aSaveKeepsWhoMayReadTheFile_data()
    {
        QTest::addColumn<bool>("accessList");
        QTest::addColumn<bool>("userAttribute");
        QTest::newRow("an access list") << true << false;
        QTest::newRow("an attribute of the user's") << false << true;
        QTest::newRow("both") << true << true;
    }
    void aSaveKeepsWhoMayReadTheFile()
    {
        QFETCH(bool, accessList);
        QFETCH(bool, userAttribute);
        const QString path = m_folders->scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(modeltest::writeAll(path, "the book as it was"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        if (accessList && !setAttribute(path, kAccessList, accessListSharedWith(kNobody)))
            QSKIP("this file system keeps no access lists");
        if (userAttribute && !setAttribute(path, kUserAttribute, "the family"))
            QSKIP("this file system keeps no attributes of users");
        const struct stat before = statOf(path);
        const QByteArray list = attribute(path, kAccessList);
        const QByteArray mark = attribute(path, kUserAttribute);

        QString reason;
        QVERIFY2(SafeSaveFile::writeFile(path, "the book saved", SafeSaveFile::InPlace::Refused, &reason),
                 qPrintable(reason));
        const struct stat after = statOf(path);
        QVERIFY2(after.st_ino != before.st_ino, "the file was not replaced: this tests nothing");
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
        QCOMPARE(attribute(path, kAccessList), list);
        QCOMPARE(attribute(path, kUserAttribute), mark);
    }

    // Another user may write the file and add files to its folder, but a new file would
    // be theirs: where writing over in place is not allowed (a shopping list), the file
    // is left as it is, and the save says why.
    void aFileThatWouldChangeHands_isLeftAsItIs()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString path = m_folders->scratchFile(QStringLiteral("Groceries.shop"));
        QVERIFY(writeForOtherUsers(path, "the list as it was", 0666));
        const struct stat before = statOf(path);

        const QString why = m_folders->scratchFile(QStringLiteral("why"));
        const int status = childprocess::runAs(kMember, kMemberGroup, {}, [&] {
            QString reason;
            if (SafeSaveFile::writeFile(path, "the list saved", SafeSaveFile::InPlace::Refused, &reason))
                return 4;
            return modeltest::writeAll(why, reason.toUtf8()) ? 0 : 3;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "the file changed hands");
        QCOMPARE(modeltest::readAll(path), QByteArray("the list as it was"));
        const struct stat after = statOf(path);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, kOwner);
        const QString reason = QString::fromUtf8(modeltest::readAll(why));
        QVERIFY2(reason.contains(QStringLiteral("belongs to \"41001\" (group \"41010\")")), qPrintable(reason));
        QCOMPARE(QDir(m_folders->scratch()).entryList(QDir::Files).size(), 2);
    }

    // A copy made by another user: a member of the file's group gives it the group,
    // with its permissions and access list; a user outside the group cannot, and the
    // copy then loses what the group would have granted another group (its group
    // entry grants nothing) while every other entry of the list stays, so no user
    // the list names gets more or less than from the file; unless it is the file's
    // own new version, which keeps its permissions as before.
    void aCopyIsNoMoreOpenThanItsFile_data()
    {
        QTest::addColumn<bool>("inGroup");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<gid_t>("gid");
        QTest::addColumn<bool>("listCopied");
        using G = FileAccess::Group;
        QTest::newRow("a member of the group, a backup") << true << int(G::NarrowWhereLost) << 0660 << kSharingGroup
                                                         << true;
        QTest::newRow("a user outside the group, a backup") << false << int(G::NarrowWhereLost) << 0660
                                                            << kMemberGroup << true;
        QTest::newRow("a user outside the group, the new version") << false << int(G::KeepMode) << 0660
                                                                   << kMemberGroup << true;
    }
    void aCopyIsNoMoreOpenThanItsFile()
    {
        QFETCH(bool, inGroup);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(gid_t, gid);
        QFETCH(bool, listCopied);
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString path = m_folders->scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(writeForOtherUsers(path, "the book", 0640));
        if (!setAttribute(path, kAccessList, accessListSharedWith(kNobody)))
            QSKIP("this file system keeps no access lists");
        const QString copy = m_folders->scratchFile(QStringLiteral("Family backup.cvbook"));

        const int status = copyAsMember(path, copy, inGroup, FileAccess::Group(group));
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY(childprocess::exitedWith(status, 0));
        const struct stat made = statOf(copy);
        QCOMPARE(made.st_mode & 07777, mode_t(mode));
        QCOMPARE(made.st_gid, gid);
        QCOMPARE(made.st_uid, kMember);
        QCOMPARE(attribute(copy, kAccessList).isEmpty(), !listCopied);
        QByteArray expected = attribute(path, kAccessList);
        if (!inGroup && FileAccess::Group(group) == FileAccess::Group::NarrowWhereLost) {
            // The file's group entry (tag 4) grants nothing in the copy.
            for (qsizetype at = 4; at + 8 <= expected.size(); at += 8)
                if (qFromLittleEndian<quint16>(expected.constData() + at) == 0x04)
                    qToLittleEndian(quint16(0), expected.data() + at + 2);
        }
        if (listCopied)
            QCOMPARE(attribute(copy, kAccessList), expected);
    }

    // A copy another user makes of the file (a backup of a shared book, or its previous
    // version kept beside it) is that user's: the file's owner is let in by an entry of
    // its own, and so is the file's group where the copy could not have it, and no one
    // else may do more than the file lets them. The file's list holds a user back to
    // reading (its mask), and a copy the owner may write does not let that user write.
    void aCopyAnotherUserMakes_letsInTheFilesOwnerAndGroup_data()
    {
        QTest::addColumn<bool>("inGroup");
        QTest::newRow("made by a member of the group") << true;
        QTest::newRow("made by a user outside the group") << false;
    }
    void aCopyAnotherUserMakes_letsInTheFilesOwnerAndGroup()
    {
        QFETCH(bool, inGroup);
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString path = m_folders->scratchFile(QStringLiteral("Family.cvbook"));
        QVERIFY(writeForOtherUsers(path, "the book", 0640));
        if (!setAttribute(path, kAccessList, accessListSharedWith(kNobody, 4)))
            QSKIP("this file system keeps no access lists");
        const QString copy = m_folders->scratchFile(QStringLiteral("Family.cvbook.cvprevious-41002"));

        const int status = copyAsMember(path, copy, inGroup, FileAccess::Group::NarrowWhereLost,
                                        [&path](const struct stat &from, int fd) {
                                            return FileAccess::letInTheUsersOf(from, path, fd, true);
                                        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "the owner was not let in");
        QCOMPARE(statOf(copy).st_uid, kMember);
        const auto mayOpen = [&copy](uid_t uid, gid_t gid, const std::vector<gid_t> &in, int flags) {
            return childprocess::mayOpen(uid, gid, in, copy, flags);
        };
        QVERIFY2(mayOpen(kOwner, kOwner, {}, O_RDWR), "the file's owner cannot read and write the copy");
        QVERIFY2(mayOpen(41003, 41003, {kSharingGroup}, O_RDONLY), "the file's group cannot read the copy");
        QVERIFY2(!mayOpen(41003, 41003, {kSharingGroup}, O_WRONLY), "the file's group may write the copy");
        QVERIFY2(!mayOpen(kNobody, kNobody, {}, O_WRONLY), "a user the file lets only read may write the copy");
        QVERIFY2(!mayOpen(41004, 41004, {}, O_RDONLY), "a user the file is closed to may read the copy");
    }
};

QTEST_GUILESS_MAIN(tst_fileaccess)
#include "tst_fileaccess.moc"
