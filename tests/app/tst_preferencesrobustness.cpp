// Reading damaged preferences files: every fixture cut short, with lines lost, doubled
// and swapped, sizes and quantities out of every range, broken encodings, odd line ends
// and very long lines. Each read must end quickly with the shopping-list extras within
// their room, and what it read must save and read back. The mutations are systematic.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "app/preferencesClass.h"
#include "model/SupportPaths.h"
#include "model/courseClass.h"
#include "model/globals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

using namespace globals;

namespace {

// Applies to each load on its own, the first read and the reading back, and not to the save
// between them. The time is compared after load returns, so a load that never returned would not
// be stopped by this limit.
constexpr qint64 kCaseLimitMs = 3000;
const QString kBase = QStringLiteral("Cardovelle Preferences");

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each piece keeps its own line feed, and a last line without one is kept as it is, so joining the
// pieces gives the input back byte for byte. "a\nb" becomes "a\n" and "b"; empty input gives an
// empty list.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l;
    return out;
}

// Reads the bytes as the preferences file, then saves what was read and reads it back.
// Answers what went wrong, if anything.
QString readAndCheck(const QByteArray &bytes)
{
    {
        // The inner block ends before the load, so the file is flushed and closed by the time it
        // is read.
        QFile file(SupportPaths::supportFile(kBase));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the case");
    }
    // The course list is a global and not part of prefs. Each case starts with a fresh one, so
    // courses left by an earlier case cannot carry over into this one.
    theCourses = std::make_shared<courseClass>();
    theCourses->init();
    preferencesClass prefs;
    QElapsedTimer clock;
    clock.start();
    prefs.load(kBase);
    if (clock.elapsed() > kCaseLimitMs)
        return QStringLiteral("read took %1 ms").arg(clock.elapsed());
    // Zero and maxExtras itself are both allowed.
    if (shoppingListNumExtras < 0 || shoppingListNumExtras > preferencesClass::maxExtras)
        return QStringLiteral("%1 extras").arg(shoppingListNumExtras);

    prefs.changed();
    if (!prefs.save(kBase))
        return QStringLiteral("save failed: ") + prefs.lastSaveError();
    // The save drops control characters from values, which can give a damaged file
    // another shape when read back; only files without them must read back the same.
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        // The cast matters where char is signed: byte 0xFF would be -1 and count as a control
        // character, while as quint8 it is 255. Tab and NUL do count, so files holding them are
        // saved and reloaded but their values are not compared.
        return quint8(c) < 0x20 && c != '\n' && c != '\r';
    });
    // A second object, so that the values compared below come from the saved file and not from
    // what prefs still holds in memory.
    preferencesClass again;
    clock.restart();
    again.load(kBase);
    if (clock.elapsed() > kCaseLimitMs)
        return QStringLiteral("reading back took %1 ms").arg(clock.elapsed());
    if (plain && (again.screenPtSize != prefs.screenPtSize || again.printerPtSize != prefs.printerPtSize
        || again.showSource != prefs.showSource || again.RecipeBookFilename != prefs.RecipeBookFilename))
        return QStringLiteral("read %1 %2 %3 '%4', read back %5 %6 %7 '%8'")
            .arg(prefs.screenPtSize)
            .arg(prefs.printerPtSize)
            .arg(prefs.showSource)
            .arg(QString(prefs.RecipeBookFilename).replace(QChar(0), u'?'))
            .arg(again.screenPtSize)
            .arg(again.printerPtSize)
            .arg(again.showSource)
            .arg(QString(again.RecipeBookFilename).replace(QChar(0), u'?'));
    return QString();
}

} // namespace

class tst_preferencesrobustness : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        resetToStartValues();
    }
    void cleanup()
    {
        // The reverse of init: the globals are reset while the temporary folders still exist.
        resetToStartValues();
        m_folders.reset();
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        // One row for each file in the folder, so a fixture added there is tested without a change
        // here.
        const QStringList names = QDir(fixturePath(QStringLiteral("prefs"))).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << QStringLiteral("prefs/") + name;
    }

    void damagedFiles()
    {
        QFETCH(QString, fixture);
        const QByteArray bytes = readAll(fixturePath(fixture));
        const QList<QByteArray> lines = linesOf(bytes);

        // QVERIFY2 returns only from the lambda when it fails, not from the test. That is why the
        // cases go through CHECK, which looks at currentTestFailed and leaves the test function at
        // the first failure.
        const auto check = [&](const QByteArray &data, const QString &what) {
            const QString wrong = readAndCheck(data);
            QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));
        };
#define CHECK(data, what)                                                                          \
    do {                                                                                           \
        check((data), (what));                                                                     \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

        CHECK(bytes, QStringLiteral("whole file"));
        // Byte offset of the current line within the whole file, moved on at the end of each pass.
        qsizetype start = 0;
        for (const QByteArray &line : lines) {
            // Cuts before the line, in its middle and just before its last byte. A line of 10
            // bytes starting at byte 20 is cut at 20, 25 and 29; the first cut of the first line
            // leaves an empty file.
            for (qsizetype cut : {qsizetype(0), line.size() / 2, line.size() - 1}) {
                if (cut > 0 && cut >= line.size())
                    continue;
                CHECK(bytes.left(start + cut), QStringLiteral("cut at byte %1").arg(start + cut));
            }
            start += line.size();
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Every mutation starts again from the undamaged lines, so a case holds one change
            // only.
            QList<QByteArray> changed = lines;
            changed.removeAt(i);
            CHECK(joined(changed), QStringLiteral("line %1 deleted").arg(i + 1));
            changed = lines;
            changed.insert(i, lines[i]);
            CHECK(joined(changed), QStringLiteral("line %1 doubled").arg(i + 1));
            if (i + 1 < lines.size()) {
                changed = lines;
                // When the last line has no line feed, the swap also runs two lines together:
                // "a\n" and "b" become "ba\n".
                changed.swapItemsAt(i, i + 1);
                CHECK(joined(changed), QStringLiteral("lines %1 and %2 swapped").arg(i + 1).arg(i + 2));
            }
        }

        // Numbers, both as the values of pairs and as the bare lines of the oldest form.
        const QList<QByteArray> numbers = {"99999999999999999999999999", "9223372036854775807",
                                           "-9223372036854775808", "-1", "0", "1e308", "nan", "abc", ""};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            const qsizetype open = line.indexOf("<string>");
            const qsizetype close = line.indexOf("</string>");
            const qsizetype qtyOpen = line.indexOf("<qty>");
            const qsizetype qtyClose = line.indexOf("</qty>");
            const bool bare = !line.trimmed().isEmpty() && line.trimmed().toDouble() != 0.0;
            for (const QByteArray &n : numbers) {
                QList<QByteArray> changed = lines;
                // The first string pair on a line is replaced whether its value is a number or
                // text. The 8 and the 5 below are the lengths of the opening tags, so
                // "<qty>2</qty>" with -1 becomes "<qty>-1</qty>", line end included.
                if (open >= 0 && close > open)
                    changed[i] = line.left(open + 8) + n + line.mid(close);
                else if (qtyOpen >= 0 && qtyClose > qtyOpen)
                    changed[i] = line.left(qtyOpen + 5) + n + line.mid(qtyClose);
                else if (bare)
                    changed[i] = n + '\n';
                else
                    break;
                CHECK(joined(changed), QStringLiteral("line %1 number '%2'").arg(i + 1).arg(QString::fromUtf8(n)));
            }
            // 0xFF never occurs in UTF-8, and ED A0 80 would encode a surrogate, which UTF-8
            // forbids. The lengths are given because the NUL would otherwise end its array at
            // once.
            for (const QByteArray &b : {QByteArray("\xFF", 1), QByteArray("\0", 1), QByteArray("\xED\xA0\x80", 3),
                                        QByteArray("\r", 1), QByteArray("\t", 1)}) {
                QList<QByteArray> changed = lines;
                changed[i].insert(changed[i].size() / 2, b);
                CHECK(joined(changed), QStringLiteral("line %1 with bytes %2").arg(i + 1).arg(QString::fromLatin1(b.toHex())));
            }
            QList<QByteArray> changed = lines;
            changed.insert(i, QByteArray(4 * 1024 * 1024, 'x') + '\n');
            CHECK(joined(changed), QStringLiteral("4 MB line before line %1").arg(i + 1));
        }

        QByteArray crOnly = bytes;
        // CR LF is reduced to LF first; otherwise each such line end would turn into two CRs and
        // add an empty line.
        crOnly.replace("\r\n", "\n").replace('\n', '\r');
        CHECK(crOnly, QStringLiteral("CR line ends"));
        QByteArray nuls = bytes;
        nuls.replace('\n', QByteArray("\0\n", 2));
        CHECK(nuls, QStringLiteral("NUL before every line end"));
    }

    void endlessExtrasAndCourses()
    {
        // The list of extras is opened but its end key is left out, so only the end of the file or
        // the reader's own limit can stop it.
        QByteArray text = "Cardovelle Preference version 1.1\n<key>shortcuts</key><string>true</string>\n"
                          "<key>shoppinglist extras</key>\n";
        for (int n = 0; n < 200000; ++n)
            text += "<qty>" + QByteArray::number(n) + "</qty><item>thing " + QByteArray::number(n) + "</item>\n";
        QVERIFY2(readAndCheck(text).isEmpty(), "extras never ended");
        // Now the extras are closed properly, and the courses after them are the list without an
        // end.
        text += "<key>end shoppinglist extras</key>\n<key>courses</key>\n";
        for (int n = 0; n < 200000; ++n)
            text += "Course " + QByteArray::number(n) + '\n';
        const QString wrong = readAndCheck(text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

CV_APP_TEST_MAIN(tst_preferencesrobustness)
#include "tst_preferencesrobustness.moc"
