// The recipe index in the program as it is assembled and started: Recipes > Recipe Index
// opens it on the book, File > Print prints it, its Edit items and keys go where they
// should through the program's command routing, and opening another book closes it.

#include "FakeClipboardService.h"
#include "PrintedWords.h"
#include "RecipeIndexWords.h"
#include "RecordingSurface.h"
#include "StartupTestSupport.h"

#include "book/RecipeListQuery.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/applicationClipboardClass.h"
#include "model/recipeClass.h"
#include "platform/preferencesClass.h"
#include "windows/index/RecipeIndexColumns.h"
#include "windows/index/RecipeIndexPrintout.h"
#include "commands/RecipeCommands.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace globals;

class tst_indexinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static recipeIndexWindow *index()
    {
        return WindowRegistry::instance().instanceOf<recipeIndexWindow>();
    }

    static QStringList rows(recipeIndexWindow *w)
    {
        QStringList titles;
        for (int row = 0; row < w->recipesField()->rowCount(); ++row)
            titles << w->recipesField()->rowTitle(row);
        return titles;
    }

    // The index open in front, with the keys in its table.
    static void openIndexWithTheKeys()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesRecipeIndex"));
        recipeIndexWindow *w = index();
        QVERIFY(w);
        WindowRegistry::instance().bringToFront(w);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        w->recipesField()->setFocus(Qt::TabFocusReason);
    }

    // Recipes of these titles added to the book, and the lists filled again.
    static void addRecipes(std::initializer_list<const char *> titles)
    {
        for (const char *title : titles) {
            auto recipe = std::make_shared<recipeClass>();
            recipe->setTitle(QString::fromLatin1(title));
            theRecipes->addRecipe(recipe);
        }
        AppServices::instance()->doUpdateRecipeWindowList();
    }

    // The main window in front, with the keys in its list.
    static void useMainWindow()
    {
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main);
        WindowRegistry::instance().bringToFront(main);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(main));
        main->recipeListBox()->setFocus(Qt::TabFocusReason);
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
    }

    void cleanup()
    {
        f.reset();
    }

    void theMenuItemOpensItOnTheBook()
    {
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesRecipeIndex")),
                 CommandRouter::Route::Application);
        recipeIndexWindow *w = index();
        QVERIFY(w && w->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(w));
        QVERIFY(App::instance()->recipeIndexOpen);
        QStringList byTitle = f->bookTitles();
        QVERIFY(byTitle.size() > 1);
        std::sort(byTitle.begin(), byTitle.end(), &RecipeListQuery::lessThan);
        QCOMPARE(rows(w), byTitle);
        // The saved bounds of the book (1, 2, 3, 4) come no smaller than the window may be.
        QVERIFY(w->width() >= recipeIndexWindow::designMinimumWidth);

        // Another book closes it with the other document windows.
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        App::instance()->doOpen(other, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!index());
        QVERIFY(!App::instance()->recipeIndexOpen);
    }

    void filePrintPrintsTheIndex()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesRecipeIndex"));
        QVERIFY(index());
        const QString pdf = QDir(f->folders.documents()).filePath(QStringLiteral("index.pdf"));
        QCOMPARE(f->printFromTheMenu(pdf), CommandRouter::Route::Application);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // Printed from the program at the smallest and the largest printer size, with a
    // recipe of long words added to the book: read back, every word of every row is on
    // the sheet once (whole wherever its column can hold it), inside the margins and
    // clear of every other.
    void filePrintKeepsEveryWordOnTheSheet_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bigBook");
        QTest::newRow("8") << 8 << false;
        QTest::newRow("18") << 18 << false;
        // Recipes all from one big book, whose name is the longest text of every row.
        QTest::newRow("18, sources of nine words") << 18 << true;
        QTest::newRow("12, sources of nine words") << 12 << true;
    }
    void filePrintKeepsEveryWordOnTheSheet()
    {
        QFETCH(int, pointSize);
        QFETCH(bool, bigBook);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        for (int i = 0; bigBook && i < 12; ++i) {
            auto r = std::make_shared<recipeClass>();
            r->set(QStringLiteral("Brown pepper flakes Side Dish No. %1").arg(i + 1), QStringLiteral("Side Dish"),
                   QString(), QString(), QStringLiteral("%1 minutes").arg(20 + i), QStringLiteral("%1 minutes").arg(5 + i),
                   QStringLiteral("4"), QStringLiteral("The Great Big Encyclopedia of Family Cooking page %1").arg(40 + i),
                   QString(), QString(), 0);
            r->setRating(i % 6);
            theRecipes->addRecipe(r);
        }
        auto r = std::make_shared<recipeClass>();
        r->set(QStringLiteral("Grandmother's Buttermilk Pancakes with Blueberries"), QStringLiteral("Breakfast"),
               QString(), QString(), QStringLiteral("1 hour 15 minutes"), QStringLiteral("45 minutes"),
               QStringLiteral("a crowd"), QStringLiteral("The Complete Encyclopedia of Cookery, volume two"), QString(),
               QString(), 0);
        r->setRating(1);
        theRecipes->addRecipe(r);
        thePreferences->printerPtSize = pointSize;

        CommandRouter::instance().dispatch(QStringLiteral("RecipesRecipeIndex"));
        QVERIFY(index());
        const QString pdf = QDir(f->folders.documents()).filePath(QStringLiteral("index.pdf"));
        QCOMPARE(f->printFromTheMenu(pdf), CommandRouter::Route::Application);
        const QRectF area = f->prompts->lastPrompt().pageLayout.paintRectPoints();

        const QList<PrintedWords::Word> words = PrintedWords::read(pdf);
        const QString faults = PrintedWords::sheetFaults(words, area);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));

        const int pages = words.last().page + 1;
        QStringList texts = recipeIndexPageTexts(RecipeIndexPrintout::header(FileDisplayName), pages);
        QList<std::shared_ptr<recipeClass>> listed;
        for (const QString &title : rows(index())) {
            const auto recipe = theRecipes->getRecipe(theRecipes->findRecipe(title));
            QVERIFY(recipe);
            texts << recipeIndexRowTexts(*recipe);
            listed << recipe;
        }
        // Every word whole where the columns hold every longest word; where the page is
        // too narrow for that (large type), a longest word breaks inside its column, and
        // every letter is there all the same.
        RecordingSurface measure(area.size());
        const RecipeIndexPrintout::Columns columns = RecipeIndexPrintout::columnsFor(measure, pointSize, listed);
        measure.setTextFont(QStringLiteral("Helvetica"));
        measure.setTextSize(pointSize);
        bool wordsFit = true;
        for (const auto &recipe : std::as_const(listed))
            for (int k = 0; k < 7; ++k)
                wordsFit = wordsFit
                    && measure.widestWord(RecipeIndexColumns::cellText(*recipe, k)) <= double(columns.wrap[k]);
        const QString differences =
            wordsFit ? PrintedWords::differences(words, texts) : PrintedWords::letterDifferences(words, texts);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));

        // Where the page holds every longest word, a source column kept to its share
        // holds "The Great" on one line; squeezed to its longest word it had a word a
        // line. (Where the page cannot, the room keeps the most words whole, and the
        // source may be what gives way.)
        for (qsizetype i = 0; bigBook && wordsFit && i < words.size(); ++i) {
            if (words.at(i).text != QLatin1String("Great"))
                continue;
            const bool besideThe = std::any_of(words.begin(), words.end(), [&](const PrintedWords::Word &w) {
                return w.text == QLatin1String("The") && w.page == words.at(i).page
                    && qAbs(w.box.bottom() - words.at(i).box.bottom()) < 1 && w.box.right() < words.at(i).box.left()
                    && words.at(i).box.left() - w.box.right() < pointSize;
            });
            QVERIFY2(besideThe, qPrintable(QStringLiteral("\"Great\" alone on page %1").arg(words.at(i).page + 1)));
        }
    }

    void ctrlXInTheSearchFieldCutsOnlyText()
    {
        FakeClipboardService clipboard;
        CommandRouter::instance().dispatch(QStringLiteral("RecipesRecipeIndex"));
        recipeIndexWindow *w = index();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const qint64 recipes = theRecipes->getNumRecipes();
        w->recipesField()->selectOnlyRow(0);
        w->theSearchField()->setFocus();
        w->theSearchField()->setText(QStringLiteral("pie"));
        w->recipesField()->selectOnlyRow(0);
        w->theSearchField()->selectAll();
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditCut")), CommandRouter::Route::Standard);
        QCOMPARE(theRecipes->getNumRecipes(), recipes);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pie")); // the field's own cut
        QVERIFY(w->theSearchField()->text().isEmpty());

        // With the table focused, Cut takes the recipe.
        w->recipesField()->setFocus();
        w->recipesField()->selectOnlyRow(0);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditCut")), CommandRouter::Route::Window);
        QCOMPARE(theRecipes->getNumRecipes(), recipes - 1);
        QCOMPARE(App::instance()->applicationClipboard->numRecipesInClipboard(), qint64(1));
    }

    // Delete in the index asks "... You can Undo this action in the main window's Edit
    // menu."; the main window's Undo
    // (Edit > Undo or Ctrl+Z there) puts the recipe back, in the book and in the index.
    // In the index itself Ctrl+Z takes nothing back: Undo is off there.
    void aDeletionInTheIndexIsUndoneInTheMainWindow()
    {
        openIndexWithTheKeys();
        recipeIndexWindow *w = index();
        const QStringList before = rows(w);
        const int row = int(before.indexOf(QStringLiteral("Apple Pie")));
        QVERIFY(row >= 0);
        w->recipesField()->selectOnlyRow(row);

        QString question;
        f->prompts->answerDialog([&question](QDialog *sheet) {
            question = sheet->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            sheet->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
            return sheet->result();
        });
        QTest::keyClick(w->recipesField(), Qt::Key_Delete);
        QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        QVERIFY2(question.endsWith(QStringLiteral("You can Undo this action\nin the main window's Edit menu.")),
                 qPrintable(question));
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Apple Pie")), qint64(-1));

        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->recipesField()));
        QTest::keyClick(w->recipesField(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(theRecipes->findRecipe(QStringLiteral("Apple Pie")), qint64(-1));

        useMainWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(theRecipes->findRecipe(QStringLiteral("Apple Pie")) >= 0);
        QCOMPARE(rows(w), before);
    }

    // Undo and Redo act only in the window with the keys: the main window takes back its
    // record of the recipes last added or deleted; the index, in front of it, has no
    // steps of its own, shows both items off and hands neither key on to the main window
    // (a recipe just written would go without a question, one brought back go again).
    void undoActsOnlyInTheMainWindow_data()
    {
        QTest::addColumn<bool>("written"); // else: deleted, and brought back by Undo
        QTest::addColumn<bool>("inIndex");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("stillInBook");
        const int undo = int(Qt::ControlModifier);
        const int redo = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("index, Ctrl+Z after a recipe was written") << true << true << undo << true;
        QTest::newRow("index, Ctrl+Shift+Z after a recipe was written") << true << true << redo << true;
        QTest::newRow("index, Ctrl+Z after a recipe was brought back") << false << true << undo << true;
        QTest::newRow("index, Ctrl+Shift+Z after a recipe was brought back") << false << true << redo << true;
        QTest::newRow("main window, Ctrl+Z after a recipe was written") << true << false << undo << false;
        QTest::newRow("main window, Ctrl+Shift+Z after a recipe was brought back")
            << false << false << redo << false;
    }
    void undoActsOnlyInTheMainWindow()
    {
        QFETCH(bool, written);
        QFETCH(bool, inIndex);
        QFETCH(int, modifiers);
        QFETCH(bool, stillInBook);
        const QString title = written ? QStringLiteral("Midnight Soup") : QStringLiteral("Apple Pie");
        if (written) {
            QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe")),
                     CommandRouter::Route::Application);
            auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
            QVERIFY(editor);
            editor->titleField()->setText(title);
            editor->doneButton()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            RecipeCommands::deleteRecipes({title});
            useMainWindow();
            QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditUndo")), CommandRouter::Route::Window);
        }
        QVERIFY(theRecipes->findRecipe(title) >= 0);

        if (inIndex)
            openIndexWithTheKeys();
        else
            useMainWindow();
        CommandRouter::instance().updateMenus();
        for (const char *item : {"EditUndo", "EditRedo"})
            QCOMPARE(theMenuBar::instance().item(QString::fromLatin1(item))->isEnabled(), !inIndex);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(theRecipes->findRecipe(title) >= 0, stillInBook);
    }

    // The rows chosen in the index, and in the main window's list, stay the cook's place
    // when the book changes under them: a recipe opened from there and saved stays chosen
    // (under its new title when renamed), with Edit Recipe and View Recipe on; a chosen
    // recipe deleted leaves its neighbour the current row (Down chooses it); and search
    // words cleared afterwards land there, not on the first row.
    void theChosenRowFollowsTheBook_data()
    {
        QTest::addColumn<bool>("inIndex"); // else the main window
        QTest::addColumn<QString>("words"); // typed before the change, cleared after it
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("current"); // chosen too, but after a deletion
        for (bool inIndex : {true, false}) {
            const auto row = [inIndex](const char *name, const char *words, const char *change, const char *current) {
                QTest::addRow("%s: %s", inIndex ? "index" : "main window", name)
                    << inIndex << QString::fromLatin1(words) << QString::fromLatin1(change)
                    << QString::fromLatin1(current);
            };
            row("saved", "", "saved", "Cherry Pie");
            row("renamed", "", "renamed", "Cherry Tart");
            row("deleted", "", "deleted", "Lemon Pie");
            row("saved under search words", "pie", "saved", "Cherry Pie");
            row("renamed out of the search words", "pie", "renamed", "Cherry Tart");
            row("deleted under search words", "pie", "deleted", "Lemon Pie");
        }
    }
    void theChosenRowFollowsTheBook()
    {
        QFETCH(bool, inIndex);
        QFETCH(QString, words);
        QFETCH(QString, change);
        QFETCH(QString, current);
        addRecipes({"Cherry Pie", "Lemon Pie", "Plum Pie", "Apple Tart"});
        RecipeListBox *list = nullptr;
        QLineEdit *search = nullptr;
        QPushButton *edit = nullptr;
        QPushButton *view = nullptr;
        if (inIndex) {
            openIndexWithTheKeys();
            recipeIndexWindow *w = index();
            list = w->recipesField();
            search = w->theSearchField();
            edit = w->editRecipeButton();
            view = w->viewRecipeButton();
        } else {
            useMainWindow();
            auto *w = WindowRegistry::instance().instanceOf<recipesWindow>();
            list = w->recipeListBox();
            search = w->theSearchField();
            edit = w->editRecipeButton();
            view = w->viewRecipeButton();
        }
        const auto titles = [list] {
            QStringList listed;
            for (int row = 0; row < list->rowCount(); ++row)
                listed << list->rowTitle(row);
            return listed;
        };
        const auto chosenTitles = [list] {
            QStringList titles;
            for (int row : list->selectedRowNumbers())
                titles << list->rowTitle(row);
            return titles;
        };
        if (!words.isEmpty())
            QTest::keyClicks(search, words);
        const QString title = QStringLiteral("Cherry Pie");
        list->setFocus(Qt::TabFocusReason);
        list->selectOnlyRow(int(titles().indexOf(title)));
        QCOMPARE(chosenTitles(), QStringList{title});

        if (change == QLatin1String("deleted")) {
            RecipeCommands::deleteRecipes({title});
        } else {
            edit->click();
            auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
            QVERIFY(editor);
            if (change == QLatin1String("renamed"))
                editor->titleField()->setText(QStringLiteral("Cherry Tart"));
            editor->instructionField()->setPlainText(QStringLiteral("Bake."));
            editor->doneButton()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!words.isEmpty()) {
            search->clear();
            QCOMPARE(titles().size(), f->bookTitles().size());
        }
        const bool deleted = change == QLatin1String("deleted");
        QCOMPARE(chosenTitles(), deleted ? QStringList() : QStringList{current});
        QCOMPARE(list->rowTitle(list->currentIndex().row()), current);
        QCOMPARE(edit->isEnabled(), !deleted);
        QCOMPARE(view->isEnabled(), !deleted);
    }

    // The main window's place and its search field outlive a deletion made in the index
    // behind the cook's back: the field keeps its words and its caret (BackSpace goes on
    // taking the last letter), and once the words are cleared the current row is the
    // deleted recipe's neighbour in the list, whether the words hid the recipe or not.
    void theMainWindowsPlaceOutlivesADeletionInTheIndex_data()
    {
        QTest::addColumn<QString>("words"); // typed in the main window, after choosing
        QTest::addColumn<QString>("chosen"); // chosen in the main window, deleted in the index
        QTest::addColumn<QString>("next"); // deleted in the index after it ("" none)
        QTest::addColumn<bool>("listFocus"); // the list takes the focus back before the words go
        QTest::addColumn<QString>("neighbour"); // current once the words are cleared
        QTest::newRow("words that hide it") << "tart" << "Cherry Pie" << "" << false << "Lemon Pie";
        QTest::newRow("words that hide it, the last of the book") << "tart" << "Zucchini Pie" << "" << false
                                                                 << "Plum Pie";
        QTest::newRow("words that list it") << "pie" << "Cherry Pie" << "" << false << "Lemon Pie";
        QTest::newRow("words that list it, the last of the book") << "pie" << "Zucchini Pie" << "" << false
                                                                 << "Plum Pie";
        QTest::newRow("words that list nothing") << "zzz" << "Cherry Pie" << "" << false << "Lemon Pie";
        // The list, taking the focus without a current row, makes its first row current
        // by itself (Apple Tart): the cook chose nothing there.
        QTest::newRow("words that hide it, the list taking the focus")
            << "tart" << "Cherry Pie" << "" << true << "Lemon Pie";
        QTest::newRow("words that list it, the list taking the focus")
            << "pie" << "Cherry Pie" << "" << true << "Lemon Pie";
        QTest::newRow("words that list nothing, the list taking the focus")
            << "zzz" << "Cherry Pie" << "" << true << "Lemon Pie";
        // The neighbour, the current row, deleted in turn: its own neighbour takes its place.
        QTest::newRow("words that hide it, the neighbour deleted next")
            << "tart" << "Cherry Pie" << "Lemon Pie" << false << "Plum Pie";
        QTest::newRow("words that hide it, the last of the book and its neighbour")
            << "tart" << "Zucchini Pie" << "Plum Pie" << false << "Lemon Pie";
        QTest::newRow("words that list it, the neighbour deleted next")
            << "pie" << "Cherry Pie" << "Lemon Pie" << false << "Plum Pie";
        QTest::newRow("words that list nothing, the neighbour deleted next, the list taking the focus")
            << "zzz" << "Cherry Pie" << "Lemon Pie" << true << "Plum Pie";
    }
    void theMainWindowsPlaceOutlivesADeletionInTheIndex()
    {
        QFETCH(QString, words);
        QFETCH(QString, chosen);
        QFETCH(QString, next);
        QFETCH(bool, listFocus);
        QFETCH(QString, neighbour);
        addRecipes({"Cherry Pie", "Lemon Pie", "Plum Pie", "Apple Tart", "Zucchini Pie"});
        useMainWindow();
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        RecipeListBox *list = main->recipeListBox();
        QLineEdit *search = main->theSearchField();
        QStringList titles;
        for (int row = 0; row < list->rowCount(); ++row)
            titles << list->rowTitle(row);
        QVERIFY2(titles.indexOf(chosen) >= 0 && titles.indexOf(neighbour) >= 0, qPrintable(titles.join(", ")));
        list->selectOnlyRow(int(titles.indexOf(chosen)));
        search->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(search, words);
        QCOMPARE(search->cursorPosition(), int(words.size()));

        // Recipes > Recipe Index by the keys: Alt+R gives the menu bar the focus while the
        // menu is open, and the field has it back as the menu closes.
        main->menuWidget()->setFocus(Qt::MenuBarFocusReason);
        QCoreApplication::processEvents();
        search->setFocus(Qt::MenuBarFocusReason);
        openIndexWithTheKeys();
        recipeIndexWindow *w = index();
        const QStringList deleted = next.isEmpty() ? QStringList{chosen} : QStringList{chosen, next};
        for (const QString &title : deleted) {
            const int row = int(rows(w).indexOf(title));
            QVERIFY(row >= 0);
            w->recipesField()->selectOnlyRow(row);
            f->prompts->answerDialog([](QDialog *sheet) {
                sheet->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
                return sheet->result();
            });
            QTest::keyClick(w->recipesField(), Qt::Key_Delete);
            QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
            QCOMPARE(theRecipes->findRecipe(title), qint64(-1));
        }

        WindowRegistry::instance().bringToFront(main);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(main));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
        QCOMPARE(search->text(), words);
        QCOMPARE(search->cursorPosition(), int(words.size()));
        if (listFocus) {
            // Tab to the list and Shift+Tab back to the words.
            list->clearFocus();
            list->setFocus(Qt::TabFocusReason);
            QVERIFY(list->hasFocus());
            search->setFocus(Qt::BacktabFocusReason);
            search->setCursorPosition(int(words.size()));
        }
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(search->text(), words.chopped(1));

        search->clear();
        QCOMPARE(list->rowCount(), int(titles.size()) - int(deleted.size()));
        QVERIFY(list->selectedRowNumbers().isEmpty());
        QVERIFY(list->currentIndex().isValid());
        QCOMPARE(list->rowTitle(list->currentIndex().row()), neighbour);
        // Down chooses it, and Edit Recipe and View Recipe act on it.
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedTitles(), QStringList{neighbour});
        QVERIFY(main->findChild<QWidget *>(QStringLiteral("editRecipeButton"))->isEnabled());
        QVERIFY(main->findChild<QWidget *>(QStringLiteral("viewRecipeButton"))->isEnabled());
    }
};

CV_APP_TEST_MAIN(tst_indexinprogram)
#include "tst_indexinprogram.moc"
