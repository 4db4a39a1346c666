// The program as a user meets it: started the real way on a small book, then driven
// through the main window, the menu items, the editor, the viewer and Quit, with every
// dialog answered by script.

#include "StartupTestSupport.h"

#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/confirmDelete.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/MainCanvas.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace globals;

// Runs the whole program in-process and checks what a user's steps leave behind. A fresh fixture
// and sample book are set up before each test and torn down after it, so the tests do not depend
// on their order. Steps go in through real widgets, or through CommandRouter by command name;
// results are read from the list's rows, from the global book and dictionaries, and after Quit
// from the files on disk. Answers to dialogs are queued on the fixture's prompts, which has to
// happen before the step that opens the dialog. Windows are looked up in WindowRegistry when
// needed, not kept between tests.
class tst_endtoend : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    // Path of the sample book opened by init. The quit test loads this file again to compare what
    // was saved with what was done.
    QString m_book;

    static recipesWindow *mainWindow()
    {
        return WindowRegistry::instance().instanceOf<recipesWindow>();
    }

    // Reads the rows as they stand, after search and course filter, from top to bottom. Comparing
    // the result with a list therefore checks the order as well as the content.
    static QStringList listedTitles()
    {
        QStringList titles;
        RecipeListBox *list = mainWindow()->recipeListBox();
        for (int row = 0; row < list->rowCount(); ++row)
            titles << list->rowTitle(row);
        return titles;
    }

    // Clicks a row of the list as the user would, and puts the main window in front.
    static void selectTitle(const QString &title)
    {
        recipesWindow *main = mainWindow();
        WindowRegistry::instance().bringToFront(main);
        // indexOf gives -1 for a title the list does not show at the moment, for instance one
        // filtered out, and the check then names that title.
        const int row = int(listedTitles().indexOf(title));
        QVERIFY2(row >= 0, qPrintable(title));
        RecipeListBox *list = main->recipeListBox();
        // Scrolling comes before measuring: visualRect tells where the row lies in the viewport
        // now, and a row out of view would give a point that no click can hit.
        list->scrollTo(list->model()->index(row, 0));
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        // The click goes to the viewport, not the list itself, because the viewport is the widget
        // that takes an item view's mouse events and the one whose coordinates visualRect uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(main->selectedRecipeTitles(), QStringList{title});
    }

    // Takes the first editor the registry lists, or null when there is none, so callers check the
    // pointer before using it.
    static oneRecipeWindow *frontEditor()
    {
        const QList<oneRecipeWindow *> editors = WindowRegistry::instance().windowsOf<oneRecipeWindow>();
        return editors.isEmpty() ? nullptr : editors.first();
    }

    // Sends one key click per character, so the field sees typing and not a finished text as with
    // setText. Characters must be within Latin-1, since toLatin1 turns others into 0.
    static void type(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(field, c.toLatin1());
    }

    // Answers the confirm-additions sheet with Add, as it stands.
    void answerAdd()
    {
        // The function is only queued here and runs later, when a dialog asks for its answer. A
        // dialog of another kind is rejected, so it cannot pass for the sheet expected.
        f->prompts->answerDialog([](QDialog *d) {
            auto *sheet = qobject_cast<confirmAdditions *>(d);
            if (!sheet)
                return int(QDialog::Rejected);
            // Clicking the sheet's own button and then reading result() puts the button's wiring
            // under test; returning Accepted outright would skip it.
            sheet->addButton()->click();
            return sheet->result();
        });
    }

    // Writes one ingredient line as amount, measure and name, such as "2|pinches|cinnamon". The
    // line holds only keys for the last two, so the global dictionaries must still have the
    // entries. The measure is asked for with a fixed amount of "2", whatever amount the line has.
    // Indexes start at 0, so a recipe's third line is index 2.
    static QString lineText(const std::shared_ptr<recipeClass> &recipe, qint64 index)
    {
        const auto line = recipe->getIngredient(index);
        return QStringLiteral("%1|%2|%3").arg(line->getQty(),
                                             theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("2")),
                                             theIngredients->getIngredient(line->getName()));
    }

    // Goes from title to slot to recipe. findRecipe gives -1 for a title the book does not hold,
    // so this also serves to check that a recipe is there.
    static std::shared_ptr<recipeClass> bookRecipe(const QString &title)
    {
        return theRecipes->getRecipe(theRecipes->findRecipe(title));
    }

    // The user's steps shared by the tests of saving: a renamed recipe with a new line.
    void renameAndAddLine()
    {
        selectTitle(QStringLiteral("Apple Pie"));
        // The returned route tells who handled the command. Comparing it makes a command that
        // nobody took, or that the wrong side took, fail here and not at some later check.
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesEditRecipe")),
                 CommandRouter::Route::Application);
        oneRecipeWindow *editor = frontEditor();
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Apple Pie"));

        editor->titleField()->setText(QStringLiteral("Apple Crumble"));
        answerAdd(); // "pinches" and "cinnamon" are new to the dictionaries
        type(editor->amountEntry(), QStringLiteral("2 pinches"));
        type(editor->ingredientEntry(), QStringLiteral("cinnamon"));
        editor->addIngredientButton()->click();
        // No answer left over proves that the sheet really came up; without this check, words
        // added with no question asked would go unnoticed.
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        // Two lines from the sample recipe and the one just added.
        QCOMPARE(editor->localRecipe->getNumIngredients(), qint64(3));

        editor->doneButton()->click();
        // A window closed with deleteLater goes only when its deferred delete is delivered. The
        // test does not return to the event loop here, so it delivers those events itself. The
        // check after it accepts either outcome: the editor gone, or still registered but hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frontEditor() || !frontEditor()->isVisible());
    }

private slots:
    // Qt Test calls this before each test function, and before each data row of a data-driven one,
    // so every row starts from the unchanged sample book.
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
        QVERIFY(mainWindow());
        QVERIFY(mainWindow()->isVisible());
    }

    // Qt Test calls this after a failed test too, so the old program is gone before init builds
    // the next one.
    void cleanup() { f.reset(); }

    void theMainWindowListsTheBook()
    {
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        // Rows carry the source after the title.
        QCOMPARE(mainWindow()->recipeListBox()->rowText(0), QStringLiteral("Apple PieGrandma"));
        // value(0) gives a default entry when no window is visible, so the comparison fails
        // cleanly instead of reading past the end of the list.
        QCOMPARE(f->visibleWindows().value(0), App::mainWindowClass);
    }

    void noRowLooksChosenBeforeTheUserChoosesOne()
    {
        // The list makes its first row current when it takes the focus; with nothing
        // selected, that row is drawn as plainly as the others.
        recipesWindow *main = mainWindow();
        RecipeListBox *list = main->recipeListBox();
        QApplication::setActiveWindow(main);
        list->setFocus();
        // The order matters: setCurrentIndex also selects the row in a view that allows selection,
        // so the selection is cleared after it. That leaves a row that is current but not
        // selected.
        list->setCurrentIndex(list->model()->index(0, 0));
        list->clearSelectionOfRows();
        // Both conditions are checked before the drawing is compared: without the focus, or with a
        // row selected, the pixels would say nothing about the case meant here.
        QVERIFY(list->hasFocus());
        QVERIFY(main->selectedRecipeTitles().isEmpty());

        const QImage image = list->viewport()->grab().toImage();
        const QRect first = list->visualRect(list->model()->index(0, 0));
        const QRect second = list->visualRect(list->model()->index(1, 0));
        // The right end of each row is bare background, past any text.
        const int x = first.right() - 3;
        // Two points are compared in each row: the middle, where a fill would show, and two pixels
        // below the top, near where a frame would run.
        QCOMPARE(image.pixelColor(x, first.center().y()), image.pixelColor(x, second.center().y()));
        QCOMPARE(image.pixelColor(x, first.top() + 2), image.pixelColor(x, second.top() + 2));

        // A selected row is marked.
        list->selectOnlyRow(0);
        const QImage selected = list->viewport()->grab().toImage();
        // The counterpart to the comparisons above: it shows that the chosen point does change
        // when a row is marked, so equal pixels there mean an unmarked row.
        QVERIFY(selected.pixelColor(x, first.center().y()) != selected.pixelColor(x, second.center().y()));
    }

    void searchAndCourseNarrowTheList()
    {
        recipesWindow *main = mainWindow();
        main->theSearchField()->setText(QStringLiteral("beef"));
        QCOMPARE(listedTitles(), QStringList{"Beef Stew"});
        // Neither title contains "mix", yet both recipes stay listed, so the search must look at
        // more than titles.
        main->theSearchField()->setText(QStringLiteral("mix"));
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Beef Stew"}));

        const int dessert = main->filterMenu()->findText(QStringLiteral("Dessert"));
        // findText gives -1 for a missing course, and entry 0 is the one that lists everything, as
        // the end of this test relies on. Only an index above 0 is a real course.
        QVERIFY(dessert > 0);
        main->filterMenu()->setCurrentIndex(dessert);
        QCOMPARE(listedTitles(), QStringList{"Apple Pie"});
        // The course is still Dessert here. Search and course must both match, and Beef Stew is
        // not a dessert, so nothing is left.
        main->theSearchField()->setText(QStringLiteral("beef"));
        QVERIFY(listedTitles().isEmpty());

        main->theSearchField()->clear();
        main->filterMenu()->setCurrentIndex(0);
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
    }

    void selectingARecipeDrawsThePreview()
    {
        // Set to zero first, so that a height above zero at the end can only come from drawing
        // during this test.
        thePresentationHeight = 0;
        selectTitle(QStringLiteral("Beef Stew"));
        recipesWindow *main = mainWindow();
        QCOMPARE(main->getSelectedRecipe(), QStringLiteral("Beef Stew"));
        QVERIFY(main->editRecipeButton()->isEnabled());
        QVERIFY(main->viewRecipeButton()->isEnabled());
        // grab() renders the widget at once, without waiting for a paint event from the event
        // loop.
        main->presentCanvas()->grab(); // paints it
        QVERIFY(thePresentationHeight > 0);
    }

    void editingThroughTheMenuPutsTheRecipeBack()
    {
        renameAndAddLine();
        QCOMPARE(listedTitles(), (QStringList{"Apple Crumble", "Beef Stew"}));
        // The old title must be gone: the edited recipe takes the place of the stored one and is
        // not added beside it.
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Apple Pie")), qint64(-1));
        const auto stored = bookRecipe(QStringLiteral("Apple Crumble"));
        QVERIFY(stored);
        QCOMPARE(stored->getNumIngredients(), qint64(3));
        QCOMPARE(lineText(stored, 2), QStringLiteral("2|pinches|cinnamon"));
        QVERIFY(theIngredients->contains(QStringLiteral("cinnamon")) >= 0);
        QVERIFY(theMeasurements->isChanged());
        QVERIFY(theRecipes->isChanged());
    }

    // The recipe chosen in the list and edited stays chosen after Done, also under a new
    // title or source (its row then reads otherwise), and the preview shows it.
    void doneKeepsTheEditedRecipeChosen_data()
    {
        // The rows cover an unchanged recipe, a change to either half of the row's text, and a
        // title that differs only in case, which a comparison ignoring case would take for the
        // same one.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("source");
        QTest::newRow("nothing changed") << "Apple Pie" << "Grandma";
        QTest::newRow("a new title") << "Apple Tart" << "Grandma";
        QTest::newRow("a new source") << "Apple Pie" << "Aunt May";
        QTest::newRow("the title in other letters") << "APPLE PIE" << "Grandma";
    }
    void doneKeepsTheEditedRecipeChosen()
    {
        QFETCH(QString, title);
        QFETCH(QString, source);
        selectTitle(QStringLiteral("Apple Pie"));
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesEditRecipe")),
                 CommandRouter::Route::Application);
        oneRecipeWindow *editor = frontEditor();
        QVERIFY(editor);
        // Confirms the source the sample starts with, so that the rows giving "Grandma" really
        // leave it unchanged.
        QCOMPARE(editor->sourceEntry()->text(), QStringLiteral("Grandma"));
        editor->titleField()->setText(title);
        editor->sourceEntry()->setText(source);
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(mainWindow()->selectedRecipeTitles(), QStringList{title});
        QCOMPARE(mainWindow()->getSelectedRecipe(), title);
        // A row's text is the title followed directly by the source, as in "Apple PieGrandma", so
        // its end shows whether the new source arrived.
        QVERIFY(mainWindow()->recipeListBox()->rowText(0).endsWith(source));
    }

    // A recipe edited while another one is chosen leaves that choice alone.
    void doneLeavesAnotherChosenRecipeChosen()
    {
        selectTitle(QStringLiteral("Apple Pie"));
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesEditRecipe")),
                 CommandRouter::Route::Application);
        oneRecipeWindow *editor = frontEditor();
        QVERIFY(editor);
        // The choice moves only after the editor is open on Apple Pie. From here on the recipe
        // being edited and the recipe chosen differ, which is the case under test.
        selectTitle(QStringLiteral("Beef Stew"));
        editor->titleField()->setText(QStringLiteral("Apple Tart"));
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(mainWindow()->selectedRecipeTitles(), QStringList{QStringLiteral("Beef Stew")});
    }

    void viewOpensTheViewer()
    {
        selectTitle(QStringLiteral("Beef Stew"));
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesViewRecipe")),
                 CommandRouter::Route::Application);
        const QList<viewWindow *> viewers = WindowRegistry::instance().windowsOf<viewWindow>();
        QCOMPARE(viewers.size(), 1);
        QVERIFY(viewers.first()->isVisible());
        QCOMPARE(WindowRegistry::instance().logicalTitle(viewers.first()), QStringLiteral("Beef Stew"));
    }

    void deleteThroughTheMenuAsksThenDeletes()
    {
        selectTitle(QStringLiteral("Beef Stew"));
        QString question;
        // The function writes to a local by reference. That works because it runs inside the
        // dispatch below, while this test function is still active.
        f->prompts->answerDialog([&question](QDialog *d) {
            auto *sheet = qobject_cast<confirmDelete *>(d);
            if (!sheet)
                return int(QDialog::Rejected);
            question = sheet->Label1()->text();
            sheet->deleteButton()->click();
            return sheet->result();
        });
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesDeleteRecipe")),
                 CommandRouter::Route::Application);
        // The text stays empty if the sheet never appeared, so this comparison also proves that
        // the question was asked.
        QCOMPARE(question, confirmDelete::questionText());
        QCOMPARE(listedTitles(), QStringList{"Apple Pie"});
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Beef Stew")), qint64(-1));

        // What the question promises of Undo holds: Edit > Undo puts the recipe back.
        QVERIFY(question.contains(QStringLiteral("You can Undo this action\nin the main window's Edit menu.")));
        // Undo is expected to be handled by the window, unlike the recipe commands, which the
        // application handles.
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditUndo")), CommandRouter::Route::Window);
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QVERIFY(theRecipes->findRecipe(QStringLiteral("Beef Stew")) >= 0);
    }

    // File > Import Recipes reaches the readers of the old data: a text file of old
    // recipes is offered, warned about and read, and its recipes are listed.
    void importMenuItemReadsOldRecipeText()
    {
        WindowRegistry::instance().bringToFront(mainWindow());
        f->prompts->answerOpenFile(fixturePath(QStringLiteral("book/legacy/plain-recipes.txt")));
        // The second answer queued, for the warning that follows the choice of file.
        f->prompts->answerMessage(PromptButton::Action);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("FileImportRecipes")),
                 CommandRouter::Route::Application);
        QVERIFY(f->prompts->prompts().constFirst().nameFilters.contains(QStringLiteral("Text Files (*.txt)")));
        QVERIFY(f->prompts->prompts().constFirst().nameFilters.contains(QStringLiteral("All Files (*)")));
        // The two imported recipes join the book instead of replacing it, and are listed in
        // alphabetical order among those already there.
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Basil Oil", "Beef Stew", "Tomato Toast"}));
        QVERIFY(theIngredients->contains(QStringLiteral("sourdough bread")) >= 0);
    }

    // File > Open Recipe Book opens a book of the oldest version.
    void openMenuItemOpensAVersion10Book()
    {
        const QString old = f->book(QStringLiteral("book/legacy/v10-book.cvbook"));
        f->prompts->answerOpenFile(old);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("FileOpenRecipeBook")),
                 CommandRouter::Route::Application);
        QCOMPARE(listedTitles().size(), 3);
        QVERIFY(listedTitles().contains(QStringLiteral("Chocolate Fingers")));
        // The window is titled after the file, without its extension: v10-book.cvbook becomes
        // "v10-book".
        QCOMPARE(WindowRegistry::instance().logicalTitle(mainWindow()), QStringLiteral("v10-book"));
    }

    void newRecipeAndDoneAddsUntitled()
    {
        WindowRegistry::instance().bringToFront(mainWindow());
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe")),
                 CommandRouter::Route::Application);
        oneRecipeWindow *editor = frontEditor();
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Untitled Recipe"));
        editor->doneButton()->click();
        QCOMPARE(listedTitles(), (QStringList{"Apple Pie", "Beef Stew", "Untitled Recipe"}));
        QVERIFY(bookRecipe(QStringLiteral("Untitled Recipe")));
    }

    void quitSavesWhatTheUserDid()
    {
        // Two kinds of change come before Quit, an edited recipe and a deleted one, so the saved
        // file has to show both.
        renameAndAddLine();
        selectTitle(QStringLiteral("Beef Stew"));
        f->prompts->answerDialog([](QDialog *d) {
            auto *sheet = qobject_cast<confirmDelete *>(d);
            if (sheet)
                sheet->deleteButton()->click();
            return sheet ? sheet->result() : int(QDialog::Rejected);
        });
        CommandRouter::instance().dispatch(QStringLiteral("RecipesDeleteRecipe"));
        QCOMPARE(listedTitles(), QStringList{"Apple Crumble"});

        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        // Exactly one exit, with code 0. The fixture records it, and the program's objects stay
        // alive for the checks below.
        QCOMPARE(f->exits, QList<int>{0});
        QVERIFY(!theRecipes->isChanged());

        // The dictionaries hold the new entries on disk.
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients"))).contains("cinnamon"));
        QVERIFY(StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Measurements"))).contains("pinches"));

        // Read back, the book is what the user left.
        recipeList reread;
        // The file is loaded into a separate list, so the comparisons below see what was written
        // and not what theRecipes still holds in memory.
        QString message;
        QVERIFY2(recipeList::isWholeBook(reread.loadFile(m_book, nullptr, &message)), qPrintable(message));
        QStringList titles;
        // Walks all the slots and skips the empty ones, for which getRecipe gives null, so a gap
        // left by the deleted recipe does not matter.
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (auto recipe = reread.getRecipe(slot))
                titles << recipe->getTitle();
        QCOMPARE(titles, QStringList{"Apple Crumble"});
        const auto saved = reread.getRecipe(reread.findRecipe(QStringLiteral("Apple Crumble")));
        QCOMPARE(saved->getNumIngredients(), qint64(3));
        // The words come from the dictionaries still in memory, so this also checks that the keys
        // saved in the book match their entries.
        QCOMPARE(lineText(saved, 2), QStringLiteral("2|pinches|cinnamon"));
        QCOMPARE(saved->getSource(), QStringLiteral("Grandma"));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file,
// and it has to follow the class definition.
CV_APP_TEST_MAIN(tst_endtoend)
#include "tst_endtoend.moc"
