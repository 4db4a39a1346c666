// Shows the program's windows one at a time, for looking at them under X (Xvfb and
// `import -window root`): `windowgallery NAME` starts the program on a copy of a fixture
// book, with temporary support folders and the shipped dictionaries, and puts the named
// window in front; `windowgallery` alone lists the names. It runs until it is ended.

#include "TestSupport.h"
#include "WindowGallery.h"

#include "app/App.h"
#include "app/ProgramSetup.h"
#include "platform/WindowRegistry.h"
#include "windows/main/recipesWindow.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    App app(argc, argv);
    const QStringList args = App::arguments();
    if (args.size() != 2 || !WindowGallery::names().contains(args.at(1))) {
        std::printf("usage: windowgallery NAME, one of:\n%s\n", qPrintable(WindowGallery::names().join(' ')));
        return args.size() == 1 ? 0 : 64;
    }

    TempSupportFolders folders;
    WindowGallery::prepareProgram(folders);

    ProgramSetup::install();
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
