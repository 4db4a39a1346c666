#pragma once

// The whole program for the window benchmarks: a preferences folder as a user's
// machine has it (the starter dictionaries, preferences that name the generated book,
// no version check), the program started the way its entry starts it, and a watch on
// the paints of the main window's recipe list.

#include "BenchBookFile.h"

#include "app/App.h"
#include "app/ProgramSetup.h"
#include "app/SingleInstance.h"
#include "app/StartupSequence.h"
#include "file/SupportPaths.h"
#include "platform/preferencesClass.h"
#include "windows/main/RecipeListBox.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace BenchProgram {

// Nanoseconds on the system's monotonic clock, which every process of the machine shares.
inline qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds of processor time this thread has used: on a busy machine it moves less
// than the wall clock with what other programs do (the window server's share is not in it).
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Lays out the preferences folder; false when something could not be written.
inline bool preparePreferences(const QString &folder, const QString &bookPath)
{
    if (!QDir().mkpath(folder))
        return false;
    SupportPaths::setPreferencesFolder(folder);
    const QDir support(QStringLiteral(CV_SUPPORT_FOLDER));
    for (const char *name : {"Cardovelle Ingredients", "Cardovelle Measurements", "Cardovelle Preparations"}) {
        const QString file = QLatin1String(name) + QStringLiteral(".cvbook");
        QFile::remove(QDir(folder).filePath(file));
        if (!QFile::copy(support.filePath(file), QDir(folder).filePath(file)))
            return false;
    }
    preferencesClass preferences;
    preferences.load(QStringLiteral("Cardovelle Preferences"));
    preferences.RecipeBookFilename = bookPath;
    preferences.showShortcutsOnStart = false;
    preferences.nextVersionCheckTime = QStringLiteral("0");
    preferences.changed();
    return preferences.save(QStringLiteral("Cardovelle Preferences"));
}

// Calls `painted` right after each paint of the main window's recipe list has been
// done; with `withRows`, only after paints of a list that has rows (the book shown).
class ListPaintWatch : public QObject
{
public:
    explicit ListPaintWatch(std::function<void()> painted, bool withRows = true)
        : m_painted(std::move(painted))
        , m_withRows(withRows)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->parent()) {
            auto *list = qobject_cast<RecipeListBox *>(watched->parent());
            if (list && watched == list->viewport() && (!m_withRows || list->rowCount() > 0)
                && list->objectName() == QLatin1String("recipesField"))
                // The paint runs after this filter; what follows it in the same pass
                // (the rest of the window, the flush to the screen) runs before a
                // zero timer fires.
                QTimer::singleShot(0, this, [this] { m_painted(); });
        }
        return false;
    }

private:
    std::function<void()> m_painted;
    bool m_withRows;
};

// Without a window system the benchmarks run on the offscreen platform.
inline void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The dictionaries in the preferences folder as the program leaves them once it has
// opened the book: every name the book uses is in them.
inline bool learnNamesOf(const QString &bookPath)
{
    BenchBook::freshProgramState();
    const QString names[] = {QStringLiteral("Cardovelle Ingredients"), QStringLiteral("Cardovelle Measurements"),
                             QStringLiteral("Cardovelle Preparations")};
    if (!globals::theIngredients->load(names[0]) || !globals::theMeasurements->load(names[1])
        || !globals::thePreparations->load(names[2]))
        return false;
    if (!recipeList::isWholeBook(globals::theRecipes->loadFile(bookPath)))
        return false;
    const bool saved = globals::theIngredients->save(names[0]) && globals::theMeasurements->save(names[1])
        && globals::thePreparations->save(names[2]);
    BenchBook::freshProgramState();
    return saved;
}

// Writes the generated book into `folder` and lays out a preferences folder beside it
// that opens it, with dictionaries that know its names, as a user's machine has them
// after the book was opened once; the paths of both. False (and says why) when that
// fails.
inline bool prepareFolder(const QString &folder, QString *book, QString *preferences)
{
    const QDir dir(folder);
    *book = dir.filePath(QStringLiteral("Bench.cvbook"));
    *preferences = dir.filePath(QStringLiteral("prefs"));
    if (QDir().mkpath(folder) && BenchBookFile::writeBookFile(*book) && preparePreferences(*preferences, *book)
        && learnNamesOf(*book))
        return true;
    std::fprintf(stderr, "could not prepare %s\n", qPrintable(folder));
    return false;
}

// `BENCH --prepare FOLDER` only prepares FOLDER (to run the program by hand, or under a
// profiler, on the benchmark's book): answers the exit status, or -1 when the arguments
// ask for something else.
inline int prepareOnly(int argc, char **argv)
{
    if (argc != 3 || QByteArray(argv[1]) != "--prepare")
        return -1;
    QCoreApplication app(argc, argv);
    QString book, preferences;
    return prepareFolder(QString::fromLocal8Bit(argv[2]), &book, &preferences) ? 0 : 1;
}

// The program's entry, as main() runs it, on the prepared preferences folder: the
// single-instance check, the program's set-up, and the start-up once the event loop
// runs. Without the splash pause when `splash` is false.
inline void startProgram(App &app, const QString &preferencesFolder, bool splash)
{
    SupportPaths::setPreferencesFolder(preferencesFolder);
    if (!splash)
        StartupSequence::setSplashTicksForTesting(0);
    static SingleInstance instance(SingleInstance::serverNameFor(SupportPaths::preferencesFolder()));
    instance.handOver({});
    ProgramSetup::listenForLaterStarts(instance);
    ProgramSetup::install();
    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
}

} // namespace BenchProgram
