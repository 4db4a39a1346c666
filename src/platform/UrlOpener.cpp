/*
 * Keeps the shared opener, delivers its answers through the event loop and builds mailto links. A
 * listener travels by copy from the call to its answer.
 */
#include "UrlOpener.h"

#include "QtUrlOpener.h"
#include "SeamSlot.h"

#include <QRegularExpression>
#include <QTimer>

namespace {
SeamSlot<UrlOpener, QtUrlOpener> &slot()
{
    static SeamSlot<UrlOpener, QtUrlOpener> s;
    return s;
}

QByteArray field(const QString &text)
{
    // Everything but the unreserved characters is escaped, so '&', '=', '?', '#' and
    // '%' inside a field can never start another one.
    return QUrl::toPercentEncoding(text);
}
} // namespace

UrlOpener *UrlOpener::instance()
{
    return slot().get();
}

UrlOpener *UrlOpener::install(UrlOpener *opener)
{
    return slot().install(opener);
}

UrlOpener::Listener::Listener(QObject *context, Opened opened)
    : m_hasContext(context != nullptr)
    , m_context(context)
    , m_opened(std::move(opened))
{
}

void UrlOpener::Listener::tell(bool answer) const
{
    // A watched pointer is null both when no context was given and when it has been destroyed; the
    // flag tells these apart, and only the second silences the answer.
    if (m_opened && (!m_hasContext || m_context))
        m_opened(answer);
}

void UrlOpener::answerLater(const Listener &listener, bool answer)
{
    // The timer is bound to this opener, so an answer still pending when the opener is destroyed
    // is never told.
    QTimer::singleShot(0, this, [listener, answer] { listener.tell(answer); });
}

QUrl UrlOpener::mailtoLink(const QString &address, const QString &subject, const QString &body)
{
    // The pair comes first, so CR LF counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString mailBody = body;
    mailBody.replace(lineBreak, QStringLiteral("\r\n"));
    QString oneLineSubject = subject;
    oneLineSubject.replace(lineBreak, QStringLiteral(" "));

    QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@");
    QByteArray query;
    if (!oneLineSubject.isEmpty())
        query += "subject=" + field(oneLineSubject);
    if (!mailBody.isEmpty())
        query += (query.isEmpty() ? "" : "&") + QByteArray("body=") + field(mailBody);
    if (!query.isEmpty())
        link += '?' + query;
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool UrlOpener::isTooLongToHandOver(const QUrl &url)
{
    // Measured encoded, since escaping lengthens text: "é" becomes the six bytes "%C3%A9".
    return url.toEncoded().size() > kLongestAddress;
}
