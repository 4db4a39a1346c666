#pragma once

#include "UrlOpener.h"

// Opens through the desktop's launcher, xdg-open: the address goes to it as its one
// argument (no shell sees it), and its exit status tells whether an application took
// the address. Where xdg-open is not installed, Qt's own desktop services open it, and
// their answer stands.
//
// Nothing waits for the launcher. Its exit is the answer, however long it takes: on a
// desktop without a session of its own xdg-open may run the application itself and
// end only with it, and a launcher that finds nothing can take seconds on a busy
// computer, so no time limit could tell the two apart. Launchers still running when
// the opener goes are left to run.
class QtUrlOpener : public UrlOpener
{
    Q_OBJECT
public:
    // xdg-open as found on the search path.
    QtUrlOpener();
    // The launcher to run (tests give their own); empty: Qt's desktop services.
    explicit QtUrlOpener(const QString &launcher);
    ~QtUrlOpener() override;

    QString launcher() const { return m_launcher; }

    void openUrl(const QUrl &url, QObject *context = nullptr, Opened opened = {}) override;
    void openLocalFile(const QString &path, QObject *context = nullptr, Opened opened = {}) override;

private:
    void launch(const QString &argument, const Listener &listener);

    QString m_launcher;
};
