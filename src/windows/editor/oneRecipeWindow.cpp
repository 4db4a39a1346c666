#include "IngredientListFill.h"
#include "oneRecipeWindow.h"

#include "AccessibleRating.h"
#include "EditorCanvas.h"
#include "EditorListBox.h"
#include "EditorRectangle.h"
#include "EditorSaveRules.h"

#include "platform/AppServices.h"
#include "model/AppCore.h"
#include "platform/LockedLayout.h"
#include "platform/NumberFieldValidator.h"
#include "platform/PictureResources.h"
#include "platform/WindowBackdrop.h"
#include "platform/PromptService.h"
#include "platform/TickClock.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/RecipeRowChoice.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "windows/main/CourseMenus.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "model/sourceList.h"
#include "windows/display/ViewerHandOver.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <optional>

namespace {

const QString kViewerClass = QStringLiteral("viewWindow");

// Sets a field's text only when it differs, so an unchanged field keeps its caret and
// selection and raises no change event. A one-line field holds no more than its length:
// it then shows the start of the text, and is added to `cut`.
void setFieldText(QLineEdit *field, const QString &text, QList<QLineEdit *> *cut)
{
    if (field->text() != text)
        field->setText(text);
    if (text.size() > field->maxLength())
        cut->append(field);
}

void setFieldText(QPlainTextEdit *field, const QString &text, QList<QLineEdit *> *)
{
    if (field->toPlainText() != text)
        field->setPlainText(text);
}

// The caption a field is known by, as a word in a sentence ("cook time").
QString captionOf(const QWidget *field)
{
    for (const QLabel *label : field->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label->text().toLower();
    return field->accessibleName().toLower();
}

// The main window, when one is alive; never made for the asking.
RecipeListWindowAccess *mainWindowIfAlive()
{
    return dynamic_cast<RecipeListWindowAccess *>(
        WindowRegistry::instance().instanceOfClass(AppServices::mainWindowClass));
}

} // namespace

oneRecipeWindow::oneRecipeWindow(QWidget *parent)
    : QMainWindow(parent)
    , CommandWindow(this, WindowKind::Document, AppServices::editorClass)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    Event_Open();
}

oneRecipeWindow::~oneRecipeWindow()
{
    // The focused-field record is program-wide; it must not name a field of ours.
    if (globals::theFocusedWidget && globals::theFocusedWidget->window() == this)
        globals::theFocusedWidget = nullptr;
}

// --- The hand-over ----------------------------------------------------------------------------

oneRecipeWindow *oneRecipeWindow::create()
{
    const QString title = globals::theRecipeToEdit;
    if (!title.isEmpty() && (!globals::theRecipes || globals::theRecipes->findRecipe(title) < 0)) {
        // Without its recipe the editor would have nothing to work on.
        PromptService::instance()->inform(WindowRegistry::instance().frontWindow(),
                                          RecipeCommands::notInBookMessage(title));
        return nullptr;
    }
    auto *editor = new oneRecipeWindow;
    editor->show();
    return editor;
}

void oneRecipeWindow::installHandOver()
{
    RecipeCommands::setEditorFactory([]() -> QWidget * { return create(); });
}

bool oneRecipeWindow::IsEventImplemented(const QString &eventName)
{
    static const QStringList events = {QStringLiteral("Activate"), QStringLiteral("Open"),
                                       QStringLiteral("Close"), QStringLiteral("EnableMenuItems"),
                                       QStringLiteral("Resized"), QStringLiteral("CancelClose")};
    return events.contains(eventName);
}

// --- Window events ----------------------------------------------------------------------------

bool oneRecipeWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return handled;
}

void oneRecipeWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void oneRecipeWindow::closeEvent(QCloseEvent *event)
{
    // A close asked for while this one is still deciding (a second click, Quit) waits.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    const bool veto = Event_CancelClose(ViewerHandOver::isQuitting());
    m_closing = false;
    if (veto) {
        event->ignore();
        return;
    }
    event->accept();
    // Out of the open windows before the close event counts them.
    hide();
    Event_Close();
}

void oneRecipeWindow::Event_Open()
{
    using namespace globals;
    m_recipeEditing = theRecipeToEdit;

    if (m_recipeEditing.isEmpty()) {
        localRecipe = std::make_shared<recipeClass>();
        QString course = QStringLiteral("Main Dish");
        if (auto *mainWindow =
                dynamic_cast<RecipeListWindowAccess *>(AppServices::sharedWindow(AppServices::mainWindowClass))) {
            const QString filter = mainWindow->filterText();
            if (filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) != 0)
                course = filter;
        }
        localRecipe->set(EditorSaveRules::untitledTitle, course, QString(), QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), 0);
    } else if (theRecipes) {
        originalRecipe = theRecipes->getRecipe(theRecipes->findRecipe(m_recipeEditing));
        if (originalRecipe)
            localRecipe = originalRecipe->clone();
    }

    updateEditWindow(true);

    QLineEdit *title = titleField();
    title->setSelection(0, int(title->text().size()));
    previousValue = title->text();
    previousSelStart = 0;
    previousSelLength = title->text().size();

    const bool useWindowColor = !thePreferences || thePreferences->useWindowColor;
    WindowBackdrop::show(m_content, useWindowColor);
    nutritionShading1()->setVisible(useWindowColor);
    nutritionShading2()->setVisible(useWindowColor);
    nutritionShading3()->setVisible(useWindowColor);
    dividingLine()->setVisible(!useWindowColor);

    calcDailyValues();
    addUndoState();
    itsChanged = false;
    showChangeMark();
}

void oneRecipeWindow::Event_Activate()
{
    updateLocalRecipe();
    if (localRecipe)
        cautionMsg()->setVisible(!localRecipe->checkInstructions());
}

void oneRecipeWindow::Event_Resized()
{
    // The controls keep their distances to the edges through the layout.
}

bool oneRecipeWindow::Event_CancelClose(bool appQuitting)
{
    Q_UNUSED(appQuitting); // quitting asks the same question

    // The ingredient typed but not added is offered once more, so that saving keeps it;
    // what it declined is taken out of the field. When the close is cancelled, the cook
    // goes back to the editor as it was: a line this close put in goes back out of the
    // recipe into the fields it came from, and a declined one back into its field. Only
    // the dictionary entries the cook confirmed stay.
    QString declinedIngredient;
    struct Pending
    {
        QString amount, ingredient, prep;
        qint64 lines = 0;
        bool changed = false;
        qint64 undoIndex = -1;
        std::array<std::shared_ptr<recipeClass>, kUndoStates> undoBuffer;
        std::array<qint64, kUndoStates> undoSelStart{}, undoSelLength{};
        std::array<QPointer<QWidget>, kUndoStates> undoActiveField;
    };
    std::optional<Pending> added;
    if (!ingredientEntry()->text().isEmpty()) {
        Pending before{amountEntry()->text(), ingredientEntry()->text(), prepEntry()->text(),
                       localRecipe ? localRecipe->getNumIngredients() : 0, itsChanged, undoIndex, undoBuffer,
                       undoSelStart, undoSelLength, undoActiveField};
        doAddIngredient();
        if (localRecipe && localRecipe->getNumIngredients() > before.lines)
            added = std::move(before);
        declinedIngredient = ingredientEntry()->text();
        ingredientEntry()->clear();
    }
    auto restoreDeclined = [this, &declinedIngredient, &added] {
        if (added && localRecipe) {
            for (qint64 line = localRecipe->getNumIngredients() - 1; line >= added->lines; --line)
                localRecipe->deleteIngredient(line);
            undoIndex = added->undoIndex;
            undoBuffer = added->undoBuffer;
            undoSelStart = added->undoSelStart;
            undoSelLength = added->undoSelLength;
            undoActiveField = added->undoActiveField;
            IngredientListFill::updateList(*localRecipe, ingredientBox(), false);
            // Put back as typed: completion is for typing.
            processShortCut = false;
            amountEntry()->setText(added->amount);
            ingredientEntry()->setText(added->ingredient);
            prepEntry()->setText(added->prep);
            itsChanged = added->changed;
            itsUpdated = true;
            showChangeMark();
            return;
        }
        if (!declinedIngredient.isEmpty())
            ingredientEntry()->setText(declinedIngredient);
    };

    if (!itsChanged)
        return false;

    PromptMessage box;
    box.text = QStringLiteral("Do you want to save the recipe '") + titleField()->text()
        + QStringLiteral("' before closing?");
    box.explanation = QStringLiteral("If you don't save, your changes will be lost.");
    box.actionCaption = QStringLiteral("Save Recipe");
    box.alternateCaption = QStringLiteral("Don't Save");
    box.cancelCaption = QStringLiteral("Cancel");
    box.icon = PromptMessage::Icon::Caution;
    box.sheet = true;

    switch (PromptService::instance()->message(this, box)) {
    case PromptButton::Action:
        if (!doSaveRecipe()) {
            restoreDeclined();
            return true;
        }
        refreshViewWindow();
        return false;
    case PromptButton::Alternate:
        return false;
    case PromptButton::Cancel:
        restoreDeclined();
        return true;
    }
    return true;
}

void oneRecipeWindow::Event_Close()
{
    // While quitting every window goes; the main window is not brought back.
    if (!ViewerHandOver::isQuitting() && WindowRegistry::instance().count() == 0) {
        if (QWidget *mainWindow = AppServices::sharedWindow(AppServices::mainWindowClass))
            WindowRegistry::instance().bringToFront(mainWindow);
    }
    if (AppServices *app = AppServices::instance())
        app->refreshAllWindows();
}

// --- Showing and reading the working copy -----------------------------------------------------

void oneRecipeWindow::fillCoursePopUp(QComboBox *popup, const QString &course)
{
    const QString before = popup->currentText();
    const int beforeIndex = popup->currentIndex();
    {
        const QSignalBlocker quiet(popup);
        if (globals::theCourses) {
            CourseMenus::setCourseMenu(*globals::theCourses, popup);
        } else {
            popup->clear();
            CourseMenus::addNoCourseRow(popup);
        }
        int row = 0;
        if (!course.isEmpty()) {
            row = globals::theCourses ? int(globals::theCourses->getCourseIndex(course, false)) : 0;
            if (row <= 0 || row >= popup->count()) {
                // Not in the course list: shown as it is rather than dropped.
                popup->addItem(course);
                row = popup->count() - 1;
            }
        }
        popup->setCurrentIndex(row);
    }
    // The pop-up reports a change of its selection as a user's choice would.
    if (popup->currentText() != before || popup->currentIndex() != beforeIndex)
        emit popup->currentIndexChanged(popup->currentIndex());
}

void oneRecipeWindow::updateEditWindow(bool keepChangeState)
{
    if (!localRecipe)
        return;
    const bool wasChanged = itsChanged;
    // The fill's change events may replace the working copy's fields by reading them
    // back; the copy is kept in hand so every field shows the same recipe.
    const std::shared_ptr<recipeClass> r = localRecipe;
    QList<QLineEdit *> cut;

    setFieldText(titleField(), r->getTitle(), &cut);
    // The title handler names the window even when the text did not change.
    setWindowTitleFromField();

    fillCoursePopUp(coursePopUp1(), r->getCourse1());
    fillCoursePopUp(coursePopUp2(), r->getCourse2());
    fillCoursePopUp(coursePopUp3(), r->getCourse3());

    setFieldText(cookTimeEntry(), r->getCookTime(), &cut);
    setFieldText(prepTimeEntry(), r->getPrepTime(), &cut);
    setFieldText(servesEntry(), r->getServes(), &cut);
    if (servesEntry()->text() == QLatin1String("0"))
        servesEntry()->setText(QString());
    setFieldText(sourceEntry(), r->getSource(), &cut);
    setFieldText(notesEntry(), r->getNotes(), &cut);
    setFieldText(instructionField(), r->getInstructions(), &cut);

    IngredientListFill::updateList(*r, ingredientBox(), false);

    if (!r->getPicture().isEmpty())
        itsPicture = QPixmap::fromImage(AppCore::convertStringToPicture(r->getPicture()));
    else
        itsPicture = PictureResources::DraganImage();
    recipePhotoCanvas()->update();

    cautionMsg()->setVisible(!r->checkInstructions());

    setFieldText(servingSizeEntry(), r->getServingSize(), &cut);
    setFieldText(caloriesEntry(), r->getCalories(), &cut);
    setFieldText(caloriesFromFatEntry(), r->getCaloriesFromFat(), &cut);
    setFieldText(totalFatEntry(), r->getTotalFat(), &cut);
    setFieldText(saturatedFatEntry(), r->getSaturatedFat(), &cut);
    setFieldText(cholesterolEntry(), r->getCholesterol(), &cut);
    setFieldText(sodiumEntry(), r->getSodium(), &cut);
    setFieldText(totalCarbsEntry(), r->getTotalCarbs(), &cut);
    setFieldText(dietaryFiberEntry(), r->getDietaryFiber(), &cut);
    setFieldText(sugarsEntry(), r->getSugars(), &cut);
    setFieldText(proteinEntry(), r->getProtein(), &cut);
    setFieldText(vitaminAEntry(), r->getVitaminA(), &cut);
    setFieldText(vitaminCEntry(), r->getVitaminC(), &cut);
    setFieldText(calciumEntry(), r->getCalcium(), &cut);
    setFieldText(ironEntry(), r->getIron(), &cut);
    setFieldText(otherEntry(), r->getOtherNutrients(), &cut);

    ratingCanvas()->repaint();
    AccessibleRating::ratingChanged(ratingCanvas());

    userMakingChange = false;
    dailyCaloriePopup()->setCurrentIndex(r->getDailyCalories() == 2500 ? 1 : 0);
    userMakingChange = true;

    if (keepChangeState) {
        itsChanged = wasChanged;
        showChangeMark();
    }

    // A book or an import may hold a text longer than a one-line field: the user learns
    // what the field shows, all that a save then keeps, once the editor is on screen.
    if (!cut.isEmpty()) {
        QStringList captions;
        for (const QLineEdit *field : std::as_const(cut))
            captions << captionOf(field);
        const QString last = captions.takeLast();
        const QString named = captions.isEmpty() ? last : captions.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        const QString limit = QLocale().toString(qint64(cut.constFirst()->maxLength()));
        QTimer::singleShot(0, this, [this, named, limit] {
            PromptService::instance()->inform(
                this,
                QStringLiteral("Only the first %1 characters of this recipe's %2 are shown: a field of one line holds no more.")
                    .arg(limit, named),
                QStringLiteral("Saving the recipe keeps what is shown."), PromptMessage::Icon::Caution);
        });
    }
}

void oneRecipeWindow::updateLocalRecipe()
{
    if (!localRecipe)
        return;
    const qint64 lines = localRecipe->getNumIngredients();
    localRecipe->set(titleField()->text(), coursePopUp1()->currentText(), coursePopUp2()->currentText(),
                     coursePopUp3()->currentText(), cookTimeEntry()->text(), prepTimeEntry()->text(),
                     textOf(servesEntry()), sourceEntry()->text(), notesEntry()->toPlainText(),
                     instructionField()->toPlainText(), lines);
    // A number the cook is still typing goes in as its field keeps it when left (textOf).
    localRecipe->setNutrition(servingSizeEntry()->text(), textOf(caloriesEntry()), textOf(caloriesFromFatEntry()),
                              textOf(totalFatEntry()), textOf(saturatedFatEntry()), textOf(cholesterolEntry()),
                              textOf(sodiumEntry()), textOf(totalCarbsEntry()), textOf(dietaryFiberEntry()),
                              textOf(sugarsEntry()), textOf(proteinEntry()), textOf(vitaminAEntry()),
                              textOf(vitaminCEntry()), textOf(calciumEntry()), textOf(ironEntry()),
                              otherEntry()->toPlainText());
    localRecipe->setDailyCalories(qint64(dailyCaloriePopup()->currentText().toDouble()));
}

void oneRecipeWindow::recipeChanged()
{
    itsUpdated = true;
    itsChanged = true;
    showChangeMark();
}

std::shared_ptr<recipeClass> oneRecipeWindow::getLocalRecipe()
{
    updateLocalRecipe();
    return localRecipe;
}

void oneRecipeWindow::showChangeMark()
{
    setWindowModified(itsChanged);
}

void oneRecipeWindow::setWindowTitleFromField()
{
    WindowRegistry::setLogicalTitle(this, AppServices::editorWindowTitle(titleField()->text()), true);
    setWindowModified(itsChanged);
}

bool oneRecipeWindow::showsPhotoPlaceholder() const
{
    const QPixmap &placeholder = PictureResources::DraganImage();
    return !itsPicture.isNull() && !placeholder.isNull() && itsPicture.cacheKey() == placeholder.cacheKey();
}

// --- Saving ---------------------------------------------------------------------------------------

void oneRecipeWindow::doneButton_Action(QPushButton *)
{
    // A refused save keeps the window open with everything in it.
    if (!doSaveRecipe())
        return;
    // The save offered the typed line; a line declined there stays declined, never
    // offered a second time as the window closes.
    ingredientEntry()->clear();
    close();
}

bool oneRecipeWindow::doSaveRecipe()
{
    return storeInBook(true, nullptr);
}

void oneRecipeWindow::keepChangesWithoutAsking(QString *problem)
{
    if (itsChanged || !ingredientEntry()->text().isEmpty())
        storeInBook(false, problem);
}

bool oneRecipeWindow::storeInBook(bool mayAsk, QString *problem)
{
    using namespace globals;
    const QDateTime now = TickClock::instance()->now();
    const auto refuse = [&](const QString &text, const QString &explanation) {
        if (mayAsk)
            PromptService::instance()->inform(this, text, explanation);
        else if (problem)
            *problem = QStringLiteral("The changes to the recipe \"%1\" could not be put into the book: %2")
                           .arg(titleField()->text(), text);
        return false;
    };

    // Without a book there is nowhere to put the recipe: nothing is touched.
    if (!bookIsOpen())
        return refuse(RecipeCommands::noBookMessage(), RecipeCommands::noBookExplanation());
    // A new recipe needs a free slot; when there is none, nothing is touched.
    const qint64 ownSlot = m_recipeEditing.isEmpty() || !theRecipes ? -1 : theRecipes->findRecipe(m_recipeEditing);
    if (!EditorSaveRules::roomToStore(theRecipes.get(), ownSlot))
        return refuse(RecipeCommands::bookFullMessage(), {});

    // A typed line the recipe has no room for keeps the editor open with the line in its
    // fields, so that the user can make room for it: Done would otherwise drop it.
    if (!ingredientEntry()->text().isEmpty() && !doAddIngredient(mayAsk, problem) && mayAsk)
        return false;
    if (theSourceList)
        theSourceList->add(sourceEntry()->text());
    if (titleField()->text().isEmpty())
        titleField()->setText(EditorSaveRules::untitledName(now));

    updateDatabase();

    if (RecipeListWindowAccess *mainWindow = mainWindowIfAlive())
        mainWindow->updateButtons();
    itsChanged = false;
    showChangeMark();
    return true;
}

void oneRecipeWindow::updateDatabase()
{
    using namespace globals;
    if (!theRecipes)
        return;
    const QDateTime now = TickClock::instance()->now();
    const qint64 slot = m_recipeEditing.isEmpty() ? -1 : theRecipes->findRecipe(m_recipeEditing);

    // The stored title is the title as the copy holds it (line ends made blanks), made
    // free among the other recipes; the field follows it.
    updateLocalRecipe();
    const QString stored = EditorSaveRules::uniqueStoredTitle(*theRecipes, localRecipe->getTitle(), slot, now);
    if (stored != localRecipe->getTitle()) {
        titleField()->setText(stored);
        updateLocalRecipe();
    }
    if (localRecipe->getTitle().isEmpty())
        return;

    // The book gets a copy of its own: later edits, and Don't Save, leave it alone.
    const std::shared_ptr<recipeClass> copy = localRecipe->clone();
    if (slot >= 0) {
        theRecipes->replaceRecipe(slot, copy);
    } else {
        if (!theRecipes->addRecipe(copy))
            return;
        if (AppServices *app = AppServices::instance()) {
            if (!app->addedOrDeletedRecipes)
                app->createRecipeClipboards();
            app->addedOrDeletedRecipes->clear();
            app->addedOrDeletedRecipes->addRecipeToClipboard(copy);
        }
        if (RecipeListWindowAccess *mainWindow = mainWindowIfAlive())
            mainWindow->setUndoAction(1);
    }
    originalRecipe = copy;
    const QString previousTitle = m_recipeEditing;
    m_recipeEditing = copy->getTitle();

    if (AppServices *app = AppServices::instance()) {
        app->clearRecipeCache();
        // The recipe chosen in the main list stays chosen under its new title or source.
        if (slot >= 0)
            app->doUpdateRecipeWindowListFollowing(previousTitle, m_recipeEditing);
        else
            app->doUpdateRecipeWindowList();
    }
    // A new recipe: its row is the one chosen now.
    if (slot < 0)
        RecipeRowChoice::chooseRows({m_recipeEditing});
}

// --- Undo and redo ---------------------------------------------------------------------------------

QString oneRecipeWindow::textOf(const QWidget *control)
{
    // A number field holds "2,75" on its way to "2,750" only while the cook types on; as
    // the recipe takes it, it is what the field keeps once left ("2,7").
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return NumberFieldValidator::settledText(line);
    if (const auto *area = qobject_cast<const QPlainTextEdit *>(control))
        return area->toPlainText();
    return QString();
}

void oneRecipeWindow::selectionOf(const QWidget *control, qint64 &start, qint64 &length)
{
    start = 0;
    length = 0;
    if (const auto *line = qobject_cast<const QLineEdit *>(control)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            length = line->selectionLength();
        } else {
            start = line->cursorPosition();
        }
    } else if (const auto *area = qobject_cast<const QPlainTextEdit *>(control)) {
        const QTextCursor cursor = area->textCursor();
        start = cursor.selectionStart();
        length = cursor.selectionEnd() - cursor.selectionStart();
    }
}

void oneRecipeWindow::setSelectionOf(QWidget *control, qint64 start, qint64 length)
{
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        const qint64 size = line->text().size();
        start = qBound<qint64>(0, start, size);
        length = qBound<qint64>(0, length, size - start);
        if (length > 0)
            line->setSelection(int(start), int(length));
        else
            line->setCursorPosition(int(start));
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = area->textCursor();
        const qint64 size = area->document()->characterCount() - 1;
        start = qBound<qint64>(0, start, size);
        length = qBound<qint64>(0, length, size - start);
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
}

void oneRecipeWindow::addUndoState()
{
    updateLocalRecipe();
    if (!localRecipe)
        return;
    if (undoIndex < kUndoStates - 1) {
        ++undoIndex;
    } else {
        for (int k = 0; k < kUndoStates - 1; ++k) {
            undoBuffer[k] = undoBuffer[k + 1];
            undoActiveField[k] = undoActiveField[k + 1];
            undoSelStart[k] = undoSelStart[k + 1];
            undoSelLength[k] = undoSelLength[k + 1];
        }
    }
    const auto i = size_t(undoIndex);
    undoBuffer[i] = localRecipe->clone();
    QWidget *focused = globals::theFocusedWidget;
    undoActiveField[i] = focused;
    selectionOf(focused, undoSelStart[i], undoSelLength[i]);
}

void oneRecipeWindow::doUndo()
{
    if (undoIndex < 0 || !undoBuffer[size_t(undoIndex)])
        return;
    const auto i = size_t(undoIndex);
    updateLocalRecipe();
    redoState = localRecipe;
    localRecipe = undoBuffer[i];
    updateEditWindow(false);
    undoBuffer[i].reset();

    QWidget *field = undoActiveField[i];
    globals::theFocusedWidget = field;
    // A field whose window has closed meanwhile is gone or hidden: no focus to give.
    if (field && field->window()->isVisible()) {
        field->setFocus(Qt::OtherFocusReason);
        setSelectionOf(field, undoSelStart[i], undoSelLength[i]);
    }
    undoActiveField[i] = nullptr;
    undoSelStart[i] = 0;
    undoSelLength[i] = 0;
    --undoIndex;
}

void oneRecipeWindow::doRedo()
{
    if (!redoState)
        return;
    addUndoState();
    localRecipe = redoState;
    redoState.reset();
    updateEditWindow(false);
}

bool oneRecipeWindow::_EditUndo_Action()
{
    doUndo();
    return true;
}

bool oneRecipeWindow::_EditRedo_Action()
{
    doRedo();
    return true;
}

bool oneRecipeWindow::_EditSetasMainIngredient_Action()
{
    doSetMainIngredient();
    return true;
}

bool oneRecipeWindow::_RecipesEditIngredientNotes_Action()
{
    doEditRecipeNotes();
    return true;
}

// --- The viewer refresh -------------------------------------------------------------------------------

void oneRecipeWindow::updateTimer_Action(QTimer *)
{
    refreshViewWindow();
}

void oneRecipeWindow::refreshViewWindow()
{
    if (!itsUpdated)
        return;
    itsUpdated = false;
    if (!localRecipe)
        return;
    QWidget *window = AppServices::findWindow(localRecipe->getTitle());
    if (!window || WindowRegistry::instance().className(window) != kViewerClass)
        return;
    // A viewer shows its recipe as saved, and this editor's copy only while the book
    // does not hold the recipe yet (a new one): drawn again, it shows that copy as it is
    // now, and after a save the saved recipe.
    if (AppServices *app = AppServices::instance())
        app->clearRecipeCache();
    AppServices::repaintNow(window);
}

// --- Menus ------------------------------------------------------------------------------------------------

EditorMenuStates::Inputs oneRecipeWindow::menuInputs() const
{
    using namespace globals;
    EditorMenuStates::Inputs in;
    in.bookExists = bookIsOpen();
    in.numRecipes = theRecipes ? theRecipes->getNumRecipes() : 0;
    in.listSize = theRecipeListSize;
    in.undoIndex = undoIndex;
    in.hasRedoState = redoState != nullptr;
    in.searchAllAtOnce = searchAllAtOnce;
    in.searchString = searchString;
    const QList<QTableWidgetItem *> selected = ingredientBox()->selectedItems();
    QList<int> rows;
    for (const QTableWidgetItem *item : selected)
        if (!rows.contains(item->row()))
            rows.append(item->row());
    std::sort(rows.begin(), rows.end());
    in.selectedLines = rows.size();
    in.firstSelectedLine = rows.isEmpty() ? -1 : rows.first();
    in.selectedLineHasNotes = notesRowOfSelectedLine() >= 0;
    if (itsPicture.isNull())
        in.picture = EditorMenuStates::Picture::None;
    else if (showsPhotoPlaceholder())
        in.picture = EditorMenuStates::Picture::Placeholder;
    else
        in.picture = EditorMenuStates::Picture::Photo;
    in.pictureWidth = itsPicture.width();
    in.pictureHeight = itsPicture.height();
    return in;
}

void oneRecipeWindow::Event_EnableMenuItems()
{
    theMenuBar &bar = theMenuBar::instance();
    for (const auto &[item, enabled] : EditorMenuStates::states(menuInputs()))
        bar.setItemEnabled(item, enabled);
}

void oneRecipeWindow::enableMenuItems()
{
    Event_EnableMenuItems();
}

// --- Recipes held beside the book ------------------------------------------------------------------

QList<std::shared_ptr<recipeClass>> oneRecipeWindow::heldRecipes() const
{
    QList<std::shared_ptr<recipeClass>> held;
    if (localRecipe)
        held.append(localRecipe);
    for (const auto &state : undoBuffer)
        if (state)
            held.append(state);
    if (redoState)
        held.append(redoState);
    return held;
}

void oneRecipeWindow::dictionaryEntryRemoved()
{
    if (localRecipe)
        IngredientListFill::updateList(*localRecipe, ingredientBox(), false);
}
