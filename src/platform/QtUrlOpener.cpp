#include "QtUrlOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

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
        answerLater(listener, QDesktopServices::openUrl(url));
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
        answerLater(listener, QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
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
