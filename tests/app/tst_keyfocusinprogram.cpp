// Where the keys are in the program as it is assembled, for a cook who works by keys:
// back from the shortcuts window the control that had them before has them again; the
// shortcuts window's buttons are reached by Tab and pressed by Space, Return or left by
// Escape; a list that is filled again (Undo, an import, a deletion) keeps a current row
// in view; the viewer starts on its first control.

#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "platform/ListKeyboard.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/EditorCanvas.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFocusFrame>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace globals;

class tst_keyfocusinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }
    static shortcutsWindow *shortcuts() { return WindowRegistry::instance().instanceOf<shortcutsWindow>(); }
    static void dispatch(const char *item) { CommandRouter::instance().dispatch(QString::fromLatin1(item)); }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, "no widget has the keys");
        QTest::keyClick(focus, key, modifiers);
    }

    static QString focusName()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // The list has the keys, with its ring, and a current row that shows in it.
    static void expectCurrentRowInView(QAbstractItemView *list)
    {
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        ListKeyboard *keys = ListKeyboard::of(list);
        QVERIFY(keys && keys->focusRing() && keys->focusRing()->isVisible());
        QTRY_VERIFY(list->currentIndex().isValid());
        const QRect row = list->visualRect(list->currentIndex());
        QVERIFY2(list->viewport()->rect().contains(row.center()), "the current row is out of view");
    }

    // Many recipes, so that the lists scroll.
    static void addRecipes(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto recipe = std::make_shared<recipeClass>();
            recipe->setTitle(QStringLiteral("Zucchini Bake %1").arg(i, 3, 10, QLatin1Char('0')));
            theRecipes->addRecipe(recipe);
        }
        AppServices::instance()->doUpdateRecipeWindowList();
    }

    static int rowOf(RecipeListBox *list, const QString &title)
    {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->rowTitle(row) == title)
                return row;
        return -1;
    }

    // The main window at the front with the keys in its recipe list; null where it never
    // became the active window.
    static recipesWindow *mainWindowWithTheKeys()
    {
        recipesWindow *main = mainWindow();
        WindowRegistry::instance().bringToFront(main);
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        main->recipeListBox()->setFocus(Qt::TabFocusReason);
        return main;
    }

    // The first recipe of the sample book opened in the viewer by keys, as the active
    // window with a control holding the keys.
    void viewTheFirstRecipe(viewWindow *&viewer)
    {
        f->openSampleBook();
        recipesWindow *main = mainWindowWithTheKeys();
        QVERIFY(main);
        main->recipeListBox()->selectOnlyRow(0);
        dispatch("RecipesViewRecipe");
        viewer = WindowRegistry::instance().instanceOf<viewWindow>();
        QVERIFY(viewer);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(viewer));
        QTRY_VERIFY(QApplication::focusWidget());
    }

    // A recipe far down `list` deleted by keys and brought back by Undo (pressed in the
    // main window, whose Undo it is, and the keys then back in `list`): nothing is
    // selected after the Undo, so the first row is current, and shown.
    void expectUndoShowsTheCurrentRow(RecipeListBox *list)
    {
        list->setFocus(Qt::TabFocusReason);
        const QString title = QStringLiteral("Zucchini Bake 059");
        list->selectOnlyRow(rowOf(list, title));
        f->prompts->answerDialog([](QDialog *sheet) {
            sheet->findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
            return sheet->result();
        });
        press(Qt::Key_Delete);
        QCOMPARE(rowOf(list, title), -1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        list->scrollToBottom();
        if (list->window() != mainWindow()) {
            QWidget *window = list->window();
            QVERIFY(mainWindowWithTheKeys());
            press(Qt::Key_Z, Qt::ControlModifier);
            WindowRegistry::instance().bringToFront(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            list->setFocus(Qt::TabFocusReason);
        } else {
            press(Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY(rowOf(list, title) >= 0);
        expectCurrentRowInView(list);
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    // --- Back from the shortcuts window ---------------------------------------------------

    void theKeysComeBackFromTheShortcuts_data()
    {
        QTest::addColumn<bool>("atStart");   // the shortcuts shown at start-up, else asked for
        QTest::addColumn<QString>("before"); // the main window's control with the keys before
        QTest::addColumn<int>("key");        // how View All Recipes is reached
        QTest::newRow("asked for from the list, Return") << false << "recipesField" << int(Qt::Key_Return);
        QTest::newRow("asked for from the list, Space") << false << "recipesField" << int(Qt::Key_Space);
        QTest::newRow("asked for from the list, Escape") << false << "recipesField" << int(Qt::Key_Escape);
        QTest::newRow("asked for from the search field, Return") << false << "theSearchField" << int(Qt::Key_Return);
        QTest::newRow("at start-up, Return") << true << "" << int(Qt::Key_Return);
        QTest::newRow("at start-up, Escape") << true << "" << int(Qt::Key_Escape);
    }

    void theKeysComeBackFromTheShortcuts()
    {
        QFETCH(bool, atStart);
        QFETCH(QString, before);
        QFETCH(int, key);
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), atStart);
        App::instance()->Event_Open();
        recipesWindow *main = mainWindow();
        QVERIFY(main);
        if (!atStart) {
            WindowRegistry::instance().bringToFront(main);
            QVERIFY(QTest::qWaitForWindowActive(main));
            QWidget *control = main->findChild<QWidget *>(before);
            QVERIFY(control);
            control->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), control);
            dispatch("RecipesShowShortcutsWindow");
            QVERIFY(!main->isVisible());
        }
        shortcutsWindow *window = shortcuts();
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
        if (key != Qt::Key_Escape) {
            for (int i = 0; i < 10 && QApplication::focusWidget() != window->viewAllRecipesButton(); ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("viewAllRecipesButton"));
        }
        press(Qt::Key(key));
        QTRY_VERIFY(!shortcuts());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(main));
        QTRY_COMPARE(focusName(), before.isEmpty() ? QStringLiteral("recipesField") : before);
        if (before != QLatin1String("theSearchField"))
            expectCurrentRowInView(main->recipeListBox());
        // A letter goes where the ring is, never to the Show pop-up.
        const int shown = main->filterMenu()->currentIndex();
        const int listed = main->recipeListBox()->rowCount();
        press(Qt::Key_S);
        QCOMPARE(main->filterMenu()->currentIndex(), shown);
        if (before != QLatin1String("theSearchField"))
            QCOMPARE(main->recipeListBox()->rowCount(), listed);
    }

    // Tab walks the shortcuts' buttons down the window, from the first activity to Quit
    // and round again.
    void tabReachesEveryShortcut()
    {
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")), true);
        App::instance()->Event_Open();
        shortcutsWindow *window = shortcuts();
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
        QStringList reached{focusName()};
        // The ring stands round the first button from the start: it looks otherwise once
        // Tab has taken the keys on.
        const QImage ringed = window->findARecipeButton()->grab().toImage();
        for (int i = 0; i < 6; ++i) {
            if (i == 1)
                QVERIFY(window->findARecipeButton()->grab().toImage() != ringed);
            press(Qt::Key_Tab);
            reached << focusName();
        }
        QCOMPARE(reached, (QStringList{"findARecipeButton", "addARecipeButton", "importRecipesButton",
                                       "manageMenusButton1", "viewAllRecipesButton", "shortcutQuitButton",
                                       "findARecipeButton"}));
        // Return on Add a Recipe adds one, as a click does.
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
        QTRY_VERIFY(!WindowRegistry::instance().windowsOfClass(App::editorClass).isEmpty());
    }

    // --- A current row after the list is filled again ---------------------------------------

    void undoInTheMainWindowShowsTheCurrentRow()
    {
        f->openSampleBook();
        addRecipes(60);
        recipesWindow *main = mainWindowWithTheKeys();
        QVERIFY(main);
        expectUndoShowsTheCurrentRow(main->recipeListBox());
    }

    void undoInTheRecipeIndexShowsTheCurrentRow()
    {
        f->openSampleBook();
        addRecipes(60);
        dispatch("RecipesRecipeIndex");
        auto *index = WindowRegistry::instance().instanceOf<recipeIndexWindow>();
        QVERIFY(index);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(index));
        expectUndoShowsTheCurrentRow(index->recipesField());
    }

    // The same recipes imported twice: the second time they come in renamed.
    void aSecondImportShowsTheCurrentRow()
    {
        f->openSampleBook();
        recipesWindow *main = mainWindowWithTheKeys();
        QVERIFY(main);
        QAction *import = theMenuBar::instance().item(QStringLiteral("FileImportRecipes"));
        for (int time = 0; time < 2; ++time) {
            f->prompts->answerOpenFile(f->book(QStringLiteral("open/three-recipes.cvexport")));
            import->trigger();
            QCOMPARE(f->prompts->pendingAnswers(), qsizetype(0));
            expectCurrentRowInView(main->recipeListBox());
        }
    }

    // A deletion far down the ingredient dictionary leaves the current row in view.
    void deleteIngredientKeepsTheCurrentRowInView()
    {
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        dispatch("DictionariesIngredientsDictionary");
        auto *window = WindowRegistry::instance().instanceOf<IngredientsWindow>();
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
        DictionaryListBox *list = window->mainList();
        QVERIFY(list->rowCount() > 100);
        list->setFocus(Qt::TabFocusReason);
        const int row = list->rowCount() - 5;
        const QString name = list->columnTexts(0).at(row);
        list->selectRow(row);
        list->scrollTo(list->cellIndex(row, 0));
        f->prompts->answerDialog([](QDialog *sheet) {
            sheet->findChild<QPushButton *>(QStringLiteral("deleteIngrButton"))->click();
            return sheet->result();
        });
        const QString next = list->columnTexts(0).at(row + 1);
        press(Qt::Key_Delete);
        QCOMPARE(theIngredients->contains(name), qint64(-1));
        // The keys stay where the entry was: on the one after it.
        expectCurrentRowInView(list);
        QCOMPARE(list->columnTexts(0).at(list->currentIndex().row()), next);
    }

    // A row editor edits its own row only: F2 and Return open the entry's first form,
    // Tab goes from a unit's singular to its plural and then out of the row editor to the
    // next control, Shift+Tab back; no key opens the row below (F2 on "jigger", "nip",
    // Tab used to open "kilogram" with its text selected, and "nips", Return renamed it
    // in every recipe). Keys are written "F2|nip|Tab": a key's name, else text typed.
    void rowEditorsKeepToTheirRow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cells");  // the entry's row afterwards, its forms joined by "/"
        QTest::addColumn<QString>("keysIn"); // the control with the keys at the end
        const QString units = QStringLiteral("DictionariesMeasurementsDictionary");
        const QString ingredients = QStringLiteral("DictionariesIngredientsDictionary");
        const QString preparations = QStringLiteral("DictionariesPreparationsDictionary");
        const QString unitList = QStringLiteral("MeasureListBox");
        const QString alternates = QStringLiteral("alternatesList");
        QTest::newRow("units: a singular, Tab, its plural") << units << "jigger" << "F2|nip|Tab|nips|Return"
                                                           << "nip/nips" << unitList;
        QTest::newRow("units: Tab from the plural leaves the row") << units << "jigger" << "F2|Tab|Tab"
                                                                  << "jigger/jiggers" << alternates;
        QTest::newRow("units: Shift+Tab from the plural to the singular")
            << units << "jigger" << "F2|Tab|Backtab|shot|Return" << "shot/jiggers" << unitList;
        QTest::newRow("units: F2 and Return rename the singular") << units << "jigger" << "F2|nip|Return"
                                                                 << "nip/jiggers" << unitList;
        QTest::newRow("units: Return opens the singular") << units << "jigger" << "Return|nip|Return"
                                                         << "nip/jiggers" << unitList;
        QTest::newRow("ingredients: Tab from the name leaves the row")
            << ingredients << "ginger" << "F2|gingerroot|Tab" << "gingerroot" << alternates;
        QTest::newRow("ingredients: Return renames") << ingredients << "ginger" << "F2|gingerroot|Return"
                                                    << "gingerroot" << QStringLiteral("ingredientListBox");
        // The list is the window's only control that takes the keys.
        QTest::newRow("preparations: Tab from the name leaves the row")
            << preparations << "chopped" << "F2|hacked|Tab" << "hacked" << QStringLiteral("PreparationsListBox");
    }

    void rowEditorsKeepToTheirRow()
    {
        QFETCH(QString, item);
        QFETCH(QString, entry);
        QFETCH(QString, keys);
        QFETCH(QString, cells);
        QFETCH(QString, keysIn);
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        CommandRouter::instance().dispatch(item);
        auto *window = qobject_cast<DictionaryWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
        DictionaryListBox *list = window->mainList();
        const int forms = window->hiddenColumn();
        const auto rowText = [list, forms](int row) {
            QStringList texts;
            for (int column = 0; column < forms; ++column)
                texts << list->cell(row, column);
            return texts.join(u'/');
        };
        const auto listRowOf = [list, window](qint64 dictionaryRow) {
            for (int row = 0; row < list->rowCount(); ++row)
                if (window->dictionaryRowOf(row) == dictionaryRow)
                    return row;
            return -1;
        };
        const int row = int(list->columnTexts(0).indexOf(entry));
        QVERIFY(row >= 0 && row + 1 < list->rowCount());
        const qint64 entryRow = window->dictionaryRowOf(row);
        const qint64 belowRow = window->dictionaryRowOf(row + 1);
        const QString below = rowText(row + 1);
        list->setFocus(Qt::TabFocusReason);
        list->selectRow(row);

        for (const QString &step : keys.split(u'|')) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (step == QLatin1String("F2"))
                QTest::keyClick(focus, Qt::Key_F2);
            else if (step == QLatin1String("Tab"))
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (step == QLatin1String("Backtab"))
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            else if (step == QLatin1String("Return"))
                QTest::keyClick(focus, Qt::Key_Return);
            else {
                QVERIFY2(qobject_cast<QLineEdit *>(focus) && list->isAncestorOf(focus),
                         qPrintable(QStringLiteral("no cell editor for ") + step + QStringLiteral(" but ") + focusName()));
                QVERIFY2(qobject_cast<QLineEdit *>(focus)->hasSelectedText(), "the cell's text is not selected");
                QTest::keyClicks(focus, step);
            }
            // Return ends a cell's edit once the key has been handled.
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!list->isEditingCell());
        QCOMPARE(focusName(), keysIn);
        QCOMPARE(rowText(listRowOf(entryRow)), cells);
        QCOMPARE(rowText(listRowOf(belowRow)), below);
    }

    // Find opened by Ctrl+F from the floating conversion tables and closed by Escape
    // gives the keys back to the tables, not to the main window beside them.
    void findFromTheTablesGivesTheKeysBack()
    {
        f->openSampleBook();
        QVERIFY(mainWindowWithTheKeys());
        dispatch("HelpMeasurementConversion");
        auto *tables = WindowRegistry::instance().instanceOf<unitsOfMeasureWindow>();
        QVERIFY(tables && tables->isVisible());
        tables->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));
        const auto keyTo = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            QTest::keyClick(target, key, modifiers);
        };
        keyTo(Qt::Key_F, Qt::ControlModifier);
        QWidget *find = nullptr;
        QTRY_VERIFY((find = WindowRegistry::instance().instanceOfClass(QStringLiteral("findWindow")))
                    && QApplication::activeWindow() == find);
        keyTo(Qt::Key_Escape);
        QTRY_VERIFY(!find->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(tables));
    }

    // An alternate name is added and removed by keys: Tab from the entry reaches "+" and
    // "-" under the alternates, with a ring, and Return or Space presses them.
    void alternatesAreEditedByKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("entry");
        QTest::newRow("ingredients") << QStringLiteral("DictionariesIngredientsDictionary") << QStringLiteral("ginger");
        QTest::newRow("units") << QStringLiteral("DictionariesMeasurementsDictionary") << QStringLiteral("cup");
    }

    void alternatesAreEditedByKeys()
    {
        QFETCH(QString, item);
        QFETCH(QString, entry);
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        CommandRouter::instance().dispatch(item);
        auto *window = qobject_cast<DictionaryWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(window && window->alternatesList());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
        const auto contains = [&item](const QString &name) {
            return item.contains(QLatin1String("Ingredients")) ? theIngredients->contains(name)
                                                               : theMeasurements->contains(name);
        };
        const qint64 dictionaryRow = contains(entry);
        QVERIFY(dictionaryRow >= 0);
        DictionaryListBox *list = window->mainList();
        list->setFocus(Qt::TabFocusReason);
        list->selectRow(int(list->columnTexts(0).indexOf(entry)));
        QCOMPARE(window->alternatesRow(), dictionaryRow);

        const auto tabTo = [](QWidget *target) {
            for (int i = 0; i < 20 && QApplication::focusWidget() && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == target;
        };
        const QString alternate = QStringLiteral("zedoary blend");
        QVERIFY2(tabTo(window->addAlternate()), qPrintable(QStringLiteral("Tab never reached + but ") + focusName()));
        press(Qt::Key_Return);
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(cell, qPrintable(QStringLiteral("the keys are in ") + focusName()));
        QTest::keyClicks(cell, alternate);
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_COMPARE(contains(alternate), dictionaryRow);

        DictionaryListBox *alternates = window->alternatesList();
        alternates->setFocus(Qt::TabFocusReason);
        alternates->selectRow(int(alternates->columnTexts(0).indexOf(alternate)));
        QVERIFY2(tabTo(window->removeAlternate()), qPrintable(QStringLiteral("Tab never reached - but ") + focusName()));
        press(Qt::Key_Space);
        QCOMPARE(contains(alternate), qint64(-1));
    }

    // A recipe is rated by keys in the editor: Tab reaches the stars, the arrows give
    // and take a star, and Done keeps the rating as a drag of the mouse does.
    void theEditorRatesByKeys()
    {
        f->openSampleBook();
        recipesWindow *main = mainWindowWithTheKeys();
        QVERIFY(main);
        main->recipeListBox()->selectOnlyRow(0);
        const QString title = main->recipeListBox()->rowTitle(0);
        const qint64 slot = theRecipes->findRecipe(title);
        QVERIFY(slot >= 0);
        theRecipes->getRecipe(slot)->setRating(1); // untried
        dispatch("RecipesEditRecipe");
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
        QWidget *stars = editor->ratingCanvas();
        for (int i = 0; i < 120 && QApplication::focusWidget() != stars; ++i)
            press(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == stars,
                 qPrintable(QStringLiteral("Tab never reached the stars but ") + focusName()));
        // It shows that it has the keys.
        const QImage focused = stars->grab().toImage();
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Left);
        QVERIFY(editor->isWindowModified());
        QVERIFY(stars->grab().toImage() != focused);
        editor->doneButton()->click();
        QCOMPARE(theRecipes->getRecipe(slot)->getRating(), qint64(3)); // two stars
    }

    // --- The viewer --------------------------------------------------------------------------

    // A viewer built afresh and the one View Recipe shows after a viewer was painted
    // (made ahead, hidden, and opened again) start alike.
    void theViewerStartsOnItsFirstControl_data()
    {
        QTest::addColumn<bool>("afterAnother");
        QTest::newRow("the first viewer") << false;
        QTest::newRow("a viewer made ahead") << true;
    }
    void theViewerStartsOnItsFirstControl()
    {
        QFETCH(bool, afterAnother);
        viewWindow *viewer = nullptr;
        viewTheFirstRecipe(viewer);
        if (QTest::currentTestFailed())
            return;
        if (afterAnother) {
            // Once its page is painted the next viewer is made; this one goes.
            QTest::qWait(300);
            QPointer<viewWindow> first = viewer;
            dispatch("FileClose");
            QTRY_VERIFY(!first || !first->isVisible());
            dispatch("RecipesViewRecipe");
            QTRY_VERIFY((viewer = qobject_cast<viewWindow *>(QApplication::activeWindow())));
            QTRY_VERIFY(QApplication::focusWidget());
        }
        QWidget *first = viewer->nextInFocusChain();
        while (first != viewer && !((first->focusPolicy() & Qt::TabFocus) && first->isVisible() && first->isEnabled()))
            first = first->nextInFocusChain();
        QCOMPARE(QApplication::focusWidget(), first);
        // It shows its focus from the start; Tab takes the keys on, and its look with them.
        QWidget *start = QApplication::focusWidget();
        const QImage focused = start->grab().toImage();
        press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != start);
        QVERIFY(start->grab().toImage() != focused);
        QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget *>(viewer));
    }

    // The viewer's buttons are reached by Tab and pressed by the keys: Full Screen, which
    // nothing else offers to the keys, and then Normal Size, which takes its place and
    // the keys with it.
    void theViewerGoesFullScreenByKeys()
    {
        viewWindow *viewer = nullptr;
        viewTheFirstRecipe(viewer);
        if (QTest::currentTestFailed())
            return;
        const int normalWidth = viewer->width();
        for (int i = 0; i < 12 && QApplication::focusWidget() != viewer->viewFullScreen(); ++i)
            press(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == viewer->viewFullScreen(),
                 qPrintable(QStringLiteral("Tab never reached Full Screen but ") + focusName()));
        press(Qt::Key_Space);
        QVERIFY(viewer->viewNormalButton()->isVisible());
        QVERIFY(viewer->width() > normalWidth);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(viewer->viewNormalButton()));
        press(Qt::Key_Return);
        QVERIFY(viewer->viewFullScreen()->isVisible());
        QCOMPARE(viewer->width(), normalWidth);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(viewer->viewFullScreen()));
    }
};

CV_APP_TEST_MAIN(tst_keyfocusinprogram)
#include "tst_keyfocusinprogram.moc"
