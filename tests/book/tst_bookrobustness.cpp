// Opening damaged and hostile book files: every fixture cut short, with lines lost,
// doubled and swapped, numbers out of every range, broken encodings, odd line ends,
// very long lines and photos that are no pictures. Each open must end quickly with one
// of the load results, a book read whole must hold sane values, and an open that fails
// must leave the open book exactly as it was. The mutations are systematic, so every
// run tries the same files.

#include "FileMutations.h"
#include "HangGuard.h"
#include "SanitizerBuild.h"
#include "bookTestSupport.h"

#include "book/BookImport.h"
#include "book/RegularFile.h"
#include "book/thumbnailMaker.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include <sys/resource.h>

using namespace filemutations;

namespace {

const QList<qint64> kResults = {0,
                                recipeList::kEndOfBook,
                                recipeList::kCorrupt,
                                recipeList::kTooManyRecipes,
                                recipeList::kCannotOpen,
                                recipeList::kNotABook,
                                recipeList::kNewerVersion,
                                recipeList::kAbandoned};

const QString kBaseBook = QStringLiteral("book/v14-every-feature.cvbook");

// Everything of the open book that a failed open must not touch.
QString snapshot(const recipeList &book)
{
    QString s = QStringLiteral("count %1 changed %2 backup %3\n")
                    .arg(book.getNumRecipes())
                    .arg(book.isChanged())
                    .arg(book.isBackupNeeded());
    for (qint64 i = 0; i < recipeList::kSlots; ++i) {
        const auto r = book.getRecipe(i);
        if (!r)
            continue;
        s += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8\n")
                 .arg(i)
                 .arg(r->getTitle())
                 .arg(r->getNumIngredients())
                 .arg(r->itsMainIngredient)
                 .arg(r->getRating())
                 .arg(r->getNotes())
                 .arg(r->getPicture().size())
                 .arg(r->getCourse1());
    }
    for (qint64 bound : {AppBook::mainTop, AppBook::mainLeft, AppBook::mainWidth, AppBook::mainHeight,
                         AppBook::mainDividerLocation, AppBook::indexTop, AppBook::indexLeft,
                         AppBook::indexWidth, AppBook::indexHeight, AppBook::menuTop, AppBook::menuLeft,
                         AppBook::menuWidth, AppBook::menuHeight, AppBook::searchResultsTop,
                         AppBook::searchResultsLeft, AppBook::searchResultsWidth,
                         AppBook::searchResultsHeight})
        s += QString::number(bound) + u',';
    return s;
}

// The values a book read whole may hold, whatever its file said.
QString insaneValue(const recipeList &book)
{
    for (qint64 i = 0; i < recipeList::kSlots; ++i) {
        const auto r = book.getRecipe(i);
        if (!r)
            continue;
        if (const QString lines = insaneLines(*r); !lines.isEmpty())
            return lines;
        const qint64 n = r->getNumIngredients();
        if (r->itsMainIngredient < 0 || r->itsMainIngredient > n) // n: no main ingredient
            return QStringLiteral("main ingredient %1 of %2 lines").arg(r->itsMainIngredient).arg(n);
        if (r->getRating() < 0 || r->getRating() > 6)
            return QStringLiteral("rating %1").arg(r->getRating());
        if (!r->getPicture().isEmpty() && r->getThumb().size() != QSize(36, 36))
            return QStringLiteral("thumbnail of '%1' not made").arg(r->getTitle());
    }
    return QString();
}

// The book with a photo value after the rating of its only recipe.
QByteArray bookWithPhoto(const QByteArray &photoValue)
{
    booktext::block14 block;
    block.entries << booktext::normalEntry(QStringLiteral("flour"));
    QByteArray text = (booktext::frame14() + block.text() + QStringLiteral("</plist>\n")).toUtf8();
    text.replace("</recipe>", "  <key>photo</key><string>" + photoValue + "</string>\n</recipe>");
    return text;
}

long peakMemoryKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Picture headers that announce far more pixels than any photo, with little or no
// pixel data behind them.
QList<std::pair<QByteArray, QByteArray>> hugePictureHeaders()
{
    QList<std::pair<QByteArray, QByteArray>> out;

    const QByteArray ihdr = "IHDR" + be32(60000) + be32(60000) + QByteArray("\x08\x06\x00\x00\x00", 5);
    out.append({"png 60000 x 60000",
                QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr))});

    QByteArray sof("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
                   "\xFF\xC0\x00\x11\x08\xFF\xDC\xFF\xDC\x03"
                   "\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                   20 + 19);
    out.append({"jpeg 65500 x 65500", sof});

    QByteArray bmp = "BM" + le32(14 + 40) + le32(0) + le32(14 + 40);
    bmp += le32(40) + le32(40000) + le32(40000) + le16(1) + le16(32) + le32(0) + le32(0) + le32(2835)
        + le32(2835) + le32(0) + le32(0);
    out.append({"bmp 40000 x 40000", bmp});

    out.append({"gif 65535 x 65535", QByteArray("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13)});
    out.append({"ppm 16000 x 16000", QByteArray("P6\n16000 16000\n255\n")});
    out.append({"pbm 60000 x 60000", QByteArray("P4\n60000 60000\n")});
    out.append({"xpm 30000 x 30000",
                QByteArray("/* XPM */\nstatic char *x[] = {\n\"30000 30000 1 1\",\n\"a c #ff0000\",\n")});
    return out;
}

// A book of four recipes, each of two ingredient entries; the one at `target` carries
// the count given, and when `shortEntry` its last entry lacks its last pair.
QString fourRecipes(int target, const QString &count, bool shortEntry)
{
    QString text = booktext::frame14();
    for (int i = 0; i < 4; ++i) {
        booktext::block14 block;
        block.title = QStringLiteral("Recipe %1").arg(i);
        block.entries << booktext::normalEntry(QStringLiteral("flour")) << booktext::normalEntry(QStringLiteral("water"));
        if (i == target) {
            block.count = count;
            if (shortEntry)
                block.entries.last().remove(QStringLiteral("  <key>prep</key><string></string>\n"));
        }
        text += block.text();
    }
    return text + QStringLiteral("</plist>\n");
}

// A device that never ends: its first bytes, then `pattern` again and again for as long
// as it is read, as a file of gigabytes is read or a device that never stops.
class endlessDevice : public QIODevice
{
public:
    endlessDevice(const QByteArray &start, const QByteArray &pattern)
        : m_start(start)
        , m_pattern(pattern)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (1 << 16); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (qint64 i = 0; i < maxSize; ++i, ++m_at)
            data[i] = m_at < m_start.size() ? m_start[m_at]
                                            : m_pattern[(m_at - m_start.size()) % m_pattern.size()];
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_start;
    QByteArray m_pattern;
    qint64 m_at = 0;
};

// What a book reader holds at most, with all else it needs, well below a file of
// gigabytes (and what the sanitizer's allocator holds besides, in that build).
constexpr rlim_t kReaderMemory = (rlim_t(384) << 20) + sanitizerbuild::kAllocatorRoom;

} // namespace

class tst_bookrobustness : public QObject
{
    Q_OBJECT

    std::unique_ptr<freshProgramState> m_state;
    QString m_baseline;
    int m_cases = 0;

    std::vector<std::shared_ptr<recipeClass>> m_baseRecipes;
    std::vector<qint64> m_baseBounds;

    static std::vector<qint64 *> bounds()
    {
        return {&AppBook::mainTop, &AppBook::mainLeft, &AppBook::mainWidth, &AppBook::mainHeight,
                &AppBook::mainDividerLocation, &AppBook::indexTop, &AppBook::indexLeft,
                &AppBook::indexWidth, &AppBook::indexHeight, &AppBook::menuTop, &AppBook::menuLeft,
                &AppBook::menuWidth, &AppBook::menuHeight, &AppBook::searchResultsTop,
                &AppBook::searchResultsLeft, &AppBook::searchResultsWidth, &AppBook::searchResultsHeight};
    }

    void openBaseBook()
    {
        QCOMPARE(globals::theRecipes->loadFile(fixturePath(kBaseBook)), recipeList::kEndOfBook);
        m_baseRecipes.clear();
        for (qint64 i = 0; i < recipeList::kSlots; ++i) {
            if (auto r = globals::theRecipes->getRecipe(i))
                m_baseRecipes.push_back(r);
        }
        m_baseBounds.clear();
        for (qint64 *bound : bounds())
            m_baseBounds.push_back(*bound);
        m_baseline = snapshot(*globals::theRecipes);
    }

    // Puts the base book back after an open that replaced it, without reading the
    // file (and decoding its photo) again.
    void restoreBaseBook()
    {
        globals::theRecipes->init();
        for (const auto &r : m_baseRecipes)
            globals::theRecipes->addRecipe(r);
        const auto all = bounds();
        for (size_t i = 0; i < all.size(); ++i)
            *all[i] = m_baseBounds[i];
        m_baseline = snapshot(*globals::theRecipes);
    }

    // Opens the bytes as a book file over the open base book and checks the outcome.
    void tryOpen(const QByteArray &bytes, const QString &what)
    {
        ++m_cases;
        const QString path = m_state->folders.scratchFile(QStringLiteral("case.cvbook"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        QString message;
        QElapsedTimer clock;
        clock.start();
        const qint64 result = globals::theRecipes->loadFile(path, nullptr, &message);
        const qint64 took = clock.elapsed();
        QVERIFY2(took < kCaseLimitMs, qPrintable(QStringLiteral("%1 took %2 ms").arg(what).arg(took)));
        QVERIFY2(kResults.contains(result), qPrintable(QStringLiteral("%1: result %2").arg(what).arg(result)));
        if (recipeList::isWholeBook(result)) {
            QVERIFY2(message.isEmpty(), qPrintable(what));
            const QString insane = insaneValue(*globals::theRecipes);
            QVERIFY2(insane.isEmpty(), qPrintable(what + QStringLiteral(": ") + insane));
            restoreBaseBook();
        } else {
            QVERIFY2(!message.isEmpty(), qPrintable(what + QStringLiteral(": no message")));
            QVERIFY2(snapshot(*globals::theRecipes) == m_baseline,
                     qPrintable(what + QStringLiteral(": the open book changed")));
        }
    }

    // tryOpen for the mutation loops: answers whether to go on.
    auto opener()
    {
        return [this](const QByteArray &bytes, const QString &what) {
            tryOpen(bytes, what);
            return !QTest::currentTestFailed();
        };
    }

#define TRY_OPEN(bytes, what)                                                                      \
    do {                                                                                           \
        tryOpen((bytes), (what));                                                                  \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

private slots:
    void init()
    {
        m_state = std::make_unique<freshProgramState>();
        openBaseBook();
        m_cases = 0;
    }
    void cleanup() { m_state.reset(); }

    // Runs first, before any other case raises the peak. Huge pictures announced by
    // their headers are refused by the decoder's limit, not allocated: each thumbnail
    // is the blank one, and the peak memory of the process hardly grows.
    void hugePicturesStayUnderTheAllocationLimit()
    {
        QVERIFY(QImageReader::allocationLimit() > 0);
        for (const auto &[name, header] : hugePictureHeaders()) {
            const long before = peakMemoryKb();
            const QImage thumb = thumbnailMaker::make(QString::fromLatin1(header.toBase64()));
            QCOMPARE(thumb.size(), QSize(36, 36));
            const long grown = peakMemoryKb() - before;
            QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("%1: peak grew by %2 kB")
                                                       .arg(QLatin1String(name)).arg(grown)));
        }
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("fixture");
        for (const char *name : {"v14-every-feature", "v13-book", "v12-book", "crlf-v13",
                                 "no-closing-tag", "string-tag-in-notes", "corrupt-third-block",
                                 "count-beyond-end", "truncated-mid-block"})
            QTest::newRow(name) << QStringLiteral("book/%1.cvbook").arg(QLatin1String(name));
        QTest::newRow("open/book-a") << QStringLiteral("open/book-a.cvbook");
    }

    void truncatedAnywhere_data() { fixtures_data(); }
    void truncatedAnywhere()
    {
        QFETCH(QString, fixture);
        const QByteArray bytes = readAll(fixturePath(fixture));
        QVERIFY(!bytes.isEmpty());
        if (!cutInEveryLine(bytes, Cuts::StartSecondMiddleEnd, opener()))
            return;
        TRY_OPEN(bytes, QStringLiteral("whole file"));
    }

    void linesDeletedDoubledAndSwapped_data() { fixtures_data(); }
    void linesDeletedDoubledAndSwapped()
    {
        QFETCH(QString, fixture);
        deleteDoubleAndSwapEveryLine(linesOf(readAll(fixturePath(fixture))), opener());
    }

    void numbersOutOfRange_data() { fixtures_data(); }
    void numbersOutOfRange()
    {
        QFETCH(QString, fixture);
        const QList<QByteArray> lines = linesOf(readAll(fixturePath(fixture)));
        const QList<QByteArray> keys = {"num ingredients", "rating", "main ingredient", "daily calories",
                                        "qty", "course", "main", "index", "menu", "search results"};
        const QList<QByteArray> values = {"99999999999999999999999999", "9223372036854775807",
                                          "-9223372036854775808", "-1", "-99999", "1e308", "-1e308",
                                          "nan", "inf", "0x7fffffff", "abc", "", " ", "1,2,3",
                                          "99999999999999999999,-5,x,,", "52", "51", "5000"};
        replacePairValues(lines, keys, values, opener());
    }

    void brokenEncodingAndLineEnds_data() { fixtures_data(); }
    void brokenEncodingAndLineEnds()
    {
        QFETCH(QString, fixture);
        const QByteArray bytes = readAll(fixturePath(fixture));
        const QList<QByteArray> lines = linesOf(bytes);
        const QList<QByteArray> bad = {QByteArray("\xFF", 1), QByteArray("\0", 1), QByteArray("\xC0\xAF", 2),
                                       QByteArray("\xED\xA0\x80", 3), QByteArray("\xE2\x82", 2),
                                       QByteArray("\xEF\xBB\xBF", 3), QByteArray("\r", 1)};
        if (!badBytesInLines(lines, bad, 1, opener()))
            return;
        TRY_OPEN(withCrLineEnds(bytes), QStringLiteral("CR line ends"));
        TRY_OPEN(withCrLfLineEnds(bytes), QStringLiteral("CR LF line ends"));
        TRY_OPEN(withNulBeforeLineEnds(bytes), QStringLiteral("NUL before every line end"));
        QByteArray utf16 = QByteArray("\xFF\xFE", 2);
        const QString text = QString::fromUtf8(bytes);
        utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        TRY_OPEN(utf16, QStringLiteral("UTF-16"));
    }

    void veryLongLines()
    {
        const QByteArray base = readAll(fixturePath(kBaseBook));
        const QList<QByteArray> lines = linesOf(base);
        const QByteArray mb4(kLongLineBytes, 'a');
        qsizetype notes = -1, body = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (notes < 0 && lines[i].contains("<key>notes</key>"))
                notes = i;
            if (body < 0 && lines[i].trimmed() == "<recipe>")
                body = i;
        }
        QVERIFY(notes > 0 && body > 0);

        TRY_OPEN(withLineBefore(lines, body, mb4 + '\n'), QStringLiteral("4 MB line before a block"));

        QList<QByteArray> changed = lines;
        changed[notes] = "  <key>notes</key><string>" + mb4 + "</string>\n";
        TRY_OPEN(joined(changed), QStringLiteral("4 MB notes"));

        changed = lines;
        changed[notes] = "  <key>notes</key><string>" + mb4 + '\n';
        TRY_OPEN(joined(changed), QStringLiteral("4 MB notes never closed"));

        changed = lines;
        changed[notes] = "  <key>notes</key><string>\n" + QByteArray("x\n").repeated(200000);
        TRY_OPEN(joined(changed), QStringLiteral("notes of 200000 lines never closed"));

        changed = lines;
        changed[body] = "<recipe>" + QByteArray(kLongLineBytes, ' ') + '\n';
        TRY_OPEN(joined(changed), QStringLiteral("4 MB of blanks after the block tag"));

        const QByteArray header = booktext::header(QStringLiteral("1.4")).toUtf8();
        TRY_OPEN(header + "<key>courses</key>\n" + QByteArray(kLongLineBytes, '\n'),
                 QStringLiteral("4 MB of empty lines in the courses"));
        TRY_OPEN(QByteArray(kLongLineBytes, '<'), QStringLiteral("4 MB of tag starts"));
        QByteArray tags;
        for (int k = 0; k < 300000; ++k)
            tags += "<key>";
        TRY_OPEN(header + booktext::frame14().toUtf8().mid(header.size()) + "<recipe>\n  " + tags + '\n',
                 QStringLiteral("a line of 300000 key tags"));
    }

    // Without the end line of the courses or of the window positions, the block would
    // run over the recipes to the end of the file and the book would open empty.
    void blockWithoutItsEndLineFailsTheOpen_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("endLine");
        QTest::newRow("1.4 courses") << kBaseBook << QByteArray("<key>end courses</key>");
        QTest::newRow("1.3 courses") << QStringLiteral("book/v13-book.cvbook") << QByteArray("<key>end courses</key>");
        QTest::newRow("1.3 CR LF courses") << QStringLiteral("book/crlf-v13.cvbook") << QByteArray("<key>end courses</key>");
        QTest::newRow("1.2 courses") << QStringLiteral("book/v12-book.cvbook") << QByteArray("<key>end courses</key>");
        QTest::newRow("1.4 positions") << kBaseBook << QByteArray("<key>end positions</key>");
        QTest::newRow("1.3 positions") << QStringLiteral("book/v13-book.cvbook") << QByteArray("<key>end positions</key>");
    }
    void blockWithoutItsEndLineFailsTheOpen()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, endLine);
        QList<QByteArray> lines = linesOf(readAll(fixturePath(fixture)));
        const qsizetype before = lines.size();
        lines.removeIf([&](const QByteArray &l) { return l.trimmed() == endLine; });
        QCOMPARE(lines.size(), before - 1);
        const QStringList courses = globals::theCourses->courseNames();
        QString message;
        const QString path = writeScratch(m_state->folders, QStringLiteral("no-end.cvbook"),
                                          QString::fromUtf8(joined(lines)));
        QCOMPARE(globals::theRecipes->loadFile(path, nullptr, &message), recipeList::kCorrupt);
        QVERIFY(!message.isEmpty());
        QCOMPARE(snapshot(*globals::theRecipes), m_baseline);
        QCOMPARE(globals::theCourses->courseNames(), courses);
    }

    // A course may bear any name, even one that looks like the start of a recipe block.
    void courseNamedLikeABlockTagStillOpens()
    {
        booktext::block14 block;
        block.entries << booktext::normalEntry(QStringLiteral("flour"));
        QString text = booktext::frame14() + block.text() + QStringLiteral("</plist>\n");
        text.replace(QStringLiteral("<key>courses</key>\n"), QStringLiteral("<key>courses</key>\n<recipe>\n"));
        const QString path = writeScratch(m_state->folders, QStringLiteral("odd-course.cvbook"), text);
        QCOMPARE(globals::theRecipes->loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
        QVERIFY(globals::theCourses->courseNames().contains(QStringLiteral("<recipe>")));
    }

    void ingredientCountsBeyondTheEntries()
    {
        for (const char *count : {"99999999999999999999", "9223372036854775807", "1000000", "60", "-3"}) {
            booktext::block14 block;
            for (int k = 0; k < 60; ++k)
                block.entries << booktext::normalEntry(QStringLiteral("item %1").arg(k));
            block.count = QLatin1String(count);
            block.mainIngredient = QStringLiteral("59");
            const QByteArray text = (booktext::frame14() + block.text() + QStringLiteral("</plist>\n")).toUtf8();
            TRY_OPEN(text, QStringLiteral("60 entries counted %1").arg(QLatin1String(count)));
        }
    }

    // A damaged book of a few hundred bytes: invalid UTF-8 in the header, the file cut
    // inside the courses without a final line end. Asking the stream for its position
    // left it giving empty lines for ever, and the open never ended.
    void damagedHeaderAndCoursesCutShortEnd()
    {
        const QString path = fixturePath(QStringLiteral("fuzz/book/hang-broken-utf8-cut-courses.cvbook"));
        const auto outcome = hangguard::runInChild(
            [&] { return QByteArray::number(globals::theRecipes->loadFile(path)); }, kCaseLimitMs);
        QVERIFY2(outcome.has_value(), "the open never ends");
        QVERIFY2(kResults.contains(outcome->toLongLong()), outcome->constData());
        TRY_OPEN(readAll(path), QStringLiteral("damaged header, courses cut short"));
    }

    // A stream that stops giving lines without reaching its end, wherever it stops:
    // every read loop ends once it has read more lines than the file can hold.
    void everyReadLoopEndsOnAStreamThatStops_data()
    {
        QTest::addColumn<QString>("fixture");
        for (const char *name : {"v14-every-feature", "v12-book", "crlf-v13", "legacy/v10-book", "legacy/v11-book"})
            QTest::newRow(name) << QStringLiteral("book/%1.cvbook").arg(QLatin1String(name));
    }
    void everyReadLoopEndsOnAStreamThatStops()
    {
        QFETCH(QString, fixture);
        const QByteArray bytes = readAll(fixturePath(fixture));
        const qsizetype never = stopInEveryLine(
            bytes,
            [&bytes](QTextStream &in) {
                const AppBook::lineLimit limit(in, bytes.size());
                QString version;
                if (AppBook::readFileHeader(in, &version) != AppBook::HeaderOk)
                    return QByteArray("header refused");
                recipeList book;
                return QByteArray::number(book.load(in, version, bytes.size()));
            },
            kCaseLimitMs);
        QVERIFY2(never < 0, qPrintable(QStringLiteral("stopped at byte %1: never ends").arg(never)));
    }

    // The header read on its own, as the open command reads it before the book, from a
    // file that stops inside the document-type line, which may run over several lines:
    // the read ends once it has read more lines than the file can hold.
    void headerOfAFileThatStops()
    {
        const QByteArray bytes = (AppBook::kProlog + QStringLiteral("\n<!DOCTYPE plist PUBLIC")).toUtf8();
        const auto outcome = hangguard::runInChild(
            [&] {
                stuckDevice device(bytes, true);
                QTextStream in(&device);
                in.setEncoding(QStringConverter::Utf8);
                QString version;
                return QByteArray::number(AppBook::readFileHeader(in, &version));
            },
            kCaseLimitMs);
        QVERIFY2(outcome.has_value(), "the header is read for ever");
        QCOMPARE(outcome->toInt(), int(AppBook::HeaderNotABook));
    }

    // Limits set inside one another for the same stream (the import's for its file, the
    // old-text reader's for each recipe): the inner one narrows, and the lines read under
    // it still count against the outer one when it ends.
    void nestedLineLimitsCountEveryLine()
    {
        // How many reads of at most `asked` leave the stream without an error.
        const auto readsAllowed = [](QTextStream &in, int asked) {
            QString line;
            int allowed = 0;
            while (allowed < asked) {
                AppBook::readLine(in, line);
                if (in.status() != QTextStream::Ok)
                    break;
                ++allowed;
            }
            return allowed;
        };
        stuckDevice device(QByteArray("a\nb\nc\n"));
        QTextStream in(&device);
        {
            const AppBook::lineLimit outer(in, 9); // ten lines
            {
                const AppBook::lineLimit inner(in); // a sequential device: no narrower
                QCOMPARE(readsAllowed(in, 4), 4);
                const AppBook::lineLimit narrower(in, 1); // two lines more
                QCOMPARE(readsAllowed(in, 10), 2);
                in.resetStatus();
            }
            QCOMPARE(readsAllowed(in, 10), 4);
            QVERIFY(AppBook::atEnd(in));
            in.resetStatus();
        }
        QCOMPARE(readsAllowed(in, 20), 20); // no limit in force any more

        // Without a length, the string's own: three characters hold four lines at most.
        QString text = QStringLiteral("x\ny");
        QTextStream fromText(&text);
        const AppBook::lineLimit own(fromText);
        QCOMPARE(readsAllowed(fromText, 10), 4);
    }

    // A count of entries that disagrees with the entries present never reaches past its
    // own block: the book opens with all its recipes, or is refused as corrupt. It used
    // to take the recipes after it for entries and open as fewer recipes, and the next
    // save wrote those few over the user's file.
    void ingredientCountsStayInTheirBlock_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("shortEntry");
        const QList<std::pair<int, const char *>> places = {{0, "first"}, {1, "middle"}, {3, "last"}};
        const QList<const char *> counts = {"0", "1", "-3", "3", "40", "99999999999999999999"};
        for (const auto &[target, place] : places)
            for (const char *count : counts)
                for (bool shortEntry : {false, true})
                    QTest::addRow("%s recipe, count %s%s", place, count, shortEntry ? ", an entry short" : "")
                        << target << QString::fromLatin1(count) << shortEntry;
    }
    void ingredientCountsStayInTheirBlock()
    {
        QFETCH(int, target);
        QFETCH(QString, count);
        QFETCH(bool, shortEntry);
        const QString path = writeScratch(m_state->folders, QStringLiteral("counts.cvbook"),
                                          fourRecipes(target, count, shortEntry));
        const qint64 result = globals::theRecipes->loadFile(path);
        if (!recipeList::isWholeBook(result)) {
            QCOMPARE(result, recipeList::kCorrupt);
            return;
        }
        QCOMPARE(globals::theRecipes->getNumRecipes(), 4);
        for (int i = 0; i < 4; ++i) {
            const auto r = globals::theRecipes->getRecipe(i);
            QCOMPARE(r->getTitle(), QStringLiteral("Recipe %1").arg(i));
            QVERIFY(r->getNumIngredients() <= 2);
            if (i != target)
                QCOMPARE(r->getNumIngredients(), 2);
        }
    }

    void countThatSwallowedTheNextRecipe()
    {
        const QString path = fixturePath(QStringLiteral("book/count-swallows-next-recipes.cvbook"));
        const qint64 result = globals::theRecipes->loadFile(path);
        if (recipeList::isWholeBook(result)) {
            QCOMPARE(globals::theRecipes->getNumRecipes(), 4);
        } else {
            QCOMPARE(result, recipeList::kCorrupt);
            QCOMPARE(snapshot(*globals::theRecipes), m_baseline);
        }
    }

    // A course named like the end line of the header's courses block (alone, or as the
    // last line of a course of two lines): the book opens, and what is saved of it
    // opens again with the same courses.
    void courseNamedLikeTheEndLineSavesAndReopens()
    {
        const QString path = fixturePath(QStringLiteral("fuzz/book/course-named-end-courses.cvbook"));
        QCOMPARE(globals::theRecipes->loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getCourse1(), QStringLiteral("<key>end courses</key>"));
        QCOMPARE(globals::theRecipes->getRecipe(1)->getCourse1(), QStringLiteral("Late\n<key>END COURSES</key>"));
        const QString saved = m_state->folders.scratchFile(QStringLiteral("saved.cvbook"));
        globals::theRecipes->hasBeenChanged();
        QVERIFY(globals::theRecipes->save(saved));

        QString message;
        QCOMPARE(globals::theRecipes->loadFile(saved, nullptr, &message), recipeList::kEndOfBook);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 2);
        QCOMPARE(globals::theRecipes->getRecipe(0)->getCourse1(), QStringLiteral("<key>end courses</key>"));
        QCOMPARE(globals::theRecipes->getRecipe(1)->getCourse1(), QStringLiteral("Late\n<key>END COURSES</key>"));
        const QStringList courses = globals::theCourses->courseNames();
        QVERIFY(courses.contains(QStringLiteral("<key>end courses</ key>")));
        QVERIFY(courses.contains(QStringLiteral("Late <key>END COURSES</key>")));
    }

    // A file that never ends (truncate -s 2G): the header is looked for in the file's
    // first part, so a file of zeros is refused at once; a book whose header is right and
    // one of whose lines never ends is damaged, read no further than the longest line a
    // book holds. Opening and importing it alike end quickly, and nothing near the
    // file's length is ever held in memory.
    void filesThatNeverEnd_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("opened");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<bool>("longestLine"); // read up to the longest line a book holds
        const QByteArray book = booktext::frame14().toUtf8();
        QTest::newRow("zeros only") << QByteArray() << recipeList::kNotABook << -1LL << false;
        QTest::newRow("the prolog, then zeros") << (AppBook::kProlog + u'\n').toUtf8() << recipeList::kNotABook
                                                << -1LL << false;
        QTest::newRow("a book, then a line that never ends")
            << book + "<recipe>\n  <key>recipe title</key><string>Bread" << recipeList::kCorrupt
            << BookImport::kCorrupt << true;
        QTest::newRow("a book, then a value that never ends")
            << book + "<recipe>\n  <key>recipe title</key><string>Bread\nand more\n" << recipeList::kCorrupt
            << BookImport::kCorrupt << true;
    }
    void filesThatNeverEnd()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, opened);
        QFETCH(qint64, imported);
        QFETCH(bool, longestLine);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(longestLine);
        const QString path = m_state->folders.scratchFile(QStringLiteral("book.cvbook"));
        QVERIFY(writeSparse(path, start, qint64(2) << 30));

        const auto outcome = hangguard::runInChild(
            [&] {
                hangguard::limitMemory(kReaderMemory);
                QString message;
                QByteArray out = QByteArray::number(globals::theRecipes->loadFile(path, nullptr, &message));
                out += ' ' + QByteArray::number(message.isEmpty());
                QFile file(path);
                if (RegularFile::open(file, path) != RegularFile::Opened::Yes)
                    return out + " unreadable";
                BookImport::fileText text(file);
                const AppBook::lineLimit limit(text.stream, file.size());
                QString version;
                if (AppBook::readFileHeader(text.stream, &version, true) != AppBook::HeaderOk)
                    return out + " -1";
                recipeList into;
                return out + ' ' + QByteArray::number(BookImport::import(into, text.stream, version, file.size()));
            },
            kCaseLimitMs);
        QVERIFY2(outcome.has_value(), "the reader never ended, or took the memory of the whole file");
        QCOMPARE(QString::fromLatin1(*outcome), QStringLiteral("%1 0 %2").arg(opened).arg(imported));
        QCOMPARE(globals::theRecipes->getNumRecipes(), qint64(m_baseRecipes.size()));
    }

    // A stream that never ends, as a device gives it: a line without its end, and a value
    // whose closing tag never comes, are read no further than the longest a book holds
    // (and the line that passed it), and the stream is then damaged.
    void streamsThatNeverEnd_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<bool>("longestLine"); // one line up to the longest a book holds
        QTest::newRow("a line without its end") << QByteArray("  <key>notes</key><string>") << QByteArray("x")
                                                << true;
        QTest::newRow("a value of lines without its end") << QByteArray("  <key>notes</key><string>first\n")
                                                          << QByteArray("line\n") << false;
        QTest::newRow("a value of long lines without its end") << QByteArray("  <key>notes</key><string>\n")
                                                               << QByteArray(100000, 'y') + '\n' << false;
    }
    void streamsThatNeverEnd()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, pattern);
        QFETCH(bool, longestLine);
        CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(longestLine);
        const auto outcome = hangguard::runInChild(
            [&] {
                hangguard::limitMemory(kReaderMemory);
                endlessDevice device(start, pattern);
                QTextStream in(&device);
                in.setEncoding(QStringConverter::Utf8);
                QString key, value;
                const qint64 status = AppBook::readKeyStringPair(in, key, value);
                return QByteArray::number(status != 0) + ' ' + QByteArray::number(AppBook::atEnd(in))
                    + ' ' + QByteArray::number(value.size() <= AppBook::kLongestValue + pattern.size());
            },
            kCaseLimitMs);
        QVERIFY2(outcome.has_value(), "the reader never ended, or took all the memory it was given");
        QCOMPARE(*outcome, QByteArray("1 1 1"));
    }

    void photosThatAreNoPictures_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("not base64") << QByteArray("!!!###@@@ not a picture &&&");
        QTest::newRow("base64 of text") << QByteArray("SGVsbG8sIHdvcmxkIQ==");
        QTest::newRow("half a base64 jpeg") << QByteArray("/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQ");
        QTest::newRow("NUL in base64") << QByteArray("/9j/\0\0\0", 7);
        QTest::newRow("non-Latin letters") << QString(QStringLiteral("Ünïcödé 写真")).toUtf8();
        for (const auto &[name, header] : hugePictureHeaders())
            QTest::newRow(name.constData()) << header.toBase64();
    }
    void photosThatAreNoPictures()
    {
        QFETCH(QByteArray, value);
        QElapsedTimer clock;
        clock.start();
        const QImage thumb = thumbnailMaker::make(QString::fromUtf8(value));
        QVERIFY2(clock.elapsed() < kCaseLimitMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(thumb.size(), QSize(36, 36));

        TRY_OPEN(bookWithPhoto(value), QStringLiteral("photo"));
        QCOMPARE(m_cases, 1);
    }

};

QTEST_GUILESS_MAIN(tst_bookrobustness)
#include "tst_bookrobustness.moc"
