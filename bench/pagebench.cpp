// Times the first paint of a recipe page with a book of 5000 recipes, in the main
// window's preview and in a recipe viewer: from the paint event's delivery to its end,
// for a recipe that is drawn there for the first time (its photo not yet decoded).
//
//   pagebench            generates the book, starts the program on it and, for a
//                        number of recipes spread over the book, selects each in the
//                        main list (the preview's first paint of it) and opens a viewer
//                        on it (the viewer's first paint); prints the medians, the
//                        thread's processor time beside the wall clock, and the
//                        viewer's figure as a ratio of the preview's; and the time from
//                        the selection to the preview painted beside the time from View
//                        Recipe to the viewer's page painted, with their ratio.
//   pagebench --prepare DIR
//                        only writes the book and the preferences folder into DIR.
//   pagebench --child DIR/prefs [preview|viewer]
//                        the measuring run on a prepared folder, one kind of paint or
//                        both; under callgrind (--instr-atstart=no) only the measured
//                        paints are counted, and each kind's counts are dumped apart:
//                        valgrind --tool=callgrind --instr-atstart=no pagebench --child DIR/prefs viewer
//
// Run it in a real window system (xvfb-run) to count what a screen costs; without a
// display it uses the offscreen platform.

#include "BenchProgram.h"
#include "BenchReport.h"

#include "app/App.h"
#include "book/recipeList.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "platform/WindowRegistry.h"
#include "windows/display/viewWindow.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/recipesWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kRecipes = 25;       // recipes measured, spread over the book
constexpr double kTargetMs = 16.0; // one frame
// A viewer opened shows its page about as soon as the preview shows a recipe selected.
constexpr double kShownRatio = 1.2;

// Times the paint events of one widget: it delivers the event itself, between two
// readings of the clocks, and keeps the figures.
class PaintTimer : public QObject
{
public:
    QWidget *widget = nullptr;
    std::vector<double> wallMs, cpuMs;
    bool painted = false;
    std::vector<qint64> endNs; // when each paint ended, on the monotonic clock

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched != widget || m_inside)
            return false;
        m_inside = true;
        const qint64 start = BenchProgram::monotonicNs();
        const qint64 cpuStart = BenchProgram::threadCpuNs();
        CALLGRIND_START_INSTRUMENTATION;
        QCoreApplication::sendEvent(watched, event);
        CALLGRIND_STOP_INSTRUMENTATION;
        endNs.push_back(BenchProgram::monotonicNs());
        wallMs.push_back(double(endNs.back() - start) / 1e6);
        cpuMs.push_back(double(BenchProgram::threadCpuNs() - cpuStart) / 1e6);
        m_inside = false;
        painted = true;
        return true;
    }

private:
    bool m_inside = false;
};

void waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// One run in this process: prints "preview WALL CPU SHOWN" and "viewer WALL CPU SHOWN
// PAINTS" lines, one per recipe and kind (SHOWN: from the selection in the list, or from
// View Recipe, to the end of the page's first paint; PAINTS: the viewer's paints in the
// moment after it opened).
int child(int argc, char **argv, const QString &preferences, const QString &kinds)
{
    App app(argc, argv);
    BenchProgram::startProgram(app, preferences, false);
    const auto shown = [] {
        const recipesWindow *open = WindowRegistry::instance().instanceOf<recipesWindow>();
        return open && open->isVisible() && open->recipeListBox()->rowCount() > 0;
    };
    waitFor(shown, 60000);
    if (!shown()) {
        std::fprintf(stderr, "the book did not open\n");
        return 1;
    }
    waitFor([] { return false; }, 300); // whatever runs once the program is idle

    recipesWindow *main = recipesWindow::instance();
    RecipeListBox *list = main->recipeListBox();
    const bool preview = kinds.isEmpty() || kinds == QLatin1String("preview");
    const bool viewer = kinds.isEmpty() || kinds == QLatin1String("viewer");
    PaintTimer previewTimer;
    previewTimer.widget = main->presentCanvas();
    previewTimer.widget->installEventFilter(&previewTimer);

    const int rows = list->rowCount();
    for (int i = 0; i < kRecipes; ++i) {
        const int row = int((qint64(i) * 7919 + 13) % rows);
        previewTimer.painted = false;
        const qint64 selected = BenchProgram::monotonicNs();
        list->selectOnlyRow(row);
        if (preview) {
            waitFor([&] { return previewTimer.painted; }, 5000);
            if (previewTimer.painted)
                std::printf("preview %.3f %.3f %.3f\n", previewTimer.wallMs.back(), previewTimer.cpuMs.back(),
                            double(previewTimer.endNs.back() - selected) / 1e6);
        }
        CALLGRIND_DUMP_STATS_AT("preview");
        if (!viewer)
            continue;
        PaintTimer viewerTimer;
        // The viewer's canvas is watched from its creation on: the filter on the
        // application sees the first paint of the new viewer's canvas.
        struct Catch : QObject
        {
            PaintTimer *timer = nullptr;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && !timer->widget
                    && watched->objectName() == QLatin1String("presentCanvas")
                    && qobject_cast<viewWindow *>(static_cast<QWidget *>(watched)->window())) {
                    timer->widget = static_cast<QWidget *>(watched);
                    watched->installEventFilter(timer);
                    // The timer's filter, installed last, is asked first from now on;
                    // this event it takes over at once.
                    return timer->eventFilter(watched, event);
                }
                return false;
            }
        } catcher;
        catcher.timer = &viewerTimer;
        app.installEventFilter(&catcher);
        const qint64 opened = BenchProgram::monotonicNs();
        RecipeCommands::doViewRecipe();
        waitFor([&] { return viewerTimer.painted; }, 5000);
        app.removeEventFilter(&catcher);
        waitFor([] { return false; }, 300);
        if (!viewerTimer.wallMs.empty())
            std::printf("viewer %.3f %.3f %.3f %zu\n", viewerTimer.wallMs.front(), viewerTimer.cpuMs.front(),
                        double(viewerTimer.endNs.front() - opened) / 1e6, viewerTimer.wallMs.size());
        CALLGRIND_DUMP_STATS_AT("viewer");
        if (viewerTimer.widget)
            viewerTimer.widget->window()->close();
        waitFor([] { return false; }, 50);
    }
    std::fflush(stdout);
    ::_exit(0);
}

int benchmark()
{
    QTemporaryDir dir;
    QString book, preferences;
    if (!BenchProgram::prepareFolder(dir.path(), &book, &preferences))
        return 1;
    std::printf("platform: %s; book of %d recipes; first paints of %d recipes, medians\n",
                qPrintable(QGuiApplication::platformName()), BenchBook::kRecipes, kRecipes);
    BenchReport::printLoad("before");

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), preferences});
    if (!process.waitForFinished(600000)) {
        std::fprintf(stderr, "the run did not finish\n");
        process.kill();
        process.waitForFinished();
        return 1;
    }
    std::vector<double> previewMs, previewCpu, previewShownMs, viewerMs, viewerCpu, viewerOpenMs;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const bool isPreview = fields[0] == "preview";
        (isPreview ? previewMs : viewerMs).push_back(fields[1].toDouble());
        (isPreview ? previewCpu : viewerCpu).push_back(fields[2].toDouble());
        if (fields.size() > 3)
            (isPreview ? previewShownMs : viewerOpenMs).push_back(fields[3].toDouble());
    }
    const double preview = BenchReport::median(previewMs);
    const double viewer = BenchReport::median(viewerMs);
    BenchReport::figure("preview, first paint of a recipe", preview, "ms", kTargetMs);
    BenchReport::info("preview, processor time", BenchReport::median(previewCpu), "ms");
    BenchReport::figure("viewer, first paint of a recipe", viewer, "ms", kTargetMs);
    BenchReport::info("viewer, processor time", BenchReport::median(viewerCpu), "ms");
    if (preview > 0)
        BenchReport::info("viewer to preview, first paint", viewer / preview, "times");
    // What a cook waits for: the page of the recipe chosen, from the click to the
    // page drawn. The viewer builds a window first, where the preview has one.
    const double previewShown = BenchReport::median(previewShownMs);
    const double viewerShown = BenchReport::median(viewerOpenMs);
    BenchReport::info("preview, selection to the page painted", previewShown, "ms");
    BenchReport::info("viewer, View Recipe to the page painted", viewerShown, "ms");
    if (previewShown > 0)
        BenchReport::figure("viewer to preview, command to page painted", viewerShown / previewShown, "x",
                            kShownRatio);
    BenchReport::printLoad("after");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::choosePlatform();
    if (const int prepared = BenchProgram::prepareOnly(argc, argv); prepared >= 0)
        return prepared;
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    QApplication app(argc, argv);
    return benchmark();
}
