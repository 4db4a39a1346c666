#pragma once

#include "commands/RecipeSelection.h"
#include "platform/CommandWindow.h"
#include "windows/dictionaries/TypeAheadSearch.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class LockedLayout;
class QMenu;
class QPushButton;
class RecipeListBox;
class WindowBoundsRecorder;
class recipeList;

// The list of recipes a search found, or one of the fixed lists: one row per recipe
// (the title, with the source under it while sources are shown), opened in editors with
// Open or a double click, and the recipe commands of the menu bar and a context menu for
// the selected rows. The rows are a snapshot of the book when the list was filled.
//
// At most one exists; every filler reuses it. It opens at the bounds the book keeps for
// it and writes them back, marking the book changed, when the user moves or resizes it.
class searchResultsWindow : public QMainWindow, public CommandWindow, public RecipeSelectionAccess
{
    Q_OBJECT
public:
    // The open results window; when there is none, a new one, opened at its saved bounds
    // and shown.
    static searchResultsWindow *sharedInstance();

    ~searchResultsWindow() override;

    // Shows the recipes of the book's slots in the given order under the title, in front:
    // the rows before go. With `detailMode` the rows are two lines high with the source
    // under the title; with `pictures` too they show the recipes' thumbnails.
    void showRecipes(const QString &title, const std::shared_ptr<const recipeList> &book,
                     const std::vector<qint32> &listed, bool detailMode, bool pictures);

    // --- Controls ---------------------------------------------------------------------
    RecipeListBox *recipesField() const { return m_recipesField; }
    QPushButton *openButton() const { return m_openButton; }
    QPushButton *PushButton2() const { return m_closeButton; }

    // Type-ahead state; it is kept when the list is filled again.
    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }
    // True while the window is being set up: its moves and resizes are not written.
    bool resizeWindowNeeded() const;
    void finishOpening();

    // --- RecipeSelectionAccess ---------------------------------------------------------
    // The titles of the selected rows, top to bottom.
    QStringList selectedRecipeTitles() override;

    // --- Handlers -------------------------------------------------------------------------
    // Opens an editor for each selected row, top to bottom; an editor already open on a
    // recipe comes to the front instead, and a row whose recipe is no longer in the book
    // is said so and skipped.
    void recipesField_DoubleClick();
    void openButton_Action();
    void PushButton2_Action();
    void recipesField_Change();
    bool recipesField_ConstructContextualMenu(QMenu &menu);
    bool recipesField_ContextualMenuAction(const QString &itemText);

    // A typed key; never marks it handled.
    bool Event_KeyDown(const QString &key);
    void Event_Open();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

    // The window's own Edit items: copy the selected recipes to the recipe clipboard,
    // select every row.
    bool _EditCopy_Action();
    bool _EditSelectAll_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    searchResultsWindow();
    void CreateControls();

    LockedLayout *m_layout = nullptr;
    RecipeListBox *m_recipesField = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    TypeAheadSearch m_typeAhead;
    WindowBoundsRecorder *m_bounds = nullptr;
};
