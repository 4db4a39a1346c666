#include "EditCommands.h"

#include "ApplicationCommands.h"
#include "RecipeCommands.h"
#include "StandardEditAction.h"

#include "platform/AppServices.h"
#include "platform/ClipboardService.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "model/globals.h"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString shoppingListWindowClass = QStringLiteral("ShoppingListWindow");
const QString viewerClass = QStringLiteral("viewWindow");
const QString ingredientsWindowClass = QStringLiteral("IngredientsWindow");
const QString measurementsWindowClass = QStringLiteral("MeasurementsWindow");
const QString extrasWindowClass = QStringLiteral("shoppingListAddWindow");

EditCommands::ShoppingListText &shoppingListText()
{
    static EditCommands::ShoppingListText provider;
    return provider;
}

QString frontClass()
{
    WindowRegistry &windows = WindowRegistry::instance();
    return windows.className(windows.frontWindow());
}

bool mainWindowInFront()
{
    return WindowRegistry::instance().frontWindow() && frontClass() == AppServices::mainWindowClass;
}

// The text field last focused in the front window, when it is still there: the field
// is remembered across focus changes and may have gone, or belong to a window behind.
QWidget *focusedFieldOfFront(QWidget *front)
{
    QWidget *field = globals::theFocusedWidget.data();
    if (!field || !front || field->window() != front)
        return nullptr;
    return field;
}

// A control of a window found by its name, as the window registered it.
QAbstractItemView *listNamed(QWidget *window, const char *name)
{
    return window->findChild<QAbstractItemView *>(QString::fromLatin1(name));
}

} // namespace

void EditCommands::setShoppingListText(ShoppingListText provider)
{
    shoppingListText() = std::move(provider);
}

void EditCommands::selectAllRows(QAbstractItemView *list)
{
    if (!list || !list->model() || !list->selectionModel())
        return;
    const int rows = list->model()->rowCount();
    if (rows == 0)
        return;
    // One selection of the whole range: a book of 5000 rows selects at once.
    const QItemSelection all(list->model()->index(0, 0), list->model()->index(rows - 1, 0));
    list->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool EditCommands::_FileClose_Action()
{
    WindowRegistry &windows = WindowRegistry::instance();
    QWidget *front = windows.frontWindow();
    if (!front)
        return true;
    const bool behindFloating = windows.kind(front) == WindowKind::Floating;
    QPointer<QWidget> target = behindFloating ? windows.windowAt(1) : front;
    // A floating window with nothing behind it: there is no document to close.
    if (!target)
        return true;
    target->close(); // its own closing runs and may refuse

    // No window left to work in, a floating one aside: the recipe list comes back.
    const QList<QWidget *> left = windows.openWindows();
    const bool onlyFloating = std::all_of(left.begin(), left.end(),
                                          [&windows](QWidget *w) { return windows.kind(w) == WindowKind::Floating; });
    if (onlyFloating) {
        if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
            windows.bringToFront(main);
    }
    return true;
}

bool EditCommands::_EditUndo_Action()
{
    return false;
}

bool EditCommands::_EditRedo_Action()
{
    return false;
}

bool EditCommands::_EditCut_Action()
{
    if (!mainWindowInFront())
        return false;
    RecipeCommands::doCutRecipes();
    return true;
}

bool EditCommands::_EditCopy_Action()
{
    if (!WindowRegistry::instance().frontWindow())
        return false;
    const QString cls = frontClass();
    if (cls == AppServices::mainWindowClass) {
        RecipeCommands::doCopyRecipes();
        return true;
    }
    if (cls == shoppingListWindowClass) {
        const QString text = shoppingListText() ? shoppingListText()() : QString();
        // An empty list leaves what the clipboard held.
        if (!text.isEmpty())
            ClipboardService::instance()->setText(text);
        return true;
    }
    if (cls == viewerClass) {
        ApplicationCommands::runOperation(ApplicationCommands::Operation::doCopyRecipeAsText);
        return true;
    }
    return false;
}

bool EditCommands::_EditPaste_Action()
{
    if (!mainWindowInFront())
        return false;
    RecipeCommands::doPasteRecipes();
    return true;
}

bool EditCommands::_EditClear_Action()
{
    if (!mainWindowInFront())
        return false;
    RecipeCommands::doDeleteRecipe();
    return true;
}

bool EditCommands::_EditSelectAll_Action()
{
    QWidget *front = WindowRegistry::instance().frontWindow();
    if (!front)
        return true;
    const QString cls = frontClass();

    if (cls == AppServices::mainWindowClass) {
        // The recipes, whatever control has the focus (the search field keeps its text).
        if (auto *main = dynamic_cast<RecipeListWindowAccess *>(front))
            selectAllRows(main->recipesField());
        return true;
    }
    if (cls == AppServices::editorClass) {
        if (QWidget *field = focusedFieldOfFront(front))
            StandardEditAction::perform(QStringLiteral("EditSelectAll"), field);
        return true;
    }
    if (cls == ingredientsWindowClass || cls == measurementsWindowClass) {
        selectAllRows(listNamed(front, "alternatesList"));
        return true;
    }
    if (cls == extrasWindowClass) {
        if (QWidget *field = focusedFieldOfFront(front))
            StandardEditAction::perform(QStringLiteral("EditSelectAll"), field);
        else
            selectAllRows(listNamed(front, "shoppingListItems"));
        if (auto *buttons = dynamic_cast<SelectionButtonsAccess *>(front))
            buttons->updateButtons();
        return true;
    }
    return true;
}
