#pragma once

#include <QtGlobal>

class DrawingSurface;

// A window that prints what it shows itself: the shopping-list window prints the list it
// shows, the recipe index its rows in their order. The Print command hands it the
// printed pages; it starts further pages itself when a page is full.
class PrintableWindow
{
public:
    virtual ~PrintableWindow() = default;
    virtual void printPages(DrawingSurface &g, qint64 pointSize) = 0;
};
