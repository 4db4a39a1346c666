#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class QAbstractItemView;
class RecipeEditorAccess;
class recipeClass;
class applicationClipboardClass;

// The part of the application object that the text, command and window code reaches:
// the program's version, the state shared between windows that does not belong to the
// book, the rules that find and place the program's windows, and the commands those
// windows hand back to the application. `App` derives from this class as it does from
// AppCore and AppBook, so the shell writes App::editorClass and a window writes
// AppServices::editorClass for the same name; the commands that only the shell can
// carry out are pure virtual here and implemented by App.
//
// AppServices::instance() is the application object, or nullptr when there is none (a
// test that runs its windows on a plain QApplication): every caller checks.
class AppServices
{
public:
    AppServices() = default;
    virtual ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    static AppServices *instance();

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
    // The program's web site, opened from the About window and the crash report.
    static inline const QString webSite = QStringLiteral("https://www.cardovelle.example/");

    // The program's own recipe clipboard (cut, copy and paste of whole recipes).
    std::shared_ptr<applicationClipboardClass> applicationClipboard;
    // The measurement conversion window's panel and scroll offsets.
    qint64 measuresPanelValue = 0;
    qint64 dryScrollPosn = -160;
    qint64 liquidScrollPosn = -260;
    // The recipe the page drawing fetched last, and its decoded photo (null image: none).
    std::shared_ptr<recipeClass> cachedLocalRecipe;
    QImage cachedPhoto;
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
    // The measuring-cup button of the main window, the editor and the viewer shows or
    // hides the conversion window: it shows a picture only, and a screen reader says this.
    static inline const QString conversionButtonName = QStringLiteral("Measurement Conversions");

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
    // Fills the list through the installed filler; without one it is left as it is.
    static void fillRecipeList(QAbstractItemView *list, const QString &courseFilter, const QString &searchText,
                               bool detailMode);

    // The state of a recipe by its title: the working copy (brought up to date from its
    // controls) of the editor that stands for it (RecipeCommands::findEditorOf: the one
    // opened on it) before the book's own recipe; nullptr when neither has it.
    virtual std::shared_ptr<recipeClass> getRecipeByName(const QString &title) = 0;
    // The recipe of that title as saved: the book's own, and only for a recipe the book
    // does not hold yet, the working copy of the editor titled with it; nullptr when
    // neither has it. What a shopping list lists.
    static std::shared_ptr<recipeClass> savedRecipe(const QString &title);
    // Refills the main window's list (keeping its one selected recipe selected when it
    // is still listed) and, while it is open, the recipe index; updates the main
    // window's buttons.
    virtual void doUpdateRecipeWindowList() = 0;
    // The same after a recipe was stored under another row text (a new title or source):
    // when the main list's one selected row was that recipe (by `oldTitle`), the row of
    // `newTitle` is selected after the refill, instead of none.
    virtual void doUpdateRecipeWindowListFollowing(const QString &oldTitle, const QString &newTitle) = 0;
    // After the preferences window: refills the lists when the show-source setting changed.
    void prefChange(bool listChanged);
    // Refills every open recipe editor from its working copy, after first reading its
    // controls into that copy so nothing typed is lost, and repaints every open window at once.
    void refreshAllWindows();
    // Paints the window's contents now, not at the next idle moment.
    static void repaintNow(QWidget *window);
    // Shows the measurement conversion window when it is hidden, hides it when it is
    // shown, and names the Help menu item after what it will do next.
    virtual void toggleMeasurementsWindowVisible() = 0;

    // Puts a window at saved bounds (height before width), kept on the screens with the
    // window manager's frame inside the available area.
    static void setWindowSize(qint64 top, qint64 left, qint64 height, qint64 width, QWidget *window);

    // True while the program quits: a window's close then goes ahead. The quit sets it
    // at its start and clears it when it ends or is given up.
    static bool isQuitting();
    static void setQuitting(bool quitting);

    // --- Recipe commands (RecipeSelection, RecipeCommands in src/commands) ----------
    // The window whose selection the recipe commands act on: the front window, or the
    // one behind it when the front one is a dialog, sheet or floating window. Only one
    // window is passed over. nullptr when none.
    static QWidget *selectionWindow();
    // Appends the titles of the recipes chosen in the front window, in the order shown.
    virtual void getRecipeListFromSelection(QStringList &titles) = 0;
    virtual void doNewRecipe() = 0;
    virtual void doEditRecipe() = 0;
    virtual void doViewRecipe() = 0;
    virtual void doDeleteRecipe() = 0;
    // The editor hand-over: the open editor of that recipe comes forward, else a new
    // one opens on it (the empty title: on a new recipe). nullptr when none.
    virtual QWidget *openEditor(const QString &title) = 0;
    virtual void doCopyOrCutRecipes(bool cut) = 0;
    virtual void doCopyRecipes() = 0;
    virtual void doCutRecipes() = 0;
    virtual void doPasteRecipes() = 0;

protected:
    // The application object makes itself the instance once it is whole enough to be
    // asked; it stops being the instance when it goes.
    static void setInstance(AppServices *services);

    // The window, when it is a recipe editor that can be reached; else nullptr.
    static RecipeEditorAccess *asEditor(QWidget *window);
};
