// Reading damaged preferences files: every fixture cut short, with lines lost, doubled
// and swapped, sizes and quantities out of every range, broken encodings, odd line ends
// and very long lines. Each read must end quickly with the shopping-list extras within
// their room, and what it read must save and read back. The mutations are systematic.

#include "AppTestMain.h"
#include "FileMutations.h"
#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "platform/preferencesClass.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

using namespace filemutations;
using namespace globals;

namespace {

const QString kBase = QStringLiteral("Cardovelle Preferences");

// Reads the bytes as the preferences file, then saves what was read and reads it back.
// Answers what went wrong, if anything.
QString readAndCheck(const QByteArray &bytes)
{
    {
        QFile file(SupportPaths::supportFile(kBase));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the case");
    }
    theCourses = std::make_shared<courseClass>();
    theCourses->init();
    preferencesClass prefs;
    QElapsedTimer clock;
    clock.start();
    prefs.load(kBase);
    if (const QString slow = overCaseLimit(clock, QStringLiteral("read took")); !slow.isEmpty())
        return slow;
    if (shoppingListNumExtras < 0 || shoppingListNumExtras > preferencesClass::maxExtras)
        return QStringLiteral("%1 extras").arg(shoppingListNumExtras);

    prefs.changed();
    if (!prefs.save(kBase))
        return QStringLiteral("save failed: ") + prefs.lastSaveError();
    // The save drops control characters from values, which can give a damaged file
    // another shape when read back; only files without them must read back the same.
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return quint8(c) < 0x20 && c != '\n' && c != '\r';
    });
    preferencesClass again;
    clock.restart();
    again.load(kBase);
    if (const QString slow = overCaseLimit(clock, QStringLiteral("reading back took")); !slow.isEmpty())
        return slow;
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
        resetToStartValues();
        m_folders.reset();
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        const QStringList names = QDir(fixturePath(QStringLiteral("prefs"))).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << QStringLiteral("prefs/") + name;
    }

    void damagedFiles()
    {
        QFETCH(QString, fixture);
        const QByteArray bytes = readBytes(fixturePath(fixture));
        const QList<QByteArray> lines = linesOf(bytes);

        const auto check = [&](const QByteArray &data, const QString &what) {
            const QString wrong = readAndCheck(data);
            QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));
        };
        // check for the mutation loops: answers whether to go on.
        const auto checker = [&](const QByteArray &data, const QString &what) {
            check(data, what);
            return !QTest::currentTestFailed();
        };
#define CHECK(data, what)                                                                          \
    do {                                                                                           \
        check((data), (what));                                                                     \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

        CHECK(bytes, QStringLiteral("whole file"));
        if (!cutInEveryLine(bytes, Cuts::StartMiddleEnd, checker))
            return;
        if (!deleteDoubleAndSwapEveryLine(lines, checker))
            return;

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
            for (const QByteArray &b : {QByteArray("\xFF", 1), QByteArray("\0", 1), QByteArray("\xED\xA0\x80", 3),
                                        QByteArray("\r", 1), QByteArray("\t", 1)}) {
                CHECK(withBytesInLine(lines, i, b), bytesInLineName(i, b));
            }
            CHECK(withLineBefore(lines, i, QByteArray(kLongLineBytes, 'x') + '\n'),
                  QStringLiteral("4 MB line before line %1").arg(i + 1));
        }

        CHECK(withCrLineEnds(bytes), QStringLiteral("CR line ends"));
        CHECK(withNulBeforeLineEnds(bytes), QStringLiteral("NUL before every line end"));
    }

    // A course named like the end line of the courses block, as a book can bring one:
    // the preferences saved with it read back with every setting, the book's path
    // included, so the user's book is found at the next start.
    void courseNamedLikeTheEndLineKeepsTheSettings()
    {
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        for (const char *name : {"<key>end courses</key>", "<KEY>End Courses</KEY>", "Late\n<key>end courses</key>",
                                 "<key>end shoppinglist extras</key>"})
            theCourses->add(QString::fromLatin1(name));
        preferencesClass prefs;
        prefs.load(kBase);
        prefs.screenPtSize = 16;
        prefs.printerPtSize = 9;
        prefs.showSource = false;
        QVERIFY(prefs.setFileName(QStringLiteral("/home/cook/Family.cvbook")));
        QVERIFY(prefs.save(kBase));
        const QStringList written = theCourses->courseNames();

        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        preferencesClass again;
        again.load(kBase);
        QCOMPARE(again.screenPtSize, 16);
        QCOMPARE(again.printerPtSize, 9);
        QCOMPARE(again.showSource, false);
        QCOMPARE(again.RecipeBookFilename, QStringLiteral("/home/cook/Family.cvbook"));
        QVERIFY(theCourses->contains(QStringLiteral("<key>end courses</ key>")));
        QVERIFY(theCourses->contains(QStringLiteral("Late <key>end courses</key>")));
        QVERIFY(theCourses->contains(QStringLiteral("<key>end shoppinglist extras</key>")));
        QCOMPARE(theCourses->numCourses(), written.size());
    }

    // An extra item holding a NUL inside the end line of the extras: the NUL is dropped
    // on the way to the file, and the item must not become the end line there.
    void extraItemNamedLikeTheEndLineStaysAnItem()
    {
        {
            QFile file(SupportPaths::supportFile(kBase));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(readBytes(fixturePath(QStringLiteral("fuzz/preferences/nul-in-extras-end-key.cvbook"))));
        }
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(shoppingListNumExtras, 4);
        QCOMPARE(prefs.screenPtSize, 14);
        prefs.changed();
        QVERIFY(prefs.save(kBase));

        resetToStartValues();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        preferencesClass again;
        again.load(kBase);
        QCOMPARE(shoppingListNumExtras, 4);
        QCOMPARE(shoppingListExtras[2], QStringLiteral("<key>end shoppinglist extras</ key>"));
        QCOMPARE(shoppingListExtras[3], QStringLiteral("<qty>3</qty><item>lemons</item>"));
        QCOMPARE(again.screenPtSize, 14);
        QCOMPARE(again.printerPtSize, 10);
        QCOMPARE(again.RecipeBookFilename, QStringLiteral("/home/cook/Books/Family Recipes.cvbook"));
        QVERIFY(theCourses->contains(QStringLiteral("Brunch")));
    }

    void endlessExtrasAndCourses()
    {
        QByteArray text = "Cardovelle Preference version 1.1\n<key>shortcuts</key><string>true</string>\n"
                          "<key>shoppinglist extras</key>\n";
        for (int n = 0; n < 200000; ++n)
            text += "<qty>" + QByteArray::number(n) + "</qty><item>thing " + QByteArray::number(n) + "</item>\n";
        QVERIFY2(readAndCheck(text).isEmpty(), "extras never ended");
        text += "<key>end shoppinglist extras</key>\n<key>courses</key>\n";
        for (int n = 0; n < 200000; ++n)
            text += "Course " + QByteArray::number(n) + '\n';
        const QString wrong = readAndCheck(text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

CV_APP_TEST_MAIN(tst_preferencesrobustness)
#include "tst_preferencesrobustness.moc"
