#include "RecipeCommands.h"

#include "RecipeRowChoice.h"
#include "RecipeSelection.h"
#include "confirmDelete.h"

#include "platform/AppServices.h"
#include "book/AppBook.h"
#include "platform/ClipboardService.h"
#include "platform/PromptService.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "text/TextCommands.h"

#include <QPointer>

namespace {

const QString viewerClass = QStringLiteral("viewWindow");

RecipeCommands::EditorFactory &editorFactory()
{
    static RecipeCommands::EditorFactory factory;
    return factory;
}

RecipeCommands::ViewerFactory &viewerFactory()
{
    static RecipeCommands::ViewerFactory factory;
    return factory;
}

bool sameTitle(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isEditorOf(QWidget *window, const QString &title)
{
    // An editor stands for the book's recipe it was opened on, whatever its title field
    // says meanwhile.
    const auto *editor = dynamic_cast<const RecipeEditorAccess *>(window);
    if (editor && !editor->recipeEditing().isEmpty() && sameTitle(editor->recipeEditing(), title))
        return true;
    // A recipe of the book is never stood for by an editor opened on another recipe (or
    // on a new one) whose title field was changed to its title: that editor's copy is
    // not this recipe.
    if (globals::theRecipes && globals::theRecipes->findRecipe(title) >= 0)
        return false;
    // A recipe that lives only in an editor (a new one, or one given a new title) is
    // found by the editor's title.
    return sameTitle(WindowRegistry::instance().logicalTitle(window), AppServices::editorWindowTitle(title));
}

bool isViewerOf(QWidget *window, const QString &title)
{
    return WindowRegistry::instance().className(window) == viewerClass
        && sameTitle(WindowRegistry::instance().logicalTitle(window), AppServices::viewerWindowTitle(title));
}

// Makes a new editor on globals::theRecipeToEdit as it is set now, and leaves the
// hand-over empty again whatever the editor did.
QWidget *makeEditor(const QString &title)
{
    globals::theRecipeToEdit = title;
    QWidget *editor = editorFactory() ? editorFactory()() : nullptr;
    globals::theRecipeToEdit.clear();
    if (editor)
        WindowRegistry::instance().bringToFront(editor);
    return editor;
}

} // namespace

void RecipeCommands::setEditorFactory(EditorFactory factory)
{
    editorFactory() = std::move(factory);
}

void RecipeCommands::setViewerFactory(ViewerFactory factory)
{
    viewerFactory() = std::move(factory);
}

// --- Finding the windows of a recipe ---------------------------------------------------

QWidget *RecipeCommands::findEditorOf(const QString &title)
{
    for (QWidget *window : WindowRegistry::instance().windowsOfClass(AppServices::editorClass))
        if (isEditorOf(window, title))
            return window;
    return nullptr;
}

QWidget *RecipeCommands::findViewerOf(const QString &title)
{
    return WindowRegistry::instance().findByTitle(AppServices::viewerWindowTitle(title), viewerClass);
}

QWidget *RecipeCommands::openEditor(const QString &title)
{
    if (title.isEmpty()) {
        if (!checkRoomForOneRecipe())
            return nullptr;
        return makeEditor(QString());
    }
    if (QWidget *open = findEditorOf(title)) {
        WindowRegistry::instance().bringToFront(open);
        return open;
    }
    if (!globals::theRecipes || globals::theRecipes->findRecipe(title) < 0) {
        tellUser(notInBookMessage(title));
        return nullptr;
    }
    return makeEditor(title);
}

// --- The recipe commands ------------------------------------------------------------------

void RecipeCommands::doNewRecipe()
{
    openEditor(QString());
}

void RecipeCommands::doEditRecipe()
{
    QStringList titles;
    RecipeSelection::getRecipeListFromSelection(titles);
    for (const QString &title : std::as_const(titles))
        openEditor(title);
    globals::theRecipeToEdit.clear();
}

void RecipeCommands::doViewRecipe()
{
    QStringList titles;
    RecipeSelection::getRecipeListFromSelection(titles);
    AppServices *app = AppServices::instance();
    for (const QString &title : std::as_const(titles)) {
        if (QWidget *viewer = findViewerOf(title)) {
            WindowRegistry::instance().bringToFront(viewer);
            continue;
        }
        // An editor's working copy, unsaved changes included, before the book's recipe.
        std::shared_ptr<recipeClass> recipe = app ? app->getRecipeByName(title) : nullptr;
        if (!recipe) {
            tellUser(notInBookMessage(title));
            continue;
        }
        if (viewerFactory())
            viewerFactory()(title, std::move(recipe));
    }
}

void RecipeCommands::doDeleteRecipe()
{
    WindowRegistry &windows = WindowRegistry::instance();
    QWidget *front = windows.frontWindow();
    const QString cls = windows.className(front);
    if (!front || (cls != AppServices::mainWindowClass && cls != AppServices::indexWindowClass))
        return;
    // One question at a time: an open sheet is brought forward, over the window it
    // belongs to, rather than asked again over another one.
    if (confirmDelete *open = windows.windowsOf<confirmDelete>().value(0)) {
        windows.bringToFront(open);
        return;
    }
    QPointer<confirmDelete> sheet = new confirmDelete(front);
    PromptService::instance()->runDialog(sheet, true);
    delete sheet.data();
}

void RecipeCommands::deleteRecipes(const QStringList &titles)
{
    AppServices *app = AppServices::instance();
    WindowRegistry &windows = WindowRegistry::instance();

    // Every window of every title is closed before the first recipe leaves the book,
    // back to front; only a viewer of the title or an editor of the recipe is closed,
    // never another window that happens to carry the same words.
    for (const QString &title : titles) {
        QList<QPointer<QWidget>> toClose;
        const QList<QWidget *> open = windows.openWindows();
        for (auto it = open.crbegin(); it != open.crend(); ++it) {
            QWidget *window = *it;
            const QString cls = windows.className(window);
            if ((cls == viewerClass && isViewerOf(window, title))
                || (cls == AppServices::editorClass && isEditorOf(window, title)))
                toClose.append(window);
        }
        for (const QPointer<QWidget> &window : std::as_const(toClose))
            if (window)
                window->close(); // a refusal leaves it open; the deletion goes on
    }

    if (app && app->addedOrDeletedRecipes)
        app->addedOrDeletedRecipes->clear();
    if (globals::theRecipes) {
        for (const QString &title : titles) {
            const qint64 slot = globals::theRecipes->findRecipe(title);
            if (slot < 0)
                continue;
            if (app && app->addedOrDeletedRecipes)
                app->addedOrDeletedRecipes->addRecipeToClipboard(globals::theRecipes->getRecipe(slot));
            globals::theRecipes->deleteRecipe(title);
        }
    }

    if (auto *main = dynamic_cast<RecipeListWindowAccess *>(AppServices::sharedWindow(AppServices::mainWindowClass)))
        main->setUndoAction(2);
    if (app)
        app->doUpdateRecipeWindowList();
}

// --- The recipe clipboard -------------------------------------------------------------------

void RecipeCommands::doCopyOrCutRecipes(bool cut)
{
    AppServices *app = AppServices::instance();
    if (!app)
        return;
    QStringList titles;
    RecipeSelection::getRecipeListFromSelection(titles);
    if (titles.isEmpty())
        return;
    app->applicationClipboard->clear();
    for (const QString &title : std::as_const(titles)) {
        if (const std::shared_ptr<recipeClass> recipe = app->getRecipeByName(title))
            app->applicationClipboard->addRecipeToClipboard(recipe);
        if (cut && globals::theRecipes)
            globals::theRecipes->deleteRecipe(title);
    }
    // Other programs get the recipes as text now, once, from the copies held, so a cut
    // recipe still has its text; leaving the program later never overwrites what the
    // user has copied elsewhere meanwhile.
    if (!app->applicationClipboard->isEmpty())
        ClipboardService::instance()->setText(TextCommands::recipeClipboardText());
    if (cut)
        app->doUpdateRecipeWindowList();
}

void RecipeCommands::doPasteRecipes()
{
    AppServices *app = AppServices::instance();
    if (!app || !app->applicationClipboard)
        return;
    QList<std::shared_ptr<recipeClass>> recipes;
    for (qint64 i = 0; i < app->applicationClipboard->numRecipesInClipboard(); ++i)
        recipes.append(app->applicationClipboard->getRecipe(i));
    addRecipesWhileRoom(recipes);
}

int RecipeCommands::addRecipesWhileRoom(const QList<std::shared_ptr<recipeClass>> &recipes)
{
    if (recipes.isEmpty() || !checkBookIsOpen())
        return 0;
    int added = 0;
    QStringList titles;
    for (const std::shared_ptr<recipeClass> &recipe : recipes) {
        if (!recipe || !bookHasRoom())
            continue;
        std::shared_ptr<recipeClass> copy = recipe->clone();
        // Made free against the book as it is now, with the recipes pasted before it.
        copy->setTitle(AppBook::getUniqueRecipeName(copy->getTitle(), *globals::theRecipes));
        if (globals::theRecipes->addRecipe(copy)) {
            ++added;
            titles << copy->getTitle();
        }
    }
    // The recipes added are the rows chosen now.
    if (added > 0) {
        if (AppServices *app = AppServices::instance())
            app->doUpdateRecipeWindowList();
        RecipeRowChoice::chooseRows(titles);
    }
    const int left = int(recipes.size()) - added;
    if (left > 0)
        tellUser(notPastedMessage(left));
    return added;
}

// --- Room in the book ---------------------------------------------------------------------

bool RecipeCommands::bookHasRoom()
{
    // Without an open book there is nowhere to add a recipe.
    return globals::bookIsOpen() && globals::theRecipes->getNumRecipes() < recipeList::kSlots;
}

bool RecipeCommands::checkBookIsOpen()
{
    if (globals::bookIsOpen())
        return true;
    PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), noBookMessage(),
                                      noBookExplanation(), PromptMessage::Icon::Caution);
    return false;
}

bool RecipeCommands::checkRoomForOneRecipe()
{
    if (!checkBookIsOpen())
        return false;
    if (bookHasRoom())
        return true;
    tellUser(bookFullMessage());
    return false;
}

// --- Messages -------------------------------------------------------------------------------

QString RecipeCommands::bookFullMessage()
{
    return QStringLiteral("Sorry, this recipe book is full: it can hold %1 recipes.").arg(recipeList::kSlots);
}

QString RecipeCommands::notPastedMessage(int notPasted)
{
    return QStringLiteral("Sorry, this recipe book is full: %1 of the recipes were not pasted.").arg(notPasted);
}

QString RecipeCommands::noBookMessage()
{
    return QStringLiteral("Sorry, no recipe book is open.");
}

QString RecipeCommands::noBookExplanation()
{
    return QStringLiteral("Open a recipe book or create a new one with the File menu first.");
}

QString RecipeCommands::notInBookMessage(const QString &title)
{
    return QStringLiteral("Recipe '") + title + QStringLiteral("' is not in this Recipe Book.");
}

void RecipeCommands::tellUser(const QString &text)
{
    PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), text, {},
                                      PromptMessage::Icon::Caution);
}
