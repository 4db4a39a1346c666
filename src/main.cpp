#include "app/App.h"
#include "app/ProgramSetup.h"
#include "app/SingleInstance.h"
#include "app/StartupSequence.h"
#include "book/HeapReserve.h"
#include "model/SupportPaths.h"

#include <QTimer>

int main(int argc, char **argv)
{
    HeapReserve::prepare();
    App app(argc, argv);

    // Books opened from the desktop arrive as paths on the command line. When the
    // program already runs for this user, it takes them and this start ends.
    const QStringList documents = StartupSequence::documentsFromArguments(App::arguments());
    SingleInstance instance(SingleInstance::serverNameFor(SupportPaths::preferencesFolder()));
    if (instance.handOver(documents))
        return 0;
    instance.listen();
    QObject::connect(&instance, &SingleInstance::documentsHandedOver, &app, &StartupSequence::openDocuments);

    ProgramSetup::install();
    for (const QString &document : documents)
        app.Event_OpenDocument(document);

    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    return App::exec();
}
