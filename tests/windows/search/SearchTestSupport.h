#pragma once

// A small book to search, the program's globals around it, stand-in editors and a
// counted beep, for the tests of the Find dialog and the search-results window.

#include "AppTestMain.h"
#include "FakeAlertSound.h"
#include "FakeTickClock.h"
#include "FreshGlobals.h"
#include "JpegPhoto.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/search/SearchCommands.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace searchtest {

// A photo as the book stores it: Base64 text of a JPEG.
inline QString photoText()
{
    return jpegPhotoText(40, 40, Qt::darkGreen);
}

struct Dish
{
    qint64 slot;
    const char *title;
    const char *source;
    const char *instructions;
    qint64 rating;
    qint64 ingredientRow; // -1: no ingredient line
};

// Slots 1 and 4 free; ingredient rows 0 flour, 1 lemon, 2 chicken breast.
inline const QList<Dish> &dishes()
{
    static const QList<Dish> list = {
        {0, "Pancakes", "Grandma", "Fry in butter.", 1, 0},
        {2, "Chicken Pie", "", "Add lemon juice.", 6, 2},
        {3, "Cake", "Zed", "Bake.", 5, 0},
        {5, "Cake Pops", "", "Dip in chocolate.", 4, -2},
        {6, "Lemon Curd", "", "Whisk.", 0, 1},
    };
    return list;
}

// The book, dictionaries and preferences as the program holds them, and a record of
// the editors the commands open. Editors are plain windows registered as editors and
// titled as editors are, so the editor hand-over finds them.

// An editor as the hand-over knows it: the window of the book's recipe it was opened on.
class StandInEditor : public QWidget, public RecipeEditorAccess
{
public:
    explicit StandInEditor(const QString &title) : m_title(title) {}
    std::shared_ptr<recipeClass> getLocalRecipe() override { return {}; }
    void updateEditWindow(bool) override {}
    QString recipeEditing() const override { return m_title; }

private:
    QString m_title;
};

struct SearchFixture
{
    TempSupportFolders folders;
    FakeTickClock clock;
    FakeAlertSound sound;
    std::unique_ptr<ScriptedPromptService> prompts = std::make_unique<ScriptedPromptService>();
    QStringList editorsOpened;
    QList<QPointer<QWidget>> editors;

    SearchFixture()
    {
        freshProgramGlobals();
        for (const char *name : {"flour", "lemon", "chicken breast"})
            globals::theIngredients->add(QLatin1String(name));
        globals::thePreferences = std::make_shared<preferencesClass>();
        globals::thePreferences->showSource = true;
        for (const Dish &d : dishes()) {
            auto r = std::make_shared<recipeClass>();
            r->itsTitle = QString::fromUtf8(d.title);
            r->itsSource = QString::fromUtf8(d.source);
            r->itsInstructions = QString::fromUtf8(d.instructions);
            r->setRating(d.rating);
            if (d.ingredientRow != -1)
                r->addIngredient(d.ingredientRow, QStringLiteral("1"), -1, -1);
            globals::theRecipes->replaceRecipe(d.slot, r);
        }
        globals::theRecipes->getRecipe(0)->addPicture(photoText());
        globals::theRecipes->save(folders.scratchFile(QStringLiteral("book.cvbook"))); // unchanged from here on
        globals::FileDisplayName = QStringLiteral("book"); // the book counts as open
        App::searchResultsTop = App::searchResultsLeft = App::searchResultsWidth = App::searchResultsHeight = 0;
        App::instance()->createRecipeClipboards();
        RecipeCommands::setEditorFactory([this]() -> QWidget * {
            editorsOpened << globals::theRecipeToEdit;
            auto *editor = new StandInEditor(globals::theRecipeToEdit);
            editor->setAttribute(Qt::WA_DeleteOnClose);
            WindowRegistry::instance().registerWindow(editor, WindowKind::Document, App::editorClass);
            WindowRegistry::setLogicalTitle(editor, App::editorWindowTitle(globals::theRecipeToEdit));
            editor->show();
            editors << editor;
            return editor;
        });
        // Closing the windows at the end brings no main window back.
        ViewerHandOver::setQuittingProbe([] { return true; });
    }

    ~SearchFixture()
    {
        ViewerHandOver::setQuittingProbe([] { return true; });
        for (QWidget *w : WindowRegistry::instance().openWindows())
            w->close();
        for (const QPointer<QWidget> &editor : std::as_const(editors))
            delete editor.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewerHandOver::setQuittingProbe(nullptr);
        RecipeCommands::setEditorFactory(nullptr);
        App::setSharedWindowFactory(App::mainWindowClass, nullptr);
        prompts.reset();
        globals::resetToStartValues();
    }

    // A plain window stands in for the main window, made when the program asks for it;
    // closing the last window now brings it back (until the fixture goes).
    QPointer<QWidget> main;
    const QPointer<QWidget> &standInMainWindow()
    {
        ViewerHandOver::setQuittingProbe(nullptr);
        App::setSharedWindowFactory(App::mainWindowClass, [this] {
            main = new QWidget;
            main->setAttribute(Qt::WA_DeleteOnClose);
            WindowRegistry::instance().registerWindow(main, WindowKind::Document, App::mainWindowClass);
            return main.data();
        });
        return main;
    }
};

} // namespace searchtest
