#pragma once

#include "platform/CommandWindow.h"
#include "platform/RecipeWindowAccess.h"
#include "model/fractionClass.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class LockedLayout;
class QComboBox;
class IdleSteps;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class RecipeCanvas;
class recipeClass;

// The recipe viewer: one recipe drawn as a page, read-only, scaled to a chosen number of
// servings or by a factor, at normal size or filling the screen. Titled with the recipe
// title alone; that title is how the drawing, the editor and the delete command find it.
class viewWindow : public QMainWindow, public CommandWindow, public RecipeViewerAccess
{
    Q_OBJECT
public:
    explicit viewWindow(QWidget *parent = nullptr);
    ~viewWindow() override;

    // Brings the viewer of that title to the front, else opens a new viewer on the
    // recipe. No viewer is opened without a recipe: answers nullptr then.
    static viewWindow *showRecipe(const QString &title, std::shared_ptr<recipeClass> recipe);
    // Makes the View Recipe command open its viewers here; run once at start-up.
    static void installFactory();
    // Builds the viewer the next View Recipe shows, hidden, with its window, unless
    // one is ready: in steps, one part of its making each (prepareSparePart).
    static void makeViewerAhead(IdleSteps &steps);

    // The recipe title the window shows (its title without decoration).
    QString recipeTitle() const;

    std::shared_ptr<recipeClass> getLocalRecipe() const override { return localRecipe; }
    // One state of the recipe at a time, on the page, in the scale menu, in its text for
    // a screen reader, in speech, copies and print: the one the page was last drawn
    // from (an open editor's working copy as it stood then, else the book's recipe).
    std::shared_ptr<recipeClass> shownRecipe() const override;
    fractionClass viewScale() const override;
    void setLocalRecipe(std::shared_ptr<recipeClass> recipe);
    void goFullScreen();
    void goNormalView();

    // The current scaling, read by printing, the shopping list and the text conversion.
    float scaleBy = 0.0f;
    fractionClass scaleByFraction;

    qint64 scrollPosn = 0;
    qint64 localFontSize = 12;
    qint64 lastClickTime = 0;
    double fullScreenRatio = 1.0;
    qint64 originalX = 0;
    qint64 originalY = 0;
    qint64 originalWidth = 0;
    qint64 originalHeight = 0;

    // Controls.
    RecipeCanvas *presentCanvas() const { return m_canvas; }
    QPushButton *viewNormalButton() const { return m_normalButton; }
    QPushButton *viewFullScreen() const { return m_fullScreenButton; }
    QPushButton *SpeakRecipeButton() const { return m_speakRecipe; }
    QPushButton *SpeakIngredientsButton() const { return m_speakIngredients; }
    QComboBox *scalePopup() const { return m_scalePopup; }
    QScrollBar *presentationScrollBar() const { return m_scrollBar; }
    QLabel *Label1() const { return m_label1; }
    QPushButton *viewMeasureButton() const { return m_measureButton; }

    // Control handlers.
    void presentCanvas_Open();
    void presentCanvas_Paint(class DrawingSurface &g);
    bool presentCanvas_MouseWheel(int deltaX, int deltaY);
    bool presentCanvas_MouseDown(int x, int y);
    bool presentCanvas_ConstructContextualMenu(QMenu &base);
    bool presentCanvas_ContextualMenuAction(const QString &itemText);
    void viewNormalButton_Action();
    void viewFullScreen_Action();
    void SpeakRecipeButton_Action();
    void SpeakIngredientsButton_Action();
    void scalePopup_Change();
    void presentationScrollBar_ValueChanged();
    void viewMeasureButton_Action();

    void Event_Open();
    // The menu items while the viewer is in front.
    void enableMenuItems() override;
    void Event_EnableMenuItems() { enableMenuItems(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The viewer made ahead (prepareSpare) when there is one still of use, else nullptr.
    static viewWindow *takeSpare();
    // Makes the next part of the viewer made ahead: the window and its controls, then its
    // window-system window, then the memory of its first frame. Any part made serves: a
    // viewer taken before the last is shown as any new one is.
    static void prepareSparePart();
    static constexpr int kSpareParts = 3;
    void Layout();
    void CreateControls();
    // The scale menu holds these rows, a separator for each ServingsScale::separator.
    void showScaleRows(const QStringList &rows);
    // Makes the scale menu for the serves text of localRecipe (it must be set): the rows
    // it offers, the choice kept where they have it and worked out from the new number.
    void fitScaleMenu();
    // Takes `now` as the recipe shown when it is this viewer's recipe, and fits the menu
    // when it serves another number. Answers whether the scale changed.
    bool followRecipe(const std::shared_ptr<recipeClass> &now);
    void editRecipe();

    std::shared_ptr<recipeClass> localRecipe;
    // A copy of the recipe as the page was last drawn, kept apart from the editor's
    // working copy so that typing changes it only at the next drawing; none before.
    std::shared_ptr<recipeClass> m_drawn;
    LockedLayout *m_layout = nullptr;
    RecipeCanvas *m_canvas = nullptr;
    QPushButton *m_normalButton = nullptr;
    QPushButton *m_fullScreenButton = nullptr;
    QPushButton *m_speakRecipe = nullptr;
    QPushButton *m_speakIngredients = nullptr;
    QComboBox *m_scalePopup = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_measureButton = nullptr;
    bool m_scrolled = false;
    // The serves text the scale menu was made for; none before it was made for a recipe.
    std::optional<QString> m_menuServes;
    // Opened by View Recipe: its first page painted, the next viewer is made ahead.
    bool m_makesSpare = false;
};
