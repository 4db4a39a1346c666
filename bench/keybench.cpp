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
//                        the list is first painted with the keyboard on its window (a
//                        recipe to select selected then, and the key sent once its page
//                        is painted), while the program still has its warm-up before it
//                        (the warm-up must hold back for the keys, and the first search
//                        must pay nothing it could have paid).
//                        In an X11 window system the keys are typed through the display
//                        server (XTest), as a keyboard types them, and each is timed
//                        from the key sent to the server having the list's new frame (a
//                        round trip after the program flushed it). Elsewhere, or with
//                        KEYBENCH_POSTED set, the keys are posted to the program's event
//                        queue and timed to the end of the list's paint.
//   keybench --prepare DIR
//                        only writes the book and the preferences folder into DIR, for
//                        profiling one typed search:
//                        keybench --child DIR/prefs "garlic lemon" selected warm
//
// Run it in a real window system (xvfb-run) to count what a screen costs; without a
// display it uses the offscreen platform.

#include "BenchProgram.h"
#include "BenchReport.h"
#include "ServerFrames.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "platform/IdleSteps.h"
#include "platform/WindowRegistry.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/recipesWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <set>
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
enum class Mode
{
    Warm, // once the warm-up has ended and the program has had a moment to itself
    AtOnce, // the first key as the list first shows
    InSteps, // each key sent as a warm-up step starts
};
constexpr int kModes = 3;

int child(int argc, char **argv, const QString &preferences, const QString &typed, bool withSelection, Mode mode,
          int run)
{
    const bool atOnce = mode == Mode::AtOnce;
    App app(argc, argv);
    // Typed through the display server, the keys go to the window that has the
    // keyboard: the window manager gives it to the main window as it maps it.
    ServerFrames::Connection server;
    const bool throughServer = server.isOpen() && !qEnvironmentVariableIsSet("KEYBENCH_POSTED")
        && std::all_of(typed.begin(), typed.end(), [&](QChar c) { return server.canType(c.toLatin1()); });
    BenchProgram::startProgram(app, preferences, false);

    const auto shown = [] {
        const recipesWindow *open = WindowRegistry::instance().instanceOf<recipesWindow>();
        return open && open->recipeListBox()->rowCount() > 0;
    };
    // A key is sent; where it comes through the server, it is sent when this returns.
    const auto send = [&](QChar c) {
        if (throughServer) {
            server.type(c.toLatin1());
            return;
        }
        QLineEdit *field = recipesWindow::instance()->theSearchField();
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A) + (c.toLatin1() - 'a');
        QApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    };
    // Ready for the keys: the search field focused, the chosen recipe selected.
    const auto prepare = [&] {
        recipesWindow *main = recipesWindow::instance();
        if (withSelection)
            main->recipeListBox()->selectOnlyRow(3);
        main->theSearchField()->setFocus();
    };

    bool listed = false;
    bool painted = false;
    // Once the key timed has reached the program, the list's next paint is its answer: a
    // paint before it (the list's own first frames, when the key comes as they do) is not.
    bool keyCame = true;
    // At once: the first key is sent the moment the list is first painted with its rows
    // and the window has the keyboard, whatever the program has queued for its idle
    // moments by then; its clocks start there.
    // A recipe to select is selected at the first paint, and the key follows the paint
    // of its page: the page belongs to the click, not to the key.
    bool firstSent = false;
    bool prepared = false;
    bool pagePainted = false;
    qint64 firstStart = 0, firstCpuStart = 0;
    const auto sendFirstAtOnce = [&] {
        if (!atOnce || firstSent || !listed || typed.isEmpty())
            return;
        recipesWindow *main = recipesWindow::instance();
        if (throughServer && QGuiApplication::focusWindow() != main->windowHandle())
            return;
        if (!prepared) {
            prepare();
            prepared = true;
        }
        if (withSelection && !pagePainted)
            return;
        firstSent = true;
        painted = false;
        keyCame = false;
        firstStart = BenchProgram::monotonicNs();
        firstCpuStart = BenchProgram::threadCpuNs();
        send(typed.front());
    };
    BenchProgram::ListPaintWatch watch(
        [&] {
            listed = listed || shown();
            painted = painted || keyCame;
            sendFirstAtOnce();
        },
        false);
    app.installEventFilter(&watch);
    struct KeyWatch : QObject
    {
        std::function<void(QObject *, QEvent::Type)> seen;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn || event->type() == QEvent::Paint)
                seen(watched, event->type());
            return false;
        }
    } keyWatch;
    keyWatch.seen = [&](QObject *watched, QEvent::Type type) {
        if (type == QEvent::KeyPress) {
            keyCame = true;
        } else if (type == QEvent::FocusIn) {
            QTimer::singleShot(0, &keyWatch, sendFirstAtOnce); // the window has the keyboard now
        } else if (prepared && !pagePainted && watched == static_cast<QObject *>(recipesWindow::instance()->presentCanvas())) {
            pagePainted = true; // the selected recipe's page, painted as this paint ends
            QTimer::singleShot(0, &keyWatch, sendFirstAtOnce);
        }
    };
    app.installEventFilter(&keyWatch);

    // One turn of the event loop at a time, asleep between events as the program is, so
    // nothing the program does is counted before the list is.
    QElapsedTimer limit;
    limit.start();
    while (!(listed && (firstSent || !atOnce)) && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Warm: the user reaches for the keyboard once whatever the program does while it
    // is idle is done (the first page's warm-up), and a moment later. At once: the keys
    // come as the list shows. In steps: the keys come while the warm-up runs.
    limit.restart();
    while (mode == Mode::Warm && IdleSteps::program().waiting() > 0 && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    limit.restart();
    while (mode == Mode::Warm && limit.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    recipesWindow *main = recipesWindow::instance();
    if (!atOnce) {
        limit.restart();
        while (throughServer && QGuiApplication::focusWindow() != main->windowHandle() && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        prepare();
        // What is waiting is handled, the chosen recipe's page drawn as the click shows
        // it: the keys follow the click, and the page belongs to the click. What it drew
        // is the server's before the first key.
        QCoreApplication::processEvents();
        if (throughServer)
            ServerFrames::sync();
    }

    if (mode == Mode::InSteps) {
        // Each key is sent as a warm-up step starts, and waits for the step to end. The
        // keys start at a step that moves on with each run, so that over the runs a key
        // lands in every step.
        int step = -1;
        int firstStep = -1;
        qsizetype k = 0;
        bool waiting = false; // a key sent, its frame not yet there
        int sentInStep = -1;
        qint64 start = 0, cpuStart = 0;
        IdleSteps::program().setStepWatch([&] {
            ++step;
            if (firstStep < 0) {
                const int steps = int(IdleSteps::program().waiting()) + 1;
                firstStep = int((qint64(run) * typed.size()) % steps);
            }
            if (waiting || step < firstStep || k >= typed.size())
                return;
            waiting = true;
            sentInStep = step;
            painted = false;
            keyCame = false;
            start = BenchProgram::monotonicNs();
            cpuStart = BenchProgram::threadCpuNs();
            send(typed.at(k));
        });
        limit.restart();
        while (k < typed.size() && limit.elapsed() < 30000
               && (waiting || IdleSteps::program().waiting() > 0)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!waiting || !painted)
                continue;
            if (throughServer)
                ServerFrames::sync();
            const double ms = double(BenchProgram::monotonicNs() - start) / 1e6;
            const double cpu = double(BenchProgram::threadCpuNs() - cpuStart) / 1e6;
            std::printf("%c %.3f %.3f %d\n", typed.at(k).toLatin1(), ms, cpu, sentInStep);
            ++k;
            waiting = false;
        }
        std::printf("rows %d\n", main->recipeListBox()->rowCount());
        std::fflush(stdout);
        ::_exit(0);
    }

    for (qsizetype k = 0; k < typed.size(); ++k) {
        const QChar c = typed.at(k);
        qint64 start = firstStart;
        qint64 cpuStart = firstCpuStart;
        if (k > 0 || !firstSent) {
            painted = false;
            keyCame = false;
            start = BenchProgram::monotonicNs();
            cpuStart = BenchProgram::threadCpuNs();
            send(c);
        }
        limit.restart();
        // Asleep until the key comes, as the program is.
        while (!painted && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (throughServer)
            ServerFrames::sync();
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
    const bool throughServer = ServerFrames::Connection().isOpen() && !qEnvironmentVariableIsSet("KEYBENCH_POSTED");
    std::printf("platform: %s; book of %d recipes; %d starts for each search; %s, medians\n",
                qPrintable(QGuiApplication::platformName()), BenchBook::kRecipes, kRuns,
                throughServer ? "keys typed through the display server, key to the server having the list's frame"
                              : "keys posted to the program, key to the list painted");
    BenchReport::printLoad("before");

    const char *const modeArg[kModes] = {"warm", "at-once", "in-steps"};
    // Per mode (warm, at once, in steps): the slowest key's median, its processor time,
    // and the first key's median.
    double worst[kModes] = {}, worstCpu[kModes] = {}, first[kModes] = {};
    // The warm-up steps keys were sent in, over every search and run.
    std::set<int> steps;
    for (const Search &search : kSearches) {
        const QString typed = QLatin1String(search.typed);
        std::vector<std::vector<double>> perKey[kModes], cpuPerKey[kModes];
        QByteArray rows;
        for (int mode = 0; mode < kModes; ++mode) {
            perKey[mode].resize(size_t(typed.size()));
            cpuPerKey[mode].resize(size_t(typed.size()));
        }
        // The modes take turns, so that a busy moment of the machine falls on each.
        for (int run = 0; run < kRuns; ++run) {
            for (int mode = 0; mode < kModes; ++mode) {
                QProcess process;
                process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                process.start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--child"), preferences, typed,
                               search.withSelection ? QStringLiteral("selected") : QStringLiteral("none"),
                               QLatin1String(modeArg[mode]), QString::number(run)});
                if (!process.waitForFinished(120000)) {
                    process.kill();
                    process.waitForFinished();
                    std::fprintf(stderr, "a run did not finish\n");
                    continue;
                }
                const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
                for (int k = 0; k < typed.size() && k < lines.size() && !lines[k].startsWith("rows "); ++k) {
                    const QList<QByteArray> figures = lines[k].mid(2).split(' ');
                    perKey[mode][size_t(k)].push_back(figures.value(0).toDouble());
                    cpuPerKey[mode][size_t(k)].push_back(figures.value(1).toDouble());
                    if (mode == int(Mode::InSteps))
                        steps.insert(figures.value(2).toInt());
                }
                for (const QByteArray &line : lines)
                    if (mode == 0 && line.startsWith("rows "))
                        rows = line.mid(5);
            }
        }
        std::printf("\n\"%s\"%s, %s rows at the end; warm (after the warm-up), typed at once as the list "
                    "shows, and each key sent as a warm-up step starts:\n",
                    search.typed, search.withSelection ? ", a recipe selected" : "", rows.constData());
        for (int k = 0; k < typed.size(); ++k) {
            for (int mode = 0; mode < kModes; ++mode) {
                if (perKey[mode][size_t(k)].empty())
                    continue;
                const double median = BenchReport::median(perKey[mode][size_t(k)]);
                const double cpu = BenchReport::median(cpuPerKey[mode][size_t(k)]);
                worst[mode] = std::max(worst[mode], median);
                worstCpu[mode] = std::max(worstCpu[mode], cpu);
                if (k == 0)
                    first[mode] = std::max(first[mode], median);
                const char *const modeName[kModes] = {" warm", " at once", " in a step"};
                const QByteArray name =
                    "  key " + QByteArray::number(k + 1) + " '" + typed.at(k).toLatin1() + "'" + modeName[mode];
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
    // A key sent as a warm-up step starts waits for what is left of the step: no step
    // may hold it longer than a warm key takes.
    BenchReport::figure("slowest key sent in a warm-up step (median)", worst[2], "ms", kTargetMs);
    BenchReport::info("slowest key in a step, processor time (median)", worstCpu[2], "ms");
    BenchReport::info("warm-up steps a key was sent in", double(steps.size()), "steps");
    BenchReport::info("first key warm (slowest search, median)", first[0], "ms");
    BenchReport::info("first key at once (slowest search, median)", first[1], "ms");
    if (worst[0] > 0) {
        BenchReport::info("slowest key at once / slowest warm key", worst[1] / worst[0], "times");
        BenchReport::info("first key at once / slowest warm key", first[1] / worst[0], "times");
        BenchReport::info("slowest key in a step / slowest warm key", worst[2] / worst[0], "times");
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
    if (argc >= 6 && QByteArray(argv[1]) == "--child") {
        const QByteArray mode = argv[5];
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QByteArray(argv[4]) == "selected",
                     mode == "at-once" ? Mode::AtOnce : mode == "in-steps" ? Mode::InSteps : Mode::Warm,
                     argc > 6 ? QByteArray(argv[6]).toInt() : 0);
    }
    QGuiApplication app(argc, argv);
    return benchmark();
}
