#pragma once

#include "platform/AppServices.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QEvent;
class QObject;
struct QMetaObject;

// The program's answer to an internal failure: a consistency check that failed
// (AppCore::appAssert) or a failure that no code handled and that reached the top of
// an event (place code 20, procedure code 1). Either way the codes are kept in the
// globals errorCode, procCode and crashingProc and the crash window is shown; the user
// may then send the codes and the name of the failing procedure by e-mail.
//
// Nothing is written to a file, and the e-mail holds the version, the two codes and a
// procedure name only (a class and an event): nothing that could tell who the user is
// or where their files are.
class CrashReport
{
public:
    static inline const QString supportAddress = QStringLiteral("support@cardovelle.example");
    // The program's web site, the one the About window opens too.
    static inline const QString &webSite = AppServices::webSite;
    static inline const QString platformTag = QStringLiteral("CV(i) ");

    // Makes every failed check open the crash window. The program calls it once at start.
    static void install();

    // A failure that reached the top of an event, with the call stack of the failure
    // (one text per frame, innermost first). The first frame that names neither
    // "exception" nor "runtime" (any letter case) becomes procName; then the failure is
    // reported with the codes 20 and 1. Answers true: the program goes on.
    static bool Event_UnhandledException(const QStringList &stack);

    // Runs one event's work; a C++ exception that leaves it is reported as an
    // unhandled failure of the event's receiver, and the answer is true. The receiver's
    // class and the event type are taken before the work runs: the work may delete the
    // receiver on its way to the failure.
    template <class Work>
    static bool guard(const QObject *receiver, const QEvent *event, Work &&work)
    {
        const QMetaObject *receiverClass = classOf(receiver);
        const int eventType = typeOf(event);
        try {
            return work();
        } catch (...) {
            return failureReachedTop(receiverClass, eventType);
        }
    }

    // The name a failure in an event is reported under: the receiver's class and the
    // event, "recipesWindow::event(MouseButtonPress)"; an event type without a name of
    // its own (one the program registered) is written as its number. Only names from
    // the program itself go in: nothing the user typed, no path or address.
    static QString eventProcedureName(const QMetaObject *receiverClass, int eventType);

    // The e-mail: subject "Crash Report CV(i) <version>:<place>, <procedure>" followed,
    // when a procedure was named, by ", " and its name in Base64 (on one line); the body
    // the fixed request for more information. The link encodes each field.
    static QString subject();
    static QString body();
    static QUrl mailtoLink();

    // Shows the crash window (the one open, else a new one) without waiting.
    static void showCrashWindow();

private:
    static const QMetaObject *classOf(const QObject *receiver);
    static int typeOf(const QEvent *event);
    static bool failureReachedTop(const QMetaObject *receiverClass, int eventType);
};
