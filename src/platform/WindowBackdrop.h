#pragma once

class QWidget;

// The windows' backdrop: white under the tiled backdrop picture, shown while the
// preferences ask for window colour.
class WindowBackdrop
{
public:
    // Sets the picture as the content's window colour; it shows only while the content
    // fills its own background.
    static void setPicture(QWidget *content);
    // The picture when `useWindowColor`, else the desktop's own window colour.
    static void show(QWidget *content, bool useWindowColor);
};
