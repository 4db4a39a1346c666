#pragma once

#include "model/AppCore.h"
#include "book/AppBook.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class QAbstractItemView;
class recipeClass;
class applicationClipboardClass;

// The application object: created at start-up, lives until the program ends, and is
// the one accessor every subsystem reaches (App::instance()).
//
// Beside the program's commands it holds the state that is shared between windows
// and does not belong to the book: the two recipe clipboards, the page drawing's cached
// recipe and the state of the measurement conversion window. The saved bounds of the
// four windows that remember them (mainTop ... searchResultsHeight, mainDividerLocation)
// and the book-opening handshake (openInProgress, nextFile2Open) travel with the book
// and are inherited from AppBook, so App::mainTop is the very value the loader sets.
class App : public QApplication, public AppCore, public AppBook
{
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    static App *instance();

    // Version data.
    static constexpr qint64 MajorVersion = 1;
    static constexpr qint64 MinorVersion = 8;
    static constexpr qint64 BugVersion = 0;
    static constexpr qint64 NonReleaseVersion = 0;
    // 0 development, 1 alpha, 2 beta, 3 final release.
    static constexpr qint64 StageCode = 3;
    static inline const QString ShortVersion = QStringLiteral("1.8");
    static inline const QString LongVersion =
        QStringLiteral("1.8, \u00A9 The Cardovelle authors. All rights reserved.");
    static inline const QString PackageInfo =
        QStringLiteral("Cardovelle is an electronic recipe book for chefs of all skill levels.");

    // The application events the program handles: "UnhandledException", "Close",
    // "Open", "OpenDocument" and "Deactivate".
    static bool IsEventImplemented(const QString &eventName);

    // The program's own recipe clipboard (cut, copy and paste of whole recipes).
    std::shared_ptr<applicationClipboardClass> applicationClipboard;
    // The measurement conversion window's panel and scroll offsets.
    qint64 measuresPanelValue = 0;
    qint64 dryScrollPosn = -160;
    qint64 liquidScrollPosn = -260;
    // The recipe the page drawing fetched last, and its decoded photo (null image: none).
    std::shared_ptr<recipeClass> cachedLocalRecipe;
    QImage cachedPhoto;
    // Set when the user chose to download another version; the version check then quits.
    bool quitApplication = false;
    // True while the recipe index window is open.
    bool recipeIndexOpen = false;
    // Copies of the recipes last added from an editor or last deleted, for Undo.
    std::shared_ptr<applicationClipboardClass> addedOrDeletedRecipes;
    // The rating star of printed pages (null image: none).
    QImage printStar;

    // Makes both recipe clipboards anew, empty.
    void createRecipeClipboards();

    // Forgets the recipe the page drawing keeps, so the next drawing fetches it again.
    // The photo is left as it is.
    void clearRecipeCache();

    // --- Recipe windows and their titles ---------------------------------------------
    // A recipe editor is titled with this prefix and the recipe title, a recipe viewer
    // with the recipe title alone.
    static inline const QString editorTitlePrefix = QStringLiteral("Cardovelle: ");
    static QString editorWindowTitle(const QString &recipeTitle);
    static QString viewerWindowTitle(const QString &recipeTitle);
    // The recipe title inside a window title: without a leading editor prefix (any
    // letter case) and cut before the first Tab. Other titles come back unchanged.
    static QString recipeNameFromWindowTitle(const QString &windowTitle);

    // The front-most open window with that title, letter case ignored, whatever its
    // class; nullptr when none has it.
    static QWidget *findWindow(const QString &title);

    // The class names by which the application finds the windows it works with.
    static inline const QString editorClass = QStringLiteral("oneRecipeWindow");
    static inline const QString mainWindowClass = QStringLiteral("recipesWindow");
    static inline const QString indexWindowClass = QStringLiteral("recipeIndexWindow");
    static inline const QString conversionWindowClass = QStringLiteral("unitsOfMeasureWindow");

    // Windows that exist once are reached through their shared instance: the open one,
    // else one kept alive while hidden, else a new one made by the factory that the
    // window's class registered here. nullptr when no factory is registered yet.
    using WindowFactory = std::function<QWidget *()>;
    static void setSharedWindowFactory(const QString &className, WindowFactory factory);
    static QWidget *sharedWindow(const QString &className);

    // Fills a recipe list from the open book: the list, the course filter, the search
    // text and detail mode. Installed by the code that fills recipe lists; without one
    // the lists are left as they are.
    using RecipeListFiller = std::function<void(QAbstractItemView *list, const QString &courseFilter,
                                                const QString &searchText, bool detailMode)>;
    static void setRecipeListFiller(RecipeListFiller filler);

    // The state of a recipe by its title: the working copy (brought up to date from its
    // controls) of the editor that stands for it (RecipeCommands::findEditorOf: the one
    // opened on it) before the book's own recipe; nullptr when neither has it.
    std::shared_ptr<recipeClass> getRecipeByName(const QString &title);
    // Refills the main window's list (keeping its one selected recipe selected when it
    // is still listed) and, while it is open, the recipe index; updates the main
    // window's buttons.
    void doUpdateRecipeWindowList();
    // After the preferences window: refills the lists when the show-source setting changed.
    void prefChange(bool listChanged);
    // Refills every open recipe editor from its working copy, after first reading its
    // controls into that copy so nothing typed is lost, and repaints every open window at once.
    void refreshAllWindows();
    // Paints the window's contents now, not at the next idle moment.
    static void repaintNow(QWidget *window);
    // Shows the measurement conversion window when it is hidden, hides it when it is
    // shown, and names the Help menu item after what it will do next.
    void toggleMeasurementsWindowVisible();

    // Puts a window at saved bounds (height before width), kept on the screens.
    static void setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window);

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
    // True while the program quits: a window's close then goes ahead.
    static bool isQuitting();
    // A failure that leaves an event goes to the crash report instead of ending the program.
    bool notify(QObject *receiver, QEvent *event) override;

    // --- Recipe commands (RecipeSelection, RecipeCommands in src/commands) ----------
    // Appends the titles of the recipes chosen in the front window, in the order shown.
    void getRecipeListFromSelection(QStringList &titles);
    // The window whose selection the recipe commands act on: the front window, or the
    // one behind it when the front one is a dialog, sheet or floating window.
    static QWidget *selectionWindow();
    static bool recipeListContains(const QString &title, const QStringList &titles);
    static void clearListBoxSelection(QAbstractItemView *list);
    void doNewRecipe();
    void doEditRecipe();
    void doViewRecipe();
    void doDeleteRecipe();
    // The editor hand-over: the open editor of that recipe comes forward, else a new
    // one opens on it (the empty title: on a new recipe). nullptr when none.
    QWidget *openEditor(const QString &title);
    void doCopyOrCutRecipes(bool cut);
    void doCopyRecipes();
    void doCutRecipes();
    void doPasteRecipes();
};
