// The one door for reading a file that a save may be writing: a file another program
// holds is busy, a lock that cannot be taken is told as such, a file left torn by this
// user's killed save is put back before it is read, and one left half written by
// another user's killed save is refused, saying whose save it was and what can put it
// back.

#include "ChildProcess.h"
#include "FileAccessTesting.h"
#include "RefusingFolder.h"
#include "StoppedSaves.h"

#include "../model/ModelTestHelpers.h"

#include "file/FileCalls.h"
#include "file/FileLock.h"
#include "file/FileTesting.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "model/SupportFile.h"

#include <QDir>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A text that differs from the other version all through.
QByteArray version(char which)
{
    QByteArray text;
    for (int line = 0; line < 4000; ++line)
        text += "<key>line</key><string>version " + QByteArray(1, which) + " line " + QByteArray::number(line)
            + "</string>\n";
    return text;
}

QByteArray readThrough(int fd)
{
    QByteArray bytes;
    char chunk[65536];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, n);
    ::close(fd);
    return bytes;
}

} // namespace

class tst_safereadfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    QString m_folder;
    QString m_path;

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_folder = m_folders->scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(m_folder));
        m_path = QDir(m_folder).filePath(QStringLiteral("Family.cvbook"));
        QVERIFY(modeltest::writeAll(m_path, version('1')));
    }
    void cleanup()
    {
        stoppedsaves::letSavesRunAsUsual();
        m_folders.reset();
    }

    void aWholeFileIsRead()
    {
        QString reason;
        const int fd = SafeReadFile::open(m_path, &reason);
        QVERIFY2(fd >= 0, qPrintable(reason));
        QCOMPARE(readThrough(fd), version('1'));
    }

    // A file is read whole whatever its size, around the sizes the reading works in too,
    // and so is a file that says no size of its own.
    void aFileOfAnySizeIsReadWhole_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {0, 1, 16383, 16384, 16385, 1 << 20, (1 << 20) + 7})
            QTest::addRow("%d bytes", size) << size;
    }
    void aFileOfAnySizeIsReadWhole()
    {
        QFETCH(int, size);
        QByteArray written(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            written[i] = char('a' + i % 23);
        QVERIFY(modeltest::writeAll(m_path, written));
        QByteArray bytes("left from before");
        QString reason;
        QCOMPARE(SafeReadFile::readAll(m_path, &bytes, &reason), 0);
        QCOMPARE(bytes.size(), written.size());
        QVERIFY(bytes == written);

        // A kernel's file says it holds nothing and is read on to its end all the same.
        QByteArray kernels;
        QCOMPARE(FileCalls::readSmallFile(QStringLiteral("/proc/self/cmdline"), &kernels), 0);
        QFile cmdline(QStringLiteral("/proc/self/cmdline"));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        QVERIFY(!kernels.isEmpty());
        QCOMPARE(kernels, cmdline.readAll());
    }

    // A name that stands for no file (a pipe that would never end, a device that never
    // ends) is not read, and what it is instead is told, as a book's reader tells it:
    // through readAll, and so for every support file.
    void aNameOfNoFile_isNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a named pipe") << "pipe" << "It is a named pipe, not a file.";
        QTest::newRow("a device") << "device" << "It is a device, not a file.";
    }
    void aNameOfNoFile_isNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QVERIFY(QFile::remove(m_path));
        const QByteArray name = QFile::encodeName(m_path);
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        QByteArray bytes("left over");
        QString told;
        QCOMPARE(SafeReadFile::readAll(m_path, &bytes, &told), EINVAL);
        QVERIFY(bytes.isEmpty());
        QCOMPARE(told, reason);
        QStringList lines;
        QString error;
        QCOMPARE(SupportFile::readLines(m_path, &lines, &error), SupportFile::ReadResult::Unreadable);
        QCOMPARE(error, reason);
    }

    // Another program holds the file (its save in place runs), or the lock call fails.
    void aFileThatCannotBeHeld_isNotRead_data()
    {
        QTest::addColumn<bool>("lockFails");
        QTest::newRow("another program saves it") << false;
        QTest::newRow("the lock call fails") << true;
    }
    void aFileThatCannotBeHeld_isNotRead()
    {
        QFETCH(bool, lockFails);
        const int held = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        const auto release = qScopeGuard([held] { ::close(held); });
        if (lockFails)
            FileTesting::setLockCall([](int, int) { return ENOLCK; });
        else
            QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        FileTesting::setLockWait(100);
        QString reason;
        int error = 0;
        QCOMPARE(SafeReadFile::open(m_path, &reason, &error), -1);
        QCOMPARE(error, lockFails ? ENOLCK : EWOULDBLOCK);
        QCOMPARE(reason, lockFails ? FileLock::cannotLock(m_path, ENOLCK) : SafeReadFile::busyReason(m_path));
    }

    // A save in place killed half way: the same user's reader puts the file back and
    // reads it whole, and the user hears of it; another user's reader, who cannot see
    // that save's record, refuses it and says whose save it was.
    void aFileLeftHalfWritten_data()
    {
        QTest::addColumn<bool>("sameUser");
        QTest::newRow("the same user reads it") << true;
        QTest::newRow("another user reads it") << false;
    }
    void aFileLeftHalfWritten()
    {
        QFETCH(bool, sameUser);
        if (!sameUser && ::geteuid() != 0)
            QSKIP("acting as another user needs root");
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(m_folders->scratch()).absolutePath()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_folders->scratch()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0644) == 0);
        {
            RefusingFolder refusing(m_folder);
            if (!refusing.works())
                QSKIP("permissions are not enforced for this process");
            const QString path = m_path;
            const int status = childprocess::run([path] {
                stoppedsaves::killAt(SafeSaveFile::Step::HalfOverwritten);
                QString reason;
                return SafeSaveFile::writeFile(path, version('2'), SafeSaveFile::InPlace::Allowed, &reason) ? 0 : 3;
            });
            QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never wrote over the file");
        }
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
        const QByteArray torn = modeltest::readAll(m_path);
        QVERIFY(torn != version('1') && torn != version('2'));

        if (sameUser) {
            QString reason;
            const int fd = SafeReadFile::open(m_path, &reason);
            QVERIFY2(fd >= 0, qPrintable(reason));
            QCOMPARE(readThrough(fd), version('1'));
            const QList<SafeSaveFile::Notice> notices = SafeSaveFile::takeNotices();
            QCOMPARE(notices.size(), 1);
            QVERIFY2(notices.first().text.contains(QStringLiteral("put back")), qPrintable(notices.first().text));
            return;
        }
        const QString told = m_folders->scratchFile(QStringLiteral("told"));
        QVERIFY(modeltest::writeAll(told, {}));
        QVERIFY(::chown(QFile::encodeName(told).constData(), sharedfiles::kMember, sharedfiles::kMemberGroup) == 0);
        const QString path = m_path;
        const int status = childprocess::runAs(sharedfiles::kMember, sharedfiles::kMemberGroup, {}, [path, told] {
            SafeReadFile::HalfWritten half;
            int error = 0;
            const int fd = SafeReadFile::open(path, nullptr, &error, &half);
            if (fd >= 0 || error != EIO || !half.refused)
                return 3;
            const QByteArray said = QByteArray::number(half.uid) + ' ' + half.name.toUtf8() + ' '
                + QByteArray::number(int(half.repair));
            return modeltest::writeAll(told, said) ? 0 : 4;
        });
        if (childprocess::exitedWith(status, childprocess::kNoSuchUser))
            QSKIP("this process cannot act as another user");
        QVERIFY2(childprocess::exitedWith(status, 0), "another user's reader took the half-written file");
        // Root's own file: its copy of the previous version is root's, which may put it
        // back at its next start.
        QCOMPARE(modeltest::readAll(told),
                 "0 root " + QByteArray::number(int(SafeReadFile::HalfWritten::Repair::WritersCopy)));
        QCOMPARE(modeltest::readAll(m_path), torn);
    }
};

QTEST_GUILESS_MAIN(tst_safereadfile)
#include "tst_safereadfile.moc"
