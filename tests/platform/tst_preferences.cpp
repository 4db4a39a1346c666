/*
 * Exercises the preferences record against real files in temporary folders: reading the older and
 * current forms, writing the current one, and leaving alone what cannot be read or is no regular
 * file. A typical test puts a file in place, loads it into a preferencesClass, then looks at the
 * record and at the globals that load() also fills: the extras, the courses and the page setup.
 * save() writes when the record is marked changed, so tests that edit a field or global directly
 * also call a setter or changed(). init() and cleanup() keep those globals from leaking between
 * tests.
 */
#include "AppTestMain.h"
#include "FileSizeLimit.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/SupportFile.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "platform/PageSetupString.h"
#include "platform/preferencesClass.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace globals;

namespace {

// The base name without its ending: the file on disk is "Cardovelle Preferences.cvbook".
const QString kBase = QStringLiteral("Cardovelle Preferences");
// Stand-ins in the tables for values that depend on the test's folders and day.
const QString kDefaultBook = QStringLiteral("<default book>");
// Both markers are swapped for the real values in readsEachForm(), after the load.
const QString kToday = QStringLiteral("<today>");

// Worked out at each call and not kept, since init() makes new folders for each test.
QString prefsFile() { return SupportPaths::supportFile(kBase); }

// QFile::copy() does not overwrite, so a file already there is removed first. The copy also takes
// over the fixture's permissions, which matters to tests that write to it later.
void installFixture(const QString &name)
{
    QFile::remove(prefsFile());
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("prefs/") + name), prefsFile()));
}

// Ends each line with a line feed, the last one too. The file is closed when it goes out of scope,
// so a load() that follows sees all of it.
void writePrefs(const QStringList &lines)
{
    QFile file(prefsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// Drops one final line feed so that it does not yield an extra empty entry: "a\nb\n" gives a and
// b, while "a\n\n" gives a and an empty line. A missing file gives an empty list, so callers use
// value(0) to get an empty string where at(0) would assert.
QStringList readPrefsLines()
{
    QFile file(prefsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Copies the slots in use: shoppingListNumExtras says how many count, and whatever stands in the
// array beyond that is ignored.
QStringList extras()
{
    QStringList items;
    for (qint64 i = 0; i < shoppingListNumExtras; ++i)
        items << shoppingListExtras[i];
    return items;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and around each row of a
// table, so a row starts with empty folders, start values and the built-in courses.
class tst_preferences : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init()
    {
        // The folders are set up before any value is reset or loaded, so that nothing refers to
        // those of the test before.
        m_folders = std::make_unique<TempSupportFolders>();
        resetToStartValues();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
    }
    void cleanup()
    {
        resetToStartValues();
        m_folders.reset();
    }

    // Fixes the defaults that the tables below count on: both sizes 12, sources shown, shortcuts
    // off, window colour on, version "1.8" and a version check due today.
    void withoutAFileEveryDefaultStandsAndNothingIsWritten()
    {
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(prefs.screenPtSize, 12);
        QCOMPARE(prefs.printerPtSize, 12);
        QVERIFY(prefs.showSource);
        QVERIFY(!prefs.showShortcutsOnStart);
        QVERIFY(prefs.useWindowColor);
        QCOMPARE(prefs.RecipeBookFilename, m_folders->documents() + QStringLiteral("/My Recipes.cvbook"));
        QCOMPARE(prefs.getUserGuidePath(), QString());
        QCOMPARE(prefs.lastCheckedVersion, QStringLiteral("1.8"));
        QCOMPARE(preferencesClass::parseCheckDate(prefs.nextVersionCheckTime), QDate::currentDate());
        QVERIFY(prefs.isVersionCheckDue(QDate::currentDate()));
        QCOMPARE(shoppingListNumExtras, 0);
        QVERIFY(thePageSetup.isEmpty());
        QVERIFY(!prefs.itsChanged);

        // Nothing marked the record changed, so save() reports success without creating a file.
        QVERIFY(prefs.save(kBase));
        QVERIFY(!QFile::exists(prefsFile()));
    }

    // Each row gives a fixture and the whole record expected from it. A column that still holds
    // its default shows that reading did not get that far, or that the line was not accepted.
    void readsEachForm_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("screen");
        QTest::addColumn<qint64>("print");
        QTest::addColumn<bool>("source");
        QTest::addColumn<bool>("shortcuts");
        QTest::addColumn<bool>("windowColor");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("lastChecked");
        QTest::addColumn<QString>("nextCheck");
        QTest::addColumn<qint64>("numExtras");
        QTest::addColumn<QStringList>("addedCourses");
        QTest::addColumn<bool>("changed");

        const QStringList none;
        // The qint64 casts are needed: Qt Test stores a value under its exact type, and a plain
        // int would not match the column.
        QTest::newRow("1.1, every position")
            << "v11-full.cvbook" << qint64(14) << qint64(10) << false << true << false
            << "/home/cook/Books/Family Recipes.cvbook" << "/opt/guides/Cardovelle User Guide.pdf"
            << "1.9" << "2031-02-03" << qint64(2) << QStringList{"Brunch"} << false;
        QTest::newRow("1.0: no version-check lines, the tenth position is the window picture")
            << "v10.cvbook" << qint64(16) << qint64(11) << true << false << false
            << "/home/cook/Old Book.cvbook" << "" << "1.8" << kToday << qint64(1)
            << QStringList{"Brunch"} << false;
        QTest::newRow("oldest form")
            << "oldest.cvbook" << qint64(14) << qint64(10) << true << false << true
            << "/home/cook/Oldest Book.cvbook" << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("oldest form, fraction truncated and sources off")
            << "oldest-fraction.cvbook" << qint64(12) << qint64(12) << false << false << true
            << "/home/cook/Oldest Book.cvbook" << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("oldest form with CR line ends")
            << "oldest-cr-lines.cvbook" << qint64(14) << qint64(10) << true << false << true
            << "/home/cook/Mac Book.cvbook" << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("keys in capitals")
            << "v11-capitals.cvbook" << qint64(15) << qint64(13) << false << true << false
            << "/Book.cvbook" << "/Guide.pdf" << "1.9" << "0" << qint64(0) << none << false;
        // Reading stops at the shortcuts line, ahead of the sizes, so both stay 12.
        QTest::newRow("other shortcuts value: reading ends, record changed")
            << "v11-bad-shortcuts.cvbook" << qint64(12) << qint64(12) << true << false << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << true;
        // The sizes 18 and 9 and the shortcuts value come before the source line and are kept; the
        // book, guide and check values after it stay at their defaults.
        QTest::newRow("other source value: reading ends, record unchanged")
            << "v11-bad-source.cvbook" << qint64(18) << qint64(9) << true << true << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << false;
        // The "0" for the next check is from the file, as the default would be today: reading goes
        // on past the two lines it could not use.
        QTest::newRow("guide and book lines without their keys")
            << "v11-missing-keys.cvbook" << qint64(12) << qint64(12) << true << false << true
            << kDefaultBook << "" << "1.8" << "0" << qint64(0) << none << true;
        // The sizes become 0 here and do not stay at the default 12, so the record was written to
        // even though no usable number was found.
        QTest::newRow("no extras key: the courses key there is passed over")
            << "v11-no-extras-key.cvbook" << qint64(0) << qint64(0) << true << false << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("sizes cut by position, short line gives 0")
            << "v11-odd-sizes.cvbook" << qint64(16) << qint64(0) << true << false << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("extras block without its end line stops at the end of the file")
            << "v11-extras-no-end.cvbook" << qint64(0) << qint64(0) << true << true << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(3) << none << false;
        // Both lines after the courses key are taken as courses, and nothing remains for the
        // sizes, which become 0.
        QTest::newRow("courses block without its end line stops at the end of the file")
            << "v11-courses-no-end.cvbook" << qint64(0) << qint64(0) << true << true << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << QStringList{"Brunch", "Picnic"} << false;
        QTest::newRow("unknown first line")
            << "unknown-form.cvbook" << qint64(12) << qint64(12) << true << false << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << false;
        QTest::newRow("empty file")
            << "empty.cvbook" << qint64(12) << qint64(12) << true << false << true
            << kDefaultBook << "" << "1.8" << kToday << qint64(0) << none << false;
    }

    void readsEachForm()
    {
        QFETCH(QString, fixture);
        QFETCH(qint64, screen);
        QFETCH(qint64, print);
        QFETCH(bool, source);
        QFETCH(bool, shortcuts);
        QFETCH(bool, windowColor);
        QFETCH(QString, book);
        QFETCH(QString, guide);
        QFETCH(QString, lastChecked);
        QFETCH(QString, nextCheck);
        QFETCH(qint64, numExtras);
        QFETCH(QStringList, addedCourses);
        QFETCH(bool, changed);

        installFixture(fixture);
        preferencesClass prefs;
        prefs.load(kBase);

        // Replaces the markers from the table with values that depend on this run: the book path
        // on the temporary folder, the date on the current day.
        if (book == kDefaultBook)
            book = preferencesClass::defaultBookPath();
        if (nextCheck == kToday)
            nextCheck = preferencesClass::checkDateText(QDate::currentDate());
        QCOMPARE(prefs.screenPtSize, screen);
        QCOMPARE(prefs.printerPtSize, print);
        QCOMPARE(prefs.showSource, source);
        QCOMPARE(prefs.showShortcutsOnStart, shortcuts);
        QCOMPARE(prefs.useWindowColor, windowColor);
        QCOMPARE(prefs.RecipeBookFilename, book);
        QCOMPARE(prefs.userGuidePath, guide);
        QCOMPARE(prefs.lastCheckedVersion, lastChecked);
        QCOMPARE(prefs.nextVersionCheckTime, nextCheck);
        QCOMPARE(shoppingListNumExtras, numExtras);
        QCOMPARE(prefs.itsChanged, changed);

        // The built-in courses must survive the load, so the count is theirs plus the added ones:
        // with 10 built in, "Brunch" gives 11. The count also catches a stray line taken for a
        // course, which contains() would not show.
        QStringList expectedCourses = courseClass::builtInCourses();
        for (const QString &name : addedCourses)
            QVERIFY2(theCourses->contains(name), qPrintable(name));
        QCOMPARE(theCourses->numCourses(), expectedCourses.size() + addedCourses.size());
    }

    // The markup stays in the stored text, and an extra with an empty quantity is kept like the
    // others.
    void extrasAreReadAsTheyStand()
    {
        installFixture(QStringLiteral("v11-full.cvbook"));
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(extras(), (QStringList{"<qty>2</qty><item>paper towels</item>",
                                        "<qty></qty><item>coffee</item>"}));
    }

    // There is room for 500 extras. Of the 600 lines, items 0 to 499 are stored, so the last slot,
    // 499, holds item 499. Items 500 to 599 must still be read past, or the courses and the screen
    // size behind them would be looked for in the wrong place.
    void extrasBeyondTheRoomAreDroppedAndTheCoursesStillRead()
    {
        QStringList lines{"Cardovelle Preference version 1.1", "<key>shortcuts</key><string>false</string>",
                          "<key>shoppinglist extras</key>"};
        for (int i = 0; i < 600; ++i)
            lines << QStringLiteral("<qty>%1</qty><item>item %1</item>").arg(i);
        lines << "<key>end shoppinglist extras</key>" << "<key>courses</key>" << "Brunch"
              << "<key>end courses</key>" << "<key>screen size</key><string>20</string>";
        writePrefs(lines);

        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(shoppingListNumExtras, 500);
        QCOMPARE(shoppingListExtras[499], QStringLiteral("<qty>499</qty><item>item 499</item>"));
        QVERIFY(theCourses->contains(QStringLiteral("Brunch")));
        QCOMPARE(prefs.screenPtSize, 20);
    }

    // Pins the written file line by line, because the order is part of the form: the reader goes
    // by position as well as by key.
    void writesTheCurrentForm()
    {
        preferencesClass prefs;
        prefs.load(kBase);
        // Assigning the field does not go through a setter; the setSourceDisplay() call below
        // marks the record, so that save() writes.
        prefs.screenPtSize = 14;
        prefs.setSourceDisplay(true);
        shoppingListExtras[0] = QStringLiteral("<qty>1</qty><item>eggs</item>");
        shoppingListNumExtras = 1;
        theCourses->add(QStringLiteral("Brunch"));
        prefs.setUserGuidePath(QStringLiteral("/opt/guide.pdf"));
        prefs.setNextVersionCheckTime(QStringLiteral("0"));
        QVERIFY(prefs.save(kBase));
        QVERIFY(!prefs.itsChanged);

        QStringList expected{
            "Cardovelle Preference version 1.1",
            "<key>shortcuts</key><string>false</string>",
            "<key>shoppinglist extras</key>",
            "<qty>1</qty><item>eggs</item>",
            "<key>end shoppinglist extras</key>",
            "<key>courses</key>"};
        // The built-in courses are written along with the added one: 10 + 1 = 11, as checked at
        // the end.
        expected << theCourses->courseNames();
        expected << "<key>end courses</key>"
                 << "<key>screen size</key><string>14</string>"
                 << "<key>print size</key><string>12</string>"
                 << "<key>source</key><string>true</string>"
                 << "<key>user guide</key><string>/opt/guide.pdf</string>"
                 << "<key>recipe book</key><string>" + preferencesClass::defaultBookPath() + "</string>"
                 << "<key>last checked version</key><string>1.8</string>"
                 << "<key>next check time</key><string>0</string>"
                 << "<key>windowpicture</key><string>true</string>"
                 << "";
        // The empty last entry is the line for the page setup, which goes out without a key and is
        // empty here. Without that line feed the file would be one line short.
        QCOMPARE(readPrefsLines(), expected);
        QCOMPARE(theCourses->courseNames().size(), 11);
    }

    void anOlderFormIsRewrittenAsTheCurrentOneAndReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("1.0") << "v10.cvbook";
        QTest::newRow("oldest") << "oldest.cvbook";
        QTest::newRow("1.1") << "v11-full.cvbook";
    }

    // Loads an older file, saves it, loads the result into a second record and compares the two
    // field by field.
    void anOlderFormIsRewrittenAsTheCurrentOneAndReadsBackTheSame()
    {
        QFETCH(QString, fixture);
        installFixture(fixture);
        preferencesClass first;
        first.load(kBase);
        const QStringList firstExtras = extras();
        const QStringList firstCourses = theCourses->courseNames();
        // load() leaves the record unmarked, and save() would then write nothing and leave the old
        // form on disk.
        first.changed();
        QVERIFY(first.save(kBase));
        QCOMPARE(readPrefsLines().value(0), QStringLiteral("Cardovelle Preference version 1.1"));

        // Takes the courses back to the built-in ones, so that those compared below come from the
        // new file and not from the first load.
        theCourses->init();
        preferencesClass second;
        second.load(kBase);
        QCOMPARE(second.screenPtSize, first.screenPtSize);
        QCOMPARE(second.printerPtSize, first.printerPtSize);
        QCOMPARE(second.showSource, first.showSource);
        QCOMPARE(second.showShortcutsOnStart, first.showShortcutsOnStart);
        QCOMPARE(second.useWindowColor, first.useWindowColor);
        QCOMPARE(second.RecipeBookFilename, first.RecipeBookFilename);
        QCOMPARE(second.userGuidePath, first.userGuidePath);
        QCOMPARE(second.lastCheckedVersion, first.lastCheckedVersion);
        QCOMPARE(second.nextVersionCheckTime, first.nextVersionCheckTime);
        QCOMPARE(extras(), firstExtras);
        QCOMPARE(theCourses->courseNames(), firstCourses);
        QVERIFY(!second.itsChanged);
    }

    // Two of the rows expect an empty page setup: one where the line cannot be understood and one
    // where reading ends before it is reached.
    void thePageSetupIsReadBack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("pageSetup");
        QTest::newRow("a page setup of ours")
            << "v11-full.cvbook" << "Letter;landscape;36;54;36;54;Kitchen Printer";
        QTest::newRow("a line that is no page setup") << "v11-foreign-page-setup.cvbook" << "";
        QTest::newRow("reading ended before it") << "v11-bad-source.cvbook" << "";
    }

    void thePageSetupIsReadBack()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, pageSetup);
        // A valid value is put in beforehand to show that load() clears it even when the file
        // supplies none.
        thePageSetup = QStringLiteral("A4;portrait;1;1;1;1;");
        installFixture(fixture);
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(thePageSetup, pageSetup);
    }

    void aPageSetupSavedAtQuitIsThereAtTheNextStart()
    {
        QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(20, 30, 20, 30),
                           QPageLayout::Point);
        preferencesClass prefs;
        prefs.load(kBase);
        // The page setup is a global, so assigning it does not mark the record; changed() does
        // that.
        thePageSetup = PageSetupString::toString(layout, QStringLiteral("Den"));
        prefs.changed();
        QVERIFY(prefs.save(kBase));
        const QString saved = thePageSetup;

        // Emptied so that the value checked below can only have come from the file.
        thePageSetup.clear();
        preferencesClass next;
        next.load(kBase);
        QCOMPARE(thePageSetup, saved);
        const auto setup = PageSetupString::parse(thePageSetup);
        QVERIFY(setup.has_value());
        QCOMPARE(setup->layout.pageSize().id(), QPageSize::A5);
        QCOMPARE(setup->printerName, QStringLiteral("Den"));
    }

    // The obstacle appears after load(), so the record is not protected and save() really tries to
    // write. Because the changed flag survives the failure, the second save() needs no new change
    // to write the file.
    void aFailedSaveTellsTheUserAndKeepsTheChangedFlag()
    {
        preferencesClass prefs;
        prefs.load(kBase);
        prefs.setStartup(true);
        // A folder made where the file should be after it was read: no write can replace it.
        QVERIFY(QDir().mkpath(prefsFile()));

        ScriptedPromptService prompts;
        // The answer is queued before the save, which asks its question while it runs.
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(!prefs.save(kBase));
        QVERIFY(prefs.itsChanged);
        QVERIFY(!prefs.lastSaveError().isEmpty());
        QCOMPARE(prompts.prompts().size(), 1);
        QVERIFY(prompts.lastPrompt().text.startsWith(
            QStringLiteral("Sorry, Cardovelle could not save its preferences")));

        // Once the way is clear the next save writes the file.
        QVERIFY(QDir().rmdir(prefsFile()));
        QVERIFY(prefs.save(kBase));
        QVERIFY(!prefs.itsChanged);
        QCOMPARE(readPrefsLines().value(1), QStringLiteral("<key>shortcuts</key><string>true</string>"));
    }

    // Preferences that exist but cannot be read are the user's only copy of them: they
    // are kept as they are, whatever the session changes, and the program runs on the
    // defaults, with one message to say so (readProblem, told at start). Nothing that is
    // no regular file is ever replaced by a regular one. A file that is read or missing
    // is saved as always, a link to a regular file through the link.
    void preferencesThatCannotBeReadAreKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: read (or missing) and saved
        QTest::newRow("a link to a device") << "link to /dev/zero" << "It is a device, not a file.";
        QTest::newRow("a link to a named pipe") << "link to a pipe" << "It is a named pipe, not a file.";
        QTest::newRow("a named pipe") << "pipe" << "It is a named pipe, not a file.";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a file";
        QTest::newRow("half written by another user") << "half written" << "half written";
        QTest::newRow("missing") << "missing" << QString();
        QTest::newRow("a link to a regular file") << "link to a file" << QString();
        QTest::newRow("a regular file") << "file" << QString();
    }
    // Sets up one kind of file, loads it, changes the record as a session would, and saves. With a
    // reason given, the save must fail and leave the entry untouched; without one, the new values
    // must read back. Opening a pipe for reading waits for a writer, and /dev/zero has no end, so
    // load() has to find out what stands there before it reads, or these rows would hang.
    void preferencesThatCannotBeReadAreKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray path = QFile::encodeName(prefsFile());
        const QString elsewhere = m_folders->documents() + QStringLiteral("/elsewhere");
        const QStringList written{QStringLiteral("Cardovelle Preference version 1.1"),
                                  QStringLiteral("<key>shortcuts</key><string>true</string>")};
        if (kind == QLatin1String("link to /dev/zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), prefsFile()));
        } else if (kind == QLatin1String("link to a pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600) == 0);
            QVERIFY(QFile::link(elsewhere, prefsFile()));
        } else if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(prefsFile()));
        } else if (kind == QLatin1String("half written")) {
            // Its first bytes say another user's save of it was stopped half way; the
            // name that user gives is any text.
            QFile file(prefsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?cardovelle unfinished save uid=4242 user=marta%0AThe%20end?>   \n"
                       "<key>shortcuts</key><string>true</string>\n");
        } else if (kind == QLatin1String("link to a file")) {
            // Written under the usual name first, then moved and linked, so the link leads to a
            // regular file with known contents.
            writePrefs(written);
            QVERIFY(QFile::rename(prefsFile(), elsewhere));
            QVERIFY(QFile::link(elsewhere, prefsFile()));
        } else if (kind == QLatin1String("file")) {
            writePrefs(written);
        }
        // lstat() looks at the link itself where stat() would look at its target. For the
        // "missing" row it fails and existed is false.
        struct stat before {};
        const bool existed = ::lstat(path.constData(), &before) == 0;

        ScriptedPromptService prompts;
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(prefs.isFileProtected(), !reason.isEmpty());
        if (reason.isEmpty()) {
            QVERIFY(prefs.readProblem().isEmpty());
            // The written file turns the shortcuts on; a missing one leaves the default, off.
            QCOMPARE(prefs.showShortcutsOnStart, kind != QLatin1String("missing"));
        } else {
            // The defaults, and the one message that says why.
            QVERIFY(!prefs.showShortcutsOnStart);
            QCOMPARE(prefs.RecipeBookFilename, preferencesClass::defaultBookPath());
            QVERIFY2(prefs.readProblem().contains(reason), qPrintable(prefs.readProblem()));
            QVERIFY2(prefs.readProblem().contains(QStringLiteral("\"Cardovelle Preferences.cvbook\"")),
                     qPrintable(prefs.readProblem()));
            QVERIFY2(prefs.readProblem().contains(QStringLiteral("will not be saved over")),
                     qPrintable(prefs.readProblem()));
            // The half-written row has a user name with an encoded line feed, %0A, in it. The
            // message must stay on one line whatever that name holds.
            QVERIFY(!prefs.readProblem().contains(QLatin1Char('\n')));
        }

        // A session changes them (a book opened, a size chosen), and it ends.
        QVERIFY(prefs.setFileName(m_folders->documents() + QStringLiteral("/Soups.cvbook")));
        prefs.screenPtSize = 16;
        prefs.setSourceDisplay(false);
        QCOMPARE(prefs.save(kBase), reason.isEmpty());
        QCOMPARE(prompts.prompts().size(), 0); // told at start, not at every save
        struct stat after {};
        if (!reason.isEmpty()) {
            QVERIFY(prefs.itsChanged);
            QCOMPARE(prefs.lastSaveError(), SupportFile::notSavedOverMessage(prefsFile()));
            // The same mode and inode number show that the entry itself is still there and was not
            // replaced by a new file under its name.
            QVERIFY(::lstat(path.constData(), &after) == 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
            return;
        }
        QVERIFY(!prefs.itsChanged);
        QVERIFY(::lstat(path.constData(), &after) == 0);
        // A missing file has no earlier state to compare with, so that row is left out.
        if (existed)
            QCOMPARE(S_ISLNK(after.st_mode), S_ISLNK(before.st_mode)); // a link stays a link
        preferencesClass next;
        next.load(kBase);
        QCOMPARE(next.screenPtSize, 16);
        QVERIFY(!next.showSource);
    }

    // The save itself writes only a regular file: a device or a named pipe that stands
    // at the name (or that a link there names) when the preferences are saved, after
    // they were read, is left as it is, and the user is told what it is.
    void aSaveNeverReplacesWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a device") << "link to /dev/null";
        QTest::newRow("a link to a named pipe") << "link to a pipe";
        QTest::newRow("a named pipe") << "pipe";
    }
    // The record is loaded while no file exists and so is not protected. The device or pipe is put
    // there afterwards, which leaves it to save() to notice. Unlike the test above, this one
    // expects a message at save time.
    void aSaveNeverReplacesWhatIsNoFile()
    {
        QFETCH(QString, kind);
        preferencesClass prefs;
        prefs.load(kBase);
        prefs.setStartup(true);
        const QString elsewhere = m_folders->documents() + QStringLiteral("/elsewhere");
        if (kind == QLatin1String("link to /dev/null")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), prefsFile()));
        } else if (kind == QLatin1String("link to a pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600) == 0);
            QVERIFY(QFile::link(elsewhere, prefsFile()));
        } else {
            QVERIFY(::mkfifo(QFile::encodeName(prefsFile()).constData(), 0600) == 0);
        }
        // Follows a link to what it names, so the state compared before and after is that of the
        // device or pipe. For a pipe standing at the name itself, this is the same path.
        const QString named = QFileInfo(prefsFile()).canonicalFilePath();
        struct stat before {};
        QVERIFY(::stat(QFile::encodeName(named).constData(), &before) == 0);

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(!prefs.save(kBase));
        QVERIFY(prefs.itsChanged);
        QVERIFY2(prefs.lastSaveError().contains(QStringLiteral("not a file")), qPrintable(prefs.lastSaveError()));
        QCOMPARE(prompts.prompts().size(), 1);
        struct stat after {};
        QVERIFY(::stat(QFile::encodeName(named).constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        // st_rdev tells which device a device node stands for, so a different node under the same
        // path would show.
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    // A disk that takes only part of the file: the save fails with the system's reason,
    // and the preferences written before stay whole. The whole file sat in the write
    // buffer until the commit, which did not look at that last write and put the cut
    // file in place of the old one.
    void aDiskFullKeepsTheOldFileAndGivesTheSystemsReason()
    {
        installFixture(QStringLiteral("v11-full.cvbook"));
        // The fixture may have been copied as read-only, which would make the first save fail for
        // another reason.
        QFile::setPermissions(prefsFile(), QFile::ReadOwner | QFile::WriteOwner);
        preferencesClass prefs;
        prefs.load(kBase);
        prefs.changed();
        QVERIFY2(prefs.save(kBase), qPrintable(prefs.lastSaveError()));
        QFile file(prefsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        // The save that succeeded cleared the flag, so without this the next one would return true
        // and write nothing.
        prefs.changed();
        bool saved = false;
        {
            // Half the size of the file lets the write begin but not finish. The limit ends with
            // this block, so the reads that follow are not affected by it.
            fileSizeLimit limit(before.size() / 2);
            saved = prefs.save(kBase);
        }
        QVERIFY2(!saved, "a file cut short was taken for saved");
        // EFBIG is what the system reports when a write goes past the size limit. The user must be
        // given that text and no general one.
        QCOMPARE(prefs.lastSaveError(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        QVERIFY(prompts.lastPrompt().text.contains(prefs.lastSaveError()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // No partly written helper file may stay behind in the folder.
        QCOMPARE(QDir(SupportPaths::preferencesFolder()).entryList(QDir::Files),
                 QStringList{kBase + QStringLiteral(".cvbook")});
    }

    // Control characters are removed from values as they are written. Otherwise a line feed in an
    // extra could end the extras block early, and one in the version text could bring in a recipe
    // book line of its own.
    void valuesCannotAddLinesToTheFile()
    {
        preferencesClass prefs;
        prefs.load(kBase);
        shoppingListExtras[0] = QStringLiteral("<qty>1</qty><item>eggs\n<key>end shoppinglist extras</key></item>");
        shoppingListExtras[1] = QStringLiteral("<qty>2</qty>\r<item>milk\t</item>\x01");
        shoppingListNumExtras = 2;
        prefs.setLastCheckedVersion(QStringLiteral("2.0\n<key>recipe book</key><string>/evil</string>"));
        prefs.setNextVersionCheckTime(QStringLiteral("0\r\n"));
        QVERIFY(prefs.save(kBase));

        const QStringList lines = readPrefsLines();
        // The form has 15 lines of its own, page setup included, plus one for each extra and
        // course: 15 + 2 + 10 = 27 with the built-in courses. The extras start at index 3, after
        // the first line, the shortcuts line and the extras key.
        QCOMPARE(lines.size(), 15 + 2 + theCourses->numCourses());
        QCOMPARE(lines.at(3), QStringLiteral("<qty>1</qty><item>eggs<key>end shoppinglist extras</key></item>"));
        QCOMPARE(lines.at(4), QStringLiteral("<qty>2</qty><item>milk</item>"));

        preferencesClass again;
        again.load(kBase);
        // Had the end key inside the first extra been taken as a line, just one extra would have
        // come back.
        QCOMPARE(shoppingListNumExtras, 2);
        QCOMPARE(again.RecipeBookFilename, preferencesClass::defaultBookPath());
        QCOMPARE(again.nextVersionCheckTime, QStringLiteral("0"));
    }

    void aPathHoldingALineBreakIsRefused_data()
    {
        QTest::addColumn<bool>("bookPath");
        QTest::addColumn<QString>("path");
        QTest::newRow("book, line feed") << true << "/home/cook/My\nBook.cvbook";
        QTest::newRow("book, carriage return") << true << "/home/cook/My\rBook.cvbook";
        QTest::newRow("guide, tab") << false << "/opt/guide\t.pdf";
    }

    // A path is refused as a whole and not stripped like the values above, since a path with
    // characters taken out would name another file. The old values stay, the record is not marked,
    // and the message shows the path without its control characters.
    void aPathHoldingALineBreakIsRefused()
    {
        QFETCH(bool, bookPath);
        QFETCH(QString, path);
        preferencesClass prefs;
        prefs.load(kBase);
        const QString bookBefore = prefs.RecipeBookFilename;

        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);
        const bool stored = bookPath ? prefs.setFileName(path) : prefs.setUserGuidePath(path);
        QVERIFY(!stored);
        QCOMPARE(prefs.RecipeBookFilename, bookBefore);
        QCOMPARE(prefs.userGuidePath, QString());
        QVERIFY(!prefs.itsChanged);
        QVERIFY(prompts.lastPrompt().text.startsWith(QStringLiteral("Sorry, Cardovelle cannot remember the path")));
        QVERIFY(!preferencesClass::holdsControlCharacter(prompts.lastPrompt().text));
    }

    // The count here must match the cases in the switch below. That switch has no default, so a
    // number without a case leaves the flag off and the row fails.
    void everySetterMarksTheRecordChanged_data()
    {
        QTest::addColumn<int>("setter");
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }

    void everySetterMarksTheRecordChanged()
    {
        QFETCH(int, setter);
        preferencesClass prefs;
        prefs.load(kBase);
        QVERIFY(!prefs.itsChanged);
        // Each stores the value it already holds: the record is marked all the same.
        switch (setter) {
        case 0: QVERIFY(prefs.setFileName(prefs.RecipeBookFilename)); break;
        case 1: prefs.setSourceDisplay(prefs.showSource); break;
        case 2: prefs.setStartup(prefs.showShortcutsOnStart); break;
        case 3: QVERIFY(prefs.setUserGuidePath(prefs.userGuidePath)); break;
        case 4: prefs.setColorWindows(prefs.useWindowColor); break;
        case 5: prefs.setNextVersionCheckTime(prefs.nextVersionCheckTime); break;
        case 6: prefs.setLastCheckedVersion(prefs.lastCheckedVersion); break;
        case 7: prefs.changed(); break;
        }
        QVERIFY(prefs.itsChanged);
    }

    // Text that is no date, "0" for off included, gives a null QDate, which compares equal to
    // QDate(). A two-digit year counts in this century: "1/5/25" is 5 January 2025.
    void checkDatesReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("written form") << "2031-02-03" << QDate(2031, 2, 3);
        QTest::newRow("short US form, two-digit year") << "1/5/25" << QDate(2025, 1, 5);
        QTest::newRow("short US form, four-digit year") << "12/31/2024" << QDate(2024, 12, 31);
        QTest::newRow("off") << "0" << QDate();
        QTest::newRow("no date") << "next week" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void checkDatesReadBack()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QCOMPARE(preferencesClass::parseCheckDate(text), day);
    }

    // Formats the day as the system's locale does and reads it back, with the year as the locale
    // writes it and then with four digits. With 4 March, a mix-up of day and month would show, as
    // it gives 3 April.
    void theUsersOwnShortFormReadsBack()
    {
        const QDate day(2026, 3, 4);
        const QLocale locale = QLocale::system();
        QCOMPARE(preferencesClass::parseCheckDate(locale.toString(day, QLocale::ShortFormat)), day);
        QString fourDigits = locale.dateFormat(QLocale::ShortFormat);
        // A pattern that already has "yyyy" is left alone, since replacing both "yy" pairs would
        // make eight letters of it. "M/d/yy" becomes "M/d/yyyy".
        if (!fourDigits.contains(QLatin1String("yyyy")))
            fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        QCOMPARE(preferencesClass::parseCheckDate(locale.toString(day, fourDigits)), day);
    }

    void aWrittenCheckDayReadsBackTheSameDay()
    {
        for (const QDate &day : {QDate(2000, 1, 1), QDate(2029, 12, 31), QDate(2031, 2, 3), QDate(2099, 7, 15)})
            QCOMPARE(preferencesClass::parseCheckDate(preferencesClass::checkDateText(day)), day);
    }

    // A check is due on its day and on later days, so one missed for three days still comes. "0"
    // and text that is no date are never due.
    void theVersionCheckIsDueFromItsDayOn()
    {
        preferencesClass prefs;
        prefs.load(kBase);
        const QDate today(2030, 6, 10);
        prefs.setNextVersionCheckTime(preferencesClass::checkDateText(today));
        QVERIFY(prefs.isVersionCheckDue(today));
        QVERIFY(prefs.isVersionCheckDue(today.addDays(3)));
        QVERIFY(!prefs.isVersionCheckDue(today.addDays(-1)));
        prefs.setNextVersionCheckTime(QStringLiteral("0"));
        QVERIFY(!prefs.isVersionCheckDue(today));
        prefs.setNextVersionCheckTime(QStringLiteral("soon"));
        QVERIFY(!prefs.isVersionCheckDue(today));
    }

    // load() keeps the text as it stands and isVersionCheckDue() interprets it. Read as 1925, the
    // day would already be past on 4 January 2025, which the first check rules out.
    void aDayStoredInTheShortFormIsDueInThisCentury()
    {
        installFixture(QStringLiteral("v11-short-date.cvbook"));
        preferencesClass prefs;
        prefs.load(kBase);
        QCOMPARE(prefs.nextVersionCheckTime, QStringLiteral("1/5/25"));
        QVERIFY(!prefs.isVersionCheckDue(QDate(2025, 1, 4)));
        QVERIFY(prefs.isVersionCheckDue(QDate(2025, 1, 5)));
    }
};

CV_APP_TEST_MAIN(tst_preferences)
#include "tst_preferences.moc"
