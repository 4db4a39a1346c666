// Every writer of a support file (the three dictionaries, the meal menus, the
// preferences) writes no file larger than the reader takes at the next start: a file
// just that large is written and reads back the same; one byte more is refused with the
// reason, the file saved before stays as it was, and the refusal is told as one that no
// later try can mend.

#include "AppTestMain.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "file/SafeReadFile.h"
#include "file/SupportPaths.h"
#include "model/SupportFile.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "model/prepClass.h"
#include "platform/preferencesClass.h"

#include <QFile>

using namespace globals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Saved
{
    bool written = false;
    bool lasting = false;
    QString error;
};

const QString kIngredients = QStringLiteral("Cardovelle Ingredients");
const QString kMeasurements = QStringLiteral("Cardovelle Measurements");
const QString kPreparations = QStringLiteral("Cardovelle Preparations");
const QString kPreferences = QStringLiteral("Cardovelle Preferences");

QString baseNameOf(const QString &kind)
{
    if (kind == QLatin1String("ingredients"))
        return kIngredients;
    if (kind == QLatin1String("measurements"))
        return kMeasurements;
    if (kind == QLatin1String("preparations"))
        return kPreparations;
    if (kind == QLatin1String("menus"))
        return menuList::kFileName;
    return kPreferences;
}

// Saves the kind's file as the program does, holding one entry (an ingredient, a unit,
// a preparation, a meal menu's name, a course) that is `entry` itself. The preferences
// tell of a failed save themselves: `refused` answers their message.
Saved saveWith(const QString &kind, const QString &entry, ScriptedPromptService &prompts, bool refused = false)
{
    Saved saved;
    const QString base = baseNameOf(kind);
    if (kind == QLatin1String("ingredients")) {
        ingredientList list;
        list.init();
        list.add(entry);
        saved.written = list.save(base, &saved.error, &saved.lasting);
    } else if (kind == QLatin1String("measurements")) {
        measurementClass units;
        units.init();
        units.add(entry, QStringLiteral("y"));
        saved.written = units.save(base, &saved.error, &saved.lasting);
    } else if (kind == QLatin1String("preparations")) {
        prepClass preps;
        preps.init();
        preps.add(entry);
        saved.written = preps.save(base, &saved.error, &saved.lasting);
    } else if (kind == QLatin1String("menus")) {
        menuList menus;
        menus.init();
        menus.add(entry);
        saved.written = menus.save(base, &saved.error, &saved.lasting);
    } else {
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        theCourses->add(entry);
        preferencesClass prefs;
        prefs.changed();
        const qsizetype asked = prompts.prompts().size();
        if (refused)
            prompts.answerMessage(PromptButton::Action);
        saved.written = prefs.save(base);
        saved.error = prefs.lastSaveError();
        saved.lasting = prefs.lastSaveTooLarge();
        if (prompts.prompts().size() != asked + (saved.written ? 0 : 1))
            saved.error += QStringLiteral(" (told %1 times)").arg(prompts.prompts().size() - asked);
    }
    return saved;
}

// The entry the kind's file gives back when the program reads it.
QString readBack(const QString &kind)
{
    const QString base = baseNameOf(kind);
    if (kind == QLatin1String("ingredients")) {
        ingredientList list;
        return list.load(base) ? list.getIngredient(0) : QString();
    }
    if (kind == QLatin1String("measurements")) {
        measurementClass units;
        return units.load(base) ? units.getMeasure(0, QStringLiteral("1")) : QString();
    }
    if (kind == QLatin1String("preparations")) {
        prepClass preps;
        return preps.load(base) ? preps.getPrep(0) : QString();
    }
    if (kind == QLatin1String("menus")) {
        menuList menus;
        return menus.load(base) && menus.menuAt(0) ? menus.menuAt(0)->getName() : QString();
    }
    theCourses = std::make_shared<courseClass>();
    theCourses->init();
    preferencesClass prefs;
    prefs.load(base);
    if (!prefs.readProblem().isEmpty())
        return QString();
    // The entry sorts after the courses built in.
    return theCourses->courseNames().constLast();
}

} // namespace

class tst_supportfilelimit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
    }
    void cleanup()
    {
        theCourses.reset();
        m_folders.reset();
    }

    // Each writer, with its file just as large as a support file may be and one byte
    // larger. The bytes besides the entry are found by a save with a one-letter entry,
    // so the entry's length brings the file to the size asked for.
    void everyWriterStopsAtTheLargestFileItsReaderTakes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("beyond"); // bytes past the largest file the reader takes
        for (const char *kind : {"ingredients", "measurements", "preparations", "menus", "preferences"}) {
            QTest::addRow("%s, as large as may be", kind) << kind << qint64(0);
            QTest::addRow("%s, one byte larger", kind) << kind << qint64(1);
        }
    }
    void everyWriterStopsAtTheLargestFileItsReaderTakes()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, beyond);
        ScriptedPromptService prompts;
        const QString path = SupportPaths::supportFile(baseNameOf(kind));
        const Saved small = saveWith(kind, QStringLiteral("x"), prompts);
        QVERIFY2(small.written, qPrintable(small.error));
        const QByteArray before = readAll(path);
        const qint64 around = before.size() - 1;

        const QString entry(qsizetype(SafeReadFile::kLargestSupportFile - around + beyond), QLatin1Char('x'));
        const Saved large = saveWith(kind, entry, prompts, beyond > 0);
        if (beyond == 0) {
            QVERIFY2(large.written, qPrintable(large.error));
            QCOMPARE(QFileInfo(path).size(), SafeReadFile::kLargestSupportFile);
            QCOMPARE(readBack(kind), entry);
            return;
        }
        QVERIFY(!large.written);
        QVERIFY2(large.error.contains(SupportFile::tooLargeReason()), qPrintable(large.error));
        QVERIFY(large.lasting);
        QCOMPARE(readAll(path), before);
        QCOMPARE(readBack(kind), QStringLiteral("x"));
    }

    // Preferences read with bytes that are no UTF-8 (a course of Latin-1 letters): each
    // becomes U+FFFD, three bytes when written. Written back they would pass the limit,
    // and the next start would run on the defaults without the book last opened: the
    // save is refused, and the file stays for the next start to read.
    void preferencesThatWouldGrowPastTheLimitAreKept()
    {
        const QString path = SupportPaths::supportFile(kPreferences);
        QByteArray bytes = "Cardovelle Preference version 1.1\n<key>shortcuts</key><string>false</string>\n"
                           "<key>shoppinglist extras</key>\n<key>end shoppinglist extras</key>\n"
                           "<key>courses</key>\n";
        bytes += QByteArray(SafeReadFile::kLargestSupportFile / 2, '\xE9') + '\n';
        bytes += "<key>end courses</key>\n<key>screen size</key><string>14</string>\n"
                 "<key>print size</key><string>12</string>\n<key>source</key><string>true</string>\n"
                 "<key>user guide</key><string></string>\n"
                 "<key>recipe book</key><string>/home/cook/Soup.cvbook</string>\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        ScriptedPromptService prompts;
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        preferencesClass prefs;
        prefs.load(kPreferences);
        QCOMPARE(prefs.readProblem(), QString());
        QCOMPARE(prefs.RecipeBookFilename, QStringLiteral("/home/cook/Soup.cvbook"));
        prefs.setSourceDisplay(false);
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(!prefs.save(kPreferences));
        QVERIFY(prefs.lastSaveTooLarge());
        QCOMPARE(prompts.prompts().size(), 1);
        QVERIFY2(prompts.lastPrompt().text.contains(SupportFile::tooLargeReason()),
                 qPrintable(prompts.lastPrompt().text));
        QVERIFY(prefs.itsChanged);
        QCOMPARE(readAll(path), bytes);

        preferencesClass next;
        next.load(kPreferences);
        QCOMPARE(next.RecipeBookFilename, QStringLiteral("/home/cook/Soup.cvbook"));
        QCOMPARE(next.screenPtSize, 14);
    }
};

CV_APP_TEST_MAIN(tst_supportfilelimit)
#include "tst_supportfilelimit.moc"
