// Times opening and saving a recipe book.
//
//   bookbench            generates a book of 5000 recipes in a temporary folder and
//                        times reading its lines alone (the floor), the first load in a
//                        fresh process (as the program pays it at start-up), later
//                        loads, and saves, each with its ratio to the floor beside the
//                        target ratio, and each later load beside the floor of its own
//                        run (min / median / max); a save in place (the book's folder refuses new
//                        files, as another user's folder does: a safe copy is kept and
//                        the book written over) beside the other saves;
//                        then opening a book of 5000 recipes of one title.
//   bookbench --first-save [--in-place] IN
//                        opens the book IN (a copy of it in a folder of its own, which
//                        refuses new files with --in-place) and saves it once, as the
//                        first autosave of a run does; prints the milliseconds of the
//                        save and the peak memory of the process (KiB). The benchmark
//                        runs it in fresh processes; run it under /usr/bin/time -v to
//                        see the same peak.
//   bookbench --write OUT
//                        writes the benchmark's book of 5000 recipes to OUT.
//   bookbench --loads N IN
//                        opens the book IN N times in this process, each in a fresh
//                        program state, and prints each load's milliseconds: every load
//                        after the first is a later load, as the benchmark times them.
//                        Under callgrind, --toggle-collect='recipeList::loadFile*' counts
//                        the loads alone.
//   bookbench IN OUT     opens the book IN in a fresh program state (empty
//                        dictionaries, its own temporary preferences folder) and saves
//                        it as OUT. When IN does not open it says why, writes nothing
//                        and exits non-zero.

#include "BenchBookFile.h"
#include "BenchReport.h"
#include "RefusingFolder.h"

#include "book/AppBook.h"
#include "book/HeapReserve.h"
#include "book/recipeList.h"
#include "file/SupportPaths.h"
#include "model/recipeClass.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace {

using BenchBook::freshProgramState;
using BenchBook::kCourses;
using BenchBook::kRecipes;
using BenchBookFile::pair;

// --- Measuring ------------------------------------------------------------------------------

qint64 readLinesOnly(const QString &path, qint64 *lineCount)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // Every line lands in one reused buffer: the least work that still gives each
    // line as text.
    QString line;
    qint64 lines = 0;
    qsizetype characters = 0;
    while (in.readLineInto(&line)) {
        characters += line.size();
        ++lines;
    }
    *lineCount = lines + (characters < 0 ? 1 : 0);
    return clock.nsecsElapsed();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Opens the book in a fresh program state with a preferences folder of its own: the
// milliseconds it took, or -1 when it does not open (and *message says why).
double openFresh(const QString &path, const QTemporaryDir &preferences, QString *message)
{
    SupportPaths::setPreferencesFolder(preferences.path());
    freshProgramState();
    QElapsedTimer clock;
    clock.start();
    const qint64 result = globals::theRecipes->loadFile(path, nullptr, message);
    return recipeList::isWholeBook(result) ? ms(clock.nsecsElapsed()) : -1;
}

int roundTrip(const QString &in, const QString &out)
{
    QTemporaryDir prefs;
    QString message;
    const double loaded = openFresh(in, prefs, &message);
    if (loaded < 0) {
        std::fprintf(stderr, "%s does not open: %s\n", qPrintable(in), qPrintable(message));
        return 1;
    }
    QElapsedTimer clock;
    std::printf("opened %s: %lld recipes in %.1f ms\n", qPrintable(in),
                static_cast<long long>(globals::theRecipes->getNumRecipes()), loaded);
    globals::theRecipes->hasBeenChanged();
    QString reason;
    clock.start();
    if (!globals::theRecipes->save(out, &reason)) {
        std::fprintf(stderr, "%s could not be saved: %s\n", qPrintable(out), qPrintable(reason));
        return 2;
    }
    std::printf("saved %s in %.1f ms\n", qPrintable(out), ms(clock.nsecsElapsed()));
    return 0;
}

// A book of 5000 small recipes that all bear one title: each opened recipe gets the
// next free numbered title.
bool generateOneTitle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << AppBook::kProlog << '\n' << AppBook::kDoctype << '\n' << "<plist version=\"1.0\">\n"
        << "<key>Filetype</key>\n" << AppBook::kRecipeBookType << '\n'
        << "<key>Fileversion</key>\n<string>1.4</string>\n\n<key>courses</key>\n\n<key>end courses</key>\n\n"
        << "<key>window positions</key>\n<key>end positions</key>\n\n";
    for (int r = 0; r < kRecipes; ++r) {
        out << "<recipe>\n";
        pair(out, "recipe title", QStringLiteral("Bread"), true);
        for (const char *key : {"course", "course", "course", "cook time", "prep time", "serves", "source"})
            pair(out, key, QString(), true);
        pair(out, "num ingredients", QStringLiteral("0"), true);
        out << "  <key>ingredients</key>\n";
        for (const char *key : {"main ingredient", "notes", "instructions", "daily calories", "serving size",
                                "calories", "calories from fat", "total fat", "saturated fat", "cholesterol",
                                "sodium", "total carbs", "dietary fiber", "sugars", "protein", "vitamin a",
                                "vitamin c", "calcium", "iron", "other nutrients", "rating"})
            pair(out, key, QString());
        out << "</recipe>\n\n";
    }
    out << "</plist>\n";
    return out.status() == QTextStream::Ok;
}

// The child of the first-save figures: the book at path copied into a folder of its own
// (refusing new files when inPlace), opened and saved once; prints the milliseconds of
// the save and the process's peak memory in KiB.
int firstSave(const QString &path, bool inPlace)
{
    QTemporaryDir dir;
    SupportPaths::setDataFolder(dir.filePath(QStringLiteral("data")));
    const QString folder = dir.filePath(QStringLiteral("Shared"));
    const QString book = QDir(folder).filePath(QStringLiteral("Saved.cvbook"));
    QDir().mkpath(folder);
    if (!QFile::copy(path, book)) {
        std::fprintf(stderr, "could not copy %s\n", qPrintable(path));
        return 1;
    }
    QString message;
    if (openFresh(book, dir, &message) < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    globals::theRecipes->hasBeenChanged();
    std::optional<RefusingFolder> refusing;
    if (inPlace) {
        refusing.emplace(folder);
        if (!refusing->works()) {
            std::fprintf(stderr, "permissions are not enforced for this process\n");
            return 2;
        }
    }
    QString reason;
    QElapsedTimer clock;
    clock.start();
    if (!globals::theRecipes->save(book, &reason)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(reason));
        return 1;
    }
    std::printf("%.3f %ld\n", ms(clock.nsecsElapsed()), BenchReport::peakMemoryKiB());
    return 0;
}

// The first saves, each in a fresh process: the median milliseconds and peak memory (MB).
bool firstSaves(const QString &path, bool inPlace, int runs, double *took, double *peak)
{
    std::vector<double> times, peaks;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QStringList args{QStringLiteral("--first-save")};
        if (inPlace)
            args << QStringLiteral("--in-place");
        child.start(QCoreApplication::applicationFilePath(), args << path);
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the first save in a fresh process failed: %s\n",
                         child.readAllStandardError().constData());
            return false;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        times.push_back(figures.value(0).toDouble());
        peaks.push_back(figures.value(1).toDouble() / 1024.0);
    }
    *took = BenchReport::median(times);
    *peak = BenchReport::median(peaks);
    return true;
}

int benchmark()
{
    QTemporaryDir dir;
    SupportPaths::setPreferencesFolder(dir.filePath(QStringLiteral("prefs")));
    const QString path = dir.filePath(QStringLiteral("Bench.cvbook"));
    QElapsedTimer clock;
    clock.start();
    if (!BenchBookFile::writeBookFile(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("generated %d recipes, %.1f MB, in %.0f ms\n", kRecipes,
                double(QFileInfo(path).size()) / 1e6, ms(clock.nsecsElapsed()));

    const QString savedPath = dir.filePath(QStringLiteral("Saved.cvbook"));
    QFile::copy(path, savedPath);
    // The book in a folder that refuses new files; its safe copies go to a data folder
    // of the benchmark's own, never the user's.
    const QString refusingFolder = dir.filePath(QStringLiteral("Shared"));
    const QString inPlacePath = QDir(refusingFolder).filePath(QStringLiteral("Saved.cvbook"));
    QDir().mkpath(refusingFolder);
    QFile::copy(path, inPlacePath);
    SupportPaths::setDataFolder(dir.filePath(QStringLiteral("data")));
    BenchReport::printLoad("before");

    // The first load in a process pays for what later loads find ready (a heap that has
    // to grow, pages touched for the first time): each is a process of its own.
    constexpr int kFreshRuns = 9;
    std::vector<double> firstLoads;
    for (int run = 0; run < kFreshRuns; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-load"), path});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the first load in a fresh process failed: %s\n",
                         child.readAllStandardError().constData());
            return 1;
        }
        firstLoads.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }

    constexpr int kRuns = 5; // several runs, as other programs share the machine
    std::vector<double> floors, loads, saves, laterSaves, inPlaceSaves;
    qint64 lines = 0;
    for (int run = 0; run < kRuns; ++run) {
        floors.push_back(ms(readLinesOnly(path, &lines)));

        freshProgramState();
        QString message;
        clock.restart();
        const qint64 result = globals::theRecipes->loadFile(path, nullptr, &message);
        loads.push_back(ms(clock.nsecsElapsed()));
        if (!recipeList::isWholeBook(result) || globals::theRecipes->getNumRecipes() != kRecipes) {
            std::fprintf(stderr, "the generated book did not open: %s\n", qPrintable(message));
            return 1;
        }

        // A save after a change. Each run saves a freshly opened book over an existing
        // file, so each save also rotates the backups: the first save after opening.
        globals::theRecipes->hasBeenChanged();
        QString reason;
        clock.restart();
        if (!globals::theRecipes->save(savedPath, &reason)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(reason));
            return 1;
        }
        saves.push_back(ms(clock.nsecsElapsed()));

        // A later save of the same book, as the autosave makes it: the file alone.
        globals::theRecipes->hasBeenChanged();
        clock.restart();
        if (!globals::theRecipes->save(savedPath, &reason)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(reason));
            return 1;
        }
        laterSaves.push_back(ms(clock.nsecsElapsed()));

        // A later save where the folder refuses new files: written over in place.
        globals::theRecipes->hasBeenChanged();
        {
            RefusingFolder refusing(refusingFolder);
            if (refusing.works()) {
                clock.restart();
                if (!globals::theRecipes->save(inPlacePath, &reason)) {
                    std::fprintf(stderr, "save in place failed: %s\n", qPrintable(reason));
                    return 1;
                }
                inPlaceSaves.push_back(ms(clock.nsecsElapsed()));
            }
        }
    }

    // The floor is the best of its runs: the least the machine needs to read the file.
    const double floor = *std::min_element(floors.begin(), floors.end());
    std::printf("floor (read and split %lld lines, best of %d): %.1f ms\n", static_cast<long long>(lines), kRuns,
                floor);
    std::printf("medians of %d runs (first load: %d fresh processes), as ratios to the floor:\n", kRuns, kFreshRuns);
    BenchReport::info("first load in a fresh process (ms)", BenchReport::median(firstLoads), "ms");
    BenchReport::figure("first load in a fresh process / floor", BenchReport::median(firstLoads) / floor, "x", 4.0);
    BenchReport::info("later loads (ms)", BenchReport::median(loads), "ms");
    BenchReport::figure("later loads / floor", BenchReport::median(loads) / floor, "x", 3.0);
    // The machine's speed may change from run to run (another program, the processor's
    // clock), and the best floor may come from a faster moment than the loads: each load
    // beside the floor read just before it, in the same run, compares like with like.
    std::vector<double> pairedLoads;
    for (size_t run = 0; run < loads.size() && run < floors.size(); ++run)
        pairedLoads.push_back(loads[run] / floors[run]);
    BenchReport::spread("  each later load / its run's floor", pairedLoads, "x", 3.0);
    BenchReport::info("save with backups (ms)", BenchReport::median(saves), "ms");
    BenchReport::figure("save with backups / floor", BenchReport::median(saves) / floor, "x", 3.0);
    BenchReport::info("later saves (ms)", BenchReport::median(laterSaves), "ms");
    BenchReport::figure("later saves / floor", BenchReport::median(laterSaves) / floor, "x", 3.0);
    if (inPlaceSaves.empty()) {
        std::printf("save in place: not measured (permissions are not enforced for this process)\n");
    } else {
        BenchReport::info("save in place (ms)", BenchReport::median(inPlaceSaves), "ms");
        BenchReport::figure("save in place / later saves", BenchReport::median(inPlaceSaves) / BenchReport::median(laterSaves),
                            "x", 4.0);
    }
    BenchReport::info("peak memory of this process (VmHWM)", double(BenchReport::peakMemoryKiB()) / 1024.0, "MB");

    // The first save of a run pays for what later saves find ready; the first autosave
    // of a cook's session is one. Each is a process of its own, which opens the book
    // and saves it once: its peak memory is that of the open and that save.
    double firstSave = 0, firstSavePeak = 0, firstInPlace = 0, firstInPlacePeak = 0;
    if (!firstSaves(path, false, kFreshRuns, &firstSave, &firstSavePeak))
        return 1;
    BenchReport::info("first save in a fresh process (ms)", firstSave, "ms");
    BenchReport::info("  peak memory of that process", firstSavePeak, "MB");
    if (!inPlaceSaves.empty()) {
        if (!firstSaves(path, true, kFreshRuns, &firstInPlace, &firstInPlacePeak))
            return 1;
        BenchReport::info("first save in place in a fresh process (ms)", firstInPlace, "ms");
        BenchReport::info("  peak memory of that process", firstInPlacePeak, "MB");
        BenchReport::figure("first save in place / first save", firstInPlace / firstSave, "x", 4.0);
        BenchReport::figure("peak memory, save in place / save", firstInPlacePeak / firstSavePeak, "x", 1.1);
    }

    const QString oneTitle = dir.filePath(QStringLiteral("One Title.cvbook"));
    if (!generateOneTitle(oneTitle)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(oneTitle));
        return 1;
    }
    qint64 sameTitles = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        freshProgramState();
        clock.restart();
        const qint64 result = globals::theRecipes->loadFile(oneTitle);
        sameTitles = std::min(sameTitles, clock.nsecsElapsed());
        if (!recipeList::isWholeBook(result) || globals::theRecipes->getNumRecipes() != kRecipes) {
            std::fprintf(stderr, "the book of one title did not open\n");
            return 1;
        }
    }
    std::printf("recipeList.load, one title:       %8.1f ms  (%d recipes)\n", ms(sameTitles), kRecipes);
    BenchReport::printLoad("after");
    return 0;
}

// One load of the book at path, from a fresh program state with preferences of its own,
// in milliseconds; -1 where it does not open, with the reason on the error output.
double loadOnce(const QString &path)
{
    QTemporaryDir prefs;
    QString message;
    const double took = openFresh(path, prefs, &message);
    if (took < 0)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return took;
}

// The child of the first-load figure: one load in this fresh process, in milliseconds.
int firstLoad(const QString &path)
{
    const double took = loadOnce(path);
    if (took < 0)
        return 1;
    std::printf("%.3f\n", took);
    return 0;
}

int loads(int count, const QString &path)
{
    for (int run = 0; run < count; ++run) {
        const double took = loadOnce(path);
        if (took < 0)
            return 1;
        std::printf("load %d: %.3f ms\n", run + 1, took);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does first thing: the figures are those of the program.
    HeapReserve::prepare();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int status = 0;
    if (args.size() == 3 && args[1] == QLatin1String("--first-load")) {
        status = firstLoad(args[2]);
    } else if (args.size() >= 3 && args[1] == QLatin1String("--first-save")) {
        const bool inPlace = args.size() == 4 && args[2] == QLatin1String("--in-place");
        status = args.size() == (inPlace ? 4 : 3) ? firstSave(args.last(), inPlace) : 64;
    } else if (args.size() == 3 && args[1] == QLatin1String("--write")) {
        status = BenchBookFile::writeBookFile(args[2]) ? 0 : 1;
    } else if (args.size() == 4 && args[1] == QLatin1String("--loads")) {
        status = loads(std::max(1, args[2].toInt()), args[3]);
    } else if (args.size() == 3) {
        status = roundTrip(args[1], args[2]);
    } else if (args.size() == 1) {
        status = benchmark();
    } else {
        std::fprintf(stderr, "usage: %s [IN OUT | --first-save [--in-place] IN | --write OUT | --loads N IN]\n", qPrintable(QFileInfo(args[0]).fileName()));
        status = 64;
    }
    globals::resetToStartValues();
    SupportPaths::setPreferencesFolder(QString());
    SupportPaths::setDataFolder(QString());
    return status;
}
