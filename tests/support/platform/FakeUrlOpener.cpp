/*
 * Both calls first note what they were given, then hand the caller's callback, tied to its
 * context, to answerLater() with the outcome the test has set.
 */
#include "FakeUrlOpener.h"

FakeUrlOpener::FakeUrlOpener()
    : m_previous(UrlOpener::install(this))
{
}

FakeUrlOpener::~FakeUrlOpener()
{
    if (UrlOpener::instance() == this)
        UrlOpener::install(m_previous);
}

void FakeUrlOpener::openUrl(const QUrl &url, QObject *context, Opened opened)
{
    m_urls << url;
    answerLater(Listener(context, std::move(opened)), m_succeeds);
}

void FakeUrlOpener::openLocalFile(const QString &path, QObject *context, Opened opened)
{
    m_files << path;
    answerLater(Listener(context, std::move(opened)), m_succeeds);
}
