#pragma once

#include <QPalette>
#include <QString>

// A dark desktop as a KDE or qt6ct user has it: the Fusion style with a dark colour
// scheme, light text on dark windows, fields and buttons. Tests and the window gallery
// set it to see the program's windows the way such a user does.
class DarkDesktop
{
public:
    static QPalette palette();
    // Makes it the application's style and palette.
    static void apply();
};
