/*
 * Runs one version check from request to outcome, beside the rules that judge a reply. The start
 * makes a Run, whose steps each take place in a later turn of the event loop: the reply is judged,
 * the offer waits for an idle moment, the window is answered, and the outcome goes to the caller.
 * The slot behind running() holds the current Run, which is what keeps a second check from
 * starting. Cancelling empties the slot first and then lets the Run go.
 */
#include "VersionCheck.h"

#include "App.h"
#include "platform/HttpFetcher.h"
#include "platform/PromptService.h"
#include "QuitSequence.h"
#include "platform/preferencesClass.h"
#include "updateAvailableWindow.h"

#include "book/AppBook.h"
#include "model/globals.h"
#include "platform/UrlOpener.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

bool VersionCheck::isDue(const QDateTime &startMoment)
{
    // Without a preferences object no check is due. Just the date is passed on, so the time of day
    // plays no part.
    return globals::thePreferences && globals::thePreferences->isVersionCheckDue(startMoment.date());
}

QStringList VersionCheck::replyLines(const QByteArray &body)
{
    QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    // The padding lets callers read index 1 to 3 without a bounds test. A body "x\n2.0" splits
    // into two lines and gains two empty ones; one of six lines loses its last two.
    while (lines.size() < 4)
        lines.append(QString());
    return lines.mid(0, 4);
}

bool VersionCheck::isUsableReply(const HttpResult &reply)
{
    // A 204 reply has a passing status but fails on its empty body. A body of exactly 65536 bytes
    // passes, one of 65537 does not.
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

namespace {

// The check under way, if any.
QPointer<QObject> &running()
{
    // The pointer clears itself when the Run is destroyed, so it cannot dangle even if the
    // application object deletes its children at exit.
    static QPointer<QObject> run;
    return run;
}

// One check under way: it owns the request, and goes when the check ends.
class Run : public QObject
{
public:
    explicit Run(std::function<void(VersionCheck::Outcome)> finished)
        : QObject(QCoreApplication::instance())
        , m_finished(std::move(finished))
    {
    }

    // Dropped: the request goes, no window comes and nobody is told.
    void abandon()
    {
        // The flag comes first because a turn already queued may still run before the deletion
        // does; answered() and offerWhenIdle() test it.
        m_abandoned = true;
        delete m_request.data();
        // While the window is up, the offer below is still on its way back to here: it
        // lets go itself.
        if (!m_offering)
            deleteLater();
    }

    void start()
    {
        HttpRequest *request = HttpFetcher::instance()->get(
            VersionCheck::versionInformationUrl, VersionCheck::timeoutSeconds * 1000, this,
            VersionCheck::maxReplyBytes);
        m_request = request;
        // The window is shown from a turn of its own, not from inside the network's signal.
        connect(request, &HttpRequest::finished, this, [this](const HttpResult &reply) {
            // The reply is captured by value, as the signal's reference need not outlive the
            // signal. With this as context, the turn is dropped if the Run is destroyed first.
            QTimer::singleShot(0, this, [this, reply] { answered(reply); });
        });
    }

private:
    void answered(const HttpResult &reply)
    {
        if (m_abandoned)
            return;
        if (!VersionCheck::isUsableReply(reply))
            return end(VersionCheck::Outcome::NoReply);
        const QStringList lines = VersionCheck::replyLines(reply.body);
        if (VersionCheck::isSameVersion(lines.at(1)))
            return end(VersionCheck::Outcome::SameVersion);
        if (VersionCheck::isIgnoredVersion(lines.at(1)))
            return end(VersionCheck::Outcome::IgnoredVersion);
        // Kept in a member because the offer may come many turns later.
        m_lines = lines;
        offerWhenIdle();
    }

    // Not in the middle of opening a book, nor over another modal window the user is
    // answering; and not at all once the program is quitting.
    void offerWhenIdle()
    {
        if (m_abandoned)
            return;
        if (QuitSequence::isQuitting())
            return end(VersionCheck::Outcome::NoReply);
        // Looks again every 250 ms for as long as it takes, testing for cancelling and quitting on
        // each pass.
        if (AppBook::openInProgress || QApplication::activeModalWidget()) {
            QTimer::singleShot(kIdleRetryMs, this, [this] { offerWhenIdle(); });
            return;
        }
        offer();
    }

    void offer()
    {
        const QString &newVersion = m_lines.at(1);
        updateAvailableWindow *window = updateAvailableWindow::sharedInstance();
        window->downloadURL = m_lines.at(2);
        window->versionField()->setText(VersionCheck::versionText(newVersion));
        window->whatsNewText = VersionCheck::whatsNewText(newVersion, m_lines.at(3));
        window->newVersion = newVersion;
        // Set around runDialog() because cancel() may be called while the window is up. The Run
        // must then outlive the call, so abandon() leaves its deletion to the test below.
        m_offering = true;
        PromptService::instance()->runDialog(window);
        m_offering = false;
        // The choice and the address are taken out before the window is closed and given up for
        // deletion.
        const bool download = window->downloadChosen;
        const QUrl address(window->downloadURL, QUrl::StrictMode);
        window->close();
        window->deleteLater();
        // cancel() has already emptied the slot, so leaving without end() keeps the callback
        // uncalled.
        if (m_abandoned) {
            deleteLater();
            return;
        }
        if (!download)
            return end(VersionCheck::Outcome::Offered);

        // The check counts as running until the opener answers. The quit flag is set before end(),
        // which reads it.
        UrlOpener::instance()->openUrl(address, this, [this](bool opened) {
            if (opened) {
                App::instance()->quitApplication = true;
            } else {
                PromptService::instance()->inform(WindowRegistry::instance().frontWindow(),
                                                  updateAvailableWindow::downloadFailedText(),
                                                  updateAvailableWindow::downloadFailedExplanation(),
                                                  PromptMessage::Icon::Caution);
            }
            end(VersionCheck::Outcome::Offered);
        });
    }

    void end(VersionCheck::Outcome outcome)
    {
        // After a cancel the slot may belong to a newer check, which must keep it. Emptying it
        // before the callback lets the callback start another check.
        if (running() == this)
            running() = nullptr;
        deleteLater();
        if (m_finished)
            m_finished(outcome);
        // Comes last, so the caller has heard the outcome before quitting begins.
        if (App::instance()->quitApplication)
            QuitSequence::quit();
    }

    static constexpr int kIdleRetryMs = 250;
    std::function<void(VersionCheck::Outcome)> m_finished;
    QStringList m_lines;
    QPointer<HttpRequest> m_request;
    bool m_abandoned = false;
    bool m_offering = false;
};

} // namespace

void VersionCheck::checkForNewVersion(std::function<void(Outcome)> finished)
{
    // The callback passed to this second call is dropped uncalled.
    if (running())
        return;
    auto *run = new Run(std::move(finished));
    running() = run;
    run->start();
}

bool VersionCheck::isRunning()
{
    return !running().isNull();
}

void VersionCheck::cancel()
{
    // The cast holds because checkForNewVersion() is the one place that fills the slot, with a
    // Run. The slot is emptied before abandon(), so a new check can start while the old one is
    // still returning from its window.
    auto *run = static_cast<Run *>(running().data());
    running() = nullptr;
    if (run)
        run->abandon();
}
