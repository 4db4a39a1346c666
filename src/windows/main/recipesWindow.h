#pragma once

#include "book/recipeList.h"
#include "platform/BookWindowAccess.h"
#include "platform/CommandWindow.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/SearchPlace.h"
#include "commands/RecipeSelection.h"
#include "model/fractionClass.h"
#include "windows/dictionaries/TypeAheadSearch.h"
#include "windows/main/RecipeListBox.h"

#include <QMainWindow>
#include <QRect>

class LockedLayout;
class MainCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QScrollBar;
class SearchPreparation;
class WindowBoundsRecorder;

// The main window of the open recipe book: the recipe list with its course filter and
// live search, the preview of the selected recipe beside a movable divider, the New,
// Edit and View buttons, the measuring-cup button and the program's heading.
//
// There is at most one; everybody reaches it through instance(). It keeps its bounds
// and its divider position on the application object, which the book saves, and it
// refuses to close while it is the only window and the program is not quitting.
class recipesWindow : public QMainWindow,
                      public CommandWindow,
                      public RecipeListWindowAccess,
                      public BookWindowAccess,
                      public RecipeSelectionAccess
{
    Q_OBJECT
public:
    // The open main window, visible or hidden; when there is none, a new one, which
    // opens and (with showWhenNew) shows itself.
    static recipesWindow *instance(bool showWhenNew = true);
    // Lets the application make the window through its shared-window factory.
    static void registerSharedInstance();

    ~recipesWindow() override;

    // --- State ----------------------------------------------------------------------------
    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }
    QString selectedRecipe;
    qint64 scrollPosn = 0;
    qint64 lastClickTime = 0;
    qint64 horzPosn = 0;
    fractionClass scaleByFraction;
    // What Undo does next: 0 nothing, 1 take the recorded recipes out, 2 put them back.
    qint64 undoAction = 0;
    // True until the window has opened and settled on the screen: moves and resizes
    // until then are not recorded in the book.
    bool resizeWindowNeeded() const;

    // --- Controls -------------------------------------------------------------------------
    RecipeListBox *recipeListBox() const { return m_recipesField; }
    QPushButton *newRecipeButton() const { return m_newRecipeButton; }
    QPushButton *editRecipeButton() const { return m_editRecipeButton; }
    QPushButton *viewRecipeButton() const { return m_viewRecipeButton; }
    QComboBox *filterMenu() const override { return m_filterMenu; }
    QPushButton *coursesButton() const { return m_coursesButton; }
    QLabel *Label1() const { return m_label1; }
    MainCanvas *pelgrithLinkCanvas() const { return m_logoCanvas; }
    QLabel *pelgrithText() const { return m_pelgrithText; }
    QLabel *cardovelleText() const { return m_cardovelleText; }
    QLabel *theText() const { return m_theText; }
    MainCanvas *searchCanvas() const { return m_searchCanvas; }
    MainCanvas *cancelSearchCanvas() const { return m_cancelSearchCanvas; }
    QLineEdit *theSearchField() const override { return m_searchField; }
    MainCanvas *presentCanvas() const { return m_presentCanvas; }
    QScrollBar *presentationScrollBar() const { return m_scrollBar; }
    MainCanvas *paneCanvas() const { return m_paneCanvas; }
    // The status line above the preview: it says when the book is full.
    QLabel *debug() const { return m_debug; }
    static QString bookFullText()
    {
        return QStringLiteral("The book is full: %1 recipes is the most it holds.").arg(recipeList::kSlots);
    }
    // Shown over the list while no book is open.
    QLabel *noBookNote() const { return m_noBookNote; }
    static QString noBookText()
    {
        return QStringLiteral("No recipe book is open.\n\nChoose Open Recipe Book... or New Recipe Book... "
                              "from the File menu.");
    }
    // Readies the book for the next search between events.
    SearchPreparation *searchPreparation() const { return m_searchPreparation; }
    QPushButton *measureButton() const { return m_measureButton; }

    // --- RecipeListWindowAccess -------------------------------------------------------------
    RecipeListBox *recipesField() override;
    QString filterText() const override;
    QString searchText() const override;
    void updateButtons() override;
    // Recording an addition or a deletion: the record belongs to the book open now.
    void setUndoAction(qint64 action) override;
    // Its messages over the main window when no other is named.
    void doUndo(QWidget *messageParent = nullptr) override;
    SearchPlace *listPlace() override { return m_searchRefill ? nullptr : &m_searchPlace; }
    QString neighbourInBook(const QString &title) const override;

    // --- RecipeSelectionAccess -----------------------------------------------------------------
    // The titles of the selected rows, top to bottom.
    QStringList selectedRecipeTitles() override;

    // --- Control handlers -------------------------------------------------------------------
    void recipesField_DoubleClick();
    void recipesField_Change();
    bool recipesField_ConstructContextualMenu(QMenu &base);
    bool recipesField_ContextualMenuAction(const QString &itemText);
    void newRecipeButton_Action();
    void editRecipeButton_Action();
    void viewRecipeButton_Action();
    void filterMenu_Change();
    void coursesButton_Action();
    bool pelgrithLinkCanvas_MouseDown();
    bool cancelSearchCanvas_MouseDown();
    void theSearchField_TextChange();
    void presentCanvas_Open();
    void presentCanvas_Paint(QPainter &painter);
    bool presentCanvas_MouseWheel(int deltaX, int deltaY);
    bool presentCanvas_MouseDown(int x, int y);
    bool presentCanvas_ConstructContextualMenu(QMenu &base);
    bool presentCanvas_ContextualMenuAction(const QString &itemText);
    void presentationScrollBar_ValueChanged();
    void paneCanvas_Paint(QPainter &painter);
    bool paneCanvas_MouseDown(int x, int y);
    void paneCanvas_MouseDrag(int x, int y);
    void paneCanvas_Open();
    void measureButton_Action();

    // --- Window events ------------------------------------------------------------------------
    void Event_Open();
    // A key the focused control did not take. Never marks it handled.
    bool Event_KeyDown(const QString &key);
    void Event_EnableMenuItems();
    void Event_Resizing();
    // True refuses the close.
    bool Event_CancelClose(bool appQuitting);

    // --- Menu handlers ---------------------------------------------------------------------------
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditUndo_Action();
    bool _EditRedo_Action();

    // --- Methods ------------------------------------------------------------------------------------
    void updatePresentScrollBar();
    QString getSelectedRecipe() const { return selectedRecipe; }
    // After another book was opened or created, the undo record speaks of recipes of
    // the old book: it is emptied and Undo has nothing to do.
    void forgetUndoOfAnotherBook();

    // The divider's left edge, and moving it there with the list and the preview
    // following (kept within its limits).
    int splitterLeft() const;
    void placeSplitter(int left);
    // Ends the opening: from now on moves and resizes are the user's and are recorded.
    // Runs by itself once the window has been shown and has settled on the screen.
    void finishOpening();

    // The maker's web site, opened by the heading.
    static inline const QString makerWebSite = QStringLiteral("https://www.cardovelle.example");

    // CommandWindow
    void enableMenuItems() override { Event_EnableMenuItems(); }
    // Undo and Redo while the undo record holds recipes.
    bool handlesBeforeFocusedField(const QString &item) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    explicit recipesWindow(QWidget *parent = nullptr);

    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    int contentWidth() const;
    void setBackdrop(bool useWindowColor);
    // Runs one of the application's commands, as its menu item would.
    static bool runApplicationCommand(const char *item);

    LockedLayout *m_layout = nullptr;
    RecipeListBox *m_recipesField = nullptr;
    QPushButton *m_newRecipeButton = nullptr;
    QPushButton *m_editRecipeButton = nullptr;
    QPushButton *m_viewRecipeButton = nullptr;
    QComboBox *m_filterMenu = nullptr;
    QPushButton *m_coursesButton = nullptr;
    QLabel *m_label1 = nullptr;
    MainCanvas *m_logoCanvas = nullptr;
    QLabel *m_pelgrithText = nullptr;
    QLabel *m_cardovelleText = nullptr;
    QLabel *m_theText = nullptr;
    MainCanvas *m_searchCanvas = nullptr;
    MainCanvas *m_cancelSearchCanvas = nullptr;
    QLineEdit *m_searchField = nullptr;
    MainCanvas *m_presentCanvas = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    MainCanvas *m_paneCanvas = nullptr;
    QLabel *m_debug = nullptr;
    QLabel *m_noBookNote = nullptr;
    QPushButton *m_measureButton = nullptr;

    SearchPreparation *m_searchPreparation = nullptr;

    TypeAheadSearch m_typeAhead;
    // The book the undo record was made in (its path).
    QString m_undoBook;
    // Writes the bounds back to the book as the user moves and resizes the window.
    WindowBoundsRecorder *m_bounds = nullptr;
    // Shown before: a later show puts the window back where the user left it.
    bool m_shownOnce = false;
    // While a typed search refills the list: the selection goes and comes back, and the
    // preview is redrawn (and scrolled back to its top) only when another recipe, or
    // none, is selected in the end.
    bool m_searchRefill = false;
    // Where the cook is in the list while search words narrow it.
    SearchPlace m_searchPlace;
};
