// Shows the program's windows one at a time, for looking at them under X (Xvfb and
// `import -window root`): `windowgallery NAME` starts the program on a copy of a fixture
// book, with temporary support folders and the shipped dictionaries, and puts the named
// window in front; `windowgallery` alone lists the names. Before the name, `--dark`
// shows it on a dark desktop (Fusion with a dark colour scheme) and `--no-backdrop` with
// the preference for the windows' backdrop off, and `--font POINTS` under a desktop font
// of that size (as a large-print setting gives it). It runs until it is ended:
// by Quit, Ctrl+C or a kill (SIGINT, SIGTERM, SIGHUP), each of which removes its
// temporary folders.

#include "DarkDesktop.h"
#include "DesktopFont.h"
#include "TestSupport.h"
#include "WindowGallery.h"

#include "app/App.h"
#include "app/ProgramSetup.h"
#include "platform/WindowRegistry.h"
#include "windows/main/recipesWindow.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void onEndingSignal(int)
{
    // Only what a signal handler may do: the event loop reads the byte and ends.
    const char byte = 1;
    if (::write(signalSockets[1], &byte, 1) < 0) {
    }
}

// A signal that ends the gallery ends its event loop instead, so main() returns and the
// temporary folders are removed on the way out.
void endOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    App app(argc, argv);
    QStringList args = App::arguments();
    const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
    const bool backdrop = args.removeAll(QStringLiteral("--no-backdrop")) == 0;
    double desktopPoints = 0;
    if (const qsizetype at = args.indexOf(QStringLiteral("--font")); at > 0 && at + 1 < args.size()) {
        desktopPoints = args.at(at + 1).toDouble();
        args.remove(at, 2);
    }
    if (args.size() != 2 || !WindowGallery::names().contains(args.at(1))) {
        std::printf("usage: windowgallery [--dark] [--no-backdrop] [--font POINTS] NAME, one of:\n%s\n",
                    qPrintable(WindowGallery::names().join(' ')));
        return App::arguments().size() == 1 ? 0 : 64;
    }
    if (dark)
        DarkDesktop::apply();
    if (desktopPoints > 0) {
        const QFont usual = QApplication::font();
        desktopfont::use(usual, desktopPoints / usual.pointSizeF(), true);
    }

    TempSupportFolders folders;
    WindowGallery::prepareProgram(folders, backdrop);

    ProgramSetup::install();
    // After the program's set-up, whose own stop-signal handling saves the book: the
    // gallery's book is a throw-away copy, and its folders are what must go.
    endOnSignals(app);
    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    // Once the main window stands, the named window is opened in front of it.
    QTimer poll;
    const QString name = args.at(1);
    QObject::connect(&poll, &QTimer::timeout, &app, [&poll, name] {
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        if (!main || !main->isVisible())
            return;
        poll.stop();
        if (!WindowGallery::open(name))
            std::printf("windowgallery: %s could not be opened\n", qPrintable(name));
    });
    poll.start(500);
    return App::exec();
}
