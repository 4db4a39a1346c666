/*
 * Each test gets a book of its own: setUpBook puts empty dictionaries and an empty recipe list
 * into the globals, then adds the main window and the hand-over hooks. A test fills the book with
 * addRecipe and opens editors by title through RecipeCommands, as the program does. tearDownBook
 * takes it all down again, windows first and globals later, because open editors work on the
 * objects the globals hold.
 */
#pragma once

// What the recipe editor's tests share: a small book with the dictionaries and courses
// around it, a stand-in main window, and ways to open and close editors.

#include "FakeTickClock.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "commands/RecipeCommands.h"
#include "model/applicationClipboardClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "model/sourceList.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

// The main window as the editor sees it: its course filter, its buttons and its undo
// record's action. Registered under the main window's class, hidden until shown.
class StandInMainWindow : public QWidget, public RecipeListWindowAccess
{
public:
    StandInMainWindow()
    {
        WindowRegistry::instance().registerWindow(this, WindowKind::Document, App::mainWindowClass);
        setWindowTitle(QStringLiteral("Recipes"));
    }
    // Pairs with the registration in the constructor, so the registry is not left with a pointer
    // to a destroyed window.
    ~StandInMainWindow() override { WindowRegistry::instance().unregisterWindow(this); }

    QTableWidget *recipesField() override { return &list; }
    QString filterText() const override { return filter; }
    QString searchText() const override { return {}; }
    // Only counts the calls, so that a test can check that an editor asked for a refresh.
    void updateButtons() override { ++buttonUpdates; }
    void setUndoAction(qint64 action) override { undoAction = action; }

    QTableWidget list;
    QString filter = QStringLiteral("All");
    int buttonUpdates = 0;
    qint64 undoAction = 0;
};

// Has no Q_OBJECT and no slots of its own: a derived test class calls setUpBook from its init and
// tearDownBook from its cleanup.
class EditorTestBase : public QObject
{
protected:
    // Held by pointer so that every test gets new ones; tearDownBook releases the three in the
    // reverse of the order they are made in.
    std::unique_ptr<TempSupportFolders> folders;
    std::unique_ptr<FakeTickClock> clock;
    std::unique_ptr<StandInMainWindow> mainWindow;
    bool quitting = false;

    void setUpBook()
    {
        using namespace globals;
        folders = std::make_unique<TempSupportFolders>();
        resetToStartValues();
        clock = std::make_unique<FakeTickClock>();
        theRecipes = std::make_shared<recipeList>();
        FileDisplayName = QStringLiteral("Test Recipes.cvbook"); // the book is open
        theIngredients = std::make_shared<ingredientList>();
        theMeasurements = std::make_shared<measurementClass>();
        thePreparations = std::make_shared<prepClass>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        theSourceList = std::make_shared<sourceList>();
        // Under a plain QApplication there is no App, and the clipboards are left out.
        if (App *app = App::instance())
            app->createRecipeClipboards();
        mainWindow = std::make_unique<StandInMainWindow>();
        quitting = false;
        // The probe reads the member at each call, so a test can set quitting midway. It captures
        // this, so tearDownBook must remove it before the fixture goes.
        ViewerHandOver::setQuittingProbe([this] { return quitting; });
        oneRecipeWindow::installHandOver();
        AppCore::resetAssertions();
    }

    void tearDownBook()
    {
        closeAllEditors();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != mainWindow.get() && w->isVisible())
                w->close();
        // Deletions asked for with deleteLater would otherwise wait for the event loop; they are
        // carried out here, while the globals still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecipeCommands::setEditorFactory(nullptr);
        ViewerHandOver::setQuittingProbe(nullptr);
        mainWindow.reset();
        clock.reset();
        globals::resetToStartValues();
        folders.reset();
    }

    // Closes every editor without a question, whatever it holds.
    static void closeAllEditors()
    {
        // topLevelWidgets returns a list of its own, so closing windows does not disturb the loop.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<oneRecipeWindow *>(w)) {
                // Unsaved changes and an ingredient still in its entry field are dropped first, so
                // that close has nothing to ask about.
                editor->itsChanged = false;
                editor->ingredientEntry()->clear();
                editor->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::shared_ptr<recipeClass> addRecipe(const QString &title, const QString &course = QString(),
                                                  const QString &instructions = QStringLiteral("Stir."))
    {
        auto r = std::make_shared<recipeClass>();
        r->set(title, course, QString(), QString(), QStringLiteral("10 min"), QStringLiteral("5 min"),
               QStringLiteral("4"), QString(), QString(), instructions, 0);
        // The book is given the same object that is returned, so a test can still change the
        // recipe through the pointer before opening it.
        globals::theRecipes->addRecipe(r);
        return r;
    }

    // Opens an editor through the hand-over, as every opener does.
    static oneRecipeWindow *openEditor(const QString &title)
    {
        // Null when no editor came back, so check the result before using it where opening may
        // fail.
        return qobject_cast<oneRecipeWindow *>(RecipeCommands::openEditor(title));
    }

    static QList<oneRecipeWindow *> openEditors()
    {
        return WindowRegistry::instance().windowsOf<oneRecipeWindow>();
    }

    // The recipe of the book with that title (the book's object), or null.
    static std::shared_ptr<recipeClass> bookRecipe(const QString &title)
    {
        return globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(title));
    }

    static QString logicalTitle(QWidget *w) { return WindowRegistry::instance().logicalTitle(w); }
};
