#include "SessionEnd.h"

#include "BookCommands.h"
#include "QuitSequence.h"
#include "model/SafeSaveFile.h"
#include "model/SupportPaths.h"
#include "platform/PromptService.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/TickClock.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the signal handler, [1] read by the event loop.
int gSignalSockets[2] = {-1, -1};
bool gEnding = false;
QMetaObject::Connection gSessionManagerConnection;

SessionEnd::EndAction &endAction()
{
    static SessionEnd::EndAction action;
    return action;
}

// Runs in the signal handler: only what is safe there, one byte into the socket.
void onStopSignal(int signal)
{
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &number, 1);
    errno = saved;
}

// While the session ends nobody can answer. Every message is kept for the next start;
// a question gets the answer that does least (its cancel button, else the alternate);
// no file dialog, print dialog or dialog of our own is shown.
class KeepingPromptService : public PromptService
{
public:
    KeepingPromptService()
        : m_previous(PromptService::install(this))
    {
    }
    ~KeepingPromptService() override { PromptService::install(m_previous); }

    PromptButton message(QWidget *, const PromptMessage &box) override
    {
        m_kept << (box.explanation.isEmpty() ? box.text : box.text + QLatin1Char('\n') + box.explanation);
        if (!box.cancelCaption.isEmpty())
            return PromptButton::Cancel;
        if (!box.alternateCaption.isEmpty())
            return PromptButton::Alternate;
        return PromptButton::Action;
    }
    QString openFile(QWidget *, const QString &, const QList<FileTypeFilter> &, const QString &) override
    {
        return {};
    }
    QString saveFile(QWidget *, const QString &, const QString &, const QList<FileTypeFilter> &,
                     const QString &) override
    {
        return {};
    }
    QString selectFolder(QWidget *, const QString &, const QString &) override { return {}; }
    bool print(QWidget *, QPrinter &) override { return false; }
    bool pageSetup(QWidget *, QPrinter &) override { return false; }
    int runDialog(QDialog *, bool) override { return QDialog::Rejected; }

    QStringList kept() const { return m_kept; }

private:
    QPointer<PromptService> m_previous;
    QStringList m_kept;
};

// Adds the messages to those kept for the next start.
void keepForTheNextStart(const QStringList &messages)
{
    if (messages.isEmpty())
        return;
    const QString path = SessionEnd::keptMessagesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text;
    QFile earlier(path);
    if (earlier.open(QIODevice::ReadOnly))
        text = earlier.readAll();
    earlier.close();
    if (!text.isEmpty())
        text += "\n\n";
    const QString when = QLocale().toString(TickClock::instance()->now(), QLocale::ShortFormat);
    text += QStringLiteral("When the session ended (%1):\n\n").arg(when).toUtf8();
    text += messages.join(QStringLiteral("\n\n")).toUtf8() + '\n';
    SafeSaveFile::writeFile(path, text, SafeSaveFile::InPlace::Allowed, nullptr);
}

void onStopSignalRead()
{
    char number = 0;
    if (::read(gSignalSockets[1], &number, 1) != 1 || gEnding)
        return;
    gEnding = true;
    const int signal = number;
    SessionEnd::saveWithoutAsking(SessionEnd::Ending::ProgramEnds);
    if (endAction()) {
        endAction()(signal);
        gEnding = false;
        return;
    }
    // The signal ends the program as it would have without us.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void SessionEnd::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        gSessionManagerConnection = QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                                                     [](QSessionManager &) { saveWithoutAsking(); },
                                                     Qt::DirectConnection);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSockets) != 0)
        return;
    // A flood of signals must never block the handler.
    ::fcntl(gSignalSockets[0], F_SETFL, ::fcntl(gSignalSockets[0], F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { onStopSignalRead(); });
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // A program started to ignore the signal (nohup) keeps ignoring it.
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

bool SessionEnd::answersSessionManager()
{
    return bool(gSessionManagerConnection);
}

void SessionEnd::saveWithoutAsking(Ending ending)
{
    // A book being read stops where it is, whole, so that what is saved now stays.
    const QStringList interrupted = BookCommands::stopReadingForSessionEnd(ending == Ending::ProgramEnds);

    KeepingPromptService keeping;
    QStringList kept;
    for (QWidget *window : WindowRegistry::instance().openWindows()) {
        auto *editor = dynamic_cast<RecipeEditorAccess *>(window);
        QString problem;
        if (editor)
            editor->keepChangesWithoutAsking(&problem);
        if (!problem.isEmpty())
            kept << problem;
    }
    // What the user already knows (a file told as unreadable at start-up, a failure the
    // save told itself, which the prompts above kept) is not named again.
    QStringList lines;
    for (const BookCommands::SaveFailure &failure : BookCommands::saveAllFiles(BookCommands::Saving::AtSessionEnd))
        if (!failure.told)
            lines << failure.line();
    if (!lines.isEmpty())
        kept.prepend(QuitSequence::failedSaveExplanation(lines));
    keepForTheNextStart(interrupted + kept + keeping.kept());
}

QString SessionEnd::keptMessagesPath()
{
    return QDir(SupportPaths::dataFolder()).filePath(QStringLiteral("Messages for the next start.txt"));
}

void SessionEnd::tellWhatWasKept()
{
    QFile file(keptMessagesPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    if (!text.isEmpty())
        PromptService::instance()->inform(nullptr,
                                          QStringLiteral("Cardovelle was last ended along with the session "
                                                         "(logging out, shutting down or a stop signal). This is "
                                                         "what it had to tell you then."),
                                          text, PromptMessage::Icon::Caution);
    file.remove();
}

void SessionEnd::setEndActionForTesting(EndAction action)
{
    endAction() = std::move(action);
}
