#include "SessionEnd.h"

#include "BookCommands.h"
#include "QuitSequence.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "file/SaveInProgress.h"
#include "file/SupportPaths.h"
#include "model/ControlCharacters.h"
#include "model/SupportFile.h"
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
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// [0] is written by the signal handler, [1] read by the event loop.
int gSignalSockets[2] = {-1, -1};
bool gEnding = false;
QMetaObject::Connection gSessionManagerConnection;

// Shared with the signal handlers: the stop signal that waits for the event loop (0:
// none) and the watchdog's delay.
volatile sig_atomic_t gWaitingSignal = 0;
volatile sig_atomic_t gWatchdogSeconds = SessionEnd::kWatchdogSeconds;

// What the watchdog leaves behind, made ready where allocating is allowed: the folders
// down to the data folder (each path in turn, ended by a zero byte, the list by an
// empty one), since on a new account even its parents may be missing, and the file of
// messages for the next start, as the system names them.
char gFolders[8192] = {};
char gKeptPath[4096] = {};
constexpr char kNotAnsweringLine[] =
    "Cardovelle: told to stop while it was not answering, it ended without saving.\n";
constexpr char kNotAnsweringNote[] =
    "Cardovelle was told to stop while it was not answering, and ended without saving: "
    "whatever had changed since it last saved was lost.\n";

SessionEnd::EndAction &endAction()
{
    static SessionEnd::EndAction action;
    return action;
}

void copyName(char (&to)[4096], const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const size_t length = name.size() < qsizetype(sizeof to) ? size_t(name.size()) : 0;
    std::memcpy(to, name.constData(), length);
    to[length] = '\0';
}

// Each folder from the root down to the data folder, as gFolders holds them; nothing
// when they do not fit.
void copyFolders(const QString &folder)
{
    QByteArray list;
    const QByteArray name = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    for (qsizetype i = 1; i <= name.size(); ++i)
        if (i == name.size() || name.at(i) == '/')
            list += name.left(i) + '\0';
    if (list.size() >= qsizetype(sizeof gFolders))
        list.clear();
    std::memcpy(gFolders, list.constData(), size_t(list.size()));
    gFolders[list.size()] = '\0';
}

// The watchdog's note goes where the messages for the next start go, and that folder
// may be another by now (tests give each run one of its own).
void prepareWatchdogNote()
{
    copyFolders(SupportPaths::dataFolder());
    copyName(gKeptPath, SessionEnd::keptMessagesPath());
}

// Runs in the signal handler: makes the folders of gFolders that are missing, the data
// folder itself for its user alone, as the program makes it.
void makeDataFolder()
{
    const char *folder = gFolders;
    while (*folder != '\0') {
        const char *end = folder;
        while (*end != '\0')
            ++end;
        ::mkdir(folder, end[1] == '\0' ? 0700 : 0777);
        folder = end + 1;
    }
}

// Runs in the signal handler: only what is safe there. One byte into the socket, and the
// watchdog armed for the case that the event loop never gets to read it.
void onStopSignal(int signal)
{
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &number, 1);
    if (!gWaitingSignal) {
        gWaitingSignal = signal;
        // A save that runs arms it when it is done (rearmAfterSave).
        if (!SaveInProgress::active())
            ::alarm(unsigned(gWatchdogSeconds));
    }
    errno = saved;
}

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

// The stop signal waited in vain: the program cannot answer it (something holds the
// event loop). It ends the program as the signal would have, leaving a line on standard
// error and a note for the next start; all of it is safe in a signal handler. A save
// that has begun, whoever began it (Quit, the autosave, the save before another book
// opens, the session's end), is never cut: the watchdog waits for it.
void onWatchdog(int)
{
    if (SaveInProgress::active() || !gWaitingSignal)
        return;
    writeAll(STDERR_FILENO, kNotAnsweringLine, sizeof kNotAnsweringLine - 1);
    if (gKeptPath[0] != '\0') {
        makeDataFolder();
        const int fd = ::open(gKeptPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            if (::lseek(fd, 0, SEEK_END) > 0)
                writeAll(fd, "\n", 1);
            writeAll(fd, kNotAnsweringNote, sizeof kNotAnsweringNote - 1);
            ::close(fd);
        }
    }
    const int signal = gWaitingSignal;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The last save that ran is over: a stop signal still waiting gives the program the
// watchdog's delay from now on to answer it.
void rearmAfterSave()
{
    if (gWaitingSignal)
        ::alarm(unsigned(gWatchdogSeconds));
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

// Adds the messages to those kept for the next start. Where the data folder cannot take
// them they go to standard error: the session's log is then the one place they are kept.
void keepForTheNextStart(const QStringList &messages)
{
    if (messages.isEmpty())
        return;
    const QString path = SessionEnd::keptMessagesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // What was kept before is read through the one door (another start may be writing
    // it): where it cannot be read, it is not written over.
    QByteArray text;
    QString reason;
    const int unread = SafeReadFile::readAll(path, &text, &reason);
    if (!text.isEmpty())
        text += "\n\n";
    const QString when = QLocale().toString(TickClock::instance()->now(), QLocale::ShortFormat);
    const QByteArray told = QStringLiteral("When the session ended (%1):\n\n").arg(when).toUtf8()
        + messages.join(QStringLiteral("\n\n")).toUtf8() + '\n';
    // Kept no larger than the next start reads: one it refused would tell nothing.
    const QByteArray whole = text + told;
    const bool fits = whole.size() <= SafeReadFile::kLargestSupportFile;
    if (!fits)
        reason = SupportFile::tooLargeReason();
    // They name books and folders: the file is its user's alone, as the watchdog's note is.
    if ((unread == 0 || unread == ENOENT) && fits && SafeSaveFile::writePrivateFile(path, whole, &reason))
        return;
    const QString line = QStringLiteral("Cardovelle could not keep what it had to tell you for its next start "
                                        "in \"%1\" (%2). ")
                             .arg(ControlCharacters::nameInSentence(path), reason);
    // A terminal obeys the controls a name may carry (an escape sequence, a direction
    // override): the messages go there as lines of text and nothing else.
    const QString shown = ControlCharacters::cleaned(line + QString::fromUtf8(told), ControlCharacters::Keep::Lines);
    std::fputs(shown.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void onStopSignalRead()
{
    char number = 0;
    if (::read(gSignalSockets[1], &number, 1) != 1 || gEnding)
        return;
    gEnding = true;
    const int signal = number;
    {
        // The session's end is one save: the work between its files (an editor's recipe
        // taken into the book, the bytes of the next file) is not cut either, where the
        // watchdog armed at the signal would have fired between two of them.
        const SaveInProgress ending;
        SessionEnd::saveWithoutAsking(SessionEnd::Ending::ProgramEnds);
    }
    if (endAction()) {
        gWaitingSignal = 0;
        ::alarm(0);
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
    prepareWatchdogNote();
    SaveInProgress::setEndedHandler(&rearmAfterSave);
    {
        struct sigaction watchdog {};
        watchdog.sa_handler = onWatchdog;
        sigemptyset(&watchdog.sa_mask);
        // It may come in the middle of a save, which then goes on where it was.
        watchdog.sa_flags = SA_RESTART;
        ::sigaction(SIGALRM, &watchdog, nullptr);
    }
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
    // A note still on screen was never read; the program may end under it. The
    // messages of the last session are still in their file until they have been read.
    QStringList unread;
    for (const PromptMessage &note : PromptService::notesOnScreen())
        if (note.text != keptMessagesHeading())
            unread << (note.explanation.isEmpty() ? note.text : note.text + QLatin1Char('\n') + note.explanation);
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
    keepForTheNextStart(unread + interrupted + kept + keeping.kept());
}

QString SessionEnd::keptMessagesPath()
{
    return QDir(SupportPaths::dataFolder()).filePath(QStringLiteral("Messages for the next start.txt"));
}

QString SessionEnd::keptMessagesHeading()
{
    return QStringLiteral("Cardovelle was last ended along with the session (logging out, shutting down or a "
                          "stop signal). This is what it had to tell you then.");
}

void SessionEnd::tellWhatWasKept()
{
    prepareWatchdogNote();
    const QString path = keptMessagesPath();
    QByteArray shown;
    QString reason;
    if (const int error = SafeReadFile::readAll(path, &shown, &reason)) {
        // One that cannot be read (past the size a support file may have, no file at
        // all) is kept, and so is what it may hold: the user hears why nothing is shown.
        // Another start still writing it is waited out: the next start shows them.
        if (error != ENOENT && error != EWOULDBLOCK)
            PromptService::instance()->inform(
                nullptr,
                SupportFile::couldNotBeReadText(path, reason)
                    + QStringLiteral(" It keeps what Cardovelle had to tell you when a session ended, and is kept "
                                     "as it is."),
                QString(), PromptMessage::Icon::Caution);
        return;
    }
    const QString text = QString::fromUtf8(shown).trimmed();
    if (!text.isEmpty())
        PromptService::instance()->inform(nullptr, keptMessagesHeading(), text, PromptMessage::Icon::Caution);

    // Forgotten only once they have been shown: a start stopped or killed under the
    // message keeps them for the next. What was added while it was up (the session
    // manager's request, which lets the program go on) is kept for the next start.
    QByteArray now;
    if (SafeReadFile::readAll(path, &now) != 0)
        return;
    if (now == shown) {
        QFile::remove(path);
    } else if (now.startsWith(shown)) {
        // Where the rest cannot be kept alone, all of it stays: told twice rather than lost.
        QString reason;
        SafeSaveFile::writePrivateFile(path, now.mid(shown.size()).trimmed() + '\n', &reason);
    }
}

void SessionEnd::setEndActionForTesting(EndAction action)
{
    endAction() = std::move(action);
}

void SessionEnd::setWatchdogSecondsForTesting(unsigned seconds)
{
    gWatchdogSeconds = sig_atomic_t(seconds);
}
