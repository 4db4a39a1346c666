#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// Records the addresses and files the program hands to the desktop, opening nothing,
// and answers on the next turn of the event loop as the desktop would. Installs itself
// while it lives.
class FakeUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    FakeUrlOpener();
    ~FakeUrlOpener() override;

    const QList<QUrl> &openedUrls() const { return m_urls; }
    const QStringList &openedFiles() const { return m_files; }
    // What the desktop answers (opened, unless set).
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }

    void openUrl(const QUrl &url, QObject *context = nullptr, Opened opened = {}) override;
    void openLocalFile(const QString &path, QObject *context = nullptr, Opened opened = {}) override;

private:
    QList<QUrl> m_urls;
    QStringList m_files;
    QPointer<UrlOpener> m_previous;
    bool m_succeeds = true;
};
