/*
 * Tests how the application's commands for new, edit, view, delete, cut, copy and paste of recipes
 * act on the open windows, the recipe book and the clipboards. A test builds a small desk of
 * windows over a fresh book, scripts the answers to the prompts it expects, calls a command and
 * then reads back windows, titles and prompt texts. Answers have to be scripted before the
 * command, because the prompt comes up and is answered while the command runs. Which window is in
 * front matters as much as the selected rows, since the commands take their target from it.
 */
#include "AppTestMain.h"
#include "ScriptedPromptService.h"

#include "RecipeTestWindows.h"

#include "commands/confirmDelete.h"
#include "model/applicationClipboardClass.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using namespace testwindows;

namespace {

// Answers the delete sheet by pressing one of its buttons, after `before` has run
// with the sheet up (to move other windows about meanwhile).
std::function<int(QDialog *)> press(bool deleting, std::function<void()> before = {})
{
    // Captures by value, because the returned function runs later, when the command puts its sheet
    // up and press() has long returned.
    return [deleting, before](QDialog *dialog) {
        // An empty std::function throws when called, so the default argument must be skipped here.
        if (before)
            before();
        // A dialog of another class counts as refused, so a wrong sheet shows up as a delete that
        // did not happen instead of a crash.
        auto *sheet = qobject_cast<confirmDelete *>(dialog);
        if (!sheet)
            return int(QDialog::Rejected);
        (deleting ? sheet->deleteButton() : sheet->dontDeleteButton())->click();
        // click() runs the button's handler before it returns, so the result is already set here
        // and goes back to the command as the dialog's answer.
        return sheet->result();
    };
}

// Titles in clipboard order, so that a comparison checks the order of the recipes as well as their
// presence.
QStringList clipboardTitles(const applicationClipboardClass &clipboard)
{
    QStringList titles;
    for (qint64 i = 0; i < clipboard.numRecipesInClipboard(); ++i)
        titles << clipboard.getRecipe(i)->getTitle();
    return titles;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of it, so
// no test sees windows, recipes or prompts left by another.
class tst_recipecommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    // Declared after the desk, so even without cleanup() it would be destroyed first.
    std::unique_ptr<ScriptedPromptService> prompts;

    App *app() { return App::instance(); }

    // A main window in front over the book, with the rows selected.
    MainWindow *mainWithSelection(const QList<int> &rows)
    {
        // A main window that is already open is used again, so a second call in one test changes
        // the selection of the same window and does not add another one.
        MainWindow *main = desk->main ? desk->main : desk->openMainWindow();
        // Commands look at the front window; without this step one opened earlier, such as an
        // editor, would stay in front and receive the command.
        showInFront(main);
        main->rows->selectRows(rows);
        return main;
    }

    Editor *openEditorOn(const QString &title)
    {
        // The cast is unchecked and relies on the test application making its editors as Editor. A
        // null result stays null, which callers can test for.
        return static_cast<Editor *>(RecipeCommands::openEditor(title));
    }

    void fillBook(int count)
    {
        // The number makes each title different, so that the book grows by exactly count recipes.
        for (int i = 0; i < count; ++i)
            globals::theRecipes->addRecipe(makeRecipe(QStringLiteral("Filler %1").arg(i)));
    }

private slots:
    void init()
    {
        desk = std::make_unique<Desk>();
        prompts = std::make_unique<ScriptedPromptService>();
        // Rows and counts in the tests rest on this order: row 0 is Apple Pie, 1 Bean Soup, 2
        // Lemon Tart and 3 Gumbo, and an untouched book has 4 titles.
        desk->addRecipes({ "Apple Pie", "Bean Soup", "Lemon Tart", "Gumbo" });
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        prompts.reset();
        desk.reset();
    }

    // --- New --------------------------------------------------------------------------

    void newRecipeOpensAnEditorEachTime()
    {
        app()->doNewRecipe();
        app()->doNewRecipe();
        const QList<Editor *> editors = desk->openEditors();
        QCOMPARE(editors.size(), 2);
        for (Editor *editor : editors) {
            // A new recipe comes from no title in the book, so nothing may have been handed over
            // to the editor.
            QVERIFY(editor->handedOver.isEmpty());
            QCOMPARE(editor->getLocalRecipe()->getTitle(), QStringLiteral("Untitled Recipe"));
        }
        // Each editor needs a working copy of its own; with a shared one, typing in one window
        // would change the other's recipe.
        QVERIFY(editors[0]->copy != editors[1]->copy);
        QVERIFY(globals::theRecipeToEdit.isEmpty());
    }

    void newRecipeInAFullBookSaysSo()
    {
        // The four recipes from init() count too: 4 + (kSlots - 4) fills the last place.
        fillBook(int(recipeList::kSlots) - 4);
        QCOMPARE(globals::theRecipes->getNumRecipes(), recipeList::kSlots);
        prompts->answerMessage(PromptButton::Action);
        app()->doNewRecipe();
        QVERIFY(desk->openEditors().isEmpty());
        // The limit is written out in the text while the filling uses kSlots, so a change of the
        // limit has to be followed up here too.
        QCOMPARE(prompts->texts(), QStringList({ "Sorry, this recipe book is full: it can hold 5000 recipes." }));

        // One free place is room enough.
        globals::theRecipes->deleteRecipe("Gumbo");
        // No second answer is scripted, so being told again that the book is full would fail the
        // test.
        app()->doNewRecipe();
        QCOMPARE(desk->openEditors().size(), 1);
    }

    // --- Edit -------------------------------------------------------------------------

    void editBringsOpenEditorsForwardAndOpensTheRest()
    {
        // Rows in book order: Apple Pie, Bean Soup, Lemon Tart, Gumbo.
        Editor *open = openEditorOn("Bean Soup");
        QVERIFY(open);
        // Takes in Bean Soup, whose editor is already open, between two recipes without one. Three
        // editors in the end, not four, show that the open one was used again.
        mainWithSelection({ 0, 1, 3 });

        app()->doEditRecipe();

        const QList<Editor *> editors = desk->openEditors();
        QCOMPARE(editors.size(), 3);
        QStringList handed;
        for (Editor *e : editors)
            handed << e->handedOver;
        // Asks only whether the titles are there, so the order in which the editors are listed
        // does not matter.
        QVERIFY(handed.contains("Apple Pie") && handed.contains("Gumbo") && handed.contains("Bean Soup"));
        QCOMPARE(handed.count("Bean Soup"), 1);
        QVERIFY(globals::theRecipeToEdit.isEmpty());
    }

    void editFindsTheEditorOfARecipe_data()
    {
        // Each row leaves a text in the title field that differs from the book's title, so an
        // editor can't be found by comparing that field exactly.
        QTest::addColumn<QString>("newTitleField");
        QTest::newRow("title field in other letter case") << "lemon tart";
        QTest::newRow("title field renamed since it opened") << "Lemon Tart with Meringue";
        QTest::newRow("title field emptied") << "";
    }
    void editFindsTheEditorOfARecipe()
    {
        Editor *editor = openEditorOn("Lemon Tart");
        QFETCH(QString, newTitleField);
        editor->titleField->setText(newTitleField);
        mainWithSelection({ 2 });
        QCOMPARE(desk->main->selectedRecipeTitles(), QStringList({ "Lemon Tart" }));

        app()->doEditRecipe();

        // Compares pointers: the one editor left must be the very window opened above, not a new
        // one in its place.
        QCOMPARE(desk->openEditors(), QList<Editor *>({ editor }));
        QCOMPARE(WindowRegistry::instance().frontWindow(), editor);
    }

    void editOfAStaleRowSaysSoAndGoesOn()
    {
        MainWindow *main = mainWithSelection({ 0, 1 });
        // The list still shows a recipe that left the book meanwhile.
        globals::theRecipes->deleteRecipe("Apple Pie");
        // Makes sure of the starting point: deleting straight from the book does not refill the
        // list, so the command really does meet a title that is gone.
        QCOMPARE(main->selectedRecipeTitles(), QStringList({ "Apple Pie", "Bean Soup" }));
        prompts->answerMessage(PromptButton::Action);

        app()->doEditRecipe();

        // One text for two selected rows: the stale title is reported, and the command then goes
        // on to Bean Soup.
        QCOMPARE(prompts->texts(), QStringList({ "Recipe 'Apple Pie' is not in this Recipe Book." }));
        QCOMPARE(prompts->lastPrompt().kind, PromptService::Kind::Message);
        const QList<Editor *> editors = desk->openEditors();
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors[0]->handedOver, QStringLiteral("Bean Soup"));
        QVERIFY(globals::theRecipeToEdit.isEmpty());
    }

    void editWithNothingSelectedDoesNothing()
    {
        mainWithSelection({});
        // Planted beforehand, so that the check below proves the command clears the title even
        // when it has nothing to open.
        globals::theRecipeToEdit = "left over";
        app()->doEditRecipe();
        QVERIFY(desk->openEditors().isEmpty());
        QVERIFY(globals::theRecipeToEdit.isEmpty());
    }

    void editorWindowsAreNotMistakenForOthers()
    {
        // A viewer of the same recipe is not its editor.
        desk->open(new Viewer("Gumbo", globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Gumbo"))));
        // Carries the wording of an editor's window title but is of another class, so a search by
        // title alone would take it for the editor.
        desk->open(new OtherWindow("findWindow", "Cardovelle: Gumbo"));
        QVERIFY(!RecipeCommands::findEditorOf("Gumbo"));
        // Opening must still make a real editor, although two windows already name Gumbo.
        QVERIFY(openEditorOn("Gumbo"));
        QCOMPARE(desk->openEditors().size(), 1);
    }

    // --- View -------------------------------------------------------------------------

    void viewOpensOneViewerPerRecipe()
    {
        mainWithSelection({ 0, 3 });
        app()->doViewRecipe();
        QList<Viewer *> viewers = desk->openViewers();
        QCOMPARE(viewers.size(), 2);
        QStringList titles;
        for (Viewer *v : viewers)
            titles << WindowRegistry::instance().logicalTitle(v);
        QVERIFY(titles.contains("Apple Pie") && titles.contains("Gumbo"));
        // The book's recipe itself, not a copy.
        for (Viewer *v : viewers)
            QCOMPARE(v->recipe, globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(v->recipe->getTitle())));

        // Viewing again brings the open viewer forward.
        mainWithSelection({ 3 });
        // Two viewers before and two after: Gumbo's is found again and raised, and Apple Pie's is
        // left alone.
        app()->doViewRecipe();
        QCOMPARE(desk->openViewers().size(), 2);
        QCOMPARE(WindowRegistry::instance().logicalTitle(WindowRegistry::instance().frontWindow()), QStringLiteral("Gumbo"));
    }

    void viewShowsAnEditorsWorkingCopy()
    {
        Editor *editor = openEditorOn("Bean Soup");
        // Typed into the field only and not saved to the book. The viewer has to show the editor's
        // copy with this text in it.
        editor->notes->setText("more beans");
        mainWithSelection({ 1 });
        app()->doViewRecipe();
        QCOMPARE(desk->openViewers().size(), 1);
        QCOMPARE(desk->openViewers()[0]->recipe, editor->copy);
        QCOMPARE(editor->copy->itsNotes, QStringLiteral("more beans"));
    }

    void viewFromAnEditorOfANewRecipe()
    {
        // No main window is open here, so the editor in front is the only place the command can
        // take its recipe from.
        app()->doNewRecipe();
        Editor *editor = desk->openEditors().value(0);
        QVERIFY(editor);
        editor->titleField->setText("Brand New");
        app()->doViewRecipe();
        QCOMPARE(desk->openViewers().size(), 1);
        // The recipe is not in the book yet; its title comes from what was typed in the editor's
        // title field.
        QCOMPARE(WindowRegistry::instance().logicalTitle(desk->openViewers()[0]), QStringLiteral("Brand New"));
        QCOMPARE(desk->openViewers()[0]->recipe, editor->copy);
    }

    void viewOfAStaleRowSaysSo()
    {
        mainWithSelection({ 3, 2 });
        globals::theRecipes->deleteRecipe("Lemon Tart");
        prompts->answerMessage(PromptButton::Action);
        app()->doViewRecipe();
        QCOMPARE(prompts->texts(), QStringList({ "Recipe 'Lemon Tart' is not in this Recipe Book." }));
        // Of Gumbo and Lemon Tart only Gumbo is still in the book, so one viewer opens beside the
        // one message.
        QCOMPARE(desk->openViewers().size(), 1);
    }

    void viewIsNotFooledByAnotherWindowOfThatTitle()
    {
        desk->open(new OtherWindow("findWindow", "Gumbo"));
        mainWithSelection({ 3 });
        app()->doViewRecipe();
        QCOMPARE(desk->openViewers().size(), 1);
    }

    // --- Delete -----------------------------------------------------------------------

    void deleteAsksOverTheWindowInFront()
    {
        MainWindow *main = mainWithSelection({ 0 });
        // Presses Don't Delete, which makes the following checks a test that nothing was touched.
        prompts->answerDialog(press(false));
        app()->doDeleteRecipe();
        QCOMPARE(prompts->prompts().size(), 1);
        const PromptRecord asked = prompts->lastPrompt();
        QCOMPARE(asked.kind, PromptService::Kind::Dialog);
        QCOMPARE(asked.title, QStringLiteral("Confirm Delete"));
        QVERIFY(asked.sheet);
        QCOMPARE(asked.parent.data(), main);
        // Don't Delete changes nothing.
        QCOMPARE(desk->bookTitles().size(), 4);
        // Stays 0 after a refusal; the tests that confirm the delete expect 2 here.
        QCOMPARE(main->undoAction, 0);
        QCOMPARE(main->selectedRecipeTitles(), QStringList({ "Apple Pie" }));
        QVERIFY(WindowRegistry::instance().windowsOf<confirmDelete>().isEmpty());

        // The index is now the front window, so the next sheet must belong to it and no longer to
        // the main window.
        auto *index = desk->open(new IndexWindow);
        prompts->answerDialog(press(false));
        app()->doDeleteRecipe();
        QCOMPARE(prompts->lastPrompt().parent.data(), index);
    }

    void deleteDoesNothingOverOtherWindows_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        // The enum travels as an int, so the column needs no metatype of its own, and is cast back
        // where the window is made.
        QTest::newRow("viewer") << "viewWindow" << int(WindowKind::Document);
        QTest::newRow("editor") << App::editorClass << int(WindowKind::Document);
    }
    void deleteDoesNothingOverOtherWindows()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        mainWithSelection({ 0 });
        // Apple Pie is still selected in the main window behind, so a command that fell back on
        // that selection would ask, and the test would fail.
        desk->open(new OtherWindow(className, "Apple Pie", WindowKind(kind)));
        app()->doDeleteRecipe(); // an unscripted prompt would fail the test
        QCOMPARE(desk->bookTitles().size(), 4);
    }

    // The conversion tables opened over the main window float beside it: Delete asks
    // over the main window for its chosen recipe, and Delete deletes it.
    void deleteReachesTheMainWindowBehindTheTables()
    {
        MainWindow *main = mainWithSelection({ 0 });
        desk->open(new OtherWindow(App::conversionWindowClass, "Measurement Conversion", WindowKind::Floating));
        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();
        QCOMPARE(prompts->prompts().size(), 1);
        QCOMPARE(prompts->lastPrompt().parent.data(), main);
        QCOMPARE(desk->bookTitles().size(), 3);
        QVERIFY(!desk->bookTitles().contains(QStringLiteral("Apple Pie")));
    }

    void deleteEndToEnd()
    {
        // Rows: Apple Pie, Bean Soup, Gumbo, Lemon Tart. The first selected recipe is
        // open in a viewer, the second in an editor.
        MainWindow *main = desk->openMainWindow();
        // Lower case on purpose: the viewer has to be closed although its title differs from the
        // book's in letter case.
        auto *viewer = desk->open(new Viewer("apple pie", globals::theRecipes->getRecipe(0)));
        Editor *editor = openEditorOn("Gumbo");
        // Windows that only carry the same words stay open.
        auto *find = desk->open(new OtherWindow("findWindow", "Gumbo"));
        auto *other = desk->open(new OtherWindow("someWindow", "Cardovelle: Apple Pie"));
        auto *keptEditor = openEditorOn("Bean Soup");
        // Rows 0 and 3 are Apple Pie and Gumbo, the two titles expected in the record of deleted
        // recipes below.
        mainWithSelection({ 0, 3 });

        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();

        // The windows are still reached through their pointers after the command, so closing must
        // not destroy them at once.
        QVERIFY(!viewer->isVisible());
        QVERIFY(!editor->isVisible());
        QVERIFY(find->isVisible());
        QVERIFY(other->isVisible());
        QVERIFY(keptEditor->isVisible());
        QCOMPARE(desk->bookTitles(), QStringList({ "Bean Soup", "Lemon Tart" }));
        // Deleted recipes go into addedOrDeletedRecipes, a separate clipboard from the one that
        // cut and copy fill.
        QCOMPARE(clipboardTitles(*app()->addedOrDeletedRecipes), QStringList({ "Apple Pie", "Gumbo" }));
        // Copies, not the recipes the viewer and the book held.
        QVERIFY(app()->addedOrDeletedRecipes->getRecipe(0) != viewer->recipe);
        QCOMPARE(main->undoAction, 2);
        QCOMPARE(main->rows->rowTitles(), QStringList({ "Bean Soup", "Lemon Tart" }));
        QVERIFY(globals::theRecipes->isChanged());
    }

    void deleteClosesARenamedEditorOfTheRecipe()
    {
        Editor *editor = openEditorOn("Lemon Tart");
        // The window no longer names the recipe by its book title, yet it must still be recognised
        // as the editor of Lemon Tart and closed.
        editor->titleField->setText("Lemon Tart II");
        Editor *unrelated = openEditorOn("Gumbo");
        mainWithSelection({ 2 });
        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();
        QVERIFY(!editor->isVisible());
        QVERIFY(unrelated->isVisible());
        QVERIFY(globals::theRecipes->findRecipe("Lemon Tart") < 0);
    }

    void deleteReadsTheSelectionOfItsOwnWindow()
    {
        MainWindow *main = mainWithSelection({ 1 });
        // Set up without coming to the front: the sheet below is still asked over the main window.
        auto *index = desk->keep(new IndexWindow);
        index->rows->addRecipeRow("Gumbo");
        index->rows->selectRows({ 0 });
        // While the sheet is up another window comes forward, with its own selection.
        prompts->answerDialog(press(true, [index] { showInFront(index); }));
        app()->doDeleteRecipe();
        QCOMPARE(prompts->lastPrompt().parent.data(), main);
        // Bean Soup, row 1 of the main window, is gone, and Gumbo, selected in the index that came
        // forward, is still there. The window that was in front when the command began decides.
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Lemon Tart", "Gumbo" }));
    }

    void deleteFromTheIndex()
    {
        MainWindow *main = desk->openMainWindow();
        // Set by hand, because the test opens the index window directly and not through a command.
        app()->recipeIndexOpen = true;
        auto *index = desk->open(new IndexWindow);
        index->rows->addRecipeRow("Gumbo");
        index->rows->addRecipeRow("Bean Soup");
        index->rows->selectRows({ 1 });
        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();
        QCOMPARE(prompts->lastPrompt().parent.data(), index);
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Lemon Tart", "Gumbo" }));
        // The delete was asked over the index, but the undo state and the refilled list belong to
        // the main window, so both windows have to be brought up to date.
        QCOMPARE(main->undoAction, 2);
        QCOMPARE(main->rows->rowTitles(), QStringList({ "Apple Pie", "Lemon Tart", "Gumbo" }));
        QVERIFY(index->refills > 0);
    }

    void deleteTakesTitlesExactly_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("title starting like an editor's window") << "Cardovelle: Gumbo";
        QTest::newRow("title with a tab") << "Gumbo\tspicy";
        QTest::newRow("other letter case") << "GUMBO";
    }
    void deleteTakesTitlesExactly()
    {
        QFETCH(QString, title);
        // Titles match without regard to letter case. "GUMBO" therefore means the existing recipe
        // and leaves 4 - 1 = 3, while the other rows first add a recipe of their own and leave 5 -
        // 1 = 4.
        const bool sameRecipe = title.compare("Gumbo", Qt::CaseInsensitive) == 0;
        if (!sameRecipe)
            desk->addRecipes({ title });
        // Calls the deletion directly, without a sheet, so that titles can be passed which no
        // selected row supplies.
        RecipeCommands::deleteRecipes({ title });
        QCOMPARE(globals::theRecipes->findRecipe("Gumbo") >= 0, !sameRecipe);
        QVERIFY(globals::theRecipes->findRecipe(title) < 0);
        QCOMPARE(globals::theRecipes->getNumRecipes(), sameRecipe ? 3 : 4);
    }

    void deleteOfNothingStillEmptiesTheRecord()
    {
        MainWindow *main = mainWithSelection({});
        // Stands for the record of an earlier action. A confirmed delete starts the record afresh,
        // even with nothing selected, so this recipe must be gone afterwards.
        app()->addedOrDeletedRecipes->addRecipeToClipboard(makeRecipe("Earlier"));
        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();
        QVERIFY(app()->addedOrDeletedRecipes->isEmpty());
        QCOMPARE(main->undoAction, 2);
        QCOMPARE(desk->bookTitles().size(), 4);
    }

    void deleteGoesOnPastAnEditorThatStaysOpen()
    {
        Editor *editor = openEditorOn("Gumbo");
        // The editor turns down the request to close; the recipe must leave the book all the same.
        editor->refuseClose = true;
        mainWithSelection({ 3 });
        prompts->answerDialog(press(true));
        app()->doDeleteRecipe();
        QVERIFY(editor->isVisible());
        QVERIFY(globals::theRecipes->findRecipe("Gumbo") < 0);
    }

    // --- The sheet itself ---------------------------------------------------------------

    void sheetLayout()
    {
        MainWindow *main = desk->openMainWindow();
        // A local object, so it is destroyed before cleanup() takes down the main window that is
        // its parent.
        confirmDelete sheet(main);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Confirm Delete"));
        QCOMPARE(sheet.size(), QSize(340, 112));
        // The main window's Undo puts the recipes back: the question must not say otherwise.
        QCOMPARE(sheet.Label1()->text(),
                 QStringLiteral("Are you sure you want to delete the\nselected recipe(s)?  You can Undo this action\n"
                                "in the main window's Edit menu."));
        // The text has three lines and the label is 52 pixels high, so a line may take up at most
        // 17 pixels for the check below to hold.
        const QStringList lines = sheet.Label1()->text().split(QLatin1Char('\n'));
        // 300 is the width of the label; a longer line would be cut off or wrapped.
        for (const QString &line : lines)
            QVERIFY2(QFontMetrics(sheet.Label1()->font()).horizontalAdvance(line) <= 300, qPrintable(line));
        // Every line stands whole above the buttons.
        QVERIFY(lines.size() * QFontMetrics(sheet.Label1()->font()).lineSpacing() <= sheet.Label1()->height());
        // The label starts at 14 and is 52 high, so its bottom() is 14 + 52 - 1 = 65, above the
        // buttons at 72.
        QVERIFY(sheet.Label1()->geometry().bottom() < sheet.findChild<QPushButton *>(QStringLiteral("deleteButton"))->y());
        QCOMPARE(sheet.Label1()->textFormat(), Qt::PlainText);
        QCOMPARE(sheet.deleteButton()->text(), QStringLiteral("Delete"));
        QCOMPARE(sheet.dontDeleteButton()->text(), QStringLiteral("Don't Delete"));
        QVERIFY(sheet.dontDeleteButton()->isDefault());
        QVERIFY(!sheet.deleteButton()->isDefault());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.deleteButton()->geometry(), QRect(20, 72, 93, 20));
        // Mirrors the other button: 227 + 93 = 320 leaves the same 20 pixels at the right edge of
        // the 340 wide sheet.
        QCOMPARE(sheet.dontDeleteButton()->geometry(), QRect(227, 72, 93, 20));
        QCOMPARE(sheet.Label1()->geometry(), QRect(20, 14, 300, 52)); // the third line says where Undo is
        QCOMPARE(WindowRegistry::instance().kind(&sheet), WindowKind::Sheet);
    }

    // Return presses the button that has the focus, as Space does; the focus starts on
    // the default, so a Return pressed at once deletes nothing.
    void returnOnTheSheetPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focused"); // empty: the focus as the sheet opens
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("titlesLeft");
        QTest::newRow("as it opens") << QString() << int(QDialog::Rejected) << 4;
        QTest::newRow("Don't Delete") << QStringLiteral("dontDeleteButton") << int(QDialog::Rejected) << 4;
        QTest::newRow("Delete") << QStringLiteral("deleteButton") << int(QDialog::Accepted) << 3;
    }

    void returnOnTheSheetPressesTheFocusedButton()
    {
        QFETCH(QString, focused);
        QFETCH(int, result);
        QFETCH(int, titlesLeft);
        MainWindow *main = mainWithSelection({ 0 });
        // The sheet is used without doDeleteRecipe(), so the drop from 4 titles to 3 in the last
        // row shows that its Delete button carries out the deletion itself.
        confirmDelete sheet(main);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // focusWidget() is null while the application has no active window, so the test must wait
        // for this before it reads the focus or sends a key.
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        if (focused.isEmpty())
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet.dontDeleteButton()));
        else
            sheet.findChild<QPushButton *>(focused)->setFocus(Qt::TabFocusReason);
        // Goes to the widget that has the focus and not to the sheet, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), result);
        QCOMPARE(desk->bookTitles().size(), titlesLeft);
    }

    // --- Cut, copy and paste of whole recipes --------------------------------------------

    void cutEndToEnd()
    {
        Editor *editor = openEditorOn("Gumbo");
        // Not saved to the book, yet expected in the clipboard: cut takes the text from the open
        // editor and not the book's older version.
        editor->notes->setText("unsaved okra");
        MainWindow *main = mainWithSelection({ 0, 3 });

        app()->doCutRecipes();

        QCOMPARE(clipboardTitles(*app()->applicationClipboard), QStringList({ "Apple Pie", "Gumbo" }));
        QCOMPARE(app()->applicationClipboard->getRecipe(1)->itsNotes, QStringLiteral("unsaved okra"));
        QCOMPARE(desk->bookTitles(), QStringList({ "Bean Soup", "Lemon Tart" }));
        QCOMPARE(main->rows->rowTitles(), QStringList({ "Bean Soup", "Lemon Tart" }));
        QVERIFY(editor->isVisible()); // cut closes no window
        QCOMPARE(main->undoAction, 0);

        // Paste puts them back under their own titles, as copies.
        app()->doPasteRecipes();
        // The same order as before the cut: the pasted recipes take the freed places. Added at the
        // end, they would follow Lemon Tart instead.
        QCOMPARE(desk->bookTitles(), QStringList({ "Apple Pie", "Bean Soup", "Lemon Tart", "Gumbo" }));
        // Pasting does not empty the clipboard, so the same recipes can be pasted again.
        QCOMPARE(clipboardTitles(*app()->applicationClipboard), QStringList({ "Apple Pie", "Gumbo" }));
        QVERIFY(app()->applicationClipboard->getRecipe(0)
                != globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Apple Pie")));
        QCOMPARE(main->rows->rowCount(), 4);
    }

    void copyWithNothingSelectedKeepsTheClipboard()
    {
        mainWithSelection({ 1 });
        app()->doCopyRecipes();
        QCOMPARE(clipboardTitles(*app()->applicationClipboard), QStringList({ "Bean Soup" }));
        // Clears the selection in the same window. The second copy then has nothing to take and
        // must not replace Bean Soup with an empty clipboard.
        mainWithSelection({});
        app()->doCopyRecipes();
        QCOMPARE(clipboardTitles(*app()->applicationClipboard), QStringList({ "Bean Soup" }));
        QCOMPARE(desk->bookTitles().size(), 4);

        // Pasting into the same book gives a free title.
        app()->doPasteRecipes();
        QCOMPARE(globals::theRecipes->getNumRecipes(), 5);
        const QString pasted = desk->bookTitles().last();
        // The space after the name shows that something was added to the title, so it can't clash
        // with the Bean Soup already there.
        QVERIFY(pasted.startsWith("Bean Soup "));
    }

    void pasteStopsWhenTheBookIsFull_data()
    {
        QTest::addColumn<int>("freePlaces");
        QTest::addColumn<int>("expectAdded");
        QTest::addColumn<QString>("message");
        QTest::newRow("room for all") << 3 << 3 << QString();
        // Three recipes are pasted into one free place: the first goes in, and the message counts
        // the 2 left over.
        QTest::newRow("room for one") << 1 << 1 << "Sorry, this recipe book is full: 2 of the recipes were not pasted.";
        QTest::newRow("no room") << 0 << 0 << "Sorry, this recipe book is full: 3 of the recipes were not pasted.";
    }
    void pasteStopsWhenTheBookIsFull()
    {
        QFETCH(int, freePlaces);
        QFETCH(int, expectAdded);
        QFETCH(QString, message);
        for (const char *title : { "Pasted A", "Pasted B", "Pasted C" })
            app()->applicationClipboard->addRecipeToClipboard(makeRecipe(title));
        // With one free place, 4 recipes and kSlots - 5 fillers make kSlots - 1.
        fillBook(int(recipeList::kSlots) - 4 - freePlaces);
        MainWindow *main = desk->openMainWindow();
        // Read before the paste, since opening the window may already have updated the buttons;
        // only the rise from here on counts.
        const int buttonUpdates = main->buttonUpdates;
        if (!message.isEmpty())
            prompts->answerMessage(PromptButton::Action);

        showInFront(main);
        app()->doPasteRecipes();

        // Full less the free places plus what was added: with 1 free and 1 added the book ends
        // exactly at kSlots, and with room for all it is full as well.
        QCOMPARE(globals::theRecipes->getNumRecipes(), recipeList::kSlots - freePlaces + expectAdded);
        QCOMPARE(prompts->texts(), message.isEmpty() ? QStringList() : QStringList({ message }));
        if (expectAdded > 0)
            QCOMPARE(globals::theRecipes->findRecipe("Pasted A") >= 0, true);
        // The lists are refilled only when something was added.
        QCOMPARE(main->buttonUpdates > buttonUpdates, expectAdded > 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included below
// it; Qt Test finds the private slots to run through that output.
CV_APP_TEST_MAIN(tst_recipecommands)
#include "tst_recipecommands.moc"
