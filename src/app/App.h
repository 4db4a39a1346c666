#pragma once

#include "model/AppCore.h"
#include "book/AppBook.h"
#include "platform/AppServices.h"

#include <QApplication>
#include <QString>
#include <QStringList>

class QWidget;
class QAbstractItemView;
class QIcon;
class recipeClass;

// The application object: created at start-up, lives until the program ends, and is
// the one accessor every subsystem reaches (App::instance()).
//
// The state that is shared between windows and does not belong to the book (the two
// recipe clipboards, the page drawing's cached recipe, the state of the measurement
// conversion window), the version and the rules that find and place the program's
// windows are inherited from AppServices, which is what the code below the shell
// reaches (AppServices::instance() is this object); the commands it declares are
// carried out here. The saved bounds of the four windows that remember them (mainTop
// ... searchResultsHeight, mainDividerLocation) and the book-opening handshake
// (openInProgress, nextFile2Open) travel with the book and are inherited from AppBook,
// so App::mainTop is the very value the loader sets.
class App : public QApplication, public AppCore, public AppBook, public AppServices
{
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    static App *instance();

    // The program's icon in the sizes the desktop entry installs, from the program itself.
    static QIcon applicationIcon();

    // The application events the program handles: "UnhandledException", "Close",
    // "Open", "OpenDocument" and "Deactivate".
    static bool IsEventImplemented(const QString &eventName);

    // Set when the user chose to download another version; the version check then quits.
    bool quitApplication = false;

    // --- The commands AppServices declares for the code below the shell ------------
    std::shared_ptr<recipeClass> getRecipeByName(const QString &title) override;
    void doUpdateRecipeWindowList() override;
    void doUpdateRecipeWindowListFollowing(const QString &oldTitle, const QString &newTitle) override;
    void toggleMeasurementsWindowVisible() override;

    // --- Recipe books (the work is done by BookCommands) -----------------------------
    void doOpen(const QString &path, bool saveFirst);
    bool _FileOpenRecipeBook_Action();
    void doNew();
    bool _FileNewRecipeBook_Action();
    void doImport(const QString &path);
    bool _FileImportRecipes_Action();
    bool _FileExportRecipes_Action();
    void saveAll();

    // --- Start-up, documents, quitting and failures (StartupSequence, QuitSequence,
    // CrashReport, VersionCheck, HelpCommands) ---------------------------------------
    void Event_Open();
    void Event_OpenDocument(const QString &path);
    // Saves every changed file, as saveAll; the quit runs it once the windows are closed.
    void Event_Close();
    bool Event_UnhandledException(const QStringList &stack);
    static void checkForFirstRun();
    static void restoreFile(const QString &fileName);
    void checkForNewVersion();
    bool _HelpCardovelleHelp_Action();
    bool _AppleAboutCardovelle_Action();
    // The ordinary quit: the windows close (any may refuse), then every changed file is saved.
    static void doQuit();
    // A failure that leaves an event goes to the crash report instead of ending the program.
    bool notify(QObject *receiver, QEvent *event) override;

    // --- Recipe commands (RecipeSelection, RecipeCommands in src/commands) ----------
    void getRecipeListFromSelection(QStringList &titles) override;
    static bool recipeListContains(const QString &title, const QStringList &titles);
    static void clearListBoxSelection(QAbstractItemView *list);
    void doNewRecipe() override;
    void doEditRecipe() override;
    void doViewRecipe() override;
    void doDeleteRecipe() override;
    QWidget *openEditor(const QString &title) override;
    void doCopyOrCutRecipes(bool cut) override;
    void doCopyRecipes() override;
    void doCutRecipes() override;
    void doPasteRecipes() override;
};
