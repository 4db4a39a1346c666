#include "App.h"

#include "model/applicationClipboardClass.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cardovelle"));
    setOrganizationName(QStringLiteral("Cardovelle"));
    setApplicationVersion(ShortVersion);
    setQuitOnLastWindowClosed(false);
    // Made here as well as by start-up, so no window ever finds them missing.
    createRecipeClipboards();
}

App::~App() = default;

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

bool App::IsEventImplemented(const QString &eventName)
{
    static const QStringList events = {
        QStringLiteral("UnhandledException"), QStringLiteral("Close"), QStringLiteral("Open"),
        QStringLiteral("OpenDocument"), QStringLiteral("Deactivate")};
    return events.contains(eventName);
}

void App::createRecipeClipboards()
{
    applicationClipboard = std::make_shared<applicationClipboardClass>();
    addedOrDeletedRecipes = std::make_shared<applicationClipboardClass>();
}

void App::clearRecipeCache()
{
    cachedLocalRecipe.reset();
}
