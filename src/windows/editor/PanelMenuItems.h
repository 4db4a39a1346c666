#pragma once

#include <QStringList>

// The 41 menu items that the editor's small windows (the label, preparation-change,
// picture-size and photo windows) set while they are in front: each of them enables a
// few and disables the rest. Items not in the list keep what the menu bar gives them.
class PanelMenuItems
{
public:
    static const QStringList &itemList();
    // Enables exactly the named items of the list and disables the others.
    static void enableOnly(const QStringList &enabled);
};
