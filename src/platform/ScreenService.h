#pragma once

#include <QList>
#include <QMargins>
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

    // The frame the window system draws around a top-level window (its title bar and
    // borders), for placing a window before it has a frame of its own: a window is
    // given its frame only once it is shown, and it must be placed before that.
    virtual QMargins frameMargins() const { return {}; }

protected:
    using QObject::QObject;
};
