/*
 * An abstract text clipboard that callers reach through instance(), so install() can put another
 * implementation behind the same calls.
 */
#pragma once

#include <QObject>
#include <QString>

// The system clipboard, as text.
class ClipboardService : public QObject
{
    Q_OBJECT
public:
    static ClipboardService *instance();
    static ClipboardService *install(ClipboardService *clipboard);

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;

protected:
    using QObject::QObject;
};
