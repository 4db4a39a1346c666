#pragma once

#include "platform/CommandWindow.h"
#include "windows/display/PrintableWindow.h"

#include <QMainWindow>

class DrawingSurface;
class LockedLayout;
class QScrollBar;
class RecipeCanvas;

// "Shopping List": the list produced last, read-only, drawn on a canvas exactly as it
// prints, with a scroll bar that moves it in steps of 10 pixels. It grows, at its first
// activation, to the height of the list as far as its screen allows. While it is in
// front, Print prints the list it shows and Copy copies it as text; both know it by
// its class. Closing it empties the list's titles and lines.
class ShoppingListWindow : public QMainWindow, public CommandWindow, public PrintableWindow
{
    Q_OBJECT
public:
    ShoppingListWindow();
    ~ShoppingListWindow() override;

    // A new window on the list as it stands, shown, centred on the front window's
    // screen, and kept in globals::theShoppingListWindow.
    static ShoppingListWindow *openOnList();

    RecipeCanvas *ShoppingListCanvas() const { return m_canvas; }
    QScrollBar *shoppingListScrollBar() const { return m_scrollBar; }

    // True until the first activation has fitted the height.
    bool resizeWindowNeeded = true;

    void ShoppingListCanvas_Paint(DrawingSurface &g);
    bool ShoppingListCanvas_MouseWheel(int deltaY);
    void shoppingListScrollBar_ValueChanged();

    void Event_Open();
    void Event_Activate();
    // Draws the list again from what the program holds now: the window keeps no copy of
    // its own, but it draws only when asked.
    void showTheListAsItStands();
    void enableMenuItems() override;
    void printPages(DrawingSurface &g, qint64 pointSize) override;

    // The y at which the list drawn from its top ends, as the window measures it, drawn
    // as wide as the canvas (the canvas's design width unless told).
    static qint64 measureListHeight(int width = 552);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    RecipeCanvas *m_canvas = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    LockedLayout *m_layout = nullptr;
};
