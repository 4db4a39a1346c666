// The recipe editor's control handlers and panel commands.
//
// The handlers that keep the working copy, the change mark and the undo history in step
// with the text fields and pop-ups are complete here. The panel features are entry points
// that do nothing yet and are marked "Panel:" with what they are for: ingredient entry
// with completion, the ingredient list's commands, photo, rating and the nutrition
// percentages.

#include "oneRecipeWindow.h"

#include "EditorCanvas.h"
#include "EditorListBox.h"

#include "app/App.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

// --- Shared bodies of the text fields' focus handlers ------------------------------------------

void oneRecipeWindow::fieldGotFocus(QWidget *control)
{
    globals::theFocusedWidget = control;
    previousValue = textOf(control);
    selectionOf(control, previousSelStart, previousSelLength);
}

void oneRecipeWindow::fieldLostFocus(QWidget *control, const QString &storedValue)
{
    globals::theFocusedWidget = nullptr;
    // Typing is recorded once the field is left, and only when the text really changed.
    if (textOf(control).compare(storedValue, Qt::CaseInsensitive) != 0)
        addUndoState();
}

// --- Title, times, serves, source, notes, instructions -------------------------------------------

void oneRecipeWindow::titleField_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::titleField_TextChange(QLineEdit *)
{
    setWindowTitleFromField();
    recipeChanged();
}

void oneRecipeWindow::titleField_LostFocus(QLineEdit *control)
{
    fieldLostFocus(control, localRecipe ? localRecipe->getTitle() : QString());
}

void oneRecipeWindow::titleField_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

void oneRecipeWindow::coursePopUp1_Change(QComboBox *)
{
    recipeChanged();
}

bool oneRecipeWindow::coursePopUp1_MouseDown(QComboBox *, int, int)
{
    addUndoState();
    return false;
}

void oneRecipeWindow::coursePopUp2_Change(QComboBox *)
{
    recipeChanged();
}

bool oneRecipeWindow::coursePopUp2_MouseDown(QComboBox *, int, int)
{
    addUndoState();
    return false;
}

void oneRecipeWindow::coursePopUp3_Change(QComboBox *)
{
    recipeChanged();
}

bool oneRecipeWindow::coursePopUp3_MouseDown(QComboBox *, int, int)
{
    addUndoState();
    return false;
}

void oneRecipeWindow::editCourseButton_Action(QPushButton *)
{
    // Panel: the course list editor, then the pop-ups refilled with fillCoursePopUp.
}

void oneRecipeWindow::cookTimeEntry_LostFocus(QLineEdit *control)
{
    fieldLostFocus(control, localRecipe ? localRecipe->getCookTime() : QString());
}

void oneRecipeWindow::cookTimeEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::cookTimeEntry_TextChange(QLineEdit *)
{
    recipeChanged();
}

void oneRecipeWindow::cookTimeEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

void oneRecipeWindow::prepTimeEntry_LostFocus(QLineEdit *control)
{
    fieldLostFocus(control, localRecipe ? localRecipe->getPrepTime() : QString());
}

void oneRecipeWindow::prepTimeEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::prepTimeEntry_TextChange(QLineEdit *)
{
    recipeChanged();
}

void oneRecipeWindow::prepTimeEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

void oneRecipeWindow::servesEntry_LostFocus(QLineEdit *control)
{
    fieldLostFocus(control, localRecipe ? localRecipe->getServes() : QString());
}

void oneRecipeWindow::servesEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::servesEntry_TextChange(QLineEdit *)
{
    recipeChanged();
}

void oneRecipeWindow::servesEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::servesEntry_KeyDown(QLineEdit *, const QString &)
{
    // Panel: only digits and "-", at most five characters.
    return false;
}

void oneRecipeWindow::sourceEntry_LostFocus(QLineEdit *control)
{
    // A leading quote only kept the completion away while typing.
    if (control->text().startsWith(QLatin1Char('\'')))
        control->setText(control->text().mid(1));
    fieldLostFocus(control, localRecipe ? localRecipe->getSource() : QString());
}

void oneRecipeWindow::sourceEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::sourceEntry_TextChange(QLineEdit *)
{
    // Panel: completion from the source list while processShortCut is set.
    recipeChanged();
}

void oneRecipeWindow::sourceEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::sourceEntry_KeyDown(QLineEdit *, const QString &)
{
    // Panel: processShortCut follows whether the key is a typing key.
    return false;
}

void oneRecipeWindow::notesEntry_LostFocus(QPlainTextEdit *control)
{
    fieldLostFocus(control, localRecipe ? localRecipe->getNotes() : QString());
}

void oneRecipeWindow::notesEntry_GotFocus(QPlainTextEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::notesEntry_TextChange(QPlainTextEdit *)
{
    recipeChanged();
}

void oneRecipeWindow::notesEntry_MouseEnter(QPlainTextEdit *)
{
}

void oneRecipeWindow::instructionField_LostFocus(QPlainTextEdit *control)
{
    globals::theFocusedWidget = nullptr;
    // Compared before the copy takes the text, or the change would never be recorded.
    const bool differs = localRecipe
        && control->toPlainText().compare(localRecipe->getInstructions(), Qt::CaseInsensitive) != 0;
    if (differs)
        addUndoState();
    updateLocalRecipe();
    if (localRecipe)
        cautionMsg()->setVisible(!localRecipe->checkInstructions());
}

void oneRecipeWindow::instructionField_GotFocus(QPlainTextEdit *control)
{
    globals::theFocusedWidget = control;
    QTextCursor cursor = control->textCursor();
    cursor.movePosition(QTextCursor::End);
    control->setTextCursor(cursor);
    previousValue = control->toPlainText();
    selectionOf(control, previousSelStart, previousSelLength);
}

void oneRecipeWindow::instructionField_TextChange(QPlainTextEdit *)
{
    recipeChanged();
}

void oneRecipeWindow::instructionField_MouseEnter(QPlainTextEdit *control)
{
    control->viewport()->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::instructionField_KeyDown(QPlainTextEdit *, const QString &)
{
    // Panel: Tab with Alt held enters five blanks.
    return false;
}

// --- Ingredient entry ---------------------------------------------------------------------------------

void oneRecipeWindow::amountEntry_LostFocus(QLineEdit *control)
{
    if (control->text().startsWith(QLatin1Char('\'')))
        control->setText(control->text().mid(1));
    globals::theFocusedWidget = nullptr;
}

void oneRecipeWindow::amountEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::amountEntry_TextChange(QLineEdit *)
{
    // Panel: completion of the unit after the amount.
}

bool oneRecipeWindow::amountEntry_KeyDown(QLineEdit *, const QString &)
{
    // Panel: processShortCut follows whether the key is a typing key.
    return false;
}

void oneRecipeWindow::amountEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

void oneRecipeWindow::ingredientEntry_LostFocus(QLineEdit *)
{
    globals::theFocusedWidget = nullptr;
    if (!processingIngredientEntry)
        processIngredientEntry();
}

void oneRecipeWindow::ingredientEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::ingredientEntry_TextChange(QLineEdit *)
{
    // Panel: completion from the ingredient dictionary.
    enableAddButton();
}

void oneRecipeWindow::ingredientEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::ingredientEntry_KeyDown(QLineEdit *, const QString &)
{
    // Panel: clears processingIngredientEntry; processShortCut follows the key.
    return false;
}

void oneRecipeWindow::prepEntry_LostFocus(QLineEdit *control)
{
    if (control->text().startsWith(QLatin1Char('\'')))
        control->setText(control->text().mid(1));
    globals::theFocusedWidget = nullptr;
}

void oneRecipeWindow::prepEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::prepEntry_TextChange(QLineEdit *)
{
    // Panel: completion from the preparation dictionary.
}

void oneRecipeWindow::prepEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::prepEntry_KeyDown(QLineEdit *, const QString &)
{
    // Panel: processShortCut follows whether the key is a typing key.
    return false;
}

void oneRecipeWindow::addIngredientButton_Action(QPushButton *)
{
    doAddIngredient();
}

void oneRecipeWindow::enableAddButton()
{
    addIngredientButton()->setEnabled(!ingredientEntry()->text().isEmpty());
}

void oneRecipeWindow::doAddIngredient()
{
    // Panel: the three entry fields become an ingredient line of the working copy,
    // with the dictionaries asked for what they lack. Until then nothing is added and
    // the fields keep their text, as when the user declines the additions.
}

void oneRecipeWindow::processIngredientEntry()
{
    // Panel: preparation words typed into the ingredient field are offered for the
    // preparation field.
}

QString oneRecipeWindow::getNextWord(QString &text, QString &separator)
{
    // Panel: the next word off the front of the text.
    Q_UNUSED(text);
    separator.clear();
    return QString();
}

bool oneRecipeWindow::containsWholePrep(const QString &preparations, const QString &word)
{
    // Panel: whether one entry of the comma-separated list equals the word.
    Q_UNUSED(preparations);
    Q_UNUSED(word);
    return false;
}

// --- The ingredient list --------------------------------------------------------------------------------

void oneRecipeWindow::updateButtons()
{
    removeIngredientButton()->setEnabled(!ingredientBox()->selectedItems().isEmpty());
}

void oneRecipeWindow::ingredientBox_DoubleClick(EditorListBox *)
{
    // Panel: open a recipe used as an ingredient, edit a divider label or a note, or
    // take the line back into the entry fields.
}

void oneRecipeWindow::ingredientBox_GotFocus(EditorListBox *)
{
    globals::theFocusedWidget = nullptr;
}

bool oneRecipeWindow::ingredientBox_CellClick(EditorListBox *, int row, int, int, int)
{
    dragOriginalPosn = row;
    return false;
}

bool oneRecipeWindow::ingredientBox_DragReorderRows(EditorListBox *, int newPosition, int)
{
    // Panel: move the line in the working copy too (reorderIngredients).
    dragFinalPosn = newPosition;
    return false;
}

void oneRecipeWindow::ingredientBox_Change(EditorListBox *)
{
    updateButtons();
}

bool oneRecipeWindow::ingredientBox_ConstructContextualMenu(EditorListBox *, QMenu &, int, int)
{
    // Panel: Set as Main Ingredient, Add Divider Label..., Add Recipe as Ingredient...,
    // Edit Ingredient Notes..., Remove Ingredient.
    return false;
}

bool oneRecipeWindow::ingredientBox_ContextualMenuAction(EditorListBox *, QAction *)
{
    return true;
}

void oneRecipeWindow::editMeasureButton_Action(QPushButton *)
{
    if (App *app = App::instance())
        app->toggleMeasurementsWindowVisible();
}

void oneRecipeWindow::removeIngredientButton_Action(QPushButton *)
{
    doRemoveIngredient();
}

void oneRecipeWindow::dividerLabelButton_Action(QPushButton *)
{
    doAddDividerLabel();
}

void oneRecipeWindow::addRecipeIngredientButton_Action(QPushButton *)
{
    doAddRecipeAsIngredient();
}

void oneRecipeWindow::addRecipeToIngredients(const QString &recipeTitle)
{
    // Panel: another recipe of the book as an ingredient line.
    Q_UNUSED(recipeTitle);
}

void oneRecipeWindow::doRemoveIngredient()
{
    // Panel: the selected lines leave the working copy and the list.
}

void oneRecipeWindow::doAddDividerLabel()
{
    // Panel: a divider label through the divider-label dialog.
}

void oneRecipeWindow::doAddRecipeAsIngredient()
{
    // Panel: recipes chosen in the recipe chooser become ingredient lines.
}

void oneRecipeWindow::doSetMainIngredient()
{
    // Panel: the one selected line becomes the main ingredient.
}

void oneRecipeWindow::doEditRecipeNotes()
{
    // Panel: the notes of the selected line's ingredient in the note editor.
}

// --- Rating and photo ---------------------------------------------------------------------------------------

void oneRecipeWindow::ratingCanvas_Paint(EditorCanvas *, QPainter &)
{
    // Panel: the working copy's rating as stars.
}

bool oneRecipeWindow::ratingCanvas_MouseDown(EditorCanvas *, int, int)
{
    return true;
}

void oneRecipeWindow::ratingCanvas_MouseDrag(EditorCanvas *, int, int)
{
    // Panel: the rating under the pointer goes into the working copy.
}

void oneRecipeWindow::recipePhotoCanvas_DropObject(EditorCanvas *, const QMimeData *, int)
{
    // Panel: a dropped picture or picture file becomes the recipe's photo.
}

void oneRecipeWindow::recipePhotoCanvas_Open(EditorCanvas *)
{
    // Panel: accept dropped pictures and picture files.
}

void oneRecipeWindow::recipePhotoCanvas_Paint(EditorCanvas *, QPainter &)
{
    // Panel: itsPicture scaled to fit on white.
}

bool oneRecipeWindow::recipePhotoCanvas_MouseDown(EditorCanvas *, int, int)
{
    // Panel: a click on a photo shows it in the photo window.
    return false;
}

bool oneRecipeWindow::recipePhotoCanvas_ConstructContextualMenu(EditorCanvas *, QMenu &, int, int)
{
    // Panel: Add a Photo, Reduce Photo Size, Remove Photo.
    return false;
}

bool oneRecipeWindow::recipePhotoCanvas_ContextualMenuAction(EditorCanvas *, QAction *)
{
    return true;
}

QPixmap oneRecipeWindow::doScalePhoto(const QPixmap &picture)
{
    // Panel: a photo of more than 120000 pixels scaled to 400 on its longer side.
    return picture;
}

// --- The nutrition panel ------------------------------------------------------------------------------------

#define CV_NUTRITION_BODIES(field, type, getter, percentages)                                      \
    void oneRecipeWindow::field##_LostFocus(type *control)                                         \
    {                                                                                              \
        fieldLostFocus(control, localRecipe ? localRecipe->getter() : QString());                  \
    }                                                                                              \
    void oneRecipeWindow::field##_GotFocus(type *control)                                          \
    {                                                                                              \
        fieldGotFocus(control);                                                                    \
    }                                                                                              \
    void oneRecipeWindow::field##_TextChange(type *)                                               \
    {                                                                                              \
        recipeChanged();                                                                           \
        if (percentages)                                                                           \
            calcDailyValues();                                                                     \
    }                                                                                              \
    void oneRecipeWindow::field##_MouseEnter(type *control)                                        \
    {                                                                                              \
        control->setCursor(Qt::IBeamCursor);                                                       \
    }
CV_NUTRITION_BODIES(servingSizeEntry, QLineEdit, getServingSize, false)
CV_NUTRITION_BODIES(caloriesEntry, QLineEdit, getCalories, true)
CV_NUTRITION_BODIES(caloriesFromFatEntry, QLineEdit, getCaloriesFromFat, false)
CV_NUTRITION_BODIES(totalFatEntry, QLineEdit, getTotalFat, true)
CV_NUTRITION_BODIES(saturatedFatEntry, QLineEdit, getSaturatedFat, true)
CV_NUTRITION_BODIES(cholesterolEntry, QLineEdit, getCholesterol, true)
CV_NUTRITION_BODIES(sodiumEntry, QLineEdit, getSodium, true)
CV_NUTRITION_BODIES(totalCarbsEntry, QLineEdit, getTotalCarbs, true)
CV_NUTRITION_BODIES(dietaryFiberEntry, QLineEdit, getDietaryFiber, true)
CV_NUTRITION_BODIES(sugarsEntry, QLineEdit, getSugars, false)
CV_NUTRITION_BODIES(proteinEntry, QLineEdit, getProtein, false)
CV_NUTRITION_BODIES(vitaminAEntry, QLineEdit, getVitaminA, false)
CV_NUTRITION_BODIES(vitaminCEntry, QLineEdit, getVitaminC, false)
CV_NUTRITION_BODIES(calciumEntry, QLineEdit, getCalcium, false)
CV_NUTRITION_BODIES(ironEntry, QLineEdit, getIron, false)
CV_NUTRITION_BODIES(otherEntry, QPlainTextEdit, getOtherNutrients, false)
#undef CV_NUTRITION_BODIES

void oneRecipeWindow::dailyCaloriePopup_Change(QComboBox *control)
{
    // Showing the copy selects the row too; only a choice of the user is an edit.
    if (!userMakingChange)
        return;
    if (localRecipe)
        localRecipe->setDailyCalories(qint64(control->currentText().toDouble()));
    calcDailyValues();
    recipeChanged();
}

void oneRecipeWindow::calcDailyValues()
{
    // Panel: the seven percent-of-daily-value labels from the daily-calorie basis.
}

void oneRecipeWindow::updateNutritionField(const QString &value, QLabel *percentLabel, qint64 dailyAmount)
{
    // Panel: one percent label.
    Q_UNUSED(value);
    Q_UNUSED(percentLabel);
    Q_UNUSED(dailyAmount);
}
