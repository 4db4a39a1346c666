#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// Records the addresses and files the program hands to the desktop, opening nothing.
// Installs itself while it lives.
class FakeUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    FakeUrlOpener();
    ~FakeUrlOpener() override;

    const QList<QUrl> &openedUrls() const { return m_urls; }
    const QStringList &openedFiles() const { return m_files; }
    // What openUrl and openLocalFile answer (true unless set).
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }

    bool openUrl(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;

private:
    QList<QUrl> m_urls;
    QStringList m_files;
    QPointer<UrlOpener> m_previous;
    bool m_succeeds = true;
};
