// Times the first paint of a recipe page with a book of 5000 recipes, in the main
// window's preview and in a recipe viewer, and what a cook waits for at the first
// recipe of a session.
//
//   pagebench            generates the book and runs two kinds of measuring runs on it:
//                        Sessions: fresh processes, each the program started on the book,
//                        the list shown, a pause as a cook makes before the first click,
//                        then the first recipe selected (the first preview of the
//                        session) and, after another pause, View Recipe (the first
//                        viewer). Each is timed from the command to the page painted and
//                        to the last frame its window draws for it (a focus ring drawn
//                        after the page counts), until the window has drawn nothing for
//                        a while. Prints minimum, median and maximum of each, and the
//                        first viewer as a ratio of the first preview of its session.
//                        After the viewer, a bare window of the viewer's size is shown
//                        the same way: the floor any new window stands on. The viewer's
//                        time to its last frame is printed beside that window's plus the
//                        preview's own drawing of the page, and as a ratio of that sum.
//                        Later recipes: in one process, for a number of recipes spread
//                        over the book, selects each in the main list (the preview's
//                        first paint of it) and opens a viewer on it (the viewer's first
//                        paint); prints the medians, the thread's processor time beside
//                        the wall clock, and the viewer's figure as a ratio of the
//                        preview's; and the time from the selection to the preview
//                        painted beside the time from View Recipe to the viewer's page
//                        painted, with their ratio; and after each viewer a bare window
//                        of its size, each viewer's last frame as a ratio of that
//                        window's plus the preview's drawing of the same recipe.
//                        In an X11 window system the viewers and the bare windows are
//                        also timed on the screen: to the moment the display server has
//                        the window's last frame, read back from outside the program on
//                        a connection of the benchmark's own (ServerFrames.h); the
//                        clocks above stop at the end of a paint inside the program,
//                        before the window manager has mapped a new window.
//   pagebench --prepare DIR
//                        only writes the book and the preferences folder into DIR.
//   pagebench --session DIR/prefs [PAUSE_MS]
//                        one session on a prepared folder; prints its figures (and
//                        every frame, from View Recipe on, with PAGEBENCH_FRAMES set). Under
//                        callgrind (--instr-atstart=no) only what follows the two
//                        commands is counted, each dumped apart.
//   pagebench --child DIR/prefs [preview|viewer]
//                        the measuring run of later recipes on a prepared folder, one
//                        kind of paint or both; under callgrind (--instr-atstart=no) only
//                        the measured paints are counted, and each kind's counts are
//                        dumped apart:
//                        valgrind --tool=callgrind --instr-atstart=no pagebench --child DIR/prefs viewer
//
// Run it in a real window system to count what a screen and a window manager cost, on
// two processors as a cook's small machine has them, the display server too:
//   taskset -c 0,1 xvfb-run -a -s '-screen 0 1440x900x24' sh -c 'openbox & sleep 1; pagebench'
// Without a display it uses the offscreen platform.

#include "BenchProgram.h"
#include "BenchReport.h"
#include "ServerFrames.h"

#include "app/App.h"
#include "book/HeapReserve.h"
#include "book/recipeList.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/AppServices.h"
#include "platform/WindowRegistry.h"
#include "windows/display/viewWindow.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/recipesWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kRecipes = 25;       // recipes measured, spread over the book
constexpr double kTargetMs = 16.0; // one frame
// A viewer opened shows its page about as soon as the preview shows a recipe selected.
constexpr double kShownRatio = 1.2;
// The first recipe of a session: the first preview shows its page sooner than the pane
// of the program it is measured against (22.9 ms, on two processors), and the first
// viewer shows its page about as soon as that preview does.
constexpr double kFirstPreviewMs = 22.9;
constexpr double kFirstViewerRatio = 1.2;
// Every viewer, the first of a session and the later ones, reaches its last frame within
// this much of the floor under it: a bare window of its size on the same display, shown
// by the same program, plus the preview's own drawing of the page.
constexpr double kFloorRatio = 1.2;
constexpr int kSessions = 7;
// What a cook gives the program before the first click: the list shown, a look at it.
constexpr int kPauseMs = 500;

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

// Runs the event loop until done() or the limit, asleep between events as the program
// is: a loop that spun would take a processor from the display server.
void waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}

// The program with a watch on the frames its windows draw. A frame is a delivery to a
// window (an expose from the window system, an update request) in which widgets were
// painted, and so ends with what they painted flushed to the screen; a paint outside
// such a delivery (an immediate repaint) is a frame of its own. Each is timed as it
// is delivered, without changing how it is delivered.
class FrameWatchApp : public App
{
public:
    struct Frame
    {
        QWidget *window = nullptr; // compared only: it may be gone
        qint64 endNs = 0;
        bool page = false; // the recipe page was painted in it
        const char *className = "";
        QString painted; // the widgets painted, by name or class
        qint64 cpuNs = 0; // this thread's processor time at its end
        qint64 startNs = 0; // a page's paint: when it began
    };
    std::vector<Frame> frames;
    // The end of each paint of a recipe page, with its window.
    std::vector<Frame> pages;

    using App::App;

    // With PAGEBENCH_FRAMES set: what the windows were sent, when it began and ended.
    struct Delivery
    {
        QString what;
        qint64 startNs = 0, endNs = 0;
    };
    std::vector<Delivery> deliveries;
    const bool tracing = qEnvironmentVariableIsSet("PAGEBENCH_FRAMES");

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (tracing
            && (receiver->isWindowType() || event->type() == QEvent::Paint
                || (receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow()))) {
            const qint64 begin = BenchProgram::monotonicNs();
            const QString what = (receiver->objectName().isEmpty() ? QString::fromLatin1(receiver->metaObject()->className())
                                                                    : receiver->objectName())
                + QLatin1Char(' ') + QString::number(int(event->type()));
            const bool result = notifyTimed(receiver, event);
            deliveries.push_back({what, begin, BenchProgram::monotonicNs()});
            return result;
        }
        return notifyTimed(receiver, event);
    }

    bool notifyTimed(QObject *receiver, QEvent *event)
    {
        const QEvent::Type type = event->type();
        const bool toWindow = receiver->isWindowType()
            || (receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow());
        if (type == QEvent::Paint && receiver->isWidgetType()) {
            const qint64 paintStart = BenchProgram::monotonicNs();
            const bool result = App::notify(receiver, event);
            auto *widget = static_cast<QWidget *>(receiver);
            const bool page = widget->objectName() == QLatin1String("presentCanvas");
            QWidget *window = widget->window();
            const char *className = window->metaObject()->className();
            const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                                : widget->objectName();
            if (page)
                pages.push_back({window, BenchProgram::monotonicNs(), true, className, name, BenchProgram::threadCpuNs(),
                                 paintStart});
            if (m_depth > 0) {
                m_painted = window;
                m_paintedClass = className;
                m_page = m_page || page;
                m_paintedNames += QLatin1Char(' ') + name;
            } else {
                frames.push_back({window, BenchProgram::monotonicNs(), page, className, name, BenchProgram::threadCpuNs()});
            }
            return result;
        }
        if (!toWindow || (type != QEvent::Expose && type != QEvent::UpdateRequest && type != QEvent::UpdateLater))
            return App::notify(receiver, event);
        if (++m_depth == 1) {
            m_painted = nullptr;
            m_page = false;
            m_paintedNames.clear();
        }
        const bool result = App::notify(receiver, event);
        if (--m_depth == 0 && m_painted)
            frames.push_back({m_painted, BenchProgram::monotonicNs(), m_page, m_paintedClass, m_paintedNames, BenchProgram::threadCpuNs()});
        return result;
    }

    // Runs the program until `window` has drawn no frame for `quietMs` after the last
    // one since `fromNs` (or none at all); the last frame's end then, 0 when none.
    qint64 settle(const std::function<QWidget *()> &window, qint64 fromNs, int quietMs, int limitMs)
    {
        qint64 last = 0;
        waitFor(
            [&] {
                QWidget *w = window();
                for (const Frame &frame : frames)
                    if (frame.window == w && frame.endNs >= fromNs)
                        last = std::max(last, frame.endNs);
                const qint64 since = last ? last : fromNs;
                return w && BenchProgram::monotonicNs() - since >= qint64(quietMs) * 1000000;
            },
            limitMs);
        return last;
    }

    // The end of the first recipe page painted in `window` since `fromNs`; 0 when none.
    qint64 pageEnd(QWidget *window, qint64 fromNs) const
    {
        const Frame *page = firstPage(window, fromNs);
        return page ? page->endNs : 0;
    }

    // How long the paint of that page took by the wall clock; 0 when none.
    double pageDrawingMs(QWidget *window, qint64 fromNs) const
    {
        const Frame *page = firstPage(window, fromNs);
        return page ? double(page->endNs - page->startNs) / 1e6 : 0;
    }

    // This thread's processor time at the end of that page; 0 when none.
    qint64 pageCpu(QWidget *window, qint64 fromNs) const
    {
        const Frame *page = firstPage(window, fromNs);
        return page ? page->cpuNs : 0;
    }

    const Frame *firstPage(QWidget *window, qint64 fromNs) const
    {
        for (const Frame &page : pages)
            if (page.window == window && page.endNs >= fromNs)
                return &page;
        return nullptr;
    }

    size_t frameCount(QWidget *window, qint64 fromNs) const
    {
        return size_t(std::count_if(frames.begin(), frames.end(), [&](const Frame &frame) {
            return frame.window == window && frame.endNs >= fromNs;
        }));
    }

private:
    int m_depth = 0;
    QWidget *m_painted = nullptr;
    const char *m_paintedClass = "";
    QString m_paintedNames;
    bool m_page = false;
};

// A press of the left button at `position` in `widget` and its release, delivered as the
// window system's would be (the program sees the cook act); `released` is called just
// before the release.
void click(QWidget *widget, const QPoint &position, const std::function<void()> &released = {})
{
    const QPointF local(position);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (released)
        released();
    QCoreApplication::sendEvent(widget, &release);
}

// How long a window must draw nothing before its last frame is taken as the last.
constexpr int kQuietMs = 250;

// The floor under any new window: a bare top-level window of `size`, of nothing but
// its ground, shown on the same display by the same program. Its window-system window is
// made before the clock starts, as the viewer's is made ahead: what is timed is what
// showing any window costs, the window manager mapping it and its first frame. Answers
// milliseconds from show() to the last frame it draws (0 when it drew none); the window
// goes again.
double bareWindowMs(FrameWatchApp &app, const QSize &size, double *onScreenMs = nullptr)
{
    auto *bare = new QWidget;
    bare->setAttribute(Qt::WA_DeleteOnClose);
    bare->setWindowTitle(QStringLiteral("Bare window"));
    bare->resize(size);
    bare->winId();
    ServerFrames::ScreenWatch screen;
    waitFor([] { return false; }, 50);
    const qint64 start = BenchProgram::monotonicNs();
    bare->show();
    screen.start(xcb_window_t(bare->winId()), size.width(), size.height());
    const qint64 last = app.settle([bare] { return bare; }, start, kQuietMs, 5000);
    const qint64 shown = screen.stop();
    if (onScreenMs)
        *onScreenMs = shown ? msBetween(start, shown) : 0;
    bare->close();
    waitFor([] { return false; }, 50);
    return last ? msBetween(start, last) : 0;
}

// Watches what the viewer shown by the command shows on the screen, from the moment the
// command returns (its window is then shown, but not yet mapped by the window manager).
void watchViewer(ServerFrames::ScreenWatch *screen)
{
    for (QWidget *w : WindowRegistry::instance().windowsOf<viewWindow>())
        if (w->isVisible()) {
            screen->start(xcb_window_t(w->winId()), w->width(), w->height());
            return;
        }
}

// One session in this fresh process, as a cook meets it: the program started on the
// book, the list shown, a pause, the first recipe selected, a pause, View Recipe.
// Prints "first-preview PAGE LAST FRAMES CPU" and "first-viewer PAGE LAST FRAMES CPU":
// milliseconds from the command to the page painted and to the last frame, the frames
// the window drew, and the processor time of this thread from the command to the page.
int session(int argc, char **argv, const QString &preferences, int pauseMs)
{
    HeapReserve::prepare(); // as main does first
    FrameWatchApp app(argc, argv);
    BenchProgram::startProgram(app, preferences, false);
    bool listed = false;
    BenchProgram::ListPaintWatch watch([&] { listed = true; });
    app.installEventFilter(&watch);
    waitFor([&] { return listed; }, 60000);
    app.removeEventFilter(&watch);
    recipesWindow *main = recipesWindow::instance();
    if (!listed || !main) {
        std::fprintf(stderr, "the book was not shown\n");
        return 1;
    }
    waitFor([] { return false; }, pauseMs);

    // The first recipe with a photo among the rows in view: what a first paint can pay
    // for at most.
    RecipeListBox *list = main->recipeListBox();
    int row = 0;
    for (int r = 0; r < std::min(list->rowCount(), 8); ++r) {
        const auto recipe = AppServices::instance()->getRecipeByName(list->rowTitle(r));
        if (recipe && !recipe->getPicture().isEmpty()) {
            row = r;
            break;
        }
    }
    // Clicked, as a cook chooses it.
    const QPoint rowCentre = list->visualRect(list->model()->index(row, 0)).center();
    qint64 cpu = BenchProgram::threadCpuNs();
    qint64 start = BenchProgram::monotonicNs();
    CALLGRIND_START_INSTRUMENTATION;
    click(list->viewport(), rowCentre);
    waitFor([&] { return app.pageEnd(main, start) != 0; }, 5000);
    double cpuMs = double(app.pageCpu(main, start) - cpu) / 1e6;
    qint64 last = app.settle([main] { return main; }, start, kQuietMs, 5000);
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("first preview");
    qint64 page = app.pageEnd(main, start);
    if (!page || !last) {
        std::fprintf(stderr, "the preview was not painted\n");
        return 1;
    }
    std::printf("first-preview %.3f %.3f %zu %.3f\n", msBetween(start, page), msBetween(start, last),
                app.frameCount(main, start), cpuMs);
    const double previewDrawing = app.pageDrawingMs(main, start);
    waitFor([] { return false; }, pauseMs);

    const auto viewer = [] {
        for (QWidget *w : WindowRegistry::instance().windowsOf<viewWindow>())
            if (w->isVisible())
                return w;
        return static_cast<QWidget *>(nullptr);
    };
    // The View Recipe button clicked: the command runs as it is released.
    QPushButton *view = main->viewRecipeButton();
    ServerFrames::ScreenWatch screen;
    CALLGRIND_START_INSTRUMENTATION;
    click(view, view->rect().center(), [&] {
        cpu = BenchProgram::threadCpuNs();
        start = BenchProgram::monotonicNs();
    });
    watchViewer(&screen);
    waitFor([&] { return viewer() && app.pageEnd(viewer(), start) != 0; }, 5000);
    cpuMs = viewer() ? double(app.pageCpu(viewer(), start) - cpu) / 1e6 : 0;
    last = app.settle(viewer, start, kQuietMs, 5000);
    const qint64 viewerShown = screen.stop();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("first viewer");
    page = viewer() ? app.pageEnd(viewer(), start) : 0;
    if (!page || !last) {
        std::fprintf(stderr, "the viewer was not painted\n");
        return 1;
    }
    std::printf("first-viewer %.3f %.3f %zu %.3f\n", msBetween(start, page), msBetween(start, last),
                app.frameCount(viewer(), start), cpuMs);
    if (viewerShown)
        std::printf("first-viewer-screen %.3f 0 0 0\n", msBetween(start, viewerShown));
    // The floor the first viewer stands on: a bare window of its size shown after the
    // same pause, plus the preview's own drawing of its page.
    const QSize viewerSize = viewer()->size();
    const qint64 viewerStart = start;
    viewer()->close();
    waitFor([] { return false; }, pauseMs);
    double bareShown = 0;
    std::printf("first-bare %.3f %.3f 0 0\n", bareWindowMs(app, viewerSize, &bareShown), previewDrawing);
    if (bareShown > 0)
        std::printf("first-bare-screen %.3f 0 0 0\n", bareShown);
    start = viewerStart;
    if (qEnvironmentVariableIsSet("PAGEBENCH_FRAMES"))
        for (const FrameWatchApp::Frame &frame : app.frames)
            std::printf("frame %s %.3f:%s\n", frame.className, msBetween(start, frame.endNs),
                        qPrintable(frame.painted));
    if (qEnvironmentVariableIsSet("PAGEBENCH_FRAMES"))
        for (const FrameWatchApp::Delivery &d : app.deliveries)
            if (d.startNs >= start)
                std::printf("event %s %.3f-%.3f\n", qPrintable(d.what), msBetween(start, d.startNs),
                            msBetween(start, d.endNs));
    std::fflush(stdout);
    ::_exit(0);
}

// One run in this process: prints "preview WALL CPU SHOWN LAST" and "viewer WALL CPU
// SHOWN PAINTS LAST" lines, one per recipe and kind (SHOWN: from the selection in the
// list, or from View Recipe, to the end of the page's first paint; LAST: to the end of
// the last frame of its window; PAINTS: the viewer's paints in the moment after it
// opened).
int child(int argc, char **argv, const QString &preferences, const QString &kinds)
{
    FrameWatchApp app(argc, argv);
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
            const qint64 last = app.settle([main] { return main; }, selected, kQuietMs, 5000);
            if (previewTimer.painted)
                std::printf("preview %.3f %.3f %.3f %.3f\n", previewTimer.wallMs.back(), previewTimer.cpuMs.back(),
                            msBetween(selected, previewTimer.endNs.back()), msBetween(selected, last));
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
        ServerFrames::ScreenWatch screen;
        const qint64 opened = BenchProgram::monotonicNs();
        RecipeCommands::doViewRecipe();
        watchViewer(&screen);
        waitFor([&] { return viewerTimer.painted; }, 5000);
        app.removeEventFilter(&catcher);
        QWidget *shown = viewerTimer.widget ? viewerTimer.widget->window() : nullptr;
        const qint64 last = app.settle([shown] { return shown; }, opened, kQuietMs, 5000);
        const qint64 onScreen = screen.stop();
        if (!viewerTimer.wallMs.empty())
            std::printf("viewer %.3f %.3f %.3f %zu %.3f\n", viewerTimer.wallMs.front(), viewerTimer.cpuMs.front(),
                        msBetween(opened, viewerTimer.endNs.front()), viewerTimer.wallMs.size(),
                        msBetween(opened, last));
        CALLGRIND_DUMP_STATS_AT("viewer");
        const QSize viewerSize = shown ? shown->size() : QSize();
        if (viewerTimer.widget)
            viewerTimer.widget->window()->close();
        waitFor([] { return false; }, 50);
        // The floor under this viewer: a bare window of its size, shown the same way.
        if (viewerSize.isValid() && !previewTimer.wallMs.empty()) {
            double bareShown = 0;
            std::printf("bare %.3f %.3f 0 0 0\n", bareWindowMs(app, viewerSize, &bareShown), previewTimer.wallMs.back());
            if (onScreen && bareShown > 0)
                std::printf("screen %.3f %.3f 0 0 0\n", msBetween(opened, onScreen), bareShown);
        }
    }
    std::fflush(stdout);
    ::_exit(0);
}

// The figures of sessions, each a fresh process: "KIND PAGE LAST FRAMES CPU" lines.
struct SessionFigures
{
    std::vector<double> previewPage, previewLast, previewCpu, viewerPage, viewerLast, viewerCpu, ratio;
    std::vector<double> previewFrames, viewerFrames;
    // The floor: a bare window of the viewer's size to its last frame, the preview's own
    // drawing of its page, their sum, and the viewer to its last frame against it.
    std::vector<double> bareLast, previewDrawing, floor, floorRatio;
    // The same on the screen: to the moment the display server has the window's last
    // frame (the window manager has mapped it), asked from outside the program.
    std::vector<double> viewerScreen, bareScreen, screenFloor, screenRatio;
};

bool runSessions(const QString &preferences, int sessions, int pauseMs, SessionFigures *figures)
{
    for (int run = 0; run < sessions; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--session"), preferences, QString::number(pauseMs)});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            std::fprintf(stderr, "a session did not finish\n");
            process.kill();
            process.waitForFinished();
            return false;
        }
        double previewLast = 0, viewerLast = 0, bare = 0, drawing = 0, viewerScreen = 0, bareScreen = 0;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 5)
                continue;
            if (fields[0] == "first-viewer-screen" || fields[0] == "first-bare-screen") {
                (fields[0] == "first-bare-screen" ? bareScreen : viewerScreen) = fields[1].toDouble();
                continue;
            }
            if (fields[0] == "first-bare") {
                bare = fields[1].toDouble();
                drawing = fields[2].toDouble();
                continue;
            }
            const bool isPreview = fields[0] == "first-preview";
            (isPreview ? figures->previewPage : figures->viewerPage).push_back(fields[1].toDouble());
            (isPreview ? figures->previewLast : figures->viewerLast).push_back(fields[2].toDouble());
            (isPreview ? figures->previewFrames : figures->viewerFrames).push_back(fields[3].toDouble());
            (isPreview ? figures->previewCpu : figures->viewerCpu).push_back(fields[4].toDouble());
            (isPreview ? previewLast : viewerLast) = fields[2].toDouble();
        }
        if (previewLast <= 0 || viewerLast <= 0) {
            std::fprintf(stderr, "a session measured nothing\n");
            return false;
        }
        figures->ratio.push_back(viewerLast / previewLast);
        if (bare > 0) {
            figures->bareLast.push_back(bare);
            figures->previewDrawing.push_back(drawing);
            figures->floor.push_back(bare + drawing);
            figures->floorRatio.push_back(viewerLast / (bare + drawing));
        }
        if (viewerScreen > 0 && bareScreen > 0) {
            figures->viewerScreen.push_back(viewerScreen);
            figures->bareScreen.push_back(bareScreen);
            figures->screenFloor.push_back(bareScreen + drawing);
            figures->screenRatio.push_back(viewerScreen / (bareScreen + drawing));
        }
    }
    return true;
}

int benchmark()
{
    QTemporaryDir dir;
    QString book, preferences;
    if (!BenchProgram::prepareFolder(dir.path(), &book, &preferences))
        return 1;
    std::printf("platform: %s; book of %d recipes\n", qPrintable(QGuiApplication::platformName()),
                BenchBook::kRecipes);
    BenchReport::printLoad("before");

    SessionFigures s;
    if (!runSessions(preferences, kSessions, kPauseMs, &s))
        return 1;
    std::printf("first recipe of a session: %d fresh processes, %d ms pause before each command; "
                "min / median / max\n", kSessions, kPauseMs);
    BenchReport::spread("first preview, selection to page painted", s.previewPage, "ms");
    BenchReport::spread("first preview, selection to last frame", s.previewLast, "ms", kFirstPreviewMs);
    BenchReport::spread("  frames drawn", s.previewFrames, "");
    BenchReport::spread("  processor time to page painted", s.previewCpu, "ms");
    BenchReport::spread("first viewer, View Recipe to page painted", s.viewerPage, "ms");
    BenchReport::spread("first viewer, View Recipe to last frame", s.viewerLast, "ms");
    BenchReport::spread("  frames drawn", s.viewerFrames, "");
    BenchReport::spread("  processor time to page painted", s.viewerCpu, "ms");
    BenchReport::spread("first viewer / first preview, to last frame", s.ratio, "x", kFirstViewerRatio);
    BenchReport::spread("bare window of its size, show to last frame", s.bareLast, "ms");
    BenchReport::spread("first preview's own drawing of its page", s.previewDrawing, "ms");
    BenchReport::spread("floor: bare window + preview's drawing", s.floor, "ms");
    BenchReport::spread("first viewer to last frame / floor", s.floorRatio, "x", kFloorRatio);
    if (!s.viewerScreen.empty()) {
        std::printf("on the screen: to the display server having the window's last frame\n");
        BenchReport::spread("first viewer, View Recipe to last frame on screen", s.viewerScreen, "ms");
        BenchReport::spread("bare window, show to last frame on screen", s.bareScreen, "ms");
        BenchReport::spread("floor on screen: bare window + preview's drawing", s.screenFloor, "ms");
        BenchReport::spread("first viewer on screen / floor on screen", s.screenRatio, "x", kFloorRatio);
    }

    std::printf("later recipes: first paints of %d recipes in one process, medians\n", kRecipes);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), preferences});
    if (!process.waitForFinished(600000)) {
        std::fprintf(stderr, "the run did not finish\n");
        process.kill();
        process.waitForFinished();
        return 1;
    }
    std::vector<double> previewMs, previewCpu, previewShownMs, previewLastMs, viewerMs, viewerCpu, viewerOpenMs,
        viewerLastMs, bareMs, floorMs, floorRatio, viewerScreenMs, bareScreenMs, screenFloorMs, screenRatio;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        if (fields[0] == "screen") {
            // Follows the bare window of the same recipe, whose preview drawing it takes.
            const double floor = fields[2].toDouble() + (previewMs.empty() ? 0 : previewMs.back());
            viewerScreenMs.push_back(fields[1].toDouble());
            bareScreenMs.push_back(fields[2].toDouble());
            screenFloorMs.push_back(floor);
            screenRatio.push_back(fields[1].toDouble() / floor);
            continue;
        }
        if (fields[0] == "bare") {
            // Follows the viewer of the same recipe.
            const double floor = fields[1].toDouble() + fields[2].toDouble();
            bareMs.push_back(fields[1].toDouble());
            floorMs.push_back(floor);
            if (!viewerLastMs.empty() && floor > 0)
                floorRatio.push_back(viewerLastMs.back() / floor);
            continue;
        }
        const bool isPreview = fields[0] == "preview";
        (isPreview ? previewMs : viewerMs).push_back(fields[1].toDouble());
        (isPreview ? previewCpu : viewerCpu).push_back(fields[2].toDouble());
        (isPreview ? previewShownMs : viewerOpenMs).push_back(fields[3].toDouble());
        (isPreview ? previewLastMs : viewerLastMs).push_back(fields[isPreview ? 4 : 5].toDouble());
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
    const double previewLast = BenchReport::median(previewLastMs);
    const double viewerLast = BenchReport::median(viewerLastMs);
    BenchReport::info("preview, selection to the last frame", previewLast, "ms");
    BenchReport::info("viewer, View Recipe to the last frame", viewerLast, "ms");
    if (previewLast > 0)
        BenchReport::figure("viewer to preview, command to last frame", viewerLast / previewLast, "x", kShownRatio);
    BenchReport::spread("bare window of its size, show to last frame", bareMs, "ms");
    BenchReport::spread("floor: bare window + preview's drawing", floorMs, "ms");
    BenchReport::spread("viewer, View Recipe to last frame", viewerLastMs, "ms");
    BenchReport::spread("viewer to last frame / floor", floorRatio, "x", kFloorRatio);
    if (!viewerScreenMs.empty()) {
        std::printf("on the screen: to the display server having the window's last frame\n");
        BenchReport::spread("viewer, View Recipe to last frame on screen", viewerScreenMs, "ms");
        BenchReport::spread("bare window, show to last frame on screen", bareScreenMs, "ms");
        BenchReport::spread("floor on screen: bare window + preview's drawing", screenFloorMs, "ms");
        BenchReport::spread("viewer on screen / floor on screen", screenRatio, "x", kFloorRatio);
    }
    BenchReport::printLoad("after");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::choosePlatform();
    if (const int prepared = BenchProgram::prepareOnly(argc, argv); prepared >= 0)
        return prepared;
    if (argc >= 3 && QByteArray(argv[1]) == "--session")
        return session(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : kPauseMs);
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    QApplication app(argc, argv);
    return benchmark();
}
