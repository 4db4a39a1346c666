#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

struct HttpResult;

// The check for another published version: asks the makers' web site for the
// version-information file (line 2 the version, line 3 the download address, line 4
// what is new; lines end in a line feed alone) and, when it names a version other than
// this program's, shows the "Update Available" window.
//
// A failed request, an error reply, an empty or oversized reply ends the check
// silently, and so does a version equal to this program's or to the one the user last
// chose to ignore. The check itself stores nothing; the window's Remind Later and
// Ignore Update do.
//
// The request never holds the program: the check starts it and returns, and the
// windows take keys and clicks while the answer is on its way. The window comes when
// the answer does, once no book is being opened and no other modal window is up.
class VersionCheck
{
public:
    static inline const QUrl versionInformationUrl = QUrl(
        QStringLiteral("https://www.cardovelle.example/versions/Cardovelle%20Version%20Information.txt"));
    static inline const QUrl productPage = QUrl(QStringLiteral("http://www.cardovelle.example/cardovelle.html"));
    static constexpr int timeoutSeconds = 10;
    // Far more than any version-information file; a larger reply is not one.
    static constexpr qsizetype maxReplyBytes = 64 * 1024;

    enum class Outcome {
        NoReply,        // failed, timed out, error status, empty or oversized
        SameVersion,    // line 2 is this program's version
        IgnoredVersion, // line 2 is the version the user chose to ignore
        Offered,        // the window was shown
    };

    // Whether start-up runs the check: the preferences' check day is a date (not "0")
    // and the moment start-up began is on or after that day.
    static bool isDue(const QDateTime &startMoment);

    // Starts the check and returns at once; `finished`, when given, hears what it came
    // to. When the user chose Download Now and the desktop opened the download page,
    // the program then quits. A check already under way is not started again.
    static void checkForNewVersion(std::function<void(Outcome)> finished = {});
    static bool isRunning();
    // Drops a check under way: no window comes, and `finished` is not called.
    static void cancel();

    // Lines 1 to 4 of a reply (missing lines empty), cut at line feeds only.
    static QStringList replyLines(const QByteArray &body);
    // Whether the reply is one to read: a success status and a body of sensible size.
    static bool isUsableReply(const HttpResult &reply);
    // Whether the text names this program's version, or the version the user ignored
    // (letter case ignored, nothing trimmed).
    static bool isSameVersion(const QString &version);
    static bool isIgnoredVersion(const QString &version);
    // Whether Download Now may hand the address to the desktop: a well-formed https
    // address with a host.
    static bool isDownloadAddress(const QString &text);

    // The texts of the window.
    static QString versionText(const QString &newVersion);
    static QString whatsNewText(const QString &newVersion, const QString &whatsNew);
};
