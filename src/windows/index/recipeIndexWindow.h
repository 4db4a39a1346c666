#pragma once

#include "commands/RecipeSelection.h"
#include "platform/CommandWindow.h"
#include "platform/RecipeWindowAccess.h"
#include "windows/dictionaries/TypeAheadSearch.h"
#include "platform/SearchPlace.h"
#include "windows/display/PrintableWindow.h"

#include <QHash>
#include <QMainWindow>

class LockedLayout;
class MainCanvas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RecipeIndexModel;
class RecipeListBox;
class WindowBoundsRecorder;

// The recipe index: the open book as a table of eight columns (title, course, main
// ingredient, cook and preparation time, serves, source, rating), narrowed by a course
// filter and live search words like the main window's list, sorted by whichever heading
// was clicked last, with the recipes' photos on request. Its rows are the recipe
// commands' selection while it is in front: edited, viewed, cut, copied, pasted,
// e-mailed, deleted and printed from here.
//
// At most one exists, made only by the Recipe Index command; while it is open the
// application's flag recipeIndexOpen is set and every refill of the recipe lists
// refills it too. Its bounds are kept with the book.
class recipeIndexWindow : public QMainWindow,
                          public CommandWindow,
                          public RecipeSelectionAccess,
                          public RecipeIndexAccess,
                          public PrintableWindow
{
    Q_OBJECT
public:
    // The open index; when there is none, a new one, opened at the book's saved bounds
    // (the caller shows it).
    static recipeIndexWindow *sharedInstance();
    // Lets the Recipe Index command make the window through the application's factory.
    static void installFactory();

    ~recipeIndexWindow() override;

    // The design: the list's top, and the window's size and smallest size.
    static constexpr int listTop = 55;
    static constexpr int designWidth = 750;
    static constexpr int designHeight = 500;
    static constexpr int designMinimumWidth = 680;
    static constexpr int designMinimumHeight = 275;

    // --- State ----------------------------------------------------------------------------
    // The column whose heading was clicked last; every refill sorts by it.
    qint64 theSortedColumn = 0;
    // What the fitting of the window's height asks for: the list's top and every row
    // but the last, measured by the refills until the height has been fitted.
    qint64 listboxSizeRequired = 0;
    // True until the height has been fitted to the rows (or the window opened on an
    // empty table); moves and resizes until then are not recorded.
    bool resizeWindowNeeded = true;
    // The title of the one selected row; empty with none or several.
    QString selectedRecipe;
    QString getSelectedRecipe() const { return selectedRecipe; }
    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }

    // --- Controls -------------------------------------------------------------------------
    RecipeListBox *recipesField() const { return m_recipesField; }
    RecipeIndexModel *indexModel() const { return m_model; }
    QPushButton *editRecipeButton() const { return m_editRecipeButton; }
    QPushButton *viewRecipeButton() const { return m_viewRecipeButton; }
    QComboBox *filterMenu() const { return m_filterMenu; }
    QPushButton *coursesButton() const { return m_coursesButton; }
    QLabel *Label1() const { return m_label1; }
    MainCanvas *searchCanvas() const { return m_searchCanvas; }
    MainCanvas *cancelSearchCanvas() const { return m_cancelSearchCanvas; }
    QLineEdit *theSearchField() const { return m_searchField; }
    QLabel *indexStatus() const { return m_indexStatus; }
    QCheckBox *showPhotosCheckBox() const { return m_showPhotosCheckBox; }

    QString filterText() const;
    QString searchText() const;

    // --- What the program asks of the index -------------------------------------------------
    // Refills the table from the book with the window's filter, search words and photo
    // switch, sorted by the column clicked last.
    void updateIndexField() override;
    void refillAfterBookChange(const QString &oldTitle, const QString &newTitle) override;
    // The titles of the selected rows, top to bottom.
    QStringList selectedRecipeTitles() override;
    // The titles of every row, top to bottom, as the table shows them now.
    QStringList listedTitles() const;
    // Prints the rows in their order (the Print command, with the index in front).
    void printPages(DrawingSurface &g, qint64 pointSize) override;
    // Edit Recipe and View Recipe follow the selection: enabled with one row or more.
    void updateButtons();

    // --- Handlers -------------------------------------------------------------------------
    bool recipesField_HeaderPressed(int column);
    void recipesField_DoubleClick();
    void recipesField_Change();
    bool recipesField_ConstructContextualMenu(QMenu &base);
    bool recipesField_ContextualMenuAction(const QString &itemText);
    void editRecipeButton_Action();
    void viewRecipeButton_Action();
    void filterMenu_Change();
    void coursesButton_Action();
    bool cancelSearchCanvas_MouseDown();
    void theSearchField_TextChange();
    void showPhotosCheckBox_Action();

    // --- Window events ----------------------------------------------------------------------
    void Event_Open();
    // Fits the height to the rows, once, at the first activation.
    void Event_Activate();
    void Event_Close();
    // A key typed outside the search field; never marks it handled.
    bool Event_KeyDown(const QString &key);
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

    // --- Menu handlers ------------------------------------------------------------------------
    // Cut, Copy, Paste, Clear and Select All act on the recipes (while the search field
    // has the focus, the command router gives them to the field, for its text).
    // Undo and Redo are not the index's: the record of the recipes last added or
    // deleted is undone in the main window, where the cook sees what comes back or goes.
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();

    // Ends the opening: from now on moves and resizes are the user's and are recorded
    // with the book (once the height is fitted). Runs by itself once the window has been
    // shown and has settled on the screen (WindowBoundsRecorder).
    void finishOpening();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    recipeIndexWindow();

    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    // Gives the columns their widths for the list's width and the rows now: each as
    // wide as its widest cell where the list has room, the widest cut first where it has
    // not. With `keepUsersWidths`, widths the user set stay unless the rows now ask for
    // other widths than they did last time.
    void fitColumns(bool keepUsersWidths = false);
    // What each column would need to show every listed cell whole: measured once per
    // fill (it reads every row), kept for the resizes and refits until the next.
    const QList<int> &wantedWidths();
    // What each heading needs, the sort arrow included where it stands.
    QList<int> headingWidths() const;
    // The list's width with every column showing its cells and heading whole.
    int wantedListWidth();
    // Widens the sorted column's heading when its sort arrow would not fit beside it.
    void keepSortedHeadingWhole();

    LockedLayout *m_layout = nullptr;
    RecipeIndexModel *m_model = nullptr;
    RecipeListBox *m_recipesField = nullptr;
    QPushButton *m_editRecipeButton = nullptr;
    QPushButton *m_viewRecipeButton = nullptr;
    QComboBox *m_filterMenu = nullptr;
    QPushButton *m_coursesButton = nullptr;
    QLabel *m_label1 = nullptr;
    MainCanvas *m_searchCanvas = nullptr;
    MainCanvas *m_cancelSearchCanvas = nullptr;
    QLineEdit *m_searchField = nullptr;
    QLabel *m_indexStatus = nullptr;
    QCheckBox *m_showPhotosCheckBox = nullptr;

    // Text widths in the list's font, kept: a refill per keystroke measures only texts
    // it has not met before.
    QHash<QString, int> m_textWidths;
    QList<int> m_fittedWidths;
    QList<int> m_wantedWidths; // empty: to be measured
    TypeAheadSearch m_typeAhead;
    // Where the cook is in the table while search words narrow it.
    SearchPlace m_searchPlace;
    WindowBoundsRecorder *m_bounds = nullptr;
    bool m_shownOnce = false;
};
