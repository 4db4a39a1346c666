#include "App.h"

#include "BookCommands.h"
#include "CrashReport.h"
#include "HelpCommands.h"
#include "QuitSequence.h"
#include "StartupSequence.h"
#include "VersionCheck.h"
#include "platform/DesignFont.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowRegistry.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "book/recipeList.h"
#include "commands/MenuLookup.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"
#include "preferencesClass.h"

#include <QAction>
#include <QHash>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMainWindow>

#include <algorithm>

namespace {

QHash<QString, App::WindowFactory> &windowFactories()
{
    static QHash<QString, App::WindowFactory> factories;
    return factories;
}

App::RecipeListFiller &recipeListFiller()
{
    static App::RecipeListFiller filler;
    return filler;
}

// The window, when it is a recipe editor that we can reach.
RecipeEditorAccess *asEditor(QWidget *window)
{
    if (!window || WindowRegistry::instance().className(window) != App::editorClass)
        return nullptr;
    return dynamic_cast<RecipeEditorAccess *>(window);
}

} // namespace

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cardovelle"));
    setOrganizationName(QStringLiteral("Cardovelle"));
    setApplicationVersion(ShortVersion);
    setQuitOnLastWindowClosed(false);
    // Before any window is made: every control's text is measured in this face and size.
    DesignFont::installApplicationFont();
    // Made here as well as by start-up, so no window ever finds them missing.
    createRecipeClipboards();
    // The File menu's book commands and the filler of the recipe lists.
    BookCommands::install();
}

App::~App() = default;

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

bool App::IsEventImplemented(const QString &eventName)
{
    static const QStringList events = {
        QStringLiteral("UnhandledException"), QStringLiteral("Close"), QStringLiteral("Open"),
        QStringLiteral("OpenDocument"), QStringLiteral("Deactivate")};
    return events.contains(eventName);
}

void App::createRecipeClipboards()
{
    applicationClipboard = std::make_shared<applicationClipboardClass>();
    addedOrDeletedRecipes = std::make_shared<applicationClipboardClass>();
}

void App::clearRecipeCache()
{
    cachedLocalRecipe.reset();
}

// --- Recipe windows and their titles -------------------------------------------------

QString App::editorWindowTitle(const QString &recipeTitle)
{
    return editorTitlePrefix + recipeTitle;
}

QString App::viewerWindowTitle(const QString &recipeTitle)
{
    return recipeTitle;
}

QString App::recipeNameFromWindowTitle(const QString &windowTitle)
{
    QString name = windowTitle;
    if (name.left(editorTitlePrefix.size()).compare(editorTitlePrefix, Qt::CaseInsensitive) == 0)
        name = name.mid(editorTitlePrefix.size());
    const qsizetype tab = name.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        name.truncate(tab);
    return name;
}

QWidget *App::findWindow(const QString &title)
{
    return WindowRegistry::instance().findByTitle(title);
}

void App::setSharedWindowFactory(const QString &className, WindowFactory factory)
{
    if (factory)
        windowFactories().insert(className, std::move(factory));
    else
        windowFactories().remove(className);
}

QWidget *App::sharedWindow(const QString &className)
{
    if (QWidget *window = WindowRegistry::instance().instanceOfClass(className))
        return window;
    const auto factory = windowFactories().constFind(className);
    return factory != windowFactories().constEnd() ? (*factory)() : nullptr;
}

void App::setRecipeListFiller(RecipeListFiller filler)
{
    recipeListFiller() = std::move(filler);
}

// --- Recipe lookup and refreshing windows --------------------------------------------

std::shared_ptr<recipeClass> App::getRecipeByName(const QString &title)
{
    // Only the editor that stands for the recipe gives its working copy: the one opened
    // on it, or for a recipe the book does not hold, the one titled so.
    if (RecipeEditorAccess *editor = asEditor(RecipeCommands::findEditorOf(title)))
        return editor->getLocalRecipe();
    if (!globals::theRecipes)
        return nullptr;
    return globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(title));
}

void App::doUpdateRecipeWindowList()
{
    auto *mainWindow = dynamic_cast<RecipeListWindowAccess *>(sharedWindow(mainWindowClass));
    QAbstractItemView *list = mainWindow ? mainWindow->recipesField() : nullptr;

    QString remembered;
    bool rememberedOne = false;
    if (list && list->model()) {
        const QList<int> rows = RecipeSelection::selectedRows(list);
        if (rows.size() == 1) {
            remembered = list->model()->index(rows.first(), 0).data().toString();
            rememberedOne = true;
        }
        if (recipeListFiller()) {
            const bool detail = globals::thePreferences ? globals::thePreferences->showSource : true;
            recipeListFiller()(list, mainWindow->filterText(), mainWindow->searchText(), detail);
        }
    }

    // The index is refilled only while it is open; this never opens it.
    if (recipeIndexOpen) {
        if (auto *index = dynamic_cast<RecipeIndexAccess *>(
                WindowRegistry::instance().instanceOfClass(indexWindowClass)))
            index->updateIndexField();
    }

    if (!list || !list->model())
        return;
    if (rememberedOne) {
        // The first row whose whole text is the remembered one, letter case ignored.
        QAbstractItemModel *model = list->model();
        const QModelIndexList same =
            model->rowCount() > 0
            ? model->match(model->index(0, 0), Qt::DisplayRole, remembered, 1, Qt::MatchFixedString)
            : QModelIndexList();
        if (!same.isEmpty()) {
            list->selectionModel()->select(same.first(),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            list->selectionModel()->setCurrentIndex(same.first(), QItemSelectionModel::NoUpdate);
        }
    }
    mainWindow->updateButtons();
}

void App::prefChange(bool listChanged)
{
    if (listChanged)
        doUpdateRecipeWindowList();
}

void App::refreshAllWindows()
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

void App::repaintNow(QWidget *window)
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

void App::toggleMeasurementsWindowVisible()
{
    QWidget *conversions = sharedWindow(conversionWindowClass);
    if (!conversions)
        return;
    if (conversions->isVisible()) {
        conversions->hide();
        MenuLookup::HelpMeasurementConversion()->setText(QStringLiteral("Show Measurement Conversions"));
    } else {
        conversions->show();
        MenuLookup::HelpMeasurementConversion()->setText(QStringLiteral("Hide Measurement Conversions"));
    }
}

void App::setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window)
{
    ScreenUtils::setWindowSize(top, left, height, width, window);
}

// --- Recipe commands -------------------------------------------------------------------

void App::getRecipeListFromSelection(QStringList &titles) { RecipeSelection::getRecipeListFromSelection(titles); }
QWidget *App::selectionWindow() { return RecipeSelection::selectionWindow(); }
bool App::recipeListContains(const QString &title, const QStringList &titles) { return RecipeSelection::recipeListContains(title, titles); }
void App::clearListBoxSelection(QAbstractItemView *list) { RecipeSelection::clearListBoxSelection(list); }
void App::doNewRecipe() { RecipeCommands::doNewRecipe(); }
void App::doEditRecipe() { RecipeCommands::doEditRecipe(); }
void App::doViewRecipe() { RecipeCommands::doViewRecipe(); }
void App::doDeleteRecipe() { RecipeCommands::doDeleteRecipe(); }
QWidget *App::openEditor(const QString &title) { return RecipeCommands::openEditor(title); }
void App::doCopyOrCutRecipes(bool cut) { RecipeCommands::doCopyOrCutRecipes(cut); }
void App::doCopyRecipes() { RecipeCommands::doCopyRecipes(); }
void App::doCutRecipes() { RecipeCommands::doCutRecipes(); }
void App::doPasteRecipes() { RecipeCommands::doPasteRecipes(); }

// --- Recipe books ------------------------------------------------------------------------

void App::doOpen(const QString &path, bool saveFirst) { BookCommands::doOpen(path, saveFirst); }
bool App::_FileOpenRecipeBook_Action() { return BookCommands::_FileOpenRecipeBook_Action(); }
void App::doNew() { BookCommands::doNew(); }
bool App::_FileNewRecipeBook_Action() { return BookCommands::_FileNewRecipeBook_Action(); }
void App::doImport(const QString &path) { BookCommands::doImport(path); }
bool App::_FileImportRecipes_Action() { return BookCommands::_FileImportRecipes_Action(); }
bool App::_FileExportRecipes_Action() { return BookCommands::_FileExportRecipes_Action(); }
void App::saveAll() { BookCommands::saveAll(); }

// --- Start-up, documents, quitting and failures ------------------------------------------

void App::Event_Open() { StartupSequence::Event_Open(); }
void App::Event_OpenDocument(const QString &path) { StartupSequence::Event_OpenDocument(path); }
void App::Event_Close() { BookCommands::saveAll(); }
bool App::Event_UnhandledException(const QStringList &stack) { return CrashReport::Event_UnhandledException(stack); }
void App::checkForFirstRun() { StartupSequence::checkForFirstRun(); }
void App::restoreFile(const QString &fileName) { StartupSequence::restoreFile(fileName); }
void App::checkForNewVersion() { VersionCheck::checkForNewVersion(); }
bool App::_HelpCardovelleHelp_Action() { return HelpCommands::_HelpCardovelleHelp_Action(); }
bool App::_AppleAboutCardovelle_Action() { return HelpCommands::_AppleAboutCardovelle_Action(); }
void App::doQuit() { QuitSequence::quit(); }
bool App::isQuitting() { return QuitSequence::isQuitting(); }

bool App::notify(QObject *receiver, QEvent *event)
{
    return CrashReport::guard(receiver, event, [&] { return QApplication::notify(receiver, event); });
}
