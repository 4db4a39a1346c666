#include "VersionCheck.h"

#include "App.h"
#include "platform/HttpFetcher.h"
#include "platform/PromptService.h"
#include "QuitSequence.h"
#include "platform/preferencesClass.h"
#include "updateAvailableWindow.h"

#include "model/globals.h"

#include <QLabel>

bool VersionCheck::isDue(const QDateTime &startMoment)
{
    return globals::thePreferences && globals::thePreferences->isVersionCheckDue(startMoment.date());
}

QStringList VersionCheck::replyLines(const QByteArray &body)
{
    QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    while (lines.size() < 4)
        lines.append(QString());
    return lines.mid(0, 4);
}

bool VersionCheck::isUsableReply(const HttpResult &reply)
{
    return reply.ok() && reply.status >= 200 && reply.status < 300 && !reply.body.isEmpty()
        && reply.body.size() <= maxReplyBytes;
}

bool VersionCheck::isSameVersion(const QString &version)
{
    return version.compare(App::ShortVersion, Qt::CaseInsensitive) == 0;
}

bool VersionCheck::isIgnoredVersion(const QString &version)
{
    if (!globals::thePreferences || globals::thePreferences->lastCheckedVersion.isEmpty())
        return false;
    return version.compare(globals::thePreferences->lastCheckedVersion, Qt::CaseInsensitive) == 0;
}

bool VersionCheck::isDownloadAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && text == text.trimmed();
}

QString VersionCheck::versionText(const QString &newVersion)
{
    return QStringLiteral("You are currently using version ") + App::ShortVersion
        + QStringLiteral(", the new version is ") + newVersion + QLatin1Char('.');
}

QString VersionCheck::whatsNewText(const QString &newVersion, const QString &whatsNew)
{
    return QStringLiteral("What's new in version ") + newVersion + QStringLiteral(":\n\n") + whatsNew;
}

VersionCheck::Outcome VersionCheck::checkForNewVersion()
{
    const HttpResult reply = HttpFetcher::instance()->get(versionInformationUrl, timeoutSeconds);
    if (!isUsableReply(reply))
        return Outcome::NoReply;

    const QStringList lines = replyLines(reply.body);
    const QString &newVersion = lines.at(1);
    if (isSameVersion(newVersion))
        return Outcome::SameVersion;
    if (isIgnoredVersion(newVersion))
        return Outcome::IgnoredVersion;

    updateAvailableWindow *window = updateAvailableWindow::sharedInstance();
    window->downloadURL = lines.at(2);
    window->versionField()->setText(versionText(newVersion));
    window->whatsNewText = whatsNewText(newVersion, lines.at(3));
    window->newVersion = newVersion;
    PromptService::instance()->runDialog(window);
    window->close();
    window->deleteLater();

    if (App::instance()->quitApplication)
        QuitSequence::quit();
    return Outcome::Offered;
}
