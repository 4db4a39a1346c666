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

bool FakeUrlOpener::openUrl(const QUrl &url)
{
    m_urls << url;
    return m_succeeds;
}

bool FakeUrlOpener::openLocalFile(const QString &path)
{
    m_files << path;
    return m_succeeds;
}
