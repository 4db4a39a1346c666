#pragma once

#include "platform/CommandWindow.h"
#include "platform/RecipeWindowAccess.h"
#include "windows/dictionaries/RecipeCopyHolder.h"
#include "windows/editor/EditorMenuStates.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class EditorCanvas;
class EditorListBox;
class EditorRectangle;
class LockedLayout;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class recipeClass;

// The recipe editor: one window per opening, editing one recipe of the open book on a
// working copy (localRecipe). Nothing reaches the book until Done or "Save Recipe" at
// the close prompt puts a copy of the working copy there.
//
// Every way of opening an editor goes through RecipeCommands::openEditor, which finds
// an editor already open on the recipe or makes a new one with the factory this class
// installs (installHandOver). The new editor reads globals::theRecipeToEdit while it is
// being made.
//
// The controls are reached by getters named like the controls; each control's events
// go to this window's handlers named after the control and the event. The handlers of
// the panels (ingredient entry and list, photo, rating, nutrition values) are in
// oneRecipeWindowPanels.cpp.
class oneRecipeWindow : public QMainWindow,
                        public CommandWindow,
                        public RecipeEditorAccess,
                        public RecipeCopyHolder
{
    Q_OBJECT
public:
    explicit oneRecipeWindow(QWidget *parent = nullptr);
    ~oneRecipeWindow() override;

    // --- The hand-over --------------------------------------------------------------------
    // Makes and shows an editor on globals::theRecipeToEdit: a copy of that recipe of the
    // book, or a new recipe for the empty text. A title the book does not hold is
    // refused with a message, and no editor is made (nullptr).
    static oneRecipeWindow *create();
    // Makes create() the program's editor factory.
    static void installHandOver();

    // The window events the editor handles.
    static bool IsEventImplemented(const QString &eventName);

    // --- Members ----------------------------------------------------------------------------
    static constexpr int kUndoStates = 10;

    std::shared_ptr<recipeClass> localRecipe;
    bool itsChanged = false;
    std::shared_ptr<recipeClass> originalRecipe;
    bool itsUpdated = false;
    qint64 previousSelStart = 0;
    qint64 previousSelLength = 0;
    std::array<std::shared_ptr<recipeClass>, kUndoStates> undoBuffer;
    qint64 undoIndex = -1;
    std::shared_ptr<recipeClass> redoState;
    std::array<qint64, kUndoStates> undoSelStart{};
    std::array<qint64, kUndoStates> undoSelLength{};
    // The control may close with its window while the state is kept.
    std::array<QPointer<QWidget>, kUndoStates> undoActiveField;
    bool nutritionPanelOpen = false;
    // What the photo area shows: the photo, PictureResources::DraganImage() itself for a
    // recipe without one, or a null pixmap when the photo text made no picture.
    QPixmap itsPicture;

    // The title of the book's recipe the editor works on (empty for a new recipe that
    // has not been saved yet). After a save it is the title the recipe was stored under.
    QString recipeEditing() const override { return m_recipeEditing; }

    // --- Controls -------------------------------------------------------------------------
    // The 88 controls (the refresh timer among them) in the order they are made.
    const QList<QObject *> &controls() const { return m_controlList; }
    QObject *controlNamed(const QString &name) const { return m_controls.value(name); }

    EditorRectangle *nutritionShading3() const;
    EditorRectangle *nutritionShading2() const;
    EditorRectangle *nutritionShading1() const;
    QTimer *updateTimer() const;
    QLineEdit *titleField() const;
    QComboBox *coursePopUp1() const;
    QComboBox *coursePopUp2() const;
    QComboBox *coursePopUp3() const;
    QPushButton *editCourseButton() const;
    QLineEdit *cookTimeEntry() const;
    QLineEdit *prepTimeEntry() const;
    QLineEdit *servesEntry() const;
    QLineEdit *sourceEntry() const;
    QPlainTextEdit *notesEntry() const;
    QLineEdit *amountEntry() const;
    QLineEdit *ingredientEntry() const;
    QLineEdit *prepEntry() const;
    QPushButton *addIngredientButton() const;
    QPlainTextEdit *instructionField() const;
    QPushButton *doneButton() const;
    QComboBox *dailyCaloriePopup() const;
    QLineEdit *servingSizeEntry() const;
    QLineEdit *caloriesEntry() const;
    QLineEdit *caloriesFromFatEntry() const;
    QLineEdit *totalFatEntry() const;
    QLineEdit *saturatedFatEntry() const;
    QLineEdit *cholesterolEntry() const;
    QLineEdit *sodiumEntry() const;
    QLineEdit *totalCarbsEntry() const;
    QLineEdit *dietaryFiberEntry() const;
    QLineEdit *sugarsEntry() const;
    QLineEdit *proteinEntry() const;
    QLineEdit *vitaminAEntry() const;
    QLineEdit *vitaminCEntry() const;
    QLineEdit *calciumEntry() const;
    QLineEdit *ironEntry() const;
    QPlainTextEdit *otherEntry() const;
    EditorListBox *ingredientBox() const;
    QPushButton *editMeasureButton() const;
    QLabel *Label1() const;
    QLabel *Label2() const;
    QLabel *Label3() const;
    QLabel *Label4() const;
    QLabel *Label5() const;
    QLabel *Label6() const;
    QLabel *Label7() const;
    QLabel *Label8() const;
    QLabel *Label9() const;
    QLabel *Label10() const;
    QLabel *Label11() const;
    QLabel *cautionMsg() const;
    QPushButton *removeIngredientButton() const;
    QPushButton *dividerLabelButton() const;
    QPushButton *addRecipeIngredientButton() const;
    QLabel *Label13() const;
    QLabel *Label27() const;
    QLabel *Label31() const;
    QLabel *Label32() const;
    QLabel *Label33() const;
    QLabel *Label34() const;
    QLabel *Label35() const;
    QLabel *Label36() const;
    QLabel *sodiumText() const;
    QLabel *totalCarbsText() const;
    QLabel *dietaryFiberText() const;
    QLabel *sugarsText() const;
    QLabel *Label41() const;
    QLabel *vitaminAText() const;
    QLabel *calciumText() const;
    EditorRectangle *dividingLine() const;
    QLabel *vitaminCText() const;
    QLabel *ironText() const;
    QLabel *totalFatPercent() const;
    QLabel *saturatedFatPercent() const;
    QLabel *proteinPercent() const;
    QLabel *cholesterolPercent() const;
    QLabel *sodiumPercent() const;
    QLabel *totalCarbsPercent() const;
    QLabel *fiberPercent() const;
    QLabel *sugarPercent() const;
    QLabel *Label28() const;
    QLabel *Label46() const;
    QLabel *caloriesPercent() const;
    QLabel *Label42() const;
    QLabel *Label14() const;
    QLabel *Label47() const;
    EditorCanvas *ratingCanvas() const;
    EditorCanvas *recipePhotoCanvas() const;

    // The window's content area, in which the controls are placed.
    QWidget *contentArea() const { return m_content; }
    LockedLayout *lockedLayout() const { return m_layout; }

    // --- Control event handlers -------------------------------------------------------------
    void updateTimer_Action(QTimer *control);

    void titleField_GotFocus(QLineEdit *control);
    void titleField_TextChange(QLineEdit *control);
    void titleField_LostFocus(QLineEdit *control);
    void titleField_MouseEnter(QLineEdit *control);
    void coursePopUp1_Change(QComboBox *control);
    bool coursePopUp1_MouseDown(QComboBox *control, int x, int y);
    void coursePopUp2_Change(QComboBox *control);
    bool coursePopUp2_MouseDown(QComboBox *control, int x, int y);
    void coursePopUp3_Change(QComboBox *control);
    bool coursePopUp3_MouseDown(QComboBox *control, int x, int y);
    void editCourseButton_Action(QPushButton *control);
    void cookTimeEntry_LostFocus(QLineEdit *control);
    void cookTimeEntry_GotFocus(QLineEdit *control);
    void cookTimeEntry_TextChange(QLineEdit *control);
    void cookTimeEntry_MouseEnter(QLineEdit *control);
    void prepTimeEntry_LostFocus(QLineEdit *control);
    void prepTimeEntry_GotFocus(QLineEdit *control);
    void prepTimeEntry_TextChange(QLineEdit *control);
    void prepTimeEntry_MouseEnter(QLineEdit *control);
    void servesEntry_LostFocus(QLineEdit *control);
    void servesEntry_GotFocus(QLineEdit *control);
    void servesEntry_TextChange(QLineEdit *control);
    void servesEntry_MouseEnter(QLineEdit *control);
    bool servesEntry_KeyDown(QLineEdit *control, const QString &key);
    void sourceEntry_LostFocus(QLineEdit *control);
    void sourceEntry_GotFocus(QLineEdit *control);
    void sourceEntry_TextChange(QLineEdit *control);
    void sourceEntry_MouseEnter(QLineEdit *control);
    bool sourceEntry_KeyDown(QLineEdit *control, const QString &key);
    void notesEntry_LostFocus(QPlainTextEdit *control);
    void notesEntry_GotFocus(QPlainTextEdit *control);
    void notesEntry_TextChange(QPlainTextEdit *control);
    void notesEntry_MouseEnter(QPlainTextEdit *control);
    void amountEntry_LostFocus(QLineEdit *control);
    void amountEntry_GotFocus(QLineEdit *control);
    void amountEntry_TextChange(QLineEdit *control);
    bool amountEntry_KeyDown(QLineEdit *control, const QString &key);
    void amountEntry_MouseEnter(QLineEdit *control);
    void ingredientEntry_LostFocus(QLineEdit *control);
    void ingredientEntry_GotFocus(QLineEdit *control);
    void ingredientEntry_TextChange(QLineEdit *control);
    void ingredientEntry_MouseEnter(QLineEdit *control);
    bool ingredientEntry_KeyDown(QLineEdit *control, const QString &key);
    void prepEntry_LostFocus(QLineEdit *control);
    void prepEntry_GotFocus(QLineEdit *control);
    void prepEntry_TextChange(QLineEdit *control);
    void prepEntry_MouseEnter(QLineEdit *control);
    bool prepEntry_KeyDown(QLineEdit *control, const QString &key);
    void addIngredientButton_Action(QPushButton *control);
    void instructionField_LostFocus(QPlainTextEdit *control);
    void instructionField_GotFocus(QPlainTextEdit *control);
    void instructionField_TextChange(QPlainTextEdit *control);
    void instructionField_MouseEnter(QPlainTextEdit *control);
    bool instructionField_KeyDown(QPlainTextEdit *control, const QString &key);
    void doneButton_Action(QPushButton *control);
    void dailyCaloriePopup_Change(QComboBox *control);

    // The sixteen fields of the nutrition panel share their handlers' bodies; each has
    // its own four entry points all the same.
#define CV_NUTRITION_HANDLERS(field, type)                                                 \
    void field##_LostFocus(type *control);                                                 \
    void field##_GotFocus(type *control);                                                  \
    void field##_TextChange(type *control);                                                \
    void field##_MouseEnter(type *control);
    CV_NUTRITION_HANDLERS(servingSizeEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(caloriesEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(caloriesFromFatEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(totalFatEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(saturatedFatEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(cholesterolEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(sodiumEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(totalCarbsEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(dietaryFiberEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(sugarsEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(proteinEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(vitaminAEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(vitaminCEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(calciumEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(ironEntry, QLineEdit)
    CV_NUTRITION_HANDLERS(otherEntry, QPlainTextEdit)
#undef CV_NUTRITION_HANDLERS

    void ingredientBox_DoubleClick(EditorListBox *control);
    void ingredientBox_GotFocus(EditorListBox *control);
    bool ingredientBox_CellClick(EditorListBox *control, int row, int column, int x, int y);
    bool ingredientBox_DragReorderRows(EditorListBox *control, int newPosition, int parentRow);
    void ingredientBox_Change(EditorListBox *control);
    bool ingredientBox_ConstructContextualMenu(EditorListBox *control, QMenu &base, int x, int y);
    bool ingredientBox_ContextualMenuAction(EditorListBox *control, QAction *hitItem);
    void editMeasureButton_Action(QPushButton *control);
    void removeIngredientButton_Action(QPushButton *control);
    void dividerLabelButton_Action(QPushButton *control);
    void addRecipeIngredientButton_Action(QPushButton *control);
    void ratingCanvas_Paint(EditorCanvas *control, QPainter &g);
    bool ratingCanvas_MouseDown(EditorCanvas *control, int x, int y);
    void ratingCanvas_MouseDrag(EditorCanvas *control, int x, int y);
    // The arrows give and take a star, for a cook who works by keys.
    bool ratingCanvas_KeyDown(EditorCanvas *control, int key);
    void setRatingFromCanvas(EditorCanvas *control, qint64 rating);
    void recipePhotoCanvas_DropObject(EditorCanvas *control, const QMimeData *obj, int action);
    void recipePhotoCanvas_Open(EditorCanvas *control);
    void recipePhotoCanvas_Paint(EditorCanvas *control, QPainter &g);
    bool recipePhotoCanvas_MouseDown(EditorCanvas *control, int x, int y);
    bool recipePhotoCanvas_ConstructContextualMenu(EditorCanvas *control, QMenu &base, int x, int y);
    bool recipePhotoCanvas_ContextualMenuAction(EditorCanvas *control, QAction *hitItem);

    // --- Window events ----------------------------------------------------------------------
    void Event_Activate();
    void Event_Open();
    void Event_Close();
    void Event_EnableMenuItems();
    void Event_Resized();
    // Before the window closes: finishes the pending ingredient line and, when the recipe
    // changed, asks whether to save it. Answers true to keep the window open.
    bool Event_CancelClose(bool appQuitting);

    // --- Menu actions ---------------------------------------------------------------------------
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _EditSetasMainIngredient_Action();
    bool _RecipesEditIngredientNotes_Action();
    bool _RecipesAddaPhoto_Action();
    bool _RecipesRemovePhoto_Action();
    bool _RecipesReducePhotoSize_Action();

    // The 43 menu states for this editor as it stands now.
    EditorMenuStates::Inputs menuInputs() const;
    void enableMenuItems() override;

    // --- Methods -----------------------------------------------------------------------------
    void updateDatabase();
    // Appends a line for the recipe of that title when the book holds one; answers
    // whether it did.
    bool addRecipeToIngredients(const QString &recipeTitle);
    std::shared_ptr<recipeClass> getLocalRecipe() override;
    void doUndo();
    // Saves the working copy into the book. Answers false when the book is full and the
    // recipe is new: the user is told, and nothing (book, copy, fields) is touched.
    bool doSaveRecipe();
    void keepChangesWithoutAsking(QString *problem) override;
    // doSaveRecipe, asking (and telling) nothing unless mayAsk; *problem then says what
    // could not be done.
    bool storeInBook(bool mayAsk, QString *problem);
    void doRemoveIngredient();
    void doAddDividerLabel();
    void doAddRecipeAsIngredient();
    // Adds the line typed in the entry fields. Without asking, a line that would need
    // new dictionary entries is not added (and stays in the fields); *problem then says so.
    // Answers false when the recipe had no room for the line: it stays in the fields, and
    // the user has been told (or *problem says so).
    bool doAddIngredient(bool mayAsk = true, QString *problem = nullptr);
    QPixmap doScalePhoto(const QPixmap &picture);
    void updateLocalRecipe();
    void refreshViewWindow();
    void recipeChanged();
    void addUndoState();
    void updateEditWindow(bool keepChangeState) override;
    void doRedo();
    void calcDailyValues();
    void updateNutritionField(const QString &value, QLabel *percentLabel, qint64 dailyAmount);
    void doSetMainIngredient();
    void doEditRecipeNotes();
    // The ingredient-dictionary row whose notes the selected line opens: -1 when no line
    // is selected, or the line names no dictionary entry (a divider label, a recipe used
    // as an ingredient, a deleted ingredient). Edit Ingredient Notes acts, and is
    // offered, only where it is not -1.
    qint64 notesRowOfSelectedLine() const;

    // Fills a course pop-up with the course list and selects the course. A course the
    // list does not hold is kept as a row of its own below the list, so it stays the
    // recipe's course until the user picks another.
    void fillCoursePopUp(QComboBox *popup, const QString &course);

    // Whether the photo area shows the placeholder of a recipe without a photo.
    bool showsPhotoPlaceholder() const;

    // RecipeCopyHolder
    QList<std::shared_ptr<recipeClass>> heldRecipes() const override;
    void dictionaryEntryRemoved() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- Construction (oneRecipeWindowLayout.cpp) ----------------------------------------
    void Layout();
    void CreateControls();
    void AddMenuHandlers(oneRecipeWindow *window);
    void registerControl(const QString &name, QObject *control);
    template <class T> T *control(const char *name) const
    {
        return static_cast<T *>(m_controls.value(QLatin1String(name)));
    }
    // Routes a text control's focus, pointer and key events to its handlers.
    struct FieldHooks {
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
        std::function<void()> mouseEnter;
        std::function<bool(const QString &key)> keyDown;
    };
    void hookField(QWidget *control, FieldHooks hooks);
    void hookPopUpMouseDown(QComboBox *popup, std::function<bool(int x, int y)> handler);
    void applyTabOrder();

    // --- Panels (oneRecipeWindowPanels.cpp) ----------------------------------------------
    void updateButtons();
    void enableAddButton();
    void processIngredientEntry();
    QString getNextWord(QString &text, QString &separator);
    bool containsWholePrep(const QString &preparations, const QString &word);
    // The shared bodies of the text fields' focus handlers.
    void fieldGotFocus(QWidget *control);
    void fieldLostFocus(QWidget *control, const QString &storedValue);

    // --- Helpers ------------------------------------------------------------------------------
    void showChangeMark();
    void setWindowTitleFromField();
    // The text of the field a control shows (line or text area), as the recipe takes
    // it: a number field's as it keeps it once left (NumberFieldValidator::settledText).
    static QString textOf(const QWidget *control);
    // The selection of a text control as start and length.
    static void selectionOf(const QWidget *control, qint64 &start, qint64 &length);
    static void setSelectionOf(QWidget *control, qint64 start, qint64 length);
    static QString keyString(const QKeyEvent *event);

    QString m_recipeEditing;
    bool processShortCut = false;
    qint64 dragOriginalPosn = 0;
    qint64 dragFinalPosn = 0;
    QString previousValue;
    bool userMakingChange = true;
    bool processingIngredientEntry = false;
    qint64 previousRating = -1;

    QWidget *m_content = nullptr;
    LockedLayout *m_layout = nullptr;
    QHash<QString, QObject *> m_controls;
    QList<QObject *> m_controlList;
    QHash<const QObject *, FieldHooks> m_fieldHooks;
    QHash<const QObject *, std::function<bool(int, int)>> m_popUpMouseDown;
    bool m_closing = false;
};
