#pragma once

#include "ThrowSite.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The program's answer to an internal failure: a consistency check that failed
// (AppCore::appAssert) or a failure that no code handled and that reached the top of
// an event (place code 20, procedure code 1). Either way the codes are kept in the
// globals errorCode, procCode and crashingProc and the crash window is shown; the user
// may then send the codes and the name of the failing function by e-mail.
//
// Nothing is written to a file, and the e-mail holds the version, the two codes and a
// function name only: nothing that could tell who the user is or where their files are.
class CrashReport
{
public:
    static inline const QString supportAddress = QStringLiteral("support@cardovelle.example");
    static inline const QString webSite = QStringLiteral("https://www.cardovelle.example/");
    static inline const QString platformTag = QStringLiteral("CV(i) ");

    // Makes every failed check open the crash window. The program calls it once at start.
    static void install();

    // A failure that reached the top of an event, with the call stack of the failure
    // (one text per frame, innermost first). The first frame that names neither
    // "exception" nor "runtime" (any letter case) becomes procName; then the failure is
    // reported with the codes 20 and 1. Answers true: the program goes on.
    static bool Event_UnhandledException(const QStringList &stack);

    // Runs one event's work; a C++ exception that leaves it is reported as an
    // unhandled failure with the stack of its throw, and the answer is true.
    template <class Work>
    static bool guard(Work &&work)
    {
        const quint64 throwsBefore = ThrowSite::throwCount();
        try {
            return work();
        } catch (...) {
            return failureReachedTop(throwsBefore);
        }
    }

    // The e-mail: subject "Crash Report CV(i) <version>:<place>, <procedure>" followed,
    // when a function was named, by ", " and its name in Base64 (on one line); the body
    // the fixed request for more information. The link encodes each field.
    static QString subject();
    static QString body();
    static QUrl mailtoLink();

    // Shows the crash window (the one open, else a new one) without waiting.
    static void showCrashWindow();

private:
    static bool failureReachedTop(quint64 throwsBefore);
};
