// The line ends of a file to import made line feeds: every kind of line end reads as
// one, in any piece the file is read in, and no carriage return is left.

#include "TestSupport.h"

#include "book/AppBook.h"
#include "book/BookImport.h"
#include "book/LineEndFilter.h"

#include <QBuffer>
#include <QtTest>

namespace {

// Everything the filter gives, read `piece` bytes at a time.
QByteArray readAll(const QByteArray &bytes, qint64 piece)
{
    QByteArray data = bytes;
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    LineEndFilter filter(&source);
    if (!filter.open())
        return "not opened";
    QByteArray out;
    while (!filter.atEnd()) {
        const QByteArray got = filter.read(piece);
        if (got.isEmpty())
            return out + "<stuck>";
        out += got;
    }
    return out;
}

} // namespace

class tst_lineendfilter : public QObject
{
    Q_OBJECT
private slots:
    void everyLineEndIsALineFeed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("line feeds") << QByteArray("a\nb\n") << QByteArray("a\nb\n");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n");
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb\r\r\n") << QByteArray("a\nb\n");
        QTest::newRow("any run of CRs before an LF") << QByteArray("a\r\r\r\r\nb") << QByteArray("a\nb");
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QByteArray("a\nb\n");
        QTest::newRow("two CRs alone are two line ends") << QByteArray("a\r\rb") << QByteArray("a\n\nb");
        QTest::newRow("an empty line of CR LF") << QByteArray("a\r\n\r\nb") << QByteArray("a\n\nb");
        QTest::newRow("CRs at the very end") << QByteArray("a\r\r") << QByteArray("a\n\n");
        QTest::newRow("a CR inside a line") << QByteArray("Simmer\rgently.\n") << QByteArray("Simmer\ngently.\n");
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\n\nb");
        QTest::newRow("other bytes untouched") << QByteArray("cr\xC3\xA8me\t\x01\0x", 10)
                                               << QByteArray("cr\xC3\xA8me\t\x01\0x", 10);
        // A run of carriage returns across the pieces the source is read in.
        const QByteArray before(64 * 1024 - 1, 'x');
        QTest::newRow("CR CR LF across the source's pieces") << before + "\r\r\nb" << before + "\nb";
        QTest::newRow("CR CR across the source's pieces") << before + "\r\rb" << before + "\n\nb";
    }

    void everyLineEndIsALineFeed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, lines);
        for (const qint64 piece : {qint64(1), qint64(3), qint64(16384), qint64(1 << 20)})
            QCOMPARE(readAll(bytes, piece), lines);
    }

    // The import reads its file's first line, then reads the file again from its start.
    void readsFromTheStartAgain()
    {
        QByteArray data("first\r\rsecond\r\n");
        QBuffer source(&data);
        source.open(QIODevice::ReadOnly);
        BookImport::fileText text(source);
        QCOMPARE(AppBook::readLine(text.stream), QStringLiteral("first"));
        QVERIFY(text.stream.seek(0));
        QStringList lines;
        while (!AppBook::atEnd(text.stream))
            lines << AppBook::readLine(text.stream);
        QCOMPARE(lines, (QStringList{"first", "", "second"}));
        QVERIFY(text.lines.atEnd());
        QVERIFY(!text.lines.seek(3));
    }

    void writingIsRefused()
    {
        QByteArray data;
        QBuffer source(&data);
        source.open(QIODevice::ReadWrite);
        LineEndFilter filter(&source);
        QVERIFY(!filter.open(QIODevice::ReadWrite));
        QVERIFY(filter.open());
        QVERIFY(!filter.isWritable());
    }
};

QTEST_GUILESS_MAIN(tst_lineendfilter)
#include "tst_lineendfilter.moc"
