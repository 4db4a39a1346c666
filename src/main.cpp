#include "app/App.h"
#include "app/ProgramSetup.h"
#include "app/SingleInstance.h"
#include "app/StartupSequence.h"
#include "book/HeapReserve.h"
#include "file/SupportPaths.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    HeapReserve::prepare();
    App app(argc, argv);

    // Books opened from the desktop arrive as paths on the command line. When the
    // program already runs for this user, it takes them and this start ends. An
    // argument that names no book is told, whichever start this is, never passed over.
    const StartupSequence::Arguments arguments = StartupSequence::readArguments(App::arguments());
    QStringList documents = arguments.documents;
    for (const QString &refusal : arguments.refusals)
        std::fputs((refusal + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    SingleInstance instance(SingleInstance::serverNameFor(SupportPaths::preferencesFolder()));
    switch (instance.handOver(documents)) {
    case SingleInstance::HandOver::Taken:
        // A start that was asked for something it did not do does not end as if it had.
        return arguments.refusals.isEmpty() ? 0 : 1;
    case SingleInstance::HandOver::NotAnswered:
        // A program runs but did not take the paths: a second one beside it would save
        // the same files over its changes, so this start ends, saying so.
        std::fputs((SingleInstance::notAnsweredText(documents) + QLatin1Char('\n')).toLocal8Bit().constData(),
                   stderr);
        return 1;
    case SingleInstance::HandOver::Refused:
        std::fputs((SingleInstance::refusedText(documents) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return 1;
    case SingleInstance::HandOver::NoProgram:
        break;
    }

    // This start is the program: it opens one of the books, and says so of the others.
    for (const QString &notOpened : StartupSequence::keepOneBook(&documents))
        std::fputs((notOpened + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);

    ProgramSetup::listenForLaterStarts(instance);
    ProgramSetup::install();
    for (const QString &document : documents)
        app.Event_OpenDocument(document);

    QTimer::singleShot(0, &app, [&app] { app.Event_Open(); });
    return App::exec();
}
