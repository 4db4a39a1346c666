#include "QtUrlOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

// While Qt's desktop services try an address, the warnings that quote it are kept off
// standard error: a mailto link holds a whole recipe, and a file's path the cook's
// folders; where nothing opened it the caller tells the cook. Every other message goes
// on to the handler that was in place. The services answer on the calling thread and
// before they return, so the filter stands only for that call.
class QuietAddressWarnings
{
public:
    explicit QuietAddressWarnings(const QUrl &url)
    {
        s_quoted = {url.toString(), QString::fromUtf8(url.toEncoded())};
        if (url.isLocalFile())
            s_quoted << url.toLocalFile();
        s_previous = qInstallMessageHandler(&QuietAddressWarnings::handle);
    }
    ~QuietAddressWarnings()
    {
        qInstallMessageHandler(s_previous);
        s_previous = nullptr;
        s_quoted.clear();
    }
    QuietAddressWarnings(const QuietAddressWarnings &) = delete;
    QuietAddressWarnings &operator=(const QuietAddressWarnings &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        for (const QString &quoted : std::as_const(s_quoted))
            if (!quoted.isEmpty() && message.contains(quoted))
                return;
        if (s_previous) {
            s_previous(type, context, message);
            return;
        }
        const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
        std::fputs(line.constData(), stderr);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_quoted;
};

bool openWithDesktopServices(const QUrl &url)
{
    const QuietAddressWarnings quiet(url);
    return QDesktopServices::openUrl(url);
}

} // namespace

QtUrlOpener::QtUrlOpener()
    : QtUrlOpener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")))
{
}

QtUrlOpener::QtUrlOpener(const QString &launcher)
    : m_launcher(launcher)
{
}

QtUrlOpener::~QtUrlOpener()
{
    // A launcher still at work (or the application it runs in its place) is not ours to
    // end: it is let go rather than killed with this object.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->disconnect(this);
        process->setParent(nullptr);
    }
}

void QtUrlOpener::openUrl(const QUrl &url, QObject *context, Opened opened)
{
    const Listener listener(context, std::move(opened));
    // Only a whole address with a scheme: it cannot be mistaken for an option.
    if (!url.isValid() || url.scheme().isEmpty()) {
        answerLater(listener, false);
        return;
    }
    if (m_launcher.isEmpty()) {
        answerLater(listener, openWithDesktopServices(url));
        return;
    }
    launch(url.toString(QUrl::FullyEncoded), listener);
}

void QtUrlOpener::openLocalFile(const QString &path, QObject *context, Opened opened)
{
    const Listener listener(context, std::move(opened));
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        answerLater(listener, false);
        return;
    }
    if (m_launcher.isEmpty()) {
        answerLater(listener, openWithDesktopServices(QUrl::fromLocalFile(path)));
        return;
    }
    launch(QDir::cleanPath(path), listener);
}

void QtUrlOpener::launch(const QString &argument, const Listener &listener)
{
    auto *process = new QProcess(this);
    process->setProgram(m_launcher);
    process->setArguments({argument});
    // Nothing of ours for it to read, and nowhere for it to write once we are gone.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    const auto answer = [this, listener](bool result) { answerLater(listener, result); };
    connect(process, &QProcess::finished, this, [process, answer](int exitCode, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit && exitCode == 0);
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [process, answer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(false);
        process->deleteLater();
    });
    process->start();
}
