#pragma once

// The program as it starts: temporary folders with a support folder beside the
// "program", a preferences file written by the test, a window registry of its own, the
// real windows and menu bindings, a fixed clock, and a quit that is recorded rather
// than ending the test.

#include "AppTestMain.h"
#include "FakeSpeechService.h"
#include "FakeHttpFetcher.h"
#include "FakeTickClock.h"
#include "ScriptedPromptService.h"
#include "StartPreferences.h"
#include "TestSupport.h"
#include "WindowGallery.h"

#include "app/App.h"
#include "app/VersionCheck.h"
#include "app/ProgramSetup.h"
#include "app/QuitSequence.h"
#include "app/StartupSequence.h"
#include "commands/CommandRouter.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/AppBook.h"
#include "book/recipeList.h"
#include "model/AppCore.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/recipeClass.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

// Answers the version request (on the next turn of the event loop, as the network
// would) and notes what the program had done by the time it was made.
class RecordingFetcher : public FakeHttpFetcher
{
public:
    RecordingFetcher()
    {
        respond(VersionCheck::versionInformationUrl, 200,
                "Cardovelle\n" + App::ShortVersion.toUtf8() + "\nhttps://x.example/\nNothing\n");
    }

    HttpRequest *get(const QUrl &url, int timeoutMilliseconds, QObject *owner, qint64 maxBytes) override
    {
        urls << url;
        bookAtRequest = globals::FileDisplayName;
        for (QWidget *window : WindowRegistry::instance().openWindows())
            if (window->isVisible())
                windowsAtRequest << WindowRegistry::instance().className(window);
        return FakeHttpFetcher::get(url, timeoutMilliseconds, owner, maxBytes);
    }

    QList<QUrl> urls;
    QString bookAtRequest;
    QStringList windowsAtRequest;
};

struct StartupFixture
{
    TempSupportFolders folders;
    std::unique_ptr<WindowRegistry> registry = std::make_unique<WindowRegistry>();
    std::unique_ptr<ScriptedPromptService> prompts = std::make_unique<ScriptedPromptService>();
    FakeTickClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
    RecordingFetcher fetcher;
    QList<int> exits;

    static inline const char *const dictionaryNames[] = {"Cardovelle Ingredients", "Cardovelle Measurements",
                                                         "Cardovelle Preparations"};

    StartupFixture()
    {
        static bool installed = false;
        if (!installed) {
            ProgramSetup::install();
            installed = true;
        }
        StartupSequence::resetForTesting();
        StartupSequence::setSplashTicksForTesting(0);
        QuitSequence::setExitAction([this](int status) { exits << status; });
        globals::resetToStartValues();
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
        AppCore::resetAssertions();
        writeSupportFolder();
    }

    ~StartupFixture()
    {
        prompts.reset(); // unused answers fail the test while it still runs
        deleteWindows();
        QuitSequence::setExitAction({});
        StartupSequence::resetForTesting();
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
        globals::resetToStartValues();
    }

    // The program started again on the same folders, as the next run starts it: the
    // windows of this run go (without closing, as when the program was ended) and the
    // start-up runs anew.
    void startAgain()
    {
        deleteWindows();
        StartupSequence::resetForTesting();
        StartupSequence::setSplashTicksForTesting(0);
        globals::resetToStartValues();
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
        App::instance()->Event_Open();
    }

    // Changes in the book (a recipe "Quince Paste"), the ingredient dictionary ("quince"),
    // the measurements ("sprig") and the preferences (sources not shown).
    static void changeBookDictionariesAndPreferences()
    {
        auto added = std::make_shared<recipeClass>();
        added->setTitle(QStringLiteral("Quince Paste"));
        QVERIFY(globals::theRecipes->addRecipe(added));
        globals::theIngredients->add(QStringLiteral("quince"));
        globals::theMeasurements->add(QStringLiteral("sprig"), QStringLiteral("sprigs"));
        globals::thePreferences->setSourceDisplay(false);
    }

    static void deleteWindows()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->windowType() != Qt::Popup) // the shared menus stay
                windows << window;
        for (const QPointer<QWidget> &window : windows)
            delete window.data(); // one may have taken others with it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dictionaries shipped beside the program: a few entries each.
    void writeSupportFolder() const
    {
        writeFile(QDir(folders.programSupport()).filePath("Cardovelle Ingredients.cvbook"),
                  "flour\tplain flour\nsugar\n");
        writeFile(QDir(folders.programSupport()).filePath("Cardovelle Measurements.cvbook"),
                  "cup\tcups\nteaspoon\tteaspoons\n");
        writeFile(QDir(folders.programSupport()).filePath("Cardovelle Preparations.cvbook"), "chopped\nsliced\n");
    }

    static void writeFile(const QString &path, const QByteArray &contents)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(contents);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString prefsFile(const QString &baseName) const
    {
        return QDir(folders.preferences()).filePath(baseName + QStringLiteral(".cvbook"));
    }

    // A copy of a fixture book in the documents folder.
    QString book(const QString &fixture, const QString &as = {}) const
    {
        return copyFixture(fixture, folders.documents(), as);
    }

    // The preferences file the program will read.
    void writePreferences(const QString &bookPath, bool shortcuts = false, const QString &checkDay = QStringLiteral("0"))
    {
        writeStartPreferences(bookPath, shortcuts, checkDay);
    }

    // Starts the program as most tests want it: the sample book copied in, named as the
    // last book in the preferences, and opened. Answers the copy's path.
    QString openSampleBook()
    {
        const QString path = book(QStringLiteral("open/book-a.cvbook"));
        writePreferences(path);
        App::instance()->Event_Open();
        return path;
    }

    // The same on the dictionaries the program ships, put where it finds them at its
    // first start before it starts, so the book opens on them and not on the fixture's
    // few entries. Empty, with the program not started, where they cannot be put there.
    QString openSampleBookOnShippedDictionaries()
    {
        if (!installShippedDictionaries(folders.programSupport()))
            return {};
        return openSampleBook();
    }

    // The next dialog the program runs, when it is a `Dialog`, is shown and made active
    // as a modal run shows it, and `act` (int(Dialog *)) answers how it ends; one of
    // another class, or one that never becomes active, is rejected.
    template<class Dialog, class Act>
    void answerShown(Act act)
    {
        prompts->answerDialog([act](QDialog *d) {
            auto *dialog = qobject_cast<Dialog *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            if (!QTest::qWaitForWindowActive(dialog))
                return int(QDialog::Rejected);
            return int(act(dialog));
        });
    }

    // Chooses File > Print, as a user does, with the print dialog answered by printing to
    // the PDF at `pdf`; answers where the menu item was routed.
    CommandRouter::Route printFromTheMenu(const QString &pdf)
    {
        prompts->answerPrint(true, pdf);
        CommandRouter::instance().updateMenus();
        return CommandRouter::instance().dispatch(QStringLiteral("FilePrint"));
    }

    QStringList bookTitles() const
    {
        QStringList titles;
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (auto recipe = globals::theRecipes->getRecipe(slot))
                titles << recipe->getTitle();
        return titles;
    }

    // Visible windows of ours, front to back, by class.
    QStringList visibleWindows() const
    {
        QStringList classes;
        for (QWidget *window : WindowRegistry::instance().openWindows())
            if (window->isVisible())
                classes << WindowRegistry::instance().className(window);
        return classes;
    }

    static QString today() { return preferencesClass::checkDateText(QDate(2024, 3, 1)); }
};

// The program as the window gallery shows it: the sample book and the dictionaries as the
// program ships them, opened as at start-up. The reading window speaks as it opens;
// here nothing is heard, and nothing fails.
struct GalleryProgram
{
    FakeSpeechService speech;
    StartupFixture fixture;

    explicit GalleryProgram(bool windowBackdrop = true)
    {
        WindowGallery::prepareProgram(fixture.folders, windowBackdrop);
        App::instance()->Event_Open();
    }
};

// Keys typed into a field one at a time, as the keyboard gives them: each key's code and
// the character it types (QTest spells out only ASCII keys by themselves; "puréed" has
// an é).
inline void typeKey(QWidget *field, QChar c)
{
    const char16_t upper = c.toUpper().unicode();
    const auto key = upper < 0x100 ? Qt::Key(upper) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
}

inline void typeKeys(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        typeKey(field, c);
}

// A test's rows, one for each window of the gallery but those named in `except`, in the
// column "window".
inline void addGalleryWindowRows(const QStringList &except = {})
{
    QTest::addColumn<QString>("window");
    for (const QString &name : WindowGallery::names())
        if (!except.contains(name))
            QTest::newRow(qPrintable(name)) << name;
}

// A control as a test's message names it: its class and its object name.
inline QString nameOf(const QWidget *w)
{
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}
