#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

// Hands addresses to the desktop: web pages to the browser, mailto links to the mail
// program, local files to their default application. Nothing waits for the desktop:
// the call returns at once, and a caller that needs to know hears later whether an
// application really took the address (on a desktop without a mail program or a PDF
// viewer the launcher starts, finds nothing, and reports the failure).
class UrlOpener : public QObject
{
    Q_OBJECT
public:
    static UrlOpener *instance();
    static UrlOpener *install(UrlOpener *opener);

    // Whether the desktop opened the address.
    using Opened = std::function<void(bool opened)>;

    // `opened`, when given, is called once, on a later turn of the event loop, and only
    // while `context` (when given) still lives.
    virtual void openUrl(const QUrl &url, QObject *context = nullptr, Opened opened = {}) = 0;
    // An absolute path of a local file.
    virtual void openLocalFile(const QString &path, QObject *context = nullptr, Opened opened = {}) = 0;

    // A mailto link in which the address, subject and body are each one encoded field,
    // whatever characters they hold (line breaks become CR LF as mail expects).
    static QUrl mailtoLink(const QString &address, const QString &subject, const QString &body);

    // The longest address the desktop takes, in bytes as it is handed over (encoded). The
    // launcher and the program it starts get it as one argument, and Linux takes no
    // argument longer than MAX_ARG_STRLEN (131,072 bytes with its ending zero byte): a
    // longer one starts nothing at all (E2BIG). A mailto link holds whole recipes.
    static constexpr qsizetype kLongestAddress = 131071;
    // Whether the address is longer than that: handed over, it could only fail.
    static bool isTooLongToHandOver(const QUrl &url);

protected:
    using QObject::QObject;

    // Whom to tell, kept from the call until the answer: the context is watched, so an
    // answer that comes after it has gone is dropped.
    class Listener
    {
    public:
        Listener(QObject *context, Opened opened);
        void tell(bool answer) const;

    private:
        bool m_hasContext;
        QPointer<QObject> m_context;
        Opened m_opened;
    };
    // Tells the listener on the next turn of the event loop.
    void answerLater(const Listener &listener, bool answer);
};
