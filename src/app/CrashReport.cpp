/*
 * Turns a failed assertion or an exception that reached the event loop into a crash window and a
 * prefilled support mail. The parts share state through globals: the exception path stores a
 * procedure name there before it raises an assertion, and the mail subject reads its codes and
 * name from there.
 */
#include "CrashReport.h"

#include "App.h"
#include "platform/UrlOpener.h"
#include "crashWindow.h"

#include "model/globals.h"

#include <QEvent>
#include <QMetaEnum>
#include <QObject>

void CrashReport::install()
{
    // The handler drops both numbers it is passed; subject() takes its codes from globals.
    AppCore::setAssertHandler([](int, int) { showCrashWindow(); });
}

bool CrashReport::Event_UnhandledException(const QStringList &stack)
{
    for (const QString &frame : stack) {
        // A match anywhere in the frame skips it, whatever the letter case. If no frame is left,
        // procName keeps its earlier value.
        if (frame.contains(QLatin1String("exception"), Qt::CaseInsensitive)
            || frame.contains(QLatin1String("runtime"), Qt::CaseInsensitive))
            continue;
        globals::procName = frame;
        break;
    }
    AppCore::appAssert(false, 20, 1);
    return true;
}

QString CrashReport::eventProcedureName(const QMetaObject *receiverClass, int eventType)
{
    // valueToKey gives null for a number without an enumerator, so type 2 yields
    // "QWidget::event(MouseButtonPress)" but 1001 yields "QWidget::event(1001)".
    const char *key = QMetaEnum::fromType<QEvent::Type>().valueToKey(eventType);
    const QString event = key ? QString::fromLatin1(key) : QString::number(eventType);
    return QString::fromLatin1(receiverClass->className()) + QStringLiteral("::event(") + event
        + QLatin1Char(')');
}

const QMetaObject *CrashReport::classOf(const QObject *receiver)
{
    return receiver ? receiver->metaObject() : nullptr;
}

int CrashReport::typeOf(const QEvent *event)
{
    // A null event becomes None, which eventProcedureName can still name.
    return event ? int(event->type()) : int(QEvent::None);
}

bool CrashReport::failureReachedTop(const QMetaObject *receiverClass, int eventType)
{
    // Without a receiver there is nothing to name; the last name stays.
    QStringList stack;
    if (receiverClass)
        stack.append(eventProcedureName(receiverClass, eventType));
    return Event_UnhandledException(stack);
}

QString CrashReport::subject()
{
    // With errorCode 20, procCode 1 and crashingProc "A::b", the subject ends in ":20, 1, A::b".
    QString text = QStringLiteral("Crash Report ") + platformTag + App::ShortVersion + QLatin1Char(':')
        + QString::number(globals::errorCode) + QStringLiteral(", ") + QString::number(globals::procCode);
    if (!globals::crashingProc.isEmpty()) {
        // A subject is one line; Base64 readers skip the line breaks anyway.
        QString name = globals::crashingProc;
        name.remove(QLatin1Char('\r'));
        name.remove(QLatin1Char('\n'));
        text += QStringLiteral(", ") + name;
    }
    return text;
}

QString CrashReport::body()
{
    return QStringLiteral("Please provide any additional information you believe might be helpful, "
                          "including what happened immediately before the problem occurred, and "
                          "click 'Send'.");
}

QUrl CrashReport::mailtoLink()
{
    return UrlOpener::mailtoLink(supportAddress, subject(), body());
}

void CrashReport::showCrashWindow()
{
    crashWindow::sharedInstance()->showReport();
}
