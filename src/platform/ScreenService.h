#pragma once

#include <QList>
#include <QObject>
#include <QRect>

// One screen in global desktop coordinates (y grows downwards; screens beside or above
// the main one may have negative coordinates).
struct ScreenInfo
{
    QRect bounds;    // the whole screen
    QRect available; // without panels and docks
};

// The attached screens. Index 0 is the main screen; the others follow in the order the
// desktop reports them.
class ScreenService : public QObject
{
    Q_OBJECT
public:
    static ScreenService *instance();
    static ScreenService *install(ScreenService *screens);

    virtual QList<ScreenInfo> screens() const = 0;

protected:
    using QObject::QObject;
};
