// The recipe editor's control handlers and panel commands.
//
// The handlers that keep the working copy, the change mark and the undo history in step
// with the text fields and pop-ups are complete here. The panel features are entry points
// that do nothing yet and are marked "Panel:" with what they are for: ingredient entry
// with completion, the ingredient list's commands, photo, rating and the nutrition
// percentages.

#include "IngredientListFill.h"
#include "oneRecipeWindow.h"

#include "EditorCanvas.h"
#include "EditorListBox.h"
#include "FieldCompletion.h"
#include "IngredientEntryRules.h"
#include "IngredientNoteHandOver.h"
#include "NutritionRules.h"
#include "PhotoCommands.h"
#include "PhotoText.h"
#include "PrepMethodSplit.h"
#include "AccessibleRating.h"
#include "RatingRules.h"
#include "RecipeFieldRules.h"
#include "confirmPrepMethodChange.h"
#include "labelWindow.h"
#include "pictureSizeWindow.h"
#include "pictureWindow.h"

#include "platform/AppServices.h"
#include "platform/BookWindowAccess.h"
#include "platform/PictureResources.h"
#include "platform/PromptService.h"
#include "platform/RefusedKeyAlert.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "commands/RecipeCommands.h"
#include "windows/main/CourseMenus.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/RecipeScaling.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/main/CourseEditing.h"
#include "windows/menus/recipeSelectWind.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace {

// A leading quote only kept the completion away while typing; it goes once the field is left.
void dropLeadingQuote(QLineEdit *field)
{
    if (field->text().startsWith(QLatin1Char('\'')))
        field->setText(field->text().mid(1));
}

// The row of the list's one selected line, or -1.
int selectedRow(QTableWidget *list)
{
    const QList<QTableWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// Where the last press in the ingredient list was, from the list's left edge.
const char *const kLastClickX = "lastClickX";

} // namespace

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

// A field that only records its edits has these four handlers; a nutrition field with a
// daily percentage also recomputes the percentages as it is typed in.
#define CV_PLAIN_FIELD_BODIES(field, type, getter, percentages)                                    \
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
    const QString course1 = coursePopUp1()->currentText();
    const QString course2 = coursePopUp2()->currentText();
    const QString course3 = coursePopUp3()->currentText();
    auto *mainWindow =
        dynamic_cast<BookWindowAccess *>(WindowRegistry::instance().instanceOfClass(AppServices::mainWindowClass));
    QComboBox *filter = mainWindow ? mainWindow->filterMenu() : nullptr;
    const QString filterCourse = filter ? filter->currentText() : QString();

    // The course editor renames courses in every recipe of the book and clears the
    // removed ones; a renamed course stays chosen here under its new name. Cancelled, it
    // changed nothing, here or in the book.
    const std::optional<CourseEditing::Renames> edited = CourseEditing::editCourses(this);
    if (!edited)
        return;
    const CourseEditing::Renames &renames = *edited;

    fillCoursePopUp(coursePopUp1(), CourseEditing::renamed(course1, renames));
    fillCoursePopUp(coursePopUp2(), CourseEditing::renamed(course2, renames));
    fillCoursePopUp(coursePopUp3(), CourseEditing::renamed(course3, renames));
    if (filter && globals::theCourses) {
        {
            const QSignalBlocker quiet(filter);
            CourseMenus::setFilterMenu(*globals::theCourses, filter);
            filter->setCurrentIndex(
                int(globals::theCourses->getCourseIndex(CourseEditing::renamed(filterCourse, renames), true)));
        }
        // The main window lists the recipes of the filter as it now stands.
        emit filter->currentIndexChanged(filter->currentIndex());
    }
}

CV_PLAIN_FIELD_BODIES(cookTimeEntry, QLineEdit, getCookTime, false)
CV_PLAIN_FIELD_BODIES(prepTimeEntry, QLineEdit, getPrepTime, false)
CV_PLAIN_FIELD_BODIES(servesEntry, QLineEdit, getServes, false)

bool oneRecipeWindow::servesEntry_KeyDown(QLineEdit *control, const QString &key)
{
    const qsizetype from = control->hasSelectedText() ? control->selectionStart() : control->cursorPosition();
    const bool refused = RecipeFieldRules::servesRefusesKey(control->text(), from, control->selectionLength(), key);
    // A refused character is told, not dropped without a trace: "1,5" would read 15.
    if (refused && key.size() == 1 && key.at(0).isPrint())
        RefusedKeyAlert::tell(control, RecipeFieldRules::kServesRule);
    return refused;
}

void oneRecipeWindow::sourceEntry_LostFocus(QLineEdit *control)
{
    dropLeadingQuote(control);
    fieldLostFocus(control, localRecipe ? localRecipe->getSource() : QString());
}

void oneRecipeWindow::sourceEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::sourceEntry_TextChange(QLineEdit *control)
{
    FieldCompletion::whileTyping(processShortCut, control, &RecipeFieldRules::completeSource);
    recipeChanged();
}

void oneRecipeWindow::sourceEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::sourceEntry_KeyDown(QLineEdit *, const QString &key)
{
    processShortCut = IngredientEntryRules::isTypingKey(key);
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

bool oneRecipeWindow::instructionField_KeyDown(QPlainTextEdit *control, const QString &key)
{
    if (key != QString(QChar(9)))
        return false;
    // Alt+Tab is often the desktop's own window switch, so Ctrl+Tab does the same.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    qint64 start = 0;
    qint64 length = 0;
    selectionOf(control, start, length);
    qint64 caret = 0;
    control->setPlainText(RecipeFieldRules::insertTabBlanks(control->toPlainText(), start, length, caret));
    setSelectionOf(control, caret, 0);
    return true;
}

// --- Ingredient entry ---------------------------------------------------------------------------------

void oneRecipeWindow::amountEntry_LostFocus(QLineEdit *control)
{
    dropLeadingQuote(control);
    globals::theFocusedWidget = nullptr;
}

void oneRecipeWindow::amountEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::amountEntry_TextChange(QLineEdit *control)
{
    FieldCompletion::amountWhileTyping(processShortCut, control);
}

bool oneRecipeWindow::amountEntry_KeyDown(QLineEdit *, const QString &key)
{
    processShortCut = IngredientEntryRules::isTypingKey(key);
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

void oneRecipeWindow::ingredientEntry_TextChange(QLineEdit *control)
{
    FieldCompletion::whileTyping(processShortCut, control, &IngredientEntryRules::completeIngredient);
    enableAddButton();
}

void oneRecipeWindow::ingredientEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::ingredientEntry_KeyDown(QLineEdit *, const QString &key)
{
    processingIngredientEntry = false;
    processShortCut = IngredientEntryRules::isTypingKey(key);
    return false;
}

void oneRecipeWindow::prepEntry_LostFocus(QLineEdit *control)
{
    dropLeadingQuote(control);
    globals::theFocusedWidget = nullptr;
}

void oneRecipeWindow::prepEntry_GotFocus(QLineEdit *control)
{
    fieldGotFocus(control);
}

void oneRecipeWindow::prepEntry_TextChange(QLineEdit *control)
{
    FieldCompletion::whileTyping(processShortCut, control, &IngredientEntryRules::completePreparation);
}

void oneRecipeWindow::prepEntry_MouseEnter(QLineEdit *control)
{
    control->setCursor(Qt::IBeamCursor);
}

bool oneRecipeWindow::prepEntry_KeyDown(QLineEdit *, const QString &key)
{
    processShortCut = IngredientEntryRules::isTypingKey(key);
    return false;
}

void oneRecipeWindow::addIngredientButton_Action(QPushButton *)
{
    // Return in the ingredient field presses Add while the field keeps the keys. The
    // question leaving the field asks (whether to move preparation words out of the
    // name) comes first, and its answer is what the line is made of: asked only when the
    // confirm-additions sheet takes the keys, it would come on top of the sheet, which
    // already holds the name as typed.
    if (ingredientEntry()->hasFocus() && !processingIngredientEntry)
        processIngredientEntry();
    doAddIngredient();
}

void oneRecipeWindow::enableAddButton()
{
    addIngredientButton()->setEnabled(!ingredientEntry()->text().isEmpty());
}

bool oneRecipeWindow::doAddIngredient(bool mayAsk, QString *problem)
{
    globals::processedQty.clear();
    globals::processedMeasure = -1;
    globals::processedIngredient = -1;
    globals::processedPrep = -1;
    processShortCut = false;
    for (QLineEdit *field : {amountEntry(), ingredientEntry(), prepEntry()}) {
        const QString trimmed = field->text().trimmed();
        if (trimmed != field->text())
            field->setText(trimmed);
    }
    if (ingredientEntry()->text().isEmpty() || !localRecipe)
        return true;

    // The sheet's answer belongs to this call and this editor alone.
    auto confirm = [this, mayAsk](const AdditionFields &fields, bool measureWasntFound, bool ingredientWasntFound,
                                  bool prepWasntFound, const AdditionAnswer &start) {
        // Without asking nothing is added to the dictionaries: the line is declined.
        if (!mayAsk)
            return AdditionAnswer{};
        return confirmAdditions::ask(this, fields, measureWasntFound, ingredientWasntFound, prepWasntFound, start);
    };
    // A line declined in the confirm-additions sheet leaves the recipe as it was: the
    // undo step is taken only for a line that goes in.
    const auto outcome = IngredientEntryRules::addLine(
        *localRecipe, {amountEntry()->text(), ingredientEntry()->text(), prepEntry()->text()}, confirm,
        [this] { addUndoState(); });
    switch (outcome) {
    case IngredientEntryRules::Outcome::NothingToAdd:
        return true;
    case IngredientEntryRules::Outcome::Declined:
        if (!mayAsk && problem)
            *problem = QStringLiteral("The ingredient \"%1\" typed in the recipe \"%2\" was not added to it: it "
                                      "needs new dictionary entries, which nobody could confirm.")
                           .arg(ingredientEntry()->text(), titleField()->text());
        return true;
    case IngredientEntryRules::Outcome::NoRoom:
        if (mayAsk)
            PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
        else if (problem)
            *problem = QStringLiteral("The ingredient \"%1\" typed in the recipe \"%2\" was not added to it: %3")
                           .arg(ingredientEntry()->text(), titleField()->text(), recipeClass::kNoRoomMessage);
        return false;
    case IngredientEntryRules::Outcome::Added:
        break;
    }
    IngredientListFill::updateList(*localRecipe, ingredientBox(), true);
    amountEntry()->clear();
    ingredientEntry()->clear();
    prepEntry()->clear();
    amountEntry()->setFocus(Qt::OtherFocusReason);
    updateLocalRecipe();
    recipeChanged();
    return true;
}

void oneRecipeWindow::processIngredientEntry()
{
    processingIngredientEntry = true;
    // The words offered to move are those of the name the add rule reads, never the
    // amount's or the part's of the thing counted ("Zest of one" lemon).
    const auto proposal = PrepMethodSplit::propose(
        ingredientEntry()->text(),
        IngredientEntryRules::nameRead({amountEntry()->text(), ingredientEntry()->text(), prepEntry()->text()}));
    if (!proposal)
        return;
    // Change writes into this editor's fields, whichever window is in front by then.
    if (confirmPrepMethodChange::ask(this, proposal->ingredient, proposal->prep)) {
        ingredientEntry()->setText(proposal->ingredient);
        prepEntry()->setText(proposal->prep);
    }
}

QString oneRecipeWindow::getNextWord(QString &text, QString &separator)
{
    return PrepMethodSplit::getNextWord(text, separator);
}

bool oneRecipeWindow::containsWholePrep(const QString &preparations, const QString &word)
{
    return PrepMethodSplit::containsWholePrep(preparations, word);
}

// --- The ingredient list --------------------------------------------------------------------------------

void oneRecipeWindow::updateButtons()
{
    removeIngredientButton()->setEnabled(!ingredientBox()->selectedItems().isEmpty());
}

void oneRecipeWindow::ingredientBox_DoubleClick(EditorListBox *control)
{
    using namespace globals;
    const int row = selectedRow(control);
    // Below the last row there is no line to open.
    if (row < 0 || !localRecipe)
        return;
    const std::shared_ptr<ingredientClass> line = localRecipe->getIngredient(row);
    if (!line)
        return;
    if (line->getIngredientType() == ingredientClass::Label) {
        // A label opened and cancelled leaves the recipe as it was: no undo step, no
        // change mark. Update takes the undo state just before it changes the line.
        if (labelWindow::editLabel(this, line, [this] { addUndoState(); })) {
            IngredientListFill::updateList(*localRecipe, control, true);
            recipeChanged();
        }
        amountEntry()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The notes are the ingredient dictionary's, not the recipe's: opening them, and
    // cancelling them, leaves the recipe and its undo steps as they were.
    const QTableWidgetItem *amountCell = control->item(row, 0);
    const bool hasNoteIcon = amountCell && !amountCell->icon().isNull();
    if (line->getIngredientType() == ingredientClass::Ingredient && hasNoteIcon
        && control->property(kLastClickX).toInt() < 25) {
        doEditRecipeNotes();
        return;
    }
    addUndoState();

    switch (line->getIngredientType()) {
    case ingredientClass::Recipe: {
        // The title is looked up exactly as the line stores it.
        const QString title = line->getLabel();
        const std::shared_ptr<recipeClass> found =
            theRecipes ? theRecipes->getRecipe(theRecipes->findRecipe(title)) : nullptr;
        if (!found) {
            PromptService::instance()->inform(this, QStringLiteral("Recipe '") + title
                                                        + QStringLiteral("' is not in this Recipe Book."));
            return;
        }
        RecipeCommands::openEditor(found->getTitle());
        return;
    }
    default:
        break;
    }

    if (!ingredientEntry()->text().isEmpty())
        return;

    // The line goes back into the fields for correction, and out of the recipe. Its
    // names are put back as stored: completion is for typing, and must not turn them
    // into other entries that begin with them.
    processShortCut = false;
    const QString unit = RecipeScaling::unitShown(*line);
    amountEntry()->setText(line->getMeasure() == -1 ? line->getQty()
                                                    : line->getQty() + QLatin1Char(' ') + unit);
    ingredientEntry()->setText(line->getName() == -1 || !theIngredients
                                   ? QString()
                                   : theIngredients->getIngredient(line->getName()));
    prepEntry()->setText(line->getPrep() == -1 || !thePreparations ? QString()
                                                                   : thePreparations->getPrep(line->getPrep()));
    localRecipe->deleteIngredient(row);
    control->removeRow(row);
    control->clearSelection();
    amountEntry()->setFocus(Qt::OtherFocusReason);
    recipeChanged();
}

void oneRecipeWindow::ingredientBox_GotFocus(EditorListBox *)
{
    globals::theFocusedWidget = nullptr;
}

bool oneRecipeWindow::ingredientBox_CellClick(EditorListBox *control, int row, int column, int x, int)
{
    dragOriginalPosn = row;
    // A double click near the left edge opens the notes of a line with the note icon.
    const int fromLeft = x + control->columnViewportPosition(column) + control->viewport()->x();
    control->setProperty(kLastClickX, fromLeft);
    return false;
}

bool oneRecipeWindow::ingredientBox_DragReorderRows(EditorListBox *, int newPosition, int)
{
    addUndoState();
    dragFinalPosn = newPosition;
    if (localRecipe)
        localRecipe->reorderIngredients(dragOriginalPosn, dragFinalPosn);
    recipeChanged();
    return false;
}

void oneRecipeWindow::ingredientBox_Change(EditorListBox *)
{
    updateButtons();
}

bool oneRecipeWindow::ingredientBox_ConstructContextualMenu(EditorListBox *control, QMenu &base, int, int)
{
    base.addAction(QStringLiteral("Set as Main Ingredient"));
    base.addSeparator();
    base.addAction(QStringLiteral("Add Divider Label..."));
    base.addAction(QStringLiteral("Add Recipe as Ingredient..."));
    // Offered where it can open notes: on a line of a dictionary ingredient.
    base.addAction(QStringLiteral("Edit Ingredient Notes..."))->setEnabled(notesRowOfSelectedLine() >= 0);
    if (!control->selectedItems().isEmpty()) {
        base.addSeparator();
        base.addAction(QStringLiteral("Remove Ingredient"));
    }
    return true;
}

bool oneRecipeWindow::ingredientBox_ContextualMenuAction(EditorListBox *, QAction *hitItem)
{
    const QString item = hitItem ? hitItem->text() : QString();
    if (item == QLatin1String("Set as Main Ingredient"))
        doSetMainIngredient();
    else if (item == QLatin1String("Remove Ingredient"))
        doRemoveIngredient();
    else if (item == QLatin1String("Add Divider Label..."))
        doAddDividerLabel();
    else if (item == QLatin1String("Add Recipe as Ingredient..."))
        doAddRecipeAsIngredient();
    else if (item == QLatin1String("Edit Ingredient Notes..."))
        doEditRecipeNotes();
    return true;
}

void oneRecipeWindow::editMeasureButton_Action(QPushButton *)
{
    // Shown or closed directly: the Help menu's caption is the conversion window's own.
    QWidget *conversions = AppServices::sharedWindow(AppServices::conversionWindowClass);
    if (!conversions)
        return;
    if (conversions->isVisible())
        conversions->close();
    else
        WindowRegistry::instance().bringToFront(conversions);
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

bool oneRecipeWindow::addRecipeToIngredients(const QString &recipeTitle)
{
    if (!localRecipe || !globals::theRecipes)
        return false;
    const QString name = AppServices::recipeNameFromWindowTitle(recipeTitle);
    if (globals::theRecipes->findRecipe(name) < 0)
        return false;
    if (localRecipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
        PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
        return false;
    }
    // One undo step for each line, taken only for a line that is added.
    addUndoState();
    if (!localRecipe->addRecipe(name, QString::number(globals::addListRecipeQty)))
        return false;
    IngredientListFill::updateList(*localRecipe, ingredientBox(), true);
    return true;
}

void oneRecipeWindow::doRemoveIngredient()
{
    addUndoState();
    EditorListBox *list = ingredientBox();
    QList<int> selected;
    for (const QTableWidgetItem *item : list->selectedItems())
        if (!selected.contains(item->row()))
            selected.append(item->row());
    // From the last up, so the rows still to go keep their numbers; the list would
    // otherwise select the row that moves up into a removed one's place.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    for (int row : selected) {
        if (localRecipe)
            localRecipe->deleteIngredient(row);
        list->removeRow(row);
    }
    list->clearSelection();
    recipeChanged();
}

void oneRecipeWindow::doAddDividerLabel()
{
    if (!localRecipe)
        return;
    if (localRecipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
        PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
        return;
    }
    // Cancelled, the dialog leaves the recipe as it was: no undo step, no change mark.
    // Add takes the undo state just before it adds the line.
    if (!labelWindow::addLabel(this, localRecipe, [this] { addUndoState(); }))
        return;
    IngredientListFill::updateList(*localRecipe, ingredientBox(), true);
    recipeChanged();
}

void oneRecipeWindow::doAddRecipeAsIngredient()
{
    using namespace globals;
    if (!localRecipe)
        return;
    if (localRecipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
        PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
        return;
    }
    addListRecipeQty = 1;
    recipeSelectWind::instance(this)->showModal();
    // The chooser cancelled (or nothing it handed back is in the book) leaves the recipe
    // as it was: no undo step, no change mark.
    bool added = false;
    for (const QString &title : addListRecipes) {
        if (title.isEmpty())
            break;
        if (localRecipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
            // The picks after a full recipe are not added, and told once.
            PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
            break;
        }
        added = addRecipeToIngredients(title) || added;
    }
    addListRecipes.fill(QString());
    if (added)
        recipeChanged();
}

void oneRecipeWindow::doSetMainIngredient()
{
    const QList<QTableWidgetItem *> selected = ingredientBox()->selectedItems();
    QList<int> rows;
    for (const QTableWidgetItem *item : selected)
        if (!rows.contains(item->row()))
            rows.append(item->row());
    if (rows.size() != 1 || !localRecipe)
        return;
    addUndoState();
    localRecipe->setMainIngredient(rows.first());
    IngredientListFill::updateList(*localRecipe, ingredientBox(), false);
    recipeChanged();
}

qint64 oneRecipeWindow::notesRowOfSelectedLine() const
{
    const int row = selectedRow(ingredientBox());
    if (row < 0 || !localRecipe)
        return -1;
    const std::shared_ptr<ingredientClass> line = localRecipe->getIngredient(row);
    // Labels and recipes used as ingredients name no dictionary row; neither does a
    // line without an ingredient or with a deleted one.
    if (!line || line->getIngredientType() != ingredientClass::Ingredient || line->getName() < 0)
        return -1;
    return line->getName();
}

void oneRecipeWindow::doEditRecipeNotes()
{
    const qint64 row = notesRowOfSelectedLine();
    if (row >= 0)
        IngredientNoteHandOver::editIngredientNote(this, row);
}

// --- Rating and photo ---------------------------------------------------------------------------------------

void oneRecipeWindow::ratingCanvas_Paint(EditorCanvas *, QPainter &g)
{
    RatingRules::paint(g, localRecipe ? localRecipe->getRating() : 0);
}

bool oneRecipeWindow::ratingCanvas_MouseDown(EditorCanvas *, int, int)
{
    return true;
}

void oneRecipeWindow::ratingCanvas_MouseDrag(EditorCanvas *control, int x, int)
{
    setRatingFromCanvas(control, RatingRules::ratingForX(x));
}

bool oneRecipeWindow::ratingCanvas_KeyDown(EditorCanvas *control, int key)
{
    if (!localRecipe)
        return false;
    // The rating rule's own ends: as far left and right as a drag can go.
    const qint64 lowest = RatingRules::ratingForX(INT_MIN);
    const qint64 highest = RatingRules::ratingForX(INT_MAX);
    const qint64 rating = localRecipe->getRating();
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        setRatingFromCanvas(control, std::clamp(rating + 1, lowest, highest));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Down:
        setRatingFromCanvas(control, std::clamp(rating - 1, lowest, highest));
        return true;
    default:
        return false;
    }
}

void oneRecipeWindow::setRatingFromCanvas(EditorCanvas *control, qint64 rating)
{
    if (rating == previousRating || !localRecipe)
        return;
    localRecipe->setRating(rating);
    control->repaint();
    AccessibleRating::ratingChanged(control);
    recipeChanged();
    previousRating = rating;
}

void oneRecipeWindow::recipePhotoCanvas_DropObject(EditorCanvas *control, const QMimeData *obj, int)
{
    const PhotoText::DropContent dropped = PhotoText::readDrop(obj);
    if (dropped.accepted) {
        if (dropped.picture.isNull()) {
            // What cannot be opened leaves the photo as it was, and says which file and why.
            PromptService::instance()->inform(this, PhotoCommands::kCannotOpenMessage,
                                              dropped.fromFile ? PhotoText::refusalText(dropped.path, dropped.reason)
                                                               : dropped.reason);
        } else {
            addUndoState();
            if (PhotoCommands::storePicture(this, dropped.picture))
                recipeChanged();
        }
    }
    control->update();
    update();
}

void oneRecipeWindow::recipePhotoCanvas_Open(EditorCanvas *)
{
    // The canvas takes picture data and picture files as soon as it has a drop handler.
}

void oneRecipeWindow::recipePhotoCanvas_Paint(EditorCanvas *control, QPainter &g)
{
    PhotoText::paintWell(g, itsPicture, control->size());
    // Every change of the photo paints the well again: what a screen reader is told of
    // it follows here.
    const QString said = PhotoText::wellDescription(itsPicture, showsPhotoPlaceholder());
    if (control->accessibleDescription() != said)
        control->setAccessibleDescription(said);
}

bool oneRecipeWindow::recipePhotoCanvas_MouseDown(EditorCanvas *, int, int)
{
    if (itsPicture.isNull() || showsPhotoPlaceholder())
        return false;
    pictureWindow *viewer = pictureWindow::instance();
    viewer->itsPicture = itsPicture;
    WindowRegistry::setLogicalTitle(viewer, QStringLiteral("Recipe Photo-") + (localRecipe ? localRecipe->getTitle()
                                                                                           : QString()));
    viewer->setContentSize(itsPicture.size());
    WindowRegistry::instance().bringToFront(viewer);
    viewer->canvas()->update();
    return false;
}

bool oneRecipeWindow::recipePhotoCanvas_ConstructContextualMenu(EditorCanvas *, QMenu &base, int, int)
{
    base.addAction(QStringLiteral("Add a Photo"));
    if (!showsPhotoPlaceholder()) {
        const bool photo = !itsPicture.isNull();
        QAction *reduce = base.addAction(QStringLiteral("Reduce Photo Size"));
        reduce->setEnabled(photo && PhotoText::isLarge(itsPicture.size()));
        QAction *remove = base.addAction(QStringLiteral("Remove Photo"));
        remove->setEnabled(photo);
    }
    return true;
}

bool oneRecipeWindow::recipePhotoCanvas_ContextualMenuAction(EditorCanvas *control, QAction *hitItem)
{
    const QString item = hitItem ? hitItem->text() : QString();
    if (item.compare(QLatin1String("Add a Photo"), Qt::CaseInsensitive) == 0) {
        // A cancelled or refused file changes nothing, so it marks nothing changed.
        if (PhotoCommands::doAddPhotoToRecipe(this, [this] { addUndoState(); }))
            recipeChanged();
    } else if (item.compare(QLatin1String("Reduce Photo Size"), Qt::CaseInsensitive) == 0) {
        if (PhotoCommands::doReducePhotoSize(this))
            recipeChanged();
    } else if (item.compare(QLatin1String("Remove Photo"), Qt::CaseInsensitive) == 0) {
        addUndoState();
        PhotoCommands::doRemovePhoto(this);
        recipeChanged();
    }
    control->update();
    return true;
}

bool oneRecipeWindow::_RecipesAddaPhoto_Action()
{
    if (PhotoCommands::doAddPhotoToRecipe(this))
        recipeChanged();
    return true;
}

bool oneRecipeWindow::_RecipesRemovePhoto_Action()
{
    PhotoCommands::doRemovePhoto(this);
    recipeChanged();
    return true;
}

bool oneRecipeWindow::_RecipesReducePhotoSize_Action()
{
    if (PhotoCommands::doReducePhotoSize(this))
        recipeChanged();
    return true;
}

QPixmap oneRecipeWindow::doScalePhoto(const QPixmap &picture)
{
    if (picture.isNull() || !PhotoText::isLarge(picture.size()))
        return picture;
    return QPixmap::fromImage(PhotoText::scalePhoto(picture.toImage()));
}

// --- The nutrition panel ------------------------------------------------------------------------------------

CV_PLAIN_FIELD_BODIES(servingSizeEntry, QLineEdit, getServingSize, false)
CV_PLAIN_FIELD_BODIES(caloriesEntry, QLineEdit, getCalories, true)
CV_PLAIN_FIELD_BODIES(caloriesFromFatEntry, QLineEdit, getCaloriesFromFat, false)
CV_PLAIN_FIELD_BODIES(totalFatEntry, QLineEdit, getTotalFat, true)
CV_PLAIN_FIELD_BODIES(saturatedFatEntry, QLineEdit, getSaturatedFat, true)
CV_PLAIN_FIELD_BODIES(cholesterolEntry, QLineEdit, getCholesterol, true)
CV_PLAIN_FIELD_BODIES(sodiumEntry, QLineEdit, getSodium, true)
CV_PLAIN_FIELD_BODIES(totalCarbsEntry, QLineEdit, getTotalCarbs, true)
CV_PLAIN_FIELD_BODIES(dietaryFiberEntry, QLineEdit, getDietaryFiber, true)
CV_PLAIN_FIELD_BODIES(sugarsEntry, QLineEdit, getSugars, false)
CV_PLAIN_FIELD_BODIES(proteinEntry, QLineEdit, getProtein, false)
CV_PLAIN_FIELD_BODIES(vitaminAEntry, QLineEdit, getVitaminA, false)
CV_PLAIN_FIELD_BODIES(vitaminCEntry, QLineEdit, getVitaminC, false)
CV_PLAIN_FIELD_BODIES(calciumEntry, QLineEdit, getCalcium, false)
CV_PLAIN_FIELD_BODIES(ironEntry, QLineEdit, getIron, false)
CV_PLAIN_FIELD_BODIES(otherEntry, QPlainTextEdit, getOtherNutrients, false)
#undef CV_PLAIN_FIELD_BODIES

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
    const auto amounts = NutritionRules::dailyAmounts(dailyCaloriePopup()->currentIndex());
    const std::array<std::pair<QLineEdit *, QLabel *>, NutritionRules::kNutrients> rows = {{
        {caloriesEntry(), caloriesPercent()},
        {totalFatEntry(), totalFatPercent()},
        {saturatedFatEntry(), saturatedFatPercent()},
        {cholesterolEntry(), cholesterolPercent()},
        {sodiumEntry(), sodiumPercent()},
        {totalCarbsEntry(), totalCarbsPercent()},
        {dietaryFiberEntry(), fiberPercent()},
    }};
    for (size_t i = 0; i < rows.size(); ++i)
        updateNutritionField(rows[i].first->text(), rows[i].second, amounts[i]);
}

void oneRecipeWindow::updateNutritionField(const QString &value, QLabel *percentLabel, qint64 dailyAmount)
{
    if (percentLabel)
        percentLabel->setText(NutritionRules::percentText(value, dailyAmount));
}
