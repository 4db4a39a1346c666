#include "AppServices.h"

#include "RecipeWindowAccess.h"
#include "ScreenUtils.h"
#include "WindowRegistry.h"
#include "book/recipeList.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"

#include <QAbstractItemView>
#include <QHash>
#include <QItemSelectionModel>
#include <QMainWindow>

namespace {

AppServices *gInstance = nullptr;
bool gQuitting = false;

QHash<QString, AppServices::WindowFactory> &windowFactories()
{
    static QHash<QString, AppServices::WindowFactory> factories;
    return factories;
}

AppServices::RecipeListFiller &recipeListFiller()
{
    static AppServices::RecipeListFiller filler;
    return filler;
}

} // namespace

AppServices::~AppServices()
{
    if (gInstance == this)
        gInstance = nullptr;
}

AppServices *AppServices::instance()
{
    return gInstance;
}

void AppServices::setInstance(AppServices *services)
{
    gInstance = services;
}

void AppServices::createRecipeClipboards()
{
    applicationClipboard = std::make_shared<applicationClipboardClass>();
    addedOrDeletedRecipes = std::make_shared<applicationClipboardClass>();
}

void AppServices::clearRecipeCache()
{
    cachedLocalRecipe.reset();
}

// --- Recipe windows and their titles -------------------------------------------------

QString AppServices::editorWindowTitle(const QString &recipeTitle)
{
    return editorTitlePrefix + recipeTitle;
}

QString AppServices::viewerWindowTitle(const QString &recipeTitle)
{
    return recipeTitle;
}

QString AppServices::recipeNameFromWindowTitle(const QString &windowTitle)
{
    QString name = windowTitle;
    if (name.left(editorTitlePrefix.size()).compare(editorTitlePrefix, Qt::CaseInsensitive) == 0)
        name = name.mid(editorTitlePrefix.size());
    const qsizetype tab = name.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        name.truncate(tab);
    return name;
}

QWidget *AppServices::findWindow(const QString &title)
{
    return WindowRegistry::instance().findByTitle(title);
}

void AppServices::setSharedWindowFactory(const QString &className, WindowFactory factory)
{
    if (factory)
        windowFactories().insert(className, std::move(factory));
    else
        windowFactories().remove(className);
}

QWidget *AppServices::sharedWindow(const QString &className)
{
    if (QWidget *window = WindowRegistry::instance().instanceOfClass(className))
        return window;
    const auto factory = windowFactories().constFind(className);
    return factory != windowFactories().constEnd() ? (*factory)() : nullptr;
}

void AppServices::setRecipeListFiller(RecipeListFiller filler)
{
    recipeListFiller() = std::move(filler);
}

void AppServices::fillRecipeList(QAbstractItemView *list, const QString &courseFilter, const QString &searchText,
                                 bool detailMode)
{
    if (recipeListFiller())
        recipeListFiller()(list, courseFilter, searchText, detailMode);
}

RecipeEditorAccess *AppServices::asEditor(QWidget *window)
{
    if (!window || WindowRegistry::instance().className(window) != editorClass)
        return nullptr;
    return dynamic_cast<RecipeEditorAccess *>(window);
}

std::shared_ptr<recipeClass> AppServices::savedRecipe(const QString &title)
{
    if (globals::theRecipes) {
        if (auto recipe = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(title)))
            return recipe;
    }
    QWidget *editor = WindowRegistry::instance().findByTitle(editorWindowTitle(title), editorClass);
    if (auto *access = dynamic_cast<RecipeEditorAccess *>(editor))
        return access->getLocalRecipe();
    return nullptr;
}

// --- Refreshing windows ----------------------------------------------------------------

void AppServices::prefChange(bool listChanged)
{
    if (listChanged)
        doUpdateRecipeWindowList();
}

void AppServices::refreshAllWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    // The count is read again at every step: a refill may open or close a window.
    for (int position = 0; position < registry.count(); ++position) {
        QWidget *window = registry.windowAt(position);
        if (!window)
            continue;
        if (RecipeEditorAccess *editor = asEditor(window)) {
            // What was typed since the editor last read its controls goes into its copy
            // first, or the refill would throw it away.
            editor->getLocalRecipe();
            editor->updateEditWindow(true);
        }
        // Drawn now: a viewer fetches its recipe anew at every drawing, so it shows the
        // book's recipe once an editor's changes were thrown away, and no dictionary
        // entry that is gone.
        repaintNow(window);
    }
}

void AppServices::repaintNow(QWidget *window)
{
    if (!window)
        return;
    // A main window's contents are painted through its central widget: asking the
    // frame alone may leave them for later.
    auto *main = qobject_cast<QMainWindow *>(window);
    if (main && main->centralWidget())
        main->centralWidget()->repaint();
    else
        window->repaint();
}

void AppServices::setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window)
{
    ScreenUtils::setWindowSize(top, left, height, width, window);
    // Saved bounds are the contents' own, and the 20 pixels they keep below the top of
    // the screen's available area hold a title bar no taller than that. The window
    // manager's frame stands inside that area too, for a window already on the screen
    // (the main window shown again) as for one about to be shown, which is placed so
    // once more as it shows.
    if (window && (top != 0 || left != 0 || height != 0 || width != 0))
        ScreenUtils::fitIntoAvailableArea(window);
}

bool AppServices::isQuitting()
{
    return gQuitting;
}

void AppServices::setQuitting(bool quitting)
{
    gQuitting = quitting;
}

// --- Recipe selection --------------------------------------------------------------------

QWidget *AppServices::selectionWindow()
{
    WindowRegistry &windows = WindowRegistry::instance();
    QWidget *front = windows.frontWindow();
    if (!front)
        return nullptr;
    if (windows.kind(front) != WindowKind::Document)
        return windows.windowAt(1);
    return front;
}
