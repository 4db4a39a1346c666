#pragma once

#include <QObject>

// The system's alert sound: a short beep that tells the user a command found nothing
// to do (Find Again at the end of the book).
class AlertSound : public QObject
{
    Q_OBJECT
public:
    static AlertSound *instance();
    static AlertSound *install(AlertSound *sound);

    virtual void beep() = 0;

protected:
    using QObject::QObject;
};
