// Times the start of the program on a book of 5000 recipes: from launching the process
// to the main window's recipe list painted, with the one-second splash pause that
// start-up makes and without it; and the program's peak memory with that book, a
// quarter of its recipes with photos, once a recipe viewer and a recipe editor are open.
//
//   startbench           generates the book and a preferences folder in a temporary
//                        folder, starts the program on them several times (each a
//                        process of its own, timed from before it is launched), and
//                        prints the medians beside their targets.
//   startbench --prepare DIR
//                        only writes the book and the preferences folder into DIR, for
//                        profiling one start: startbench --child DIR/prefs nosplash
//
// Run it in a real window system (xvfb-run) to count what a screen costs; without a
// display it uses the offscreen platform.

#include "BenchProgram.h"
#include "BenchReport.h"

#include "book/HeapReserve.h"
#include "book/recipeList.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "windows/main/recipesWindow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kRuns = 7;

void finish(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    // Nothing was changed, so nothing needs saving: end without the quit's work.
    ::_exit(0);
}

// One start in this process; prints when the list was first painted.
int child(int argc, char **argv, const QString &preferences, bool splash, bool memory)
{
    HeapReserve::prepare(); // as main does first
    App app(argc, argv);
    BenchProgram::startProgram(app, preferences, splash);
    bool done = false;
    BenchProgram::ListPaintWatch watch([&] {
        if (done)
            return;
        done = true;
        if (!memory)
            finish(QByteArray::number(BenchProgram::monotonicNs()) + '\n');
        // A recipe with a photo, viewed and edited, as a user would have it open.
        const auto recipe = globals::theRecipes->getRecipe(1);
        recipesWindow *main = recipesWindow::instance();
        RecipeListBox *list = main->recipeListBox();
        const QModelIndexList row = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                          recipe->itsTitle + recipe->itsSource, 1, Qt::MatchFixedString);
        if (!row.isEmpty())
            list->selectOnlyRow(row.first().row());
        App::instance()->doViewRecipe();
        App::instance()->openEditor(recipe->itsTitle);
        QTimer::singleShot(1500, [] { finish(QByteArray::number(BenchReport::peakMemoryKiB()) + '\n'); });
    });
    app.installEventFilter(&watch);
    QTimer::singleShot(60000, [] { finish("timeout\n"); });
    return App::exec();
}

// Runs the child `kRuns` times; each figure is what `measure` makes of a child's line.
std::vector<double> runs(const QStringList &arguments, const std::function<double(qint64 started, double line)> &measure)
{
    std::vector<double> figures;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 started = BenchProgram::monotonicNs();
        process.start(QCoreApplication::applicationFilePath(), arguments);
        if (!process.waitForFinished(120000)) {
            std::fprintf(stderr, "a start did not finish\n");
            process.kill();
            process.waitForFinished();
            continue;
        }
        bool ok = false;
        const double line = process.readAllStandardOutput().trimmed().toDouble(&ok);
        if (ok)
            figures.push_back(measure(started, line));
        else
            std::fprintf(stderr, "a start gave no figure\n");
    }
    return figures;
}

int benchmark()
{
    QTemporaryDir dir;
    QString book, preferences;
    if (!BenchProgram::prepareFolder(dir.path(), &book, &preferences))
        return 1;
    std::printf("platform: %s; book of %d recipes, %.1f MB, a quarter with photos; %d starts each\n",
                qPrintable(QGuiApplication::platformName()), BenchBook::kRecipes,
                double(QFileInfo(book).size()) / 1e6, kRuns);
    BenchReport::printLoad("before");

    const auto launchToPaint = [](qint64 started, double painted) { return (painted - double(started)) / 1e6; };
    const std::vector<double> withSplash = runs({QStringLiteral("--child"), preferences, QStringLiteral("splash")},
                                                launchToPaint);
    const std::vector<double> withoutSplash =
        runs({QStringLiteral("--child"), preferences, QStringLiteral("nosplash")}, launchToPaint);
    const std::vector<double> memory = runs({QStringLiteral("--child"), preferences, QStringLiteral("memory")},
                                            [](qint64, double kib) { return kib / 1024.0; });

    std::printf("medians:\n");
    BenchReport::figure("launch to list painted, with the splash pause", BenchReport::median(withSplash), "ms",
                        1000 + 300);
    BenchReport::figure("launch to list painted, without the splash pause", BenchReport::median(withoutSplash),
                        "ms", 500);
    BenchReport::figure("peak memory, viewer and editor open", BenchReport::median(memory), "MB", 120);
    if (!withoutSplash.empty())
        BenchReport::info("fastest start without the splash pause",
                          *std::min_element(withoutSplash.begin(), withoutSplash.end()), "ms");
    BenchReport::printLoad("after");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::choosePlatform();
    if (const int prepared = BenchProgram::prepareOnly(argc, argv); prepared >= 0)
        return prepared;
    if (argc == 4 && QByteArray(argv[1]) == "--child") {
        const QByteArray mode(argv[3]);
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), mode == "splash", mode == "memory");
    }
    QGuiApplication app(argc, argv);
    return benchmark();
}
