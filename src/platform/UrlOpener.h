#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Hands addresses to the desktop: web pages to the browser, mailto links to the mail
// program, local files to their default application.
class UrlOpener : public QObject
{
    Q_OBJECT
public:
    static UrlOpener *instance();
    static UrlOpener *install(UrlOpener *opener);

    // False when the desktop could not open it.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool openLocalFile(const QString &path) = 0;

    // A mailto link in which the address, subject and body are each one encoded field,
    // whatever characters they hold (line breaks become CR LF as mail expects).
    static QUrl mailtoLink(const QString &address, const QString &subject, const QString &body);

protected:
    using QObject::QObject;
};
