// Times typing a search into the main window's search field with a book of 5000
// recipes: for each key, from the key pressed to the recipe list painted again (the
// list refilled through the application, the selection kept, the buttons, and the
// window's paint, the preview's too when a recipe is selected).
//
//   keybench             generates the book, and for each typed search starts the
//                        program afresh (each a process of its own, so the first letter
//                        is the first search after the start, as a user meets it),
//                        types it letter by letter, and prints each letter's median
//                        beside the target of one frame's share. Each search is typed
//                        twice over: warm, once the program has had a moment to itself
//                        after the list showed, and at once, the first key the moment
//                        the list is first painted, while the program still has its
//                        warm-up before it (the warm-up must hold back for the keys,
//                        and the first search must pay nothing it could have paid).
//                        The keys come through the event queue, as the window system's
//                        do, behind whatever the program had already queued.
//
// Run it in a real window system (xvfb-run) to count what a screen costs; without a
// display it uses the offscreen platform.

#include "BenchProgram.h"
#include "BenchReport.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "platform/WindowRegistry.h"
#include "windows/main/recipesWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;
constexpr double kTargetMs = 8.0;

struct Search
{
    const char *typed;
    bool withSelection; // a recipe stays selected, and its page is drawn again each time
};
const Search kSearches[] = {
    {"garlic lemon", false},
    {"saffron", false},
    {"garlic lemon", true},
};

// One typed search in this process, once the program has started and shown its list:
// prints one line per key, the key and its milliseconds.
int child(int argc, char **argv, const QString &preferences, const QString &typed, bool withSelection, bool atOnce)
{
    App app(argc, argv);
    BenchProgram::startProgram(app, preferences, false);
    bool painted = false;
    BenchProgram::ListPaintWatch watch([&painted] { painted = true; }, false);
    app.installEventFilter(&watch);

    QElapsedTimer limit;
    limit.start();
    const auto shown = [] {
        const recipesWindow *open = WindowRegistry::instance().instanceOf<recipesWindow>();
        return open && open->recipeListBox()->rowCount() > 0;
    };
    while (!(painted && shown()) && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Warm: the user reaches for the keyboard, and whatever the program does once it is
    // idle has a moment to run, as it would have. At once: the keys come as the list
    // shows.
    limit.restart();
    while (!atOnce && limit.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    recipesWindow *main = recipesWindow::instance();
    painted = false;
    if (withSelection)
        main->recipeListBox()->selectOnlyRow(3);
    QLineEdit *field = main->theSearchField();
    field->setFocus();
    // What is waiting is handled, the chosen recipe's page drawn as the click shows it:
    // the keys follow the click, and the page belongs to the click.
    QCoreApplication::processEvents();

    for (const QChar c : typed) {
        painted = false;
        const qint64 start = BenchProgram::monotonicNs();
        const qint64 cpuStart = BenchProgram::threadCpuNs();
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toLatin1() - 'a');
        QApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
        limit.restart();
        while (!painted && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double ms = double(BenchProgram::monotonicNs() - start) / 1e6;
        const double cpu = double(BenchProgram::threadCpuNs() - cpuStart) / 1e6;
        std::printf("%c %.3f %.3f\n", c.toLatin1(), ms, cpu);
    }
    std::printf("rows %d\n", main->recipeListBox()->rowCount());
    std::fflush(stdout);
    ::_exit(0);
}

int benchmark()
{
    QTemporaryDir dir;
    QString book, preferences;
    if (!BenchProgram::prepareFolder(dir.path(), &book, &preferences))
        return 1;
    std::printf("platform: %s; book of %d recipes; %d starts for each search; key to list painted, medians\n",
                qPrintable(QGuiApplication::platformName()), BenchBook::kRecipes, kRuns);
    BenchReport::printLoad("before");

    // Per mode (0 warm, 1 at once): the slowest key's median, its processor time, and
    // the first key's median.
    double worst[2] = {0, 0}, worstCpu[2] = {0, 0}, first[2] = {0, 0};
    for (const Search &search : kSearches) {
        const QString typed = QLatin1String(search.typed);
        std::vector<std::vector<double>> perKey[2], cpuPerKey[2];
        QByteArray rows;
        for (int mode = 0; mode < 2; ++mode) {
            perKey[mode].resize(size_t(typed.size()));
            cpuPerKey[mode].resize(size_t(typed.size()));
        }
        // The two modes take turns, so that a busy moment of the machine falls on both.
        for (int run = 0; run < kRuns; ++run) {
            for (int mode = 0; mode < 2; ++mode) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                process.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--child"), preferences, typed,
                               search.withSelection ? QStringLiteral("selected") : QStringLiteral("none"),
                               mode ? QStringLiteral("at-once") : QStringLiteral("warm")});
                if (!process.waitForFinished(120000)) {
                    process.kill();
                    process.waitForFinished();
                    std::fprintf(stderr, "a run did not finish\n");
                    continue;
                }
                const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
                for (int k = 0; k < typed.size() && k < lines.size(); ++k) {
                    const QList<QByteArray> figures = lines[k].mid(2).split(' ');
                    perKey[mode][size_t(k)].push_back(figures.value(0).toDouble());
                    cpuPerKey[mode][size_t(k)].push_back(figures.value(1).toDouble());
                }
                for (const QByteArray &line : lines)
                    if (line.startsWith("rows "))
                        rows = line.mid(5);
            }
        }
        std::printf("\n\"%s\"%s, %s rows at the end; warm, and typed at once as the list shows:\n",
                    search.typed, search.withSelection ? ", a recipe selected" : "", rows.constData());
        for (int k = 0; k < typed.size(); ++k) {
            for (int mode = 0; mode < 2; ++mode) {
                const double median = BenchReport::median(perKey[mode][size_t(k)]);
                const double cpu = BenchReport::median(cpuPerKey[mode][size_t(k)]);
                worst[mode] = std::max(worst[mode], median);
                worstCpu[mode] = std::max(worstCpu[mode], cpu);
                if (k == 0)
                    first[mode] = std::max(first[mode], median);
                const QByteArray name = "  key " + QByteArray::number(k + 1) + " '" + typed.at(k).toLatin1() + "'"
                    + (mode ? " at once" : " warm");
                BenchReport::figure(name.constData(), median, "ms", kTargetMs);
                std::printf("%-46s %9.2f ms of processor time\n", "", cpu);
            }
        }
    }
    std::printf("\n");
    BenchReport::figure("slowest warm key (median)", worst[0], "ms", kTargetMs);
    BenchReport::info("slowest warm key, processor time (median)", worstCpu[0], "ms");
    BenchReport::figure("slowest key typed at once (median)", worst[1], "ms", kTargetMs);
    BenchReport::info("slowest key at once, processor time (median)", worstCpu[1], "ms");
    BenchReport::info("first key warm (slowest search, median)", first[0], "ms");
    BenchReport::info("first key at once (slowest search, median)", first[1], "ms");
    if (worst[0] > 0)
        BenchReport::info("slowest key at once / slowest warm key", worst[1] / worst[0], "times");
    BenchReport::printLoad("after");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::choosePlatform();
    if (argc == 6 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QByteArray(argv[4]) == "selected", QByteArray(argv[5]) == "at-once");
    QGuiApplication app(argc, argv);
    return benchmark();
}
