// Writing a file over in place, as the one door of saving does it where the file's folder
// refuses new files: the new contents and the old ones pass through a buffer of a fixed
// size, so a book of tens of megabytes is never held whole in memory, once or twice; the
// safe copy and the file written are whole all the same.

#include "ChildProcess.h"
#include "HangGuard.h"
#include "RefusingFolder.h"
#include "TestSupport.h"

#include "file/SafeSaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr qint64 kBookBytes = qint64(48) << 20;
constexpr qint64 kPiece = qint64(1) << 20;

// A megabyte of text that tells each version and each place apart, written over the
// megabyte `into` holds: the child that saves fills one buffer again and again, as it
// may take no more memory than the save needs (a sanitizer keeps every block freed for
// a while, so a new megabyte a piece would count against it).
void fillPiece(QByteArray &into, char version, qint64 index)
{
    const QByteArray line = QByteArray("<key>notes</key><string>version ") + version + " piece "
        + QByteArray::number(index) + "</string>\n";
    char *data = into.data();
    for (qint64 at = 0; at < kPiece; at += line.size())
        std::memcpy(data + at, line.constData(), size_t(std::min<qint64>(line.size(), kPiece - at)));
}

QByteArray piece(char version, qint64 index)
{
    QByteArray bytes(kPiece, Qt::Uninitialized);
    fillPiece(bytes, version, index);
    return bytes;
}

QByteArray digestOfPieces(char version)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (qint64 i = 0; i < kBookBytes / kPiece; ++i)
        digest.addData(piece(version, i));
    return digest.result();
}

QByteArray digestOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(&file);
    return digest.result();
}

} // namespace

class tst_inplacewrite : public QObject
{
    Q_OBJECT

private slots:
    void aSaveInPlaceHoldsNeitherVersionWhole()
    {
        TempSupportFolders folders;
        const QString folder = folders.scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("Family.cvbook"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            for (qint64 i = 0; i < kBookBytes / kPiece; ++i)
                QCOMPARE(old.write(piece('1', i)), kPiece);
        }
        RefusingFolder refusing(folder);
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");

        // A third of the book above what the program held before is all it may take.
        const auto outcome = hangguard::runInChild(
            [&path] {
                QByteArray bytes(kPiece, Qt::Uninitialized);
                hangguard::limitMemory(rlim_t(kBookBytes / 3));
                SafeSaveFile file(path, SafeSaveFile::InPlace::Allowed);
                if (!file.open(QIODevice::WriteOnly))
                    return file.errorString().toUtf8();
                for (qint64 i = 0; i < kBookBytes / kPiece; ++i) {
                    fillPiece(bytes, '2', i);
                    if (file.write(bytes) != kPiece)
                        return file.errorString().toUtf8();
                }
                if (!file.commit())
                    return file.errorString().toUtf8();
                return QByteArray(file.wroteInPlace() ? "in place" : "beside");
            },
            120000);
        QVERIFY2(outcome.has_value(), "the save took more memory than it was given");
        QCOMPARE(*outcome, QByteArray("in place"));
        QCOMPARE(digestOfFile(path), digestOfPieces('2'));
        QCOMPARE(digestOfFile(SafeSaveFile::safeCopyPathFor(path)), digestOfPieces('1'));
    }
};

QTEST_GUILESS_MAIN(tst_inplacewrite)
#include "tst_inplacewrite.moc"
