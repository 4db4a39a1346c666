// The keyboard in the program as it is assembled and started, key by key as a cook
// presses them: every key goes to the widget that has the focus (QApplication's focus
// widget), and a shortcut acts only through Qt's shortcut map, which serves the active
// window alone. After a book is opened or recipes are imported through the file prompt,
// the keys reach the main window without a click; Tab goes through the editor and the
// extra items window in the order of their controls and out of their lists; the first
// Down in a list selects its first row; Escape closes the windows with a Done button.

#include "StartupTestSupport.h"

#include "commands/theMenuBar.h"
#include "model/ShoppingListExtras.h"
#include "platform/ListKeyboard.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/search/SearchCommands.h"
#include "windows/search/searchResultsWindow.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAction>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

using namespace globals;

class tst_keysinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    // The main window in front with the keys and its list focused, as after a click in it.
    static void useMainWindow()
    {
        recipesWindow *main = mainWindow();
        QVERIFY(main);
        WindowRegistry::instance().bringToFront(main);
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->recipeListBox()->setFocus(Qt::MouseFocusReason);
    }

    // A key pressed on the keyboard: it goes to the menu that is open, else to the widget
    // that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::activePopupWidget();
        if (!focus)
            focus = QApplication::focusWidget();
        QVERIFY2(focus, "no widget has the keys");
        QTest::keyClick(focus, key, modifiers);
    }

    static QString focusName()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // The keys are with the main window: it is the active window and its recipe list has
    // the focus, with no click in between.
    static void keysAreWithTheMainWindow()
    {
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(mainWindow()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(mainWindow()->recipeListBox()));
    }

    static QWidget *frontWindowOf(const QString &className)
    {
        const QList<QWidget *> windows = WindowRegistry::instance().windowsOfClass(className);
        return windows.isEmpty() ? nullptr : windows.first();
    }

    // The list has the keys: a ring stands round it, and its current row is outlined in
    // the selection colour, that row only.
    static void expectRingAndCurrentRow(QAbstractItemView *list)
    {
        QVERIFY(list->hasFocus());
        ListKeyboard *keys = ListKeyboard::of(list);
        QVERIFY(keys);
        QVERIFY(keys->focusRing() && keys->focusRing()->isVisible());
        QVERIFY(keys->focusRing()->geometry().contains(list->geometry()));
        const int row = list->currentIndex().row();
        QVERIFY(row >= 0 && row + 1 < list->model()->rowCount());
        const QImage image = list->viewport()->grab().toImage();
        const QRect current = list->visualRect(list->model()->index(row, 0));
        const QRect next = list->visualRect(list->model()->index(row + 1, 0));
        const QColor mark = list->palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(image.pixelColor(current.center().x(), current.top()), mark);
        QCOMPARE(image.pixelColor(list->viewport()->width() - 1, current.center().y()), mark);
        QVERIFY(image.pixelColor(next.center().x(), next.top() + 1) != mark);
    }

    static QStringList listedTitles()
    {
        QStringList titles;
        RecipeListBox *list = mainWindow()->recipeListBox();
        for (int row = 0; row < list->rowCount(); ++row)
            titles << list->rowTitle(row);
        return titles;
    }

    // What a key pressed after the open or the import must do.
    static void addKeyRows()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Ctrl+N: a new recipe") << int(Qt::Key_N) << int(Qt::ControlModifier) << App::editorClass;
        QTest::newRow("Ctrl+M: the meal menus") << int(Qt::Key_M) << int(Qt::ControlModifier)
                                               << QStringLiteral("menuWindow");
        QTest::newRow("Ctrl+F: Find") << int(Qt::Key_F) << int(Qt::ControlModifier) << QStringLiteral("findWindow");
        QTest::newRow("Alt+F: the File menu") << int(Qt::Key_F) << int(Qt::AltModifier) << QStringLiteral("&File");
        QTest::newRow("Ctrl+Q: quit") << int(Qt::Key_Q) << int(Qt::ControlModifier) << QString();
    }

    // Presses the key and checks it did what the row says.
    void keyActs(int key, int modifiers, const QString &opens)
    {
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (opens.isEmpty()) {
            QCOMPARE(f->exits, QList<int>{0});
        } else if (opens.startsWith(QLatin1Char('&'))) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY2(menu, "no menu opened");
            QCOMPARE(menu->title(), opens);
            menu->close();
        } else {
            QTRY_VERIFY2(frontWindowOf(opens) && frontWindowOf(opens)->isVisible(), qPrintable(opens));
            QCOMPARE(WindowRegistry::instance().className(WindowRegistry::instance().frontWindow()), opens);
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->openSampleBook();
        QVERIFY(mainWindow());
        QVERIFY(mainWindow()->isVisible());
    }

    void cleanup()
    {
        WindowRegistry::setActivationRequest({});
        f.reset();
    }

    // --- The keys after a dialog -----------------------------------------------------------

    // Ctrl+O, the other book's path, Return: the book opens behind its progress window,
    // and the next key acts in the main window.
    void keysWorkAfterABookIsOpened_data() { addKeyRows(); }
    void keysWorkAfterABookIsOpened()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        useMainWindow();
        f->prompts->answerOpenFile(f->book(QStringLiteral("open/book-b.cvbook")));
        press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f->prompts->prompts().size(), qsizetype(1));
        QCOMPARE(f->prompts->prompts().constFirst().kind, PromptService::Kind::OpenFile);
        QCOMPARE(WindowRegistry::instance().logicalTitle(mainWindow()), QStringLiteral("book-b"));
        keysAreWithTheMainWindow();
        keyActs(key, modifiers, opens);
    }

    // File > Import Recipe Book... with recipes whose titles the book holds already: they
    // come in renamed, and the keys are the main window's again.
    void keysWorkAfterRecipesAreImported_data() { addKeyRows(); }
    void keysWorkAfterRecipesAreImported()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        useMainWindow();
        const QStringList before = listedTitles();
        f->prompts->answerOpenFile(f->book(QStringLiteral("open/three-recipes.cvexport")));
        QAction *import = theMenuBar::instance().item(QStringLiteral("FileImportRecipes"));
        QVERIFY(import && import->isEnabled());
        import->trigger();
        QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        // "Apple Pie" was in the book: the imported one came in under another title.
        QCOMPARE(listedTitles().size(), before.size() + 3);
        QCOMPARE(listedTitles().count(QStringLiteral("Apple Pie")), qsizetype(1));
        keysAreWithTheMainWindow();
        keyActs(key, modifiers, opens);
    }

    // A message closes: the keys go back to the window it was about.
    void keysWorkAfterAMessageCloses()
    {
        useMainWindow();
        QMessageBox *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Cardovelle"),
                                           QStringLiteral("A message"), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(box));
        box->close();
        keysAreWithTheMainWindow();
        keyActs(Qt::Key_N, Qt::ControlModifier, App::editorClass);
    }

    // The window manager, still busy with the message that went, loses the request to
    // activate the window left in front: the program asks again, and the keys are the
    // main window's.
    void keysWorkWhenAnActivationIsLost()
    {
        useMainWindow();
        int requests = 0;
        WindowRegistry::setActivationRequest([&requests](QWidget *window) {
            if (++requests == 1)
                return;
            window->raise();
            window->activateWindow();
        });
        QMessageBox *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Cardovelle"),
                                           QStringLiteral("A message"), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(box));
        box->close();
        keysAreWithTheMainWindow();
        QVERIFY(requests >= 2);
        keyActs(Qt::Key_N, Qt::ControlModifier, App::editorClass);
    }

    // The window system activates the main window while a popup of another window is
    // still up (a completion list closing with its window): Qt lets that activation pass
    // and keeps the other window for the active one. Once the popup has gone, the keys
    // are the main window's, as the window system has it.
    void keysWorkWhenTheyCameWhileAPopupWasUp()
    {
        useMainWindow();
        QMessageBox *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Cardovelle"),
                                           QStringLiteral("A message"), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(box));
        QMenu popup(box);
        popup.addAction(QStringLiteral("An item"));
        popup.popup(box->geometry().center());
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(&popup));
        mainWindow()->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), mainWindow()->windowHandle());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(box));
        popup.close();
        keysAreWithTheMainWindow();
        keyActs(Qt::Key_N, Qt::ControlModifier, App::editorClass);
        box->close();
    }

    // --- The menu bar -------------------------------------------------------------------------

    // Alt+F, Escape and Alt+F again, as a user who looked in the File menu and came back
    // to it: when the menus close, or once the command chosen in them is done, the keys
    // are the recipe list's again, not the menu bar's (which would hold them with no ring
    // and no item lit, so that Tab and letters went astray).
    void theMenuBarGivesTheKeysBack_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Escape, Escape") << QString();
        QTest::newRow("Open Recipe Book...") << QStringLiteral("FileOpenRecipeBook");
        QTest::newRow("Import Recipe Book...") << QStringLiteral("FileImportRecipes");
    }
    void theMenuBarGivesTheKeysBack()
    {
        QFETCH(QString, item);
        useMainWindow();
        press(Qt::Key_F, Qt::AltModifier);
        QVERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        press(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        press(Qt::Key_F, Qt::AltModifier);
        auto *file = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(file);
        if (item.isEmpty()) {
            press(Qt::Key_Escape);
            press(Qt::Key_Escape);
        } else {
            f->prompts->answerOpenFile(f->book(item == QLatin1String("FileOpenRecipeBook")
                                                   ? QStringLiteral("open/book-b.cvbook")
                                                   : QStringLiteral("open/three-recipes.cvexport")));
            QAction *wanted = theMenuBar::instance().item(item);
            for (int i = 0; i < 10 && file->activeAction() != wanted; ++i)
                press(Qt::Key_Down);
            QCOMPARE(file->activeAction(), wanted);
            press(Qt::Key_Return);
            QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(mainWindow()->recipeListBox()));
        keysAreWithTheMainWindow();
        QVERIFY(ListKeyboard::of(mainWindow()->recipeListBox())->focusRing()->isVisible());
        keyActs(Qt::Key_N, Qt::ControlModifier, App::editorClass);
    }

    // --- Tab ----------------------------------------------------------------------------------

    // Tab walks the editor's controls in their order and comes round to the title again;
    // the ingredient list is one stop, left by Tab, Shift+Tab and Ctrl+Tab alike.
    void tabWalksTheEditorAndLeavesItsList()
    {
        useMainWindow();
        press(Qt::Key_A); // the list's type-ahead: "Apple Pie"
        QCOMPARE(mainWindow()->selectedRecipeTitles(), QStringList{QStringLiteral("Apple Pie")});
        press(Qt::Key_Return);
        auto *editor = qobject_cast<oneRecipeWindow *>(frontWindowOf(App::editorClass));
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QVERIFY(editor->ingredientBox()->rowCount() >= 2);
        // With an ingredient typed, Add takes its place in the order.
        editor->ingredientEntry()->setText(QStringLiteral("sugar"));
        QVERIFY(editor->addIngredientButton()->isEnabled());
        editor->titleField()->setFocus(Qt::MouseFocusReason);

        const QStringList order = {
            "titleField", "coursePopUp1", "coursePopUp2", "coursePopUp3", "editCourseButton", "cookTimeEntry",
            "prepTimeEntry", "servesEntry", "sourceEntry", "notesEntry", "amountEntry", "ingredientEntry", "prepEntry",
            "addIngredientButton", "instructionField", "doneButton", "dailyCaloriePopup", "servingSizeEntry",
            "caloriesEntry", "caloriesFromFatEntry", "totalFatEntry", "saturatedFatEntry", "cholesterolEntry",
            "sodiumEntry", "totalCarbsEntry", "dietaryFiberEntry", "sugarsEntry", "proteinEntry", "vitaminAEntry",
            "vitaminCEntry", "calciumEntry", "ironEntry", "otherEntry", "ingredientBox", "titleField"};
        QStringList walked{focusName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            press(Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, order);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        expectRingAndCurrentRow(editor->ingredientBox());
        press(Qt::Key_Tab);

        // Back into the list from the title, and out of it again every way.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("ingredientBox"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("otherEntry"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ingredientBox"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("titleField"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("otherEntry"));
    }

    // From a line of the ingredient list, fourteen Tabs lead round to the instructions
    // (the list is last in the order): what is typed there is in the recipe saved.
    void instructionsTypedAfterTabsFromTheListAreSaved()
    {
        useMainWindow();
        press(Qt::Key_A); // the list's type-ahead: "Apple Pie"
        press(Qt::Key_Return);
        auto *editor = qobject_cast<oneRecipeWindow *>(frontWindowOf(App::editorClass));
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        EditorListBox *list = editor->ingredientBox();
        QVERIFY(list->rowCount() >= 2);
        const QRect line = list->visualItemRect(list->item(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(focusName(), QStringLiteral("ingredientBox"));
        // Title, three courses, Courses..., cook, prep, serves, source, notes, amount,
        // ingredient, preparation, instructions; Add is off while no ingredient is typed.
        for (int i = 0; i < 14; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("instructionField"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bake until golden."));
        editor->doneButton()->click();
        const auto saved = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Apple Pie")));
        QVERIFY(saved);
        QVERIFY2(saved->getInstructions().endsWith(QStringLiteral("Bake until golden.")),
                 qPrintable(saved->getInstructions()));
    }

    // The extra items window: amount, item, Add, Done, the list, and round again; in the
    // list Down selects the first item and Delete removes it.
    void tabWalksTheExtraItemsAndDeleteRemovesAnItem()
    {
        ShoppingListExtras::store({{QStringLiteral("2"), QStringLiteral("lemons")},
                                   {QStringLiteral("1 pack"), QStringLiteral("napkins")}});
        useMainWindow();
        QAction *open = theMenuBar::instance().item(QStringLiteral("ShoppingListsAddItemstoList"));
        QVERIFY(open && open->isEnabled());
        open->trigger();
        auto *extras = qobject_cast<shoppingListAddWindow *>(frontWindowOf(QStringLiteral("shoppingListAddWindow")));
        QVERIFY(extras);
        QVERIFY(QTest::qWaitForWindowActive(extras));
        extras->qtyEntry()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(extras->qtyEntry(), QStringLiteral("3"));
        press(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("oranges"));

        const QStringList order = {"ingredientEntry", "addButton", "doneButton", "shoppingListItems", "qtyEntry"};
        QStringList walked{focusName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            press(Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, order);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("shoppingListItems"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("qtyEntry"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);

        EditorListBox *list = extras->shoppingListItems();
        QVERIFY(list->selectedItems().isEmpty());
        press(Qt::Key_Down);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectionModel()->isRowSelected(0, {}));
        press(Qt::Key_Delete);
        QCOMPARE(extras->rows().size(), qsizetype(1));
        QCOMPARE(extras->rows().constFirst().item, QStringLiteral("napkins"));
        QCOMPARE(focusName(), QStringLiteral("qtyEntry"));
        // Backspace does it too.
        extras->shoppingListItems()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        press(Qt::Key_Backspace);
        QVERIFY(extras->rows().isEmpty());
    }

    // --- Lists --------------------------------------------------------------------------------

    // Tab enters a list with nothing selected: a ring shows round it, its first row is
    // marked current, and the first Down selects that row, not the one after it.
    void theFirstDownSelectsTheFirstRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << App::mainWindowClass;
        QTest::newRow("search results") << QStringLiteral("searchResultsWindow");
        QTest::newRow("recipe index") << App::indexWindowClass;
    }
    void theFirstDownSelectsTheFirstRow()
    {
        QFETCH(QString, window);
        useMainWindow();
        RecipeListBox *list = nullptr;
        if (window == App::mainWindowClass) {
            list = mainWindow()->recipeListBox();
        } else if (window == App::indexWindowClass) {
            theMenuBar::instance().item(QStringLiteral("RecipesRecipeIndex"))->trigger();
            auto *index = qobject_cast<recipeIndexWindow *>(frontWindowOf(window));
            QVERIFY(index);
            list = index->findChild<RecipeListBox *>();
        } else {
            // As Find lists every match at once.
            searchString = QStringLiteral("e");
            searchAllAtOnce = true;
            lastSearchedRecipe = -1;
            SearchCommands::findAgain();
            auto *results = qobject_cast<searchResultsWindow *>(frontWindowOf(window));
            QVERIFY(results);
            list = results->findChild<RecipeListBox *>();
        }
        QVERIFY(list);
        QVERIFY(list->rowCount() >= 2);
        QVERIFY(QTest::qWaitForWindowActive(list->window()));
        list->clearSelectionOfRows();
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectedRowNumbers().isEmpty());

        expectRingAndCurrentRow(list);
        ListKeyboard *keys = ListKeyboard::of(list);

        press(Qt::Key_Down);
        QCOMPARE(list->selectedRowNumbers(), QList<int>{0});
        press(Qt::Key_Down);
        QCOMPARE(list->selectedRowNumbers(), QList<int>{1});

        // Leaving the list takes the ring away.
        press(Qt::Key_Tab);
        QVERIFY(!list->hasFocus());
        QVERIFY(!keys->focusRing() || !keys->focusRing()->isVisible());
    }

    // --- Escape -------------------------------------------------------------------------------

    // Escape closes the meal menus and the extra items as Done does, keeping the changes.
    void escapeClosesTheWindowsWithADoneButton()
    {
        useMainWindow();
        press(Qt::Key_M, Qt::ControlModifier);
        QWidget *planner = frontWindowOf(QStringLiteral("menuWindow"));
        QVERIFY(planner);
        QVERIFY(QTest::qWaitForWindowActive(planner));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!frontWindowOf(QStringLiteral("menuWindow")));

        keysAreWithTheMainWindow();
        theMenuBar::instance().item(QStringLiteral("ShoppingListsAddItemstoList"))->trigger();
        auto *extras = qobject_cast<shoppingListAddWindow *>(frontWindowOf(QStringLiteral("shoppingListAddWindow")));
        QVERIFY(extras);
        QVERIFY(QTest::qWaitForWindowActive(extras));
        extras->ingredientEntry()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(extras->ingredientEntry(), QStringLiteral("candles"));
        press(Qt::Key_Return);
        QCOMPARE(extras->rows().size(), qsizetype(1));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!frontWindowOf(QStringLiteral("shoppingListAddWindow")));
        QCOMPARE(ShoppingListExtras::stored().size(), qsizetype(1));
        QCOMPARE(ShoppingListExtras::stored().constFirst().item, QStringLiteral("candles"));
        keysAreWithTheMainWindow();
    }
};

CV_APP_TEST_MAIN(tst_keysinprogram)
#include "tst_keysinprogram.moc"
