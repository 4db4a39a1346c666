#include "App.h"

#include "BookCommands.h"
#include "CrashReport.h"
#include "HelpCommands.h"
#include "QuitSequence.h"
#include "StartupSequence.h"
#include "VersionCheck.h"
#include "platform/DesignFont.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/SearchPlace.h"
#include "platform/WindowRegistry.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "book/recipeList.h"
#include "commands/MenuLookup.h"
#include "model/globals.h"
#include "platform/preferencesClass.h"

#include <QAction>
#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>

#include <algorithm>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // First: what follows may already reach the application through AppServices.
    setInstance(this);
    setApplicationName(QStringLiteral("Cardovelle"));
    setOrganizationName(QStringLiteral("Cardovelle"));
    setApplicationVersion(ShortVersion);
    // A window manager without the desktop's menus knows the program only by what its
    // windows carry: the icon, and the name of the installed desktop entry.
    setWindowIcon(applicationIcon());
    setDesktopFileName(QStringLiteral("cardovelle"));
    setQuitOnLastWindowClosed(false);
    // Before any window is made: every control's text is measured in this face and size.
    DesignFont::installApplicationFont();
    // Made here as well as by start-up, so no window ever finds them missing.
    createRecipeClipboards();
    // The File menu's book commands and the filler of the recipe lists.
    BookCommands::install();
}

App::~App() = default;

QIcon App::applicationIcon()
{
    // Every window hands its icon to the window system as it is made, twice on X11, and
    // the system takes 32-bit pixels of straight alpha: held in that form, each size is
    // passed on as it is, where a pixmap of the screen's premultiplied form was
    // converted again, all six sizes, for every window opened.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage image(QStringLiteral(":/icons/%1x%1/cardovelle.png").arg(size));
        icon.addPixmap(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32), Qt::NoFormatConversion));
    }
    return icon;
}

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

// --- Recipe lookup and the recipe lists --------------------------------------------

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
    doUpdateRecipeWindowListFollowing(QString(), QString());
}

void App::doUpdateRecipeWindowListFollowing(const QString &oldTitle, const QString &newTitle)
{
    auto *mainWindow = dynamic_cast<RecipeListWindowAccess *>(sharedWindow(mainWindowClass));
    QAbstractItemView *list = mainWindow ? mainWindow->recipesField() : nullptr;

    // The cook's place in the list moves with the book: a recipe saved stays chosen,
    // renamed or not, and a deleted one gives way to its neighbour, also while search
    // words hide them.
    SearchPlace *place = mainWindow ? mainWindow->listPlace() : nullptr;
    if (place && list)
        place->beforeBookRefill(list, [mainWindow](const QString &title) { return mainWindow->neighbourInBook(title); });

    QString remembered;
    bool rememberedOne = false;
    bool follows = false; // the one selected row is the recipe stored under a new title
    if (list && list->model()) {
        const QList<int> rows = RecipeSelection::selectedRows(list);
        if (rows.size() == 1) {
            const QModelIndex cell = list->model()->index(rows.first(), 0);
            remembered = cell.data().toString();
            rememberedOne = true;
            follows = !oldTitle.isEmpty() && RecipeSelection::rowTitle(cell).compare(oldTitle, Qt::CaseInsensitive) == 0;
        }
        const bool detail = globals::thePreferences ? globals::thePreferences->showSource : true;
        fillRecipeList(list, mainWindow->filterText(), mainWindow->searchText(), detail);
    }

    // The index is refilled only while it is open; this never opens it.
    if (recipeIndexOpen) {
        if (auto *index = dynamic_cast<RecipeIndexAccess *>(
                WindowRegistry::instance().instanceOfClass(indexWindowClass)))
            index->refillAfterBookChange(oldTitle, newTitle);
    }

    if (!list || !list->model())
        return;
    if (rememberedOne) {
        // The first row whose whole text is the remembered one, letter case ignored.
        QAbstractItemModel *model = list->model();
        QModelIndexList same =
            model->rowCount() > 0
            ? model->match(model->index(0, 0), Qt::DisplayRole, remembered, 1, Qt::MatchFixedString)
            : QModelIndexList();
        // A recipe stored under another title is found again by that title.
        for (int row = 0; same.isEmpty() && follows && row < model->rowCount(); ++row)
            if (RecipeSelection::rowTitle(model->index(row, 0)).compare(newTitle, Qt::CaseInsensitive) == 0)
                same << model->index(row, 0);
        if (!same.isEmpty()) {
            list->selectionModel()->select(same.first(),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            list->selectionModel()->setCurrentIndex(same.first(), QItemSelectionModel::NoUpdate);
            if (follows)
                list->scrollTo(same.first());
        }
    }
    if (place)
        place->afterBookRefill(list, oldTitle, newTitle, [](const QString &title) {
            return !globals::theRecipes || globals::theRecipes->findRecipe(title) < 0;
        });
    mainWindow->updateButtons();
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
        // With the keys, as every window the cook opens: its table moves by the arrow
        // keys at once, and the commands still go to the window it floats beside.
        WindowRegistry::instance().bringToFront(conversions);
        MenuLookup::HelpMeasurementConversion()->setText(QStringLiteral("Hide Measurement Conversions"));
    }
}

// --- Recipe commands -------------------------------------------------------------------

void App::getRecipeListFromSelection(QStringList &titles) { RecipeSelection::getRecipeListFromSelection(titles); }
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

bool App::notify(QObject *receiver, QEvent *event)
{
    return CrashReport::guard(receiver, event, [&] { return QApplication::notify(receiver, event); });
}
