#include "AppTestMain.h"
#include "FreshGlobals.h"
#include "OpenWindows.h"
#include "PrintedWords.h"
#include "RecordingSurface.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/PageSetupString.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "platform/MenuHandlerTable.h"
#include "commands/RecipeSelection.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/display/PrintCommands.h"
#include "windows/display/PrintableWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/shopping/confirmReference.h"

#include <QLabel>
#include <QPushButton>

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using namespace globals;

namespace {

// Stand-ins for the windows that print lists their own way.
struct ListWindow : QWidget, RecipeSelectionAccess
{
    QStringList selected;
    // The titles come back in the order the test set them, which is also the order the pages are
    // expected in.
    QStringList selectedRecipeTitles() override { return selected; }
};

// Offers two sources at once, recipe rows picked singly and whole menus, so that a test can check
// which of them wins.
struct MenusWindow : QWidget, MealMenuSelectionAccess
{
    QStringList recipeRows;
    QStringList menuRecipes;
    bool hasSelectedRecipeRows() override { return !recipeRows.isEmpty(); }
    QStringList selectedRecipeRowTitles() override { return recipeRows; }
    // One menu is reported even when menuRecipes is empty, so the default state is a selected menu
    // without recipes, not the absence of a menu.
    QList<QStringList> recipesOfEachSelectedMenu() override { return {menuRecipes}; }
};

// An editor opened on the book's recipe `openedOn`.
struct EditorWindow : QWidget, RecipeEditorAccess
{
    // Handed out as the same shared object, so a change a test makes to it is what the print job
    // sees.
    std::shared_ptr<recipeClass> copy;
    QString openedOn;
    std::shared_ptr<recipeClass> getLocalRecipe() override { return copy; }
    void updateEditWindow(bool) override {}
    QString recipeEditing() const override { return openedOn; }
};

struct ShoppingWindow : QWidget, PrintableWindow
{
    // Counts the drawing calls, which tells two copies made from one drawing apart from a list
    // drawn twice.
    int printed = 0;
    void printPages(DrawingSurface &g, qint64) override
    {
        ++printed;
        g.drawString(QStringLiteral("2 cups flour"), 20, 40);
    }
};

// A list window whose list takes three pages.
struct ThreePageWindow : QWidget, PrintableWindow
{
    // nextPage is called only between pages, twice for three pages. A call before the first or
    // after the last would add an empty page and upset the expected counts.
    void printPages(DrawingSurface &g, qint64) override
    {
        for (const char *page : {"First", "Second", "Third"}) {
            if (QByteArray(page) != "First")
                g.nextPage();
            g.drawString(QString::fromLatin1(page) + QStringLiteral(" page"), 20, 40);
        }
    }
};

// The words of each page of a PDF, page by page, joined by "|"; empty where it cannot
// be read.
QString pdfPageTexts(const QString &path)
{
    // A page without words gets an empty text if a later page has some, but empty pages at the end
    // go unnoticed. Tests that care about those count the pages with pdfPages too.
    QStringList pages;
    for (const PrintedWords::Word &word : PrintedWords::read(path)) {
        // Page numbers start at 0. If only page 0 has been seen and a word of page 2 comes, the
        // list grows to 3 entries and page 1 stays empty.
        if (pages.size() <= word.page)
            pages.resize(word.page + 1);
        pages[word.page] += (pages[word.page].isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
    }
    return pages.join(QLatin1Char('|'));
}

// Answers the ingredient-reference dialog with its action or its cancel button, and
// keeps what it asked.
struct ReferenceAnswers
{
    QStringList questions;
    QStringList captions;
    // Adds the answer for one dialog, so it is called once for each question a test expects. The
    // answer holds a pointer to this object, which therefore has to exist for as long as dialogs
    // can open.
    void script(ScriptedPromptService &prompts, bool include)
    {
        prompts.answerDialog([this, include](QDialog *d) {
            auto *q = qobject_cast<confirmReference *>(d);
            // Another kind of dialog is turned down without being noted, so the count of questions
            // does not include it.
            if (!q)
                return int(QDialog::Rejected);
            // The texts are read before the click, while the dialog is still waiting for its
            // answer. Questions add up over several dialogs; the captions are those of the latest
            // one.
            questions << q->confirmText()->text();
            captions = QStringList{q->actionButton()->text(), q->cancelButton()->text()};
            (include ? q->actionButton() : q->cancelButton())->click();
            return int(include ? QDialog::Accepted : QDialog::Rejected);
        });
    }
};

// Counts the page objects in the file's raw text. A file that cannot be opened gives -1, so it is
// not mistaken for a PDF with no pages.
int pdfPages(const QString &path)
{
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    // The character after "/Page" must not be an "s", or the "/Type /Pages" nodes that group the
    // pages would be counted as well.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns each byte into one character, so binary parts of the PDF cannot make the
    // conversion fail.
    return int(QString::fromLatin1(pdf.readAll()).count(page));
}

} // namespace

class tst_printcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;

    // Makes a recipe for 4 servings whose only lines are the recipes named in uses. Those need not
    // be in the book yet, or ever: tests add A, which uses B, before B, and one names a recipe
    // that is never added.
    static std::shared_ptr<recipeClass> addRecipe(const QString &title, const QStringList &uses = {})
    {
        auto r = std::make_shared<recipeClass>();
        r->set(title, QString(), QString(), QString(), QString(), QString(), QStringLiteral("4"), QString(),
               QString(), QStringLiteral("Mix."), 0);
        for (const QString &used : uses)
            r->addRecipe(used, QStringLiteral("1"));
        theRecipes->addRecipe(r);
        return r;
    }

    // Registers the window under the given class name, shows it and raises it. The job is made
    // from the front window, so a test with two windows must pass the one meant to be in front
    // last.
    template <class W> static W *front(W *window, const QString &cls, const QString &title = QStringLiteral("w"))
    {
        WindowRegistry::instance().registerWindow(window, WindowKind::Document, cls);
        WindowRegistry::setLogicalTitle(window, title);
        window->show();
        WindowRegistry::instance().bringToFront(window);
        return window;
    }

    // The titles of the recipe pages drawn, by page: "A|B" means A on page 0, B on 1.
    static QString pagesOf(const RecordingSurface &g)
    {
        // One entry for each recorded page, so a page without a title shows as an empty piece. A
        // stray page after "A|B|C" would read "A|B|C|" and fail the comparison.
        QStringList pages(g.pageCount());
        // A recipe title is recognised by its style alone: bold, italic and size 18. If the page's
        // title style changes, this condition has to change with it, or the titles come out empty.
        for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
            if (c.bold && c.italic && c.size == 18.0)
                pages[c.page] += c.text;
        return pages.join(QLatin1Char('|'));
    }

private slots:
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        freshBookAndDictionaries();
        // New for each test, because the page setup test reads the changed flag kept in it.
        thePreferences = std::make_shared<preferencesClass>();
        // Becomes measurement 0, the row that viewerScale uses for its amounts in cups.
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    }
    void cleanup()
    {
        // Viewers opened by a test are still there at this point, so they are closed before the
        // book and dictionaries they show are reset. The folders go last.
        closeOpenWindows();
        resetToStartValues();
        folders.reset();
    }

    // Each recipe and each copy on pages of its own, and no page after the last.
    void pagesInListOrder()
    {
        addRecipe(QStringLiteral("A"));
        addRecipe(QStringLiteral("B"));
        addRecipe(QStringLiteral("C"));
        ListWindow main;
        main.selected = QStringList{"A", "B", "C"};
        front(&main, App::mainWindowClass);

        // The tests follow the command's own order: make the job, check its recipes, then print.
        // The check can change the titles, so printing has to come after it.
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QCOMPARE(job.kind, PrintCommands::Job::Kind::Recipes);
        QVERIFY(PrintCommands::checkRecipes(job));
        RecordingSurface once;
        PrintCommands::printJob(job, once, 1, 12);
        QCOMPARE(pagesOf(once), QStringLiteral("A|B|C"));
        RecordingSurface twice;
        // The third argument is the number of copies. Two copies come out as two whole sets, not
        // as each recipe twice in a row.
        PrintCommands::printJob(job, twice, 2, 12);
        QCOMPARE(pagesOf(twice), QStringLiteral("A|B|C|A|B|C"));
    }

    void printedToPdfWithCopies()
    {
        addRecipe(QStringLiteral("A"));
        addRecipe(QStringLiteral("B"));
        ListWindow main;
        main.selected = QStringList{"A", "B"};
        front(&main, App::mainWindowClass);
        const QString pdf = folders->scratchFile(QStringLiteral("out.pdf"));
        ScriptedPromptService prompts;
        prompts.answerPrint(true, pdf, 2);
        QVERIFY(PrintCommands::_FilePrint_Action());
        // Two recipes of one page each, printed twice, make four pages.
        QCOMPARE(pdfPages(pdf), 4);
    }

    // What is printed starts clear of the paper's edge: without a page setup the page
    // has margins of half an inch, with one it has its margins.
    void printedPagesKeepTheirMargins_data()
    {
        QTest::addColumn<QString>("pageSetup");
        QTest::addColumn<QList<double>>("margins");
        const double d = PageSetupString::defaultMargin;
        QTest::newRow("no page setup") << QString() << QList<double>{d, d, d, d};
        // The four numbers at the end of the setup text are the margins in points: 54 at the left
        // and right, 40 at the top and bottom.
        QTest::newRow("a page setup") << QStringLiteral("Letter;portrait;54;40;54;40;") << QList<double>{54, 40, 54, 40};
    }

    void printedPagesKeepTheirMargins()
    {
        QFETCH(QString, pageSetup);
        QFETCH(QList<double>, margins);
        addRecipe(QStringLiteral("A"));
        ListWindow main;
        main.selected = QStringList{"A"};
        front(&main, App::mainWindowClass);
        // Has to be in place before the command runs, since the layout of the print dialog is
        // taken from it. An empty text stands for no page setup.
        thePageSetup = pageSetup;
        const QString pdf = folders->scratchFile(QStringLiteral("margins.pdf"));
        ScriptedPromptService prompts;
        prompts.answerPrint(true, pdf);
        QVERIFY(PrintCommands::_FilePrint_Action());
        // QMarginsF takes left, top, right and bottom, so the lists in the data table must keep
        // that order.
        QCOMPARE(prompts.lastPrompt().pageLayout.margins(QPageLayout::Point),
                 QMarginsF(margins[0], margins[1], margins[2], margins[3]));
        QCOMPARE(pdfPages(pdf), 1);
    }

    void cancelledPrintDialogPrintsNothing()
    {
        addRecipe(QStringLiteral("A"));
        ListWindow main;
        main.selected = QStringList{"A"};
        front(&main, App::mainWindowClass);
        const QString pdf = folders->scratchFile(QStringLiteral("none.pdf"));
        ScriptedPromptService prompts;
        // The path is given although the dialog is cancelled, so that a file would turn up there
        // if printing went ahead.
        prompts.answerPrint(false, pdf);
        // The command returns true after a cancel too, so the result does not tell whether
        // anything was printed. The missing file does.
        QVERIFY(PrintCommands::_FilePrint_Action());
        QVERIFY(!QFile::exists(pdf));
    }

    void missingRecipes()
    {
        addRecipe(QStringLiteral("A"));
        ListWindow main;
        main.selected = QStringList{"A", "Gone"};
        front(&main, App::mainWindowClass);
        {
            // The block ends this service before the second half of the test makes its own, so the
            // two sets of prompts are not mixed.
            ScriptedPromptService prompts;
            prompts.answerMessage(PromptButton::Action);
            PrintCommands::Job job = PrintCommands::jobForFrontWindow();
            QVERIFY(PrintCommands::checkRecipes(job));
            QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Recipe 'Gone' is not in this Recipe Book.")});
            // A missing recipe keeps its place in the list with its title emptied; the entry is
            // not removed. Code that walks the titles has to expect empty ones.
            QCOMPARE(job.titles, (QStringList{"A", ""}));
            RecordingSurface g;
            PrintCommands::printJob(job, g, 1, 12);
            QCOMPARE(g.pageCount(), 1); // no blank page for the missing last entry
        }
        // With every recipe missing the messages come and no print dialog opens.
        main.selected = QStringList{"Gone", "Lost"};
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        QVERIFY(PrintCommands::_FilePrint_Action());
        // The two prompts are the messages for "Gone" and "Lost". A print dialog would have been a
        // third.
        QCOMPARE(prompts.prompts().size(), 2);
    }

    void nothingSelectedOpensNoDialog()
    {
        MenusWindow menus; // a menu without recipes
        front(&menus, QStringLiteral("menuWindow"));
        ScriptedPromptService prompts; // any prompt would fail the test
        QVERIFY(PrintCommands::_FilePrint_Action());
        QVERIFY(prompts.prompts().isEmpty());
    }

    void recipesUsedAsIngredients_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QList<int>>("answers"); // 1 include, 0 don't
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("printed");

        // An included recipe joins the list and is then searched itself: A brings the question
        // about B, and B the one about C.
        QTest::newRow("A uses B uses C, include both")
            << QStringList{"A"} << QList<int>{1, 1} << 2 << QStringList{"A", "B", "C"};
        // A declined recipe does not join the list, so its own ingredients are not looked at and C
        // does not come up.
        QTest::newRow("B declined: C never asked")
            << QStringList{"A"} << QList<int>{0} << 1 << QStringList{"A"};
        // Once D is included for E it is in the list, so F's use of it raises no second question.
        // It goes after the recipes that were selected.
        QTest::newRow("two users of D, included once")
            << QStringList{"E", "F"} << QList<int>{1} << 1 << QStringList{"E", "F", "D"};
        // A refusal is not remembered: D is offered for E and offered again for F.
        QTest::newRow("two users of D, declined twice")
            << QStringList{"E", "F"} << QList<int>{0, 0} << 2 << QStringList{"E", "F"};
        // "d" counts as the recipe D that E uses, so nothing is asked. The title stays in the list
        // as it was selected, in lower case.
        QTest::newRow("listed in another letter case")
            << QStringList{"E", "d"} << QList<int>{} << 0 << QStringList{"E", "d"};
    }
    void recipesUsedAsIngredients()
    {
        QFETCH(QStringList, selected);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(QStringList, printed);
        addRecipe(QStringLiteral("A"), {QStringLiteral("B")});
        addRecipe(QStringLiteral("B"), {QStringLiteral("C")});
        addRecipe(QStringLiteral("C"));
        addRecipe(QStringLiteral("D"));
        addRecipe(QStringLiteral("E"), {QStringLiteral("D")});
        addRecipe(QStringLiteral("F"), {QStringLiteral("D")});
        ListWindow main;
        main.selected = selected;
        front(&main, App::mainWindowClass);

        ScriptedPromptService prompts;
        ReferenceAnswers reference;
        // One answer for each expected question, in the order the questions come up.
        for (int a : answers)
            reference.script(prompts, a != 0);
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QVERIFY(PrintCommands::checkRecipes(job));
        QCOMPARE(reference.questions.size(), questions);
        QCOMPARE(job.titles, printed);
        if (questions > 0) {
            QCOMPARE(reference.captions, (QStringList{"Include", "Don't Include"}));
            // The first question is about the first selected recipe, which uses B if it is A and D
            // if it is E. Only those two come first in the table.
            QCOMPARE(reference.questions.first(),
                     QStringLiteral("The recipe '%1' includes the recipe '%2' as an ingredient. Do you want "
                                    "it included in the print job?")
                         .arg(selected.first(), selected.first() == "A" ? "B" : "D"));
        }
    }

    void includedButMissing()
    {
        addRecipe(QStringLiteral("A"), {QStringLiteral("Nowhere")});
        ListWindow main;
        main.selected = QStringList{"A"};
        front(&main, App::mainWindowClass);
        ScriptedPromptService prompts;
        ReferenceAnswers reference;
        // The answers are queued in the order the prompts appear: first the offer to include, then
        // the message that the recipe is not in the book.
        reference.script(prompts, true);
        prompts.answerMessage(PromptButton::Action);
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        PrintCommands::checkRecipes(job);
        QCOMPARE(prompts.texts().last(), QStringLiteral("Recipe 'Nowhere' is not in this Recipe Book."));
        // An included recipe that cannot be found is treated like a missing selected one: its
        // entry is there, but emptied.
        QCOMPARE(job.titles, (QStringList{"A", ""}));
    }

    // A viewer prints its recipe, and the recipes it uses, at its exact scale.
    void viewerScale()
    {
        auto a = addRecipe(QStringLiteral("A"), {QStringLiteral("B")});
        // Sets A again with 3 servings instead of 4. The present number of lines is passed along
        // so that the line for B stays in A, as the question about B below depends on it.
        a->set(QStringLiteral("A"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("3"),
               QString(), QString(), QString(), a->getNumIngredients());
        // An amount of 1 in measurement 0, the cup, with no dictionary ingredient and no
        // preparation: both are -1.
        a->addIngredient(-1, QStringLiteral("1"), 0, -1);
        auto b = addRecipe(QStringLiteral("B"));
        b->addIngredient(-1, QStringLiteral("1"), 0, -1);
        viewWindow *viewer = viewWindow::showRecipe(QStringLiteral("A"), a);
        viewer->scalePopup()->setCurrentIndex(2); // "1 Serving" from 3
        // Called directly, so the new scale is taken over whether or not setting the index does so
        // by itself.
        viewer->scalePopup_Change();

        ScriptedPromptService prompts;
        ReferenceAnswers reference;
        reference.script(prompts, true);
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        // The scale is held as two whole numbers, 1 and 3, so a third stays exact and prints as
        // "1/3" and not as a rounded decimal.
        QCOMPARE(job.scaleNumerator, 1);
        QCOMPARE(job.scaleDenominator, 3);
        PrintCommands::checkRecipes(job);
        QCOMPARE(job.titles, (QStringList{"A", "B"}));
        RecordingSurface g;
        PrintCommands::printJob(job, g, 1, 12);
        QCOMPARE(g.texts(0).count(QStringLiteral("1/3 cup")), 1);
        // B is for 4 servings but is printed at A's ratio: 1 cup times 1/3 gives 1/3 cup. Scaling
        // B down to one serving of its own would have given 1/4.
        QCOMPARE(g.texts(1).count(QStringLiteral("1/3 cup")), 1);
    }

    // Only a real viewer is a viewer: another window in front prints the main window's
    // selection.
    void otherWindowPrintsTheMainSelection()
    {
        addRecipe(QStringLiteral("A"));
        ListWindow main;
        main.selected = QStringList{"A"};
        front(&main, App::mainWindowClass);
        QWidget about;
        // Raised after the main window, so it is the front window when the job is made, yet it
        // offers no recipes of its own.
        front(&about, QStringLiteral("AboutWindow"), QStringLiteral("About Cardovelle"));
        ScriptedPromptService prompts; // no "not in this Recipe Book" message
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QCOMPARE(job.titles, QStringList{"A"});
        QVERIFY(PrintCommands::checkRecipes(job));
        QVERIFY(prompts.prompts().isEmpty());
    }

    void editorPrintsItsWorkingCopy()
    {
        auto a = addRecipe(QStringLiteral("A"));
        addRecipe(QStringLiteral("B"));
        EditorWindow editor;
        // A clone, so that adding B to it leaves the book's A as it was.
        editor.copy = a->clone();
        editor.openedOn = QStringLiteral("A");
        editor.copy->addRecipe(QStringLiteral("B"), QStringLiteral("1")); // added, not saved yet
        front(&editor, App::editorClass, App::editorWindowTitle(QStringLiteral("A")));
        ScriptedPromptService prompts;
        ReferenceAnswers reference;
        reference.script(prompts, true);
        PrintCommands::Job job = PrintCommands::jobForFrontWindow();
        QCOMPARE(job.titles, QStringList{"A"});
        PrintCommands::checkRecipes(job);
        // Only the working copy uses B. That B was offered and included shows that the check read
        // the copy and not the recipe in the book.
        QCOMPARE(job.titles, (QStringList{"A", "B"}));
    }

    void mealMenus()
    {
        addRecipe(QStringLiteral("A"));
        addRecipe(QStringLiteral("B"));
        MenusWindow menus;
        menus.menuRecipes = QStringList{"A", "B"};
        front(&menus, QStringLiteral("menuWindow"));
        QCOMPARE(PrintCommands::jobForFrontWindow().titles, (QStringList{"A", "B"}));
        // With a recipe row picked as well, that row alone is printed and the menu's recipes are
        // left out. Each call makes a new job, so it sees the changed selection.
        menus.recipeRows = QStringList{"B"};
        QCOMPARE(PrintCommands::jobForFrontWindow().titles, QStringList{"B"});
    }

    // The shopping list prints as shown: not rebuilt, its window left open.
    void shoppingListAsShown()
    {
        ShoppingWindow list;
        front(&list, QStringLiteral("ShoppingListWindow"));
        const QString pdf = folders->scratchFile(QStringLiteral("list.pdf"));
        ScriptedPromptService prompts;
        prompts.answerPrint(true, pdf, 2);
        QVERIFY(PrintCommands::_FilePrint_Action());
        // Drawn once, put on paper twice.
        QCOMPARE(list.printed, 1);
        QVERIFY(list.isVisible());
        // The list fills one page, so two copies make two pages.
        QCOMPARE(pdfPages(pdf), 2);
    }

    // What the print dialog asks besides the paper: a range of pages, last page first,
    // copies collated or page by page. The pages of a printout are numbered from 1.
    void pageSequence_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("pages"); // as the dialog takes them; empty: all
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("sequence"); // 0 for the first page
        QTest::newRow("all pages") << 3 << "" << false << 1 << true << QList<int>{0, 1, 2};
        // The dialog counts pages from 1 and the sequence from 0, so page 2 becomes 1.
        QTest::newRow("one page of three") << 3 << "2-2" << false << 1 << true << QList<int>{1};
        QTest::newRow("reverse") << 3 << "" << true << 1 << true << QList<int>{2, 1, 0};
        // The range picks pages 2 and 3, and reversing then turns them round: indexes 2, 1.
        QTest::newRow("a range reversed") << 3 << "2-3" << true << 1 << true << QList<int>{2, 1};
        QTest::newRow("pages apart") << 4 << "1,3-4" << false << 1 << true << QList<int>{0, 2, 3};
        QTest::newRow("copies collated") << 2 << "" << false << 2 << true << QList<int>{0, 1, 0, 1};
        QTest::newRow("copies page by page") << 2 << "" << false << 2 << false << QList<int>{0, 0, 1, 1};
        // The pages are reversed first and each is then repeated, so both copies of the last page
        // come out before the first page.
        QTest::newRow("reversed page by page") << 2 << "" << true << 2 << false << QList<int>{1, 1, 0, 0};
        // Of pages 3 to 9 only page 3 exists, so the range is cut to index 2.
        QTest::newRow("a range reaching past the end") << 3 << "3-9" << false << 1 << true << QList<int>{2};
        // A range wholly past the end gives an empty sequence. It is not widened to all pages.
        QTest::newRow("a range past the end") << 3 << "5-6" << false << 1 << true << QList<int>{};
        QTest::newRow("one page, reversed") << 1 << "" << true << 1 << true << QList<int>{0};
    }
    void pageSequence()
    {
        QFETCH(int, pageCount);
        QFETCH(QString, pages);
        QFETCH(bool, reverse);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, sequence);
        PrintCommands::PageChoice choice;
        // An empty text gives empty ranges, which stand for the whole printout.
        choice.pages = QPageRanges::fromString(pages);
        choice.lastPageFirst = reverse;
        choice.copies = copies;
        choice.collate = collate;
        QCOMPARE(PrintCommands::pageSequence(pageCount, choice), sequence);
    }

    // What the dialog offers is what comes out, for every printout: recipes, each on
    // pages of its own, and the lists the windows print (shopping list, index).
    void theDialogsPagesAndOrderComeOut_data()
    {
        QTest::addColumn<bool>("recipes");
        // 0 means that no range is set on the printer, so all pages are printed.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("printed");
        QTest::newRow("recipes, all") << true << 0 << 0 << false << "Aubergine|Broccoli|Carrot";
        QTest::newRow("recipes, page 2 to 2") << true << 2 << 2 << false << "Broccoli";
        QTest::newRow("recipes, reversed") << true << 0 << 0 << true << "Carrot|Broccoli|Aubergine";
        QTest::newRow("recipes, 2 to 3 reversed") << true << 2 << 3 << true << "Carrot|Broccoli";
        QTest::newRow("list, all") << false << 0 << 0 << false << "First page|Second page|Third page";
        QTest::newRow("list, page 2 to 2") << false << 2 << 2 << false << "Second page";
        QTest::newRow("list, reversed") << false << 0 << 0 << true << "Third page|Second page|First page";
        // A range typed from the higher page down: the pages between them that the
        // printout has.
        QTest::newRow("recipes, 5 down to 2") << true << 5 << 2 << false << "Broccoli|Carrot";
        // Typing the range backwards does not reverse the printout: 3 to 2 gives page 2, then page
        // 3. Only the page order setting turns the pages round.
        QTest::newRow("list, 3 down to 2") << false << 3 << 2 << false << "Second page|Third page";
    }
    void theDialogsPagesAndOrderComeOut()
    {
        QFETCH(bool, recipes);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, reverse);
        QFETCH(QString, printed);
        // The words of the PDF are read with an outside tool. Without it the test is skipped, not
        // failed.
        if (!PrintedWords::canRead())
            QSKIP("pdftotext is not installed");
        for (const char *title : {"Aubergine", "Broccoli", "Carrot"})
            addRecipe(QString::fromLatin1(title));
        ListWindow main;
        // Both windows are declared outside the branch, since the one put in front must live until
        // the command has run.
        ThreePageWindow list;
        if (recipes) {
            main.selected = QStringList{"Aubergine", "Broccoli", "Carrot"};
            front(&main, App::mainWindowClass);
        } else {
            front(&list, QStringLiteral("ShoppingListWindow"));
        }
        const QString pdf = folders->scratchFile(QStringLiteral("chosen.pdf"));
        ScriptedPromptService prompts;
        // Changes the printer the way a cook would in the dialog. The function refers to this
        // test's local values, so it may run only while the test does.
        prompts.answerPrint(true, pdf, 1, [&](QPrinter &printer) {
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        });
        QVERIFY(PrintCommands::_FilePrint_Action());
        QString pages = pdfPageTexts(pdf);
        if (recipes) {
            // Which recipe each page shows.
            QStringList titles;
            // A recipe page holds other words too, such as its directions, so each page is reduced
            // to the title found on it. Whole words are compared, and a title that occurs twice on
            // a page counts once.
            for (const QString &page : pages.split(QLatin1Char('|')))
                for (const char *title : {"Aubergine", "Broccoli", "Carrot"})
                    if (page.split(QLatin1Char(' ')).contains(QLatin1String(title)))
                        titles << QString::fromLatin1(title);
            pages = titles.join(QLatin1Char('|'));
        }
        QCOMPARE(pages, printed);
        // One more page than there are bars: "Carrot|Broccoli" has one bar and two pages. This
        // also catches blank pages at the end, which reading the words would miss.
        QCOMPARE(pdfPages(pdf), int(printed.count(QLatin1Char('|')) + 1));
    }

    // A range that holds none of the printout's pages prints nothing, and says so.
    void aRangePastTheEndIsTold()
    {
        addRecipe(QStringLiteral("A"));
        ListWindow main;
        main.selected = QStringList{"A"};
        front(&main, App::mainWindowClass);
        const QString pdf = folders->scratchFile(QStringLiteral("past.pdf"));
        ScriptedPromptService prompts;
        prompts.answerPrint(true, pdf, 1, [](QPrinter &printer) {
            printer.setPrintRange(QPrinter::PageRange);
            // The printout is one page long, so pages 2 to 3 lie wholly past its end.
            printer.setFromTo(2, 3);
        });
        prompts.answerMessage(PromptButton::Action);
        QVERIFY(PrintCommands::_FilePrint_Action());
        QCOMPARE(prompts.lastPrompt().text,
                 QStringLiteral("Nothing was printed. Pages 2 to 3 are not in the printout, which has 1 page."));
        // No file is left behind, not even an empty one, when the range picks no page.
        QVERIFY(!QFile::exists(pdf));
    }

    void boundToTheMenuItems()
    {
        MenuHandlerTable table;
        PrintCommands::bindMenuHandlers(table);
        QVERIFY(table.isImplemented(QStringLiteral("FilePrint")));
        QVERIFY(table.isImplemented(QStringLiteral("FilePageSetup")));
        ScriptedPromptService prompts; // nothing in front: nothing asked
        // Running the item with no window in front still returns true, as a cancelled print does.
        QVERIFY(table.run(QStringLiteral("FilePrint")));
    }

    void pageSetupStartsFromTheStoredSetup()
    {
        // This printer serves only to write a setup text, A5 landscape, that differs from the
        // layout chosen further down.
        QPrinter stored;
        stored.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(30, 30, 30, 30),
                                         QPageLayout::Point));
        thePageSetup = PageSetupString::fromPrinter(stored);
        const QString before = thePageSetup;
        {
            ScriptedPromptService prompts;
            // The dialog is accepted as it opens. If it did not start from the stored setup, the
            // text written back would differ from the one before.
            prompts.answerPageSetup(true);
            QVERIFY(PrintCommands::_FilePageSetup_Action());
        }
        QCOMPARE(thePageSetup, before);
        // Accepting the same setup does not mark the preferences as changed.
        QVERIFY(!thePreferences->itsChanged);

        {
            ScriptedPromptService prompts;
            prompts.answerPageSetup(true, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                      QMarginsF(36, 36, 36, 36), QPageLayout::Point));
            PrintCommands::_FilePageSetup_Action();
        }
        QVERIFY(thePageSetup != before);
        QVERIFY(thePreferences->itsChanged);

        // Cleared by hand, because the accepted change above set it. Otherwise the last check
        // could not tell whether the cancelled dialog had set it again.
        thePreferences->itsChanged = false;
        const QString chosen = thePageSetup;
        ScriptedPromptService prompts;
        prompts.answerPageSetup(false);
        PrintCommands::_FilePageSetup_Action();
        // Cancelling keeps the Letter setup chosen before; it does not go back to the A5 one.
        QCOMPARE(thePageSetup, chosen);
        QVERIFY(!thePreferences->itsChanged);
    }
};

CV_APP_TEST_MAIN(tst_printcommands)
#include "tst_printcommands.moc"
