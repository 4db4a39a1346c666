// Every support file (a dictionary, the meal menus, the preferences, the messages kept
// for the next start) is read through the one door for reading, as a book is: another
// start of the program is writing the file over in place (its folder refuses new files)
// at the moment this one reads it. The reader waits for that save: one that ends gives
// the file it wrote; one killed on the way leaves a file that is put back before it is
// read; one still running when the wait is over leaves the file unread. No reader takes
// the half-written file.

#include "ChildProcess.h"
#include "RefusingFolder.h"
#include "StartupTestSupport.h"
#include "StoppedSaves.h"

#include "app/SessionEnd.h"
#include "file/FileTesting.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"
#include "model/menuClass.h"
#include "model/menuList.h"

#include <QThread>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace globals;

namespace {

// What a file holds, "previous" or "next" by its marker.
QString markerOf(const QString &text)
{
    if (text.contains(QLatin1String("<?cardovelle")))
        return QStringLiteral("torn");
    if (text.contains(QLatin1String("previous")))
        return QStringLiteral("previous");
    if (text.contains(QLatin1String("next")))
        return QStringLiteral("next");
    return QStringLiteral("nothing");
}

} // namespace

class tst_supportfilereads : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // The file of the kind at its place, as the program writes it, with its marker
    // ("previous" or "next"); its bytes.
    QByteArray writeVersion(const QString &kind, const QString &marker)
    {
        if (kind == QLatin1String("ingredients")) {
            theIngredients = std::make_shared<ingredientList>();
            theIngredients->load(QStringLiteral("Cardovelle Ingredients"));
            theIngredients->add(QStringLiteral("medlar ") + marker);
            theIngredients->save(QStringLiteral("Cardovelle Ingredients"));
        } else if (kind == QLatin1String("menus")) {
            theMenus = std::make_shared<menuList>();
            for (int i = 0; i < 40; ++i)
                theMenus->add(QStringLiteral("Sunday %1 %2").arg(marker).arg(i));
            theMenus->save(menuList::kFileName);
        } else if (kind == QLatin1String("preferences")) {
            thePreferences = std::make_shared<preferencesClass>();
            thePreferences->load(QStringLiteral("Cardovelle Preferences"));
            thePreferences->setFileName(QDir(f->folders.documents()).filePath(marker + QStringLiteral(".cvbook")));
            thePreferences->save(QStringLiteral("Cardovelle Preferences"));
        } else {
            StartupFixture::writeFile(SessionEnd::keptMessagesPath(),
                                      QStringLiteral("When the session ended (1 March):\n\n%1 news.\n")
                                          .arg(marker)
                                          .repeated(40)
                                          .toUtf8());
        }
        return StartupFixture::contents(pathOf(kind));
    }

    QString pathOf(const QString &kind) const
    {
        if (kind == QLatin1String("ingredients"))
            return f->prefsFile(QStringLiteral("Cardovelle Ingredients"));
        if (kind == QLatin1String("menus"))
            return f->prefsFile(menuList::kFileName);
        if (kind == QLatin1String("preferences"))
            return f->prefsFile(QStringLiteral("Cardovelle Preferences"));
        return SessionEnd::keptMessagesPath();
    }

    // The program's reader of the kind: which version it took ("torn" for the
    // half-written file). The kept messages are shown where `shown`.
    QString readAsTheProgramDoes(const QString &kind, bool shown)
    {
        if (kind == QLatin1String("ingredients")) {
            theIngredients = std::make_shared<ingredientList>();
            theIngredients->load(QStringLiteral("Cardovelle Ingredients"));
            QString entries;
            for (qint64 row = 0; row < theIngredients->ingredientCount(); ++row)
                entries += theIngredients->getIngredient(row) + u'\n';
            return markerOf(entries);
        }
        if (kind == QLatin1String("menus")) {
            theMenus = std::make_shared<menuList>();
            theMenus->load(menuList::kFileName);
            const QString found = theMenus->count() > 0 ? theMenus->menuAt(0)->getName() : QString();
            return found.isEmpty() ? QStringLiteral("nothing") : markerOf(found);
        }
        if (kind == QLatin1String("preferences")) {
            thePreferences = std::make_shared<preferencesClass>();
            thePreferences->load(QStringLiteral("Cardovelle Preferences"));
            return markerOf(QFileInfo(thePreferences->RecipeBookFilename).baseName());
        }
        f->prompts->clearPrompts();
        if (shown)
            f->prompts->answerMessage(PromptButton::Action);
        SessionEnd::tellWhatWasKept();
        QString told;
        for (const PromptRecord &prompt : f->prompts->prompts())
            told += prompt.text + u'\n' + prompt.explanation;
        return told.isEmpty() ? QStringLiteral("nothing") : markerOf(told);
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        QVERIFY(installShippedDictionaries(f->folders.preferences()));
        courseSetUpForPreferences();
    }
    void cleanup()
    {
        stoppedsaves::letSavesRunAsUsual();
        f.reset();
    }

    void aSupportFileBeingWrittenOver_isReadWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("read");
        for (const char *kind : {"ingredients", "menus", "preferences", "kept messages"}) {
            QTest::addRow("%s, the save ends", kind) << kind << "ends" << "next";
            QTest::addRow("%s, the save is killed", kind) << kind << "is killed" << "previous";
            QTest::addRow("%s, the save goes on", kind) << kind << "goes on" << "nothing";
        }
    }
    void aSupportFileBeingWrittenOver_isReadWholeOrNotAtAll()
    {
        QFETCH(QString, kind);
        QFETCH(QString, writer);
        QFETCH(QString, read);
        const QString path = pathOf(kind);
        const QByteArray next = writeVersion(kind, QStringLiteral("next"));
        const QByteArray previous = writeVersion(kind, QStringLiteral("previous"));
        QVERIFY(!previous.isEmpty() && previous != next);
        // The safe copies are kept where the program keeps them; the folder of the file
        // refuses new files from here on, so the other start writes it over in place.
        QVERIFY(QDir().mkpath(SupportPaths::safeCopiesFolder()));
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(::chmod(QFile::encodeName(SupportPaths::safeCopiesFolder()).constData(), 0700) == 0);
        std::optional<RefusingFolder> refusing(std::in_place, folder);
        if (!refusing->works())
            QSKIP("permissions are not enforced for this process");

        const bool killed = writer == QLatin1String("is killed");
        childprocess::Paused other([&path, &next, killed](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause, killed);
            QString reason;
            return SafeSaveFile::writeFile(path, next, SafeSaveFile::InPlace::Allowed, &reason) ? 0 : 3;
        });
        QVERIFY2(other.reached(), "the other start's save never got half way");
        QVERIFY(StartupFixture::contents(path).startsWith("<?cardovelle"));

        std::unique_ptr<QThread> later;
        if (writer == QLatin1String("goes on")) {
            FileTesting::setLockWait(300);
        } else {
            FileTesting::setLockWait(20000);
            later = stoppedsaves::finishLater(other, 500);
        }
        const QString took = readAsTheProgramDoes(kind, read != QLatin1String("nothing"));
        if (later)
            later->wait();
        else
            QVERIFY(childprocess::exitedWith(other.finish(), 0));
        refusing.reset();
        QCOMPARE(took, read);
        QCOMPARE(StartupFixture::contents(path), killed ? previous : next);
    }

    // A support file past the size the program reads (a disk's worth of zeros in its
    // place) is refused before it is read, said with that size, and never saved over;
    // one of just that size is read as ever. Every kind is read through the one door
    // that holds the limit: a file at the limit is read for two of them (each takes
    // seconds), a file past it refused for each.
    void aSupportFilePastTheLargestIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("read");
        for (const char *kind : {"ingredients", "menus", "preferences", "kept messages"}) {
            if (qstrcmp(kind, "ingredients") == 0 || qstrcmp(kind, "preferences") == 0)
                QTest::addRow("%s, as large as a support file may be", kind)
                    << kind << SafeReadFile::kLargestSupportFile << "next";
            QTest::addRow("%s, one byte larger", kind) << kind << SafeReadFile::kLargestSupportFile + 1 << "nothing";
        }
    }
    void aSupportFilePastTheLargestIsRefusedAndKept()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(QString, read);
        const QString path = pathOf(kind);
        // The file as the program writes it, and zeros after it up to the size.
        const QByteArray start = writeVersion(kind, QStringLiteral("next"));
        QVERIFY(writeSparse(path, start, size));
        const bool refused = read == QLatin1String("nothing");
        const bool kept = kind == QLatin1String("kept messages");

        QString told;
        if (kept) {
            // Its name holds "next": the message shown tells which it was.
            f->prompts->answerMessage(PromptButton::Action);
            SessionEnd::tellWhatWasKept();
            QCOMPARE(f->prompts->prompts().size(), 1);
            QCOMPARE(f->prompts->lastPrompt().text == SessionEnd::keptMessagesHeading(), !refused);
        } else {
            QCOMPARE(readAsTheProgramDoes(kind, false), read);
        }
        if (kind == QLatin1String("ingredients")) {
            QVERIFY(!theIngredients->load(QStringLiteral("Cardovelle Ingredients"), &told) == refused);
            if (refused) {
                theIngredients->add(QStringLiteral("medlar"));
                QVERIFY(!theIngredients->save(QStringLiteral("Cardovelle Ingredients")));
            }
        } else if (kind == QLatin1String("menus")) {
            QVERIFY(!theMenus->load(menuList::kFileName, &told) == refused);
        } else if (kind == QLatin1String("preferences")) {
            told = thePreferences->readProblem();
            if (refused) {
                thePreferences->changed();
                QVERIFY(!thePreferences->save(QStringLiteral("Cardovelle Preferences")));
            }
        } else if (refused) {
            told = f->prompts->lastPrompt().text;
        }
        if (!refused) {
            QCOMPARE(told, QString());
            return;
        }
        QVERIFY2(told.startsWith(QStringLiteral("The file \"%1\" could not be read. It is larger than 64 MB, the most "
                                                "a support file of Cardovelle can hold.")
                                     .arg(QFileInfo(path).fileName())),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("kept as it is")), qPrintable(told));
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(StartupFixture::contents(path).left(start.size()), start);
    }

private:
    static void courseSetUpForPreferences()
    {
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
    }
};

QTEST_MAIN(tst_supportfilereads)
#include "tst_supportfilereads.moc"
