#include "App.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cardovelle"));
    setOrganizationName(QStringLiteral("Cardovelle"));
    setApplicationVersion(QStringLiteral(CARDOVELLE_VERSION));
    setQuitOnLastWindowClosed(false);
}

App::~App() = default;

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}
