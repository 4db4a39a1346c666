// The keyboard in the program as it is assembled and started, key by key as a cook
// presses them: every key goes to the widget that has the focus (QApplication's focus
// widget), and a shortcut acts only through Qt's shortcut map, which serves the active
// window alone. After a book is opened or recipes are imported through the file prompt,
// the keys reach the main window without a click; Tab goes through the editor and the
// extra items window in the order of their controls and out of their lists; the first
// Down in a list selects its first row; Escape closes the windows with a Done button.

#include "StartupTestSupport.h"
#include "FakeClipboardService.h"

#include "commands/RecipeSelection.h"
#include "commands/theMenuBar.h"
#include "model/ShoppingListExtras.h"
#include "model/applicationClipboardClass.h"
#include "platform/ListKeyboard.h"
#include "model/courseClass.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "model/prepClass.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/DictionaryWindow.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/search/SearchCommands.h"
#include "windows/search/searchResultsWindow.h"
#include "windows/shopping/ShoppingListWindow.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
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
            "vitaminCEntry", "calciumEntry", "ironEntry", "otherEntry", "ingredientBox", "ratingCanvas", "titleField"};
        QStringList walked{focusName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            press(Qt::Key_Tab);
            walked << focusName();
        }
        QCOMPARE(walked, order);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        expectRingAndCurrentRow(editor->ingredientBox());
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ratingCanvas"));
        press(Qt::Key_Tab);

        // Back into the list from the title, past the stars, and out of it again every way.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("ingredientBox"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("otherEntry"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ingredientBox"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("ratingCanvas"));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("otherEntry"));
    }

    // From a line of the ingredient list, fifteen Tabs lead round to the instructions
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
        // The stars, title, three courses, Courses..., cook, prep, serves, source, notes,
        // amount, ingredient, preparation, instructions; Add is off while no ingredient is
        // typed.
        for (int i = 0; i < 15; ++i)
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

    // --- Buttons ------------------------------------------------------------------------------

    // Tab to a button of a document window and press Return or Enter: the button is
    // pressed, as the focused button of a dialog is.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("editor: Done, Return") << QStringLiteral("doneButton") << int(Qt::Key_Return);
        QTest::newRow("editor: Done, Enter") << QStringLiteral("doneButton") << int(Qt::Key_Enter);
        QTest::newRow("editor: Add") << QStringLiteral("addIngredientButton") << int(Qt::Key_Return);
        QTest::newRow("extra items: Add") << QStringLiteral("addButton") << int(Qt::Key_Return);
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        useMainWindow();
        if (button == QLatin1String("addButton")) {
            theMenuBar::instance().item(QStringLiteral("ShoppingListsAddItemstoList"))->trigger();
            auto *extras = qobject_cast<shoppingListAddWindow *>(frontWindowOf(QStringLiteral("shoppingListAddWindow")));
            QVERIFY(extras);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(extras));
            extras->qtyEntry()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(extras->qtyEntry(), QStringLiteral("2"));
            press(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lemons"));
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), button);
            press(Qt::Key(key));
            QCOMPARE(extras->rows().size(), qsizetype(1));
            QCOMPARE(extras->rows().constFirst().item, QStringLiteral("lemons"));
            return;
        }
        press(Qt::Key_A); // the list's type-ahead: "Apple Pie"
        press(Qt::Key_Return);
        QPointer<oneRecipeWindow> editor = qobject_cast<oneRecipeWindow *>(frontWindowOf(App::editorClass));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
        const int lines = editor->ingredientBox()->rowCount();
        if (button == QLatin1String("addIngredientButton")) {
            editor->amountEntry()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(editor->amountEntry(), QStringLiteral("1"));
            editor->ingredientEntry()->setText(QStringLiteral("sugar"));
            editor->prepEntry()->setFocus(Qt::MouseFocusReason);
        } else {
            editor->instructionField()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(editor->instructionField(), QStringLiteral(" Serve warm."));
        }
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), button);
        press(Qt::Key(key));
        if (button == QLatin1String("addIngredientButton")) {
            QCOMPARE(editor->ingredientBox()->rowCount(), lines + 1);
            return;
        }
        QTRY_VERIFY(!editor || !editor->isVisible());
        const auto saved = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Apple Pie")));
        QVERIFY(saved);
        QVERIFY2(saved->getInstructions().endsWith(QStringLiteral("Serve warm.")), qPrintable(saved->getInstructions()));
    }

    // --- Where the cook left the list ------------------------------------------------------

    // Delete by keys leaves the row after the one deleted current (the list closes up
    // there), so Down goes on from it; Undo by keys brings the recipe back as the row
    // chosen, current and in view; Redo takes it out again and the neighbour is current
    // again. In the main window and in the recipe index (whose deletions the main window
    // undoes).
    void deleteAndUndoKeepThePlaceInTheList_data()
    {
        addListRows({QStringLiteral("main window"), QStringLiteral("recipe index")});
    }
    void deleteAndUndoKeepThePlaceInTheList()
    {
        QFETCH(QString, list);
        for (const char *title : {"Carrot Cake", "Date Loaf", "Egg Nog", "Fig Jam"}) {
            auto r = std::make_shared<recipeClass>();
            r->set(QString::fromLatin1(title), QString(), QString(), QString(), QString(), QString(), QString(),
                   QString(), QString(), QStringLiteral("Stir."), 0);
            theRecipes->addRecipe(r);
        }
        App::instance()->doUpdateRecipeWindowList();
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        view->selectionModel()->clearSelection();
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->model()->rowCount() >= 5);
        // Down, Down, Down: the third row chosen by keys.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Down);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{2});
        const QString deleted = titleAt(view, 2);
        const QString neighbour = titleAt(view, 3);

        f->prompts->answerDialog([](QDialog *sheet) {
            sheet->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
            return sheet->result();
        });
        press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        QCOMPARE(theRecipes->findRecipe(deleted), qint64(-1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view));
        QTRY_COMPARE(titleAt(view, view->currentIndex().row()), neighbour);
        QVERIFY(RecipeSelection::selectedRows(view).isEmpty());
        // Down chooses the neighbour itself, not a row further on.
        press(Qt::Key_Down);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{view->currentIndex().row()});
        QCOMPARE(titleAt(view, view->currentIndex().row()), neighbour);

        // Undo and Redo are the main window's: the index gives them no keys of its own.
        const auto pressInTheMainWindow = [view](Qt::KeyboardModifiers modifiers) {
            QWidget *window = view->window();
            if (window != mainWindow())
                useMainWindow();
            press(Qt::Key_Z, modifiers);
            if (window != mainWindow()) {
                WindowRegistry::instance().bringToFront(window);
                QVERIFY(QTest::qWaitForWindowActive(window));
                view->setFocus(Qt::TabFocusReason);
            }
        };
        pressInTheMainWindow(Qt::ControlModifier);
        QVERIFY(theRecipes->findRecipe(deleted) >= 0);
        QTRY_COMPARE(titleAt(view, view->currentIndex().row()), deleted);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{view->currentIndex().row()});
        QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));

        pressInTheMainWindow(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(theRecipes->findRecipe(deleted), qint64(-1));
        QTRY_COMPARE(titleAt(view, view->currentIndex().row()), neighbour);
    }

    // The main window's Undo takes back the last deletion of recipes, as the delete
    // question promises, with words typed in its search field since and the keys in the
    // field: by Ctrl+Z and by Edit > Undo chosen from the menu, after a deletion in the
    // main window or in the recipe index. The typed words stay; Redo takes the recipe out
    // again, and the field's own context menu still takes back its typing.
    void undoInTheMainWindowBringsBackADeletionOverTypedWords_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("byMenu");
        for (const char *list : {"main window", "recipe index"}) {
            QTest::addRow("%s, Ctrl+Z", list) << QString::fromLatin1(list) << false;
            QTest::addRow("%s, Edit > Undo", list) << QString::fromLatin1(list) << true;
        }
    }
    void undoInTheMainWindowBringsBackADeletionOverTypedWords()
    {
        QFETCH(QString, list);
        QFETCH(bool, byMenu);
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        view->selectionModel()->clearSelection();
        view->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        const QList<int> chosen = RecipeSelection::selectedRows(view);
        QCOMPARE(chosen.size(), 1);
        const QString deleted = titleAt(view, chosen.first());
        f->prompts->answerDialog([](QDialog *sheet) {
            sheet->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
            return sheet->result();
        });
        press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        QCOMPARE(theRecipes->findRecipe(deleted), qint64(-1));

        // In the main window, the cook types words in the search field.
        useMainWindow();
        QLineEdit *search = mainWindow()->theSearchField();
        search->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
        QTest::keyClicks(search, QStringLiteral("zq"));
        QCOMPARE(search->text(), QStringLiteral("zq"));
        QVERIFY(search->isUndoAvailable());

        const auto undo = [byMenu](Qt::KeyboardModifiers shift) {
            if (!byMenu) {
                press(Qt::Key_Z, Qt::ControlModifier | shift);
                return;
            }
            press(Qt::Key_E, Qt::AltModifier);
            auto *edit = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(edit);
            QAction *wanted = theMenuBar::instance().item(shift ? QStringLiteral("EditRedo") : QStringLiteral("EditUndo"));
            QVERIFY(wanted->isEnabled());
            for (int i = 0; i < 5 && edit->activeAction() != wanted; ++i)
                press(Qt::Key_Down);
            QCOMPARE(edit->activeAction(), wanted);
            press(Qt::Key_Return);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        };
        undo(Qt::NoModifier);
        QVERIFY2(theRecipes->findRecipe(deleted) >= 0, "Undo did not bring the deleted recipe back");
        QCOMPARE(search->text(), QStringLiteral("zq"));
        undo(Qt::ShiftModifier);
        QCOMPARE(theRecipes->findRecipe(deleted), qint64(-1));
        QCOMPARE(search->text(), QStringLiteral("zq"));

        // The field's own Undo, in its context menu, takes back its typing; the recipe
        // stays out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, search->rect().center(),
                                    search->mapToGlobal(search->rect().center()));
        QApplication::sendEvent(search, &menuEvent);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *context = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *fieldUndo = nullptr;
        for (QAction *action : context->actions())
            if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == QLatin1String("Undo"))
                fieldUndo = action;
        QVERIFY(fieldUndo && fieldUndo->isEnabled());
        fieldUndo->trigger();
        context->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(search->text() != QLatin1String("zq"));
        QCOMPARE(theRecipes->findRecipe(deleted), qint64(-1));
    }

    // With no addition or deletion of recipes to undo, Undo in the search field, by key
    // and from the Edit menu, takes back the field's typing.
    void undoInTheSearchFieldTakesBackTypingWhenNoRecipeChangeIsRecorded_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+Z") << false;
        QTest::newRow("Edit > Undo") << true;
    }
    void undoInTheSearchFieldTakesBackTypingWhenNoRecipeChangeIsRecorded()
    {
        QFETCH(bool, byMenu);
        QVERIFY(App::instance()->addedOrDeletedRecipes->isEmpty());
        useMainWindow();
        const qint64 recipes = theRecipes->getNumRecipes();
        QLineEdit *search = mainWindow()->theSearchField();
        search->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
        QTest::keyClicks(search, QStringLiteral("pie"));
        if (byMenu) {
            press(Qt::Key_E, Qt::AltModifier);
            auto *edit = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(edit);
            QAction *wanted = theMenuBar::instance().item(QStringLiteral("EditUndo"));
            QVERIFY(wanted->isEnabled());
            for (int i = 0; i < 5 && edit->activeAction() != wanted; ++i)
                press(Qt::Key_Down);
            QCOMPARE(edit->activeAction(), wanted);
            press(Qt::Key_Return);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            press(Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY(search->text() != QLatin1String("pie"));
        QCOMPARE(theRecipes->getNumRecipes(), recipes);
    }

    // A recipe that comes into the book by Paste or by a new recipe's Done is the row
    // chosen in the main window, current and in view, whatever row was chosen before.
    void aRecipeAddedIsTheRowChosen_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("Ctrl+V") << true;
        QTest::newRow("a new recipe's Done") << false;
    }
    void aRecipeAddedIsTheRowChosen()
    {
        QFETCH(bool, paste);
        useMainWindow();
        RecipeListBox *list = mainWindow()->recipeListBox();
        const QStringList before = listedTitles();
        press(Qt::Key_A); // the list's type-ahead: "Apple Pie"
        if (paste)
            press(Qt::Key_C, Qt::ControlModifier);
        press(Qt::Key_End); // another row chosen: the last
        QCOMPARE(list->selectedTitles(), QStringList{before.constLast()});
        if (paste) {
            press(Qt::Key_V, Qt::ControlModifier);
        } else {
            press(Qt::Key_N, Qt::ControlModifier);
            QPointer<oneRecipeWindow> editor = qobject_cast<oneRecipeWindow *>(frontWindowOf(App::editorClass));
            QVERIFY(editor);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
            editor->titleField()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(editor->titleField(), QStringLiteral("Banana Bread"));
            editor->doneButton()->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Return);
            QTRY_VERIFY(!editor || !editor->isVisible());
        }
        QStringList added = listedTitles();
        for (const QString &title : before)
            added.removeOne(title);
        QCOMPARE(added.size(), qsizetype(1));
        QTRY_COMPARE(list->selectedTitles(), added);
        QCOMPARE(titleAt(list, list->currentIndex().row()), added.constFirst());
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
    }

    // A course added by "+" and named by keys is the row the keys are on: Return opens it
    // again for its name (not Done), and Delete takes it out.
    void aCourseAddedIsTheRowTheKeysAreOn()
    {
        useMainWindow();
        courseWindow *courses = courseWindow::instance(mainWindow());
        courses->Event_Open();
        courses->show();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(courses));
        MenuPlannerList *list = courses->courseList();
        const int before = list->rowCount();
        auto *plus = courses->findChild<QToolButton *>(QStringLiteral("addCourseButton"));
        QVERIFY(plus);
        plus->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(plus));
        press(Qt::Key_Space);
        QTRY_VERIFY(list->isEditingCell());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Brunch"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!list->isEditingCell());
        QCOMPARE(list->rowCount(), before + 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        QCOMPARE(list->currentItem() ? list->currentItem()->text(0) : QString(), QStringLiteral("Brunch"));
        QCOMPARE(list->selectedRows(), QList<int>{list->indexOfTopLevelItem(list->currentItem())});

        // Return edits the new course's name; the window stays open.
        press(Qt::Key_Return);
        QTRY_VERIFY(list->isEditingCell());
        QVERIFY(courses->isVisible());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Brunch Buffet"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!list->isEditingCell());
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("Brunch Buffet"));

        // Delete takes it out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        press(Qt::Key_Delete);
        QCOMPARE(list->rowCount(), before);
        QVERIFY(!list->columnTexts(0).contains(QStringLiteral("Brunch Buffet")));
        courses->reject();
    }

    // --- The conversion tables -------------------------------------------------------------

    // Help > Show Measurement Conversions gives the tables the keys: the table shown moves
    // by Up, Down, Page Up, Page Down, Home and End, and Tab goes between it and its tabs.
    void theConversionTablesAreUsedByKeys()
    {
        useMainWindow();
        App::instance()->liquidScrollPosn = -260;
        theMenuBar::instance().item(QStringLiteral("HelpMeasurementConversion"))->trigger();
        auto *tables = WindowRegistry::instance().instanceOf<unitsOfMeasureWindow>();
        QVERIFY(tables && tables->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));
        QTRY_COMPARE(QApplication::focusWidget(), tables->liquidsCanvas());
        // A ring in the selection colour shows where the keys are, while they are there.
        const auto ringShown = [](QWidget *canvas) {
            const QImage image = canvas->grab().toImage();
            const QColor mark = canvas->palette().color(QPalette::Active, QPalette::Highlight);
            return image.pixelColor(0, image.height() / 2) == mark
                && image.pixelColor(image.width() / 2, image.height() - 1) == mark;
        };
        QVERIFY(ringShown(tables->liquidsCanvas()));

        const QList<std::pair<Qt::Key, qint64>> moves = {
            {Qt::Key_Down, -280}, {Qt::Key_Down, -300}, {Qt::Key_Up, -280}, {Qt::Key_PageDown, -380},
            {Qt::Key_PageUp, -280}, {Qt::Key_End, -640}, {Qt::Key_Home, 0}};
        for (const auto &[key, offset] : moves) {
            press(key);
            QCOMPARE(App::instance()->liquidScrollPosn, offset);
            QCOMPARE(tables->unitsScrollBar()->value(), int(-offset));
        }

        // Tab goes to the tabs and back to the table; Right there shows the dry table, and
        // Tab reaches that one.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tables->measuresPanel()->tabBar()));
        QVERIFY(!ringShown(tables->liquidsCanvas()));
        press(Qt::Key_Right);
        QCOMPARE(tables->measuresPanel()->currentIndex(), int(unitsOfMeasureWindow::DryTab));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tables->solidsCanvas());
        QVERIFY(ringShown(tables->solidsCanvas()));
        const qint64 dry = App::instance()->dryScrollPosn;
        press(Qt::Key_Down);
        QCOMPARE(App::instance()->dryScrollPosn, std::max<qint64>(dry - 20, -280));
        tables->close();
    }

    // While the tables float beside the main window, the recipe commands are the main
    // window's: enabled as its selection says, by the menu and by their keys with the main
    // window active or with the keys in the tables; Close with the keys in the tables puts
    // the tables away, and Reduce Photo Size stays off for a recipe without a photo. The
    // Edit commands and Delete Recipe act where the keys are: Ctrl+C in the tables copies
    // the row in their band, not the recipe behind, and Ctrl+D deletes nothing.
    void theTablesPassTheRecipeCommandsToTheWindowUnderThem()
    {
        useMainWindow();
        press(Qt::Key_Down); // Apple Pie chosen
        QCOMPARE(mainWindow()->recipeListBox()->selectedTitles(), QStringList{"Apple Pie"});
        theMenuBar::instance().item(QStringLiteral("HelpMeasurementConversion"))->trigger();
        auto *tables = WindowRegistry::instance().instanceOf<unitsOfMeasureWindow>();
        QVERIFY(tables && tables->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(mainWindow()));

        CommandRouter::instance().updateMenus();
        const QStringList on = {"RecipesNewRecipe", "RecipesEditRecipe", "RecipesViewRecipe", "RecipesSpeech",
                                "SpeechSpeakRecipe", "EditCopy", "FilePrint", "CopySpecialCopyRecipe"};
        for (const QString &name : on)
            QVERIFY2(theMenuBar::instance().item(name)->isEnabled(), qPrintable(name));
        for (const char *name : {"RecipesReducePhotoSize", "RecipesAddaPhoto", "RecipesRemovePhoto",
                                 "RecipesDeleteRecipe", "EditCut", "EditPaste", "EditClear", "EditSelectAll",
                                 "EditUndo"})
            QVERIFY2(!theMenuBar::instance().item(QString::fromLatin1(name))->isEnabled(), name);

        // Ctrl+C with the keys in the tables: the measures of the row in the band.
        FakeClipboardService clipboard;
        App::instance()->liquidScrollPosn = -140; // row 7 in the band
        tables->measuresPanel()->setCurrentIndex(unitsOfMeasureWindow::LiquidTab);
        tables->liquidsCanvas()->setFocus();
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard.text(),
                 QStringLiteral("1/4 cup = 2 fluid ounces = 4 tablespoons = 12 teaspoons = 59.3 milliliters"));
        // Ctrl+D, Ctrl+X, Delete and Ctrl+A there leave the book and the main list alone.
        const int books = mainWindow()->recipeListBox()->rowCount();
        const qsizetype asked = f->prompts->prompts().size();
        press(Qt::Key_D, Qt::ControlModifier);
        press(Qt::Key_X, Qt::ControlModifier);
        press(Qt::Key_Delete);
        press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->prompts->prompts().size(), asked);
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("confirmDelete")).isEmpty());
        QCOMPARE(mainWindow()->recipeListBox()->rowCount(), books);
        QCOMPARE(mainWindow()->recipeListBox()->selectedTitles(), QStringList{"Apple Pie"});
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));

        // Ctrl+E with the keys in the tables: Apple Pie opens in an editor.
        press(Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(frontWindowOf(App::editorClass));
        QCOMPARE(WindowRegistry::instance().logicalTitle(frontWindowOf(App::editorClass)),
                 QStringLiteral("Cardovelle: Apple Pie"));
        frontWindowOf(App::editorClass)->close();

        // Ctrl+N with the main window active and the tables still open: a new recipe.
        useMainWindow();
        QVERIFY(tables->isVisible());
        press(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(frontWindowOf(App::editorClass));
        frontWindowOf(App::editorClass)->close();

        // Ctrl+W with the keys in the tables closes the tables, not the main window.
        WindowRegistry::instance().bringToFront(tables);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));
        QPointer<unitsOfMeasureWindow> watch = tables;
        press(Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watch || !watch->isVisible());
        QVERIFY(mainWindow()->isVisible());
        QCOMPARE(theMenuBar::instance().item(QStringLiteral("HelpMeasurementConversion"))->text(),
                 QStringLiteral("Show Measurement Conversions"));
    }

    // --- Lists --------------------------------------------------------------------------------

    // The list a row of the tables below names, in its window opened as the user opens
    // it, in front and with at least two rows.
    QAbstractItemView *openList(const QString &name)
    {
        useMainWindow();
        if (name == QLatin1String("main window"))
            return mainWindow()->recipeListBox();
        if (name == QLatin1String("recipe index")) {
            theMenuBar::instance().item(QStringLiteral("RecipesRecipeIndex"))->trigger();
            auto *index = qobject_cast<recipeIndexWindow *>(frontWindowOf(App::indexWindowClass));
            return index ? index->findChild<RecipeListBox *>() : nullptr;
        }
        if (name == QLatin1String("search results")) {
            // As Find lists every match at once.
            searchString = QStringLiteral("e");
            searchAllAtOnce = true;
            lastSearchedRecipe = -1;
            SearchCommands::findAgain();
            auto *results = qobject_cast<searchResultsWindow *>(frontWindowOf(QStringLiteral("searchResultsWindow")));
            return results ? results->findChild<RecipeListBox *>() : nullptr;
        }
        if (name.startsWith(QLatin1String("meal menus"))) {
            auto week = theMenus->add(QStringLiteral("Weekday Dinners"));
            week->add(QStringLiteral("Apple Pie"));
            week->add(QStringLiteral("Beef Stew"));
            theMenus->add(QStringLiteral("Sunday Lunch"))->add(QStringLiteral("Apple Pie"));
            press(Qt::Key_M, Qt::ControlModifier);
            auto *planner = qobject_cast<menuWindow *>(frontWindowOf(QStringLiteral("menuWindow")));
            if (!planner || !name.endsWith(QLatin1String("recipes")))
                return planner ? planner->menuList() : nullptr;
            planner->menuList()->selectOnlyRow(planner->menuList()->columnTexts(0).indexOf(QStringLiteral("Weekday Dinners")));
            return planner->recipeList();
        }
        if (name == QLatin1String("extra shopping items")) {
            ShoppingListExtras::store({{QStringLiteral("2"), QStringLiteral("lemons")},
                                       {QStringLiteral("1 cup"), QStringLiteral("rice")}});
            theMenuBar::instance().item(QStringLiteral("ShoppingListsAddItemstoList"))->trigger();
            auto *extras = qobject_cast<shoppingListAddWindow *>(frontWindowOf(QStringLiteral("shoppingListAddWindow")));
            return extras ? extras->shoppingListItems() : nullptr;
        }
        if (name == QLatin1String("meal courses")) {
            // Two courses of the user's own among the built-in ones.
            theCourses->add(QStringLiteral("Brunch"));
            theCourses->add(QStringLiteral("Picnic"));
            courseWindow *courses = courseWindow::instance(mainWindow());
            courses->Event_Open();
            courses->show();
            return courses->courseList();
        }
        const QHash<QString, QString> dictionaries = {
            {QStringLiteral("ingredients"), QStringLiteral("DictionariesIngredientsDictionary")},
            {QStringLiteral("ingredients: alternates"), QStringLiteral("DictionariesIngredientsDictionary")},
            {QStringLiteral("measurements"), QStringLiteral("DictionariesMeasurementsDictionary")},
            {QStringLiteral("measurements: alternates"), QStringLiteral("DictionariesMeasurementsDictionary")},
            {QStringLiteral("preparations"), QStringLiteral("DictionariesPreparationsDictionary")},
        };
        if (!dictionaries.contains(name))
            return nullptr;
        if (name.endsWith(QLatin1String("alternates"))) {
            theIngredients->updateAlternate(theIngredients->contains(QStringLiteral("flour")),
                                            QStringLiteral("plain flour,white flour"));
            theMeasurements->updateAlternate(theMeasurements->contains(QStringLiteral("cup")),
                                             QStringLiteral("c,cp"));
        }
        theMenuBar::instance().item(dictionaries.value(name))->trigger();
        auto *window = qobject_cast<DictionaryWindow *>(WindowRegistry::instance().frontWindow());
        if (!window || !name.endsWith(QLatin1String("alternates")))
            return window ? window->mainList() : nullptr;
        window->mainList()->selectRow(window->mainList()->columnTexts(0).indexOf(
            name.startsWith(QLatin1String("ingredients")) ? QStringLiteral("flour") : QStringLiteral("cup")));
        return window->alternatesList();
    }

    // The title of a row of a recipe list (the main list or the index) as the list gives it.
    static QString titleAt(QAbstractItemView *list, int row)
    {
        return RecipeSelection::rowTitle(list->model()->index(row, 0));
    }

    // The first row from `row` on that can be selected (a built-in course cannot).
    static int selectableFrom(const QAbstractItemView *list, int row)
    {
        const QAbstractItemModel *model = list->model();
        while (row < model->rowCount() && !(model->flags(model->index(row, 0)) & Qt::ItemIsSelectable))
            ++row;
        return row;
    }

    static void addListRows(const QStringList &names)
    {
        QTest::addColumn<QString>("list");
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    // Tab enters a list with nothing selected: a ring shows round it, its first row is
    // marked current, and the first Down selects that row, not the one after it (the
    // first row that can be selected, where a built-in course stands first).
    void theFirstDownSelectsTheFirstRow_data()
    {
        addListRows({QStringLiteral("main window"), QStringLiteral("search results"), QStringLiteral("recipe index"),
                     QStringLiteral("meal menus: menus"), QStringLiteral("meal menus: recipes"),
                     QStringLiteral("ingredients"), QStringLiteral("ingredients: alternates"),
                     QStringLiteral("measurements"), QStringLiteral("measurements: alternates"),
                     QStringLiteral("preparations"), QStringLiteral("meal courses")});
    }
    void theFirstDownSelectsTheFirstRow()
    {
        QFETCH(QString, list);
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        QVERIFY(view->model()->rowCount() >= 2);
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        view->selectionModel()->clearSelection();
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 0);
        QVERIFY(RecipeSelection::selectedRows(view).isEmpty());

        expectRingAndCurrentRow(view);
        ListKeyboard *keys = ListKeyboard::of(view);

        const int first = selectableFrom(view, 0);
        QVERIFY(first + 1 < view->model()->rowCount());
        press(Qt::Key_Down);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{first});
        QCOMPARE(view->currentIndex().row(), first);
        press(Qt::Key_Down);
        if (selectableFrom(view, first + 1) == first + 1)
            QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{first + 1});
        QCOMPARE(view->currentIndex().row(), first + 1);

        // Leaving the list takes the ring away (the preparation methods' list is its
        // window's one control: Tab stays in it).
        press(Qt::Key_Tab);
        if (list == QLatin1String("preparations")) {
            QVERIFY(view->hasFocus());
            return;
        }
        QVERIFY(!view->hasFocus());
        QVERIFY(!keys->focusRing() || !keys->focusRing()->isVisible());
    }

    // Home and End go to the first and the last row of a list, as in any list of rows
    // (a table's own Home and End stay in the current row's cells and did nothing).
    void homeAndEndReachTheEndsOfTheList_data()
    {
        theFirstDownSelectsTheFirstRow_data();
    }
    void homeAndEndReachTheEndsOfTheList()
    {
        QFETCH(QString, list);
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        const int rows = view->model()->rowCount();
        QVERIFY(rows >= 2);
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->hasFocus());
        int last = rows - 1;
        while (last > 0 && !(view->model()->flags(view->model()->index(last, 0)) & Qt::ItemIsSelectable))
            --last;
        press(Qt::Key_End);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{last});
        QCOMPARE(view->currentIndex().row(), last);
        press(Qt::Key_Home);
        const int first = selectableFrom(view, 0);
        QCOMPARE(RecipeSelection::selectedRows(view), QList<int>{first});
        QCOMPARE(view->currentIndex().row(), first);
    }

    // A planner with one menu: Down selects it, its recipes are listed, and Ctrl+L makes
    // the shopping list of them.
    void theOnlyMenuIsSelectedByDown()
    {
        auto only = theMenus->add(QStringLiteral("Weekday Dinners"));
        only->add(QStringLiteral("Beef Stew"));
        useMainWindow();
        press(Qt::Key_M, Qt::ControlModifier);
        auto *planner = qobject_cast<menuWindow *>(frontWindowOf(QStringLiteral("menuWindow")));
        QVERIFY(planner);
        QVERIFY(QTest::qWaitForWindowActive(planner));
        planner->menuList()->setFocus(Qt::TabFocusReason);
        QVERIFY(planner->menuList()->selectedRows().isEmpty());
        press(Qt::Key_Down);
        QCOMPARE(planner->menuList()->selectedRows(), QList<int>{0});
        QCOMPARE(planner->recipeList()->columnTexts(0), QStringList{QStringLiteral("Beef Stew")});
        press(Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(theShoppingListWindow && theShoppingListWindow->isVisible());
    }

    // Every row the cook may rename or edit in place opens its editor by F2, Return or
    // Enter, as a double click does: the whole text is selected in the cell, and what is
    // typed there is the row's new text. The window stays open (Return is not its
    // default button's while a row is chosen).
    void theKeysRenameTheSelectedEntry_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        const QStringList lists = {QStringLiteral("ingredients"), QStringLiteral("ingredients: alternates"),
                                   QStringLiteral("measurements"), QStringLiteral("preparations"),
                                   QStringLiteral("meal courses"), QStringLiteral("meal menus"),
                                   QStringLiteral("extra shopping items")};
        for (const QString &list : lists) {
            QTest::addRow("%s, F2", qPrintable(list)) << list << int(Qt::Key_F2);
            QTest::addRow("%s, Return", qPrintable(list)) << list << int(Qt::Key_Return);
        }
        QTest::newRow("ingredients, Enter") << QStringLiteral("ingredients") << int(Qt::Key_Enter);
        QTest::newRow("meal menus, Enter") << QStringLiteral("meal menus") << int(Qt::Key_Enter);
    }
    void theKeysRenameTheSelectedEntry()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        const auto columnTexts = [view] {
            QStringList texts;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts << view->model()->index(row, 0).data().toString();
            return texts;
        };
        const auto editing = [view] {
            auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return cell && view->isAncestorOf(cell) ? cell : nullptr;
        };
        view->clearSelection();
        view->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        const QModelIndexList chosen = view->selectionModel()->selectedRows();
        QCOMPARE(chosen.size(), 1);
        const int row = chosen.first().row();
        const QString before = view->model()->index(row, 0).data().toString();

        press(Qt::Key(key));
        QLineEdit *cell = editing();
        QVERIFY(cell);
        QVERIFY(view->window()->isVisible());
        QCOMPARE(cell->selectedText(), before);
        QTest::keyClicks(cell, QStringLiteral("Zest"));
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_VERIFY(!editing());
        QVERIFY(view->window()->isVisible());
        QVERIFY2(columnTexts().contains(QStringLiteral("Zest")), qPrintable(columnTexts().join(", ")));
        QVERIFY(!columnTexts().contains(before));
        if (list == QLatin1String("meal menus"))
            QVERIFY(theMenus->getMenu(QStringLiteral("Zest")));
        if (list == QLatin1String("ingredients"))
            QCOMPARE(theIngredients->getIngredient(theIngredients->contains(QStringLiteral("Zest"))),
                     QStringLiteral("Zest"));
        if (list == QLatin1String("preparations"))
            QVERIFY(thePreparations->contains(QStringLiteral("Zest")) >= 0);
        // The keys are the list's again.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view));
    }

    // With no row chosen, or several, F2 opens nothing and Return is the window's: it
    // presses the default button (Done closes the planner and the course list) as before.
    void withNoRowChosenReturnIsTheWindows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("several"); // else none chosen
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        for (const char *list : {"meal menus", "meal courses"}) {
            QTest::addRow("%s, F2", list) << QString::fromLatin1(list) << false << int(Qt::Key_F2) << false;
            QTest::addRow("%s, Return", list) << QString::fromLatin1(list) << false << int(Qt::Key_Return) << true;
        }
        QTest::newRow("meal menus, two chosen, F2") << "meal menus" << true << int(Qt::Key_F2) << false;
        QTest::newRow("meal menus, two chosen, Return") << "meal menus" << true << int(Qt::Key_Return) << true;
        QTest::newRow("extra shopping items, F2") << "extra shopping items" << false << int(Qt::Key_F2) << false;
        QTest::newRow("extra shopping items, two chosen, F2")
            << "extra shopping items" << true << int(Qt::Key_F2) << false;
    }
    void withNoRowChosenReturnIsTheWindows()
    {
        QFETCH(QString, list);
        QFETCH(bool, several);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        QPointer<QWidget> window = view->window();
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
        view->setFocus(Qt::TabFocusReason);
        view->clearSelection();
        if (several) {
            view->selectionModel()->select(view->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            view->selectionModel()->select(view->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        const QStringList before = [view] {
            QStringList texts;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts << view->model()->index(row, 0).data().toString();
            return texts;
        }();
        press(Qt::Key(key));
        QCoreApplication::processEvents();
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget())
                || !window || !window->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(!window || !window->isVisible(), closes);
        if (list == QLatin1String("meal menus"))
            QCOMPARE(theMenus->getMenu(QStringLiteral("Weekday Dinners")) != nullptr, true);
        if (window && window->isVisible())
            QCOMPARE(view->model()->rowCount(), int(before.size()));
    }

    // Delete and Backspace remove the selected entry as the window's Remove does: a
    // dictionary entry after the same question (here answered Don't Delete, and then
    // Delete), an alternate or a course of the user's own at once.
    void theKeysRemoveTheSelectedEntry_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("question");
        QTest::newRow("ingredients, Delete") << QStringLiteral("ingredients") << int(Qt::Key_Delete)
                                             << QStringLiteral("Delete Ingredient");
        QTest::newRow("measurements, Backspace") << QStringLiteral("measurements") << int(Qt::Key_Backspace)
                                                 << QStringLiteral("Delete Unit of Measure");
        QTest::newRow("preparations, Delete") << QStringLiteral("preparations") << int(Qt::Key_Delete)
                                              << QStringLiteral("Delete Preparation Method");
        QTest::newRow("alternates, Delete") << QStringLiteral("ingredients: alternates") << int(Qt::Key_Delete)
                                            << QString();
        QTest::newRow("meal courses, Delete") << QStringLiteral("meal courses") << int(Qt::Key_Delete) << QString();
    }
    void theKeysRemoveTheSelectedEntry()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        QFETCH(QString, question);
        // A dictionary's list or the menu planner's: read through the model either shows.
        QAbstractItemView *view = openList(list);
        QVERIFY(view);
        const auto rowCount = [view] { return qsizetype(view->model()->rowCount()); };
        const auto texts = [view] {
            QStringList all;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                all << view->model()->index(r, 0).data().toString();
            return all;
        };
        QTRY_COMPARE(QApplication::activeWindow(), view->window());
        view->clearSelection();
        view->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        const QModelIndexList chosen = view->selectionModel()->selectedRows();
        QVERIFY(!chosen.isEmpty());
        const QString entry = chosen.first().data().toString();
        const qsizetype rows = rowCount();

        if (!question.isEmpty()) {
            // The Remove button's question, and the key's.
            auto *window = qobject_cast<DictionaryWindow *>(view->window());
            QVERIFY(window);
            f->prompts->answerDialog(int(QDialog::Rejected));
            window->removeEntryButton()->click();
            QCOMPARE(f->prompts->lastPrompt().title, question);
            f->prompts->answerDialog(int(QDialog::Rejected));
            press(Qt::Key(key));
            QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
            QCOMPARE(f->prompts->lastPrompt().title, question);
            QVERIFY(f->prompts->lastPrompt().sheet);
            QCOMPARE(rowCount(), rows);
            f->prompts->answerDialog([](QDialog *sheet) {
                for (QPushButton *button : sheet->findChildren<QPushButton *>())
                    if (button->objectName().startsWith(QLatin1String("delete")))
                        button->click();
                return sheet->result();
            });
        }
        press(Qt::Key(key));
        QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
        QCOMPARE(rowCount(), rows - 1);
        QVERIFY(!texts().contains(entry));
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
