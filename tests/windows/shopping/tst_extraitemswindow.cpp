// The extra-items window ("Add to Shopping List") in the assembled program: its rows
// loaded from the store and written back when it closes, Add with its amount rule and
// the store's room, completion while typing, deletion, editing in place, and the extra
// items' round trip through the preferences file.

#include "../../app/StartupTestSupport.h"
#include "ShoppingTestBook.h"

#include "commands/CommandRouter.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/shopping/ExtraItemEntry.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace globals;
using Item = ShoppingListExtras::Item;
using Items = QList<Item>;

class tst_extraitemswindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static shoppingListAddWindow *openWindow()
    {
        CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsAddItemstoList"));
        return qobject_cast<shoppingListAddWindow *>(WindowRegistry::instance().frontWindow());
    }

    static void type(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(field, c.toLatin1());
    }

    static void selectRows(EditorListBox *list, const QList<int> &rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        shopbook::fillDictionaries();
    }
    void cleanup() { f.reset(); }

    void add_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("row"); // "amount|item", empty for none
        QTest::newRow("unit made plural") << "2 cup" << "milk" << "2 cups|milk";
        QTest::newRow("unit made singular") << "1 cups" << "milk" << "1 cup|milk";
        // The amount stays as typed; the number gives a known unit its form.
        QTest::newRow("a mixed number asks for the plural") << "1 1/2 cup" << "milk" << "1 1/2 cups|milk";
        QTest::newRow("a mixed number alone") << "1 1/2" << "lemons" << "1 1/2|lemons";
        QTest::newRow("a mixed number with a fraction character") << "1½ cup" << "milk" << "1½ cups|milk";
        QTest::newRow("words before the number") << "about 2 cup" << "milk" << "about 2 cups|milk";
        QTest::newRow("blanks inside kept") << "1  1/2  cup" << "milk" << "1  1/2 cups|milk";
        QTest::newRow("number alone") << "3" << "lemons" << "3|lemons";
        QTest::newRow("unit the dictionary lacks") << "2 handfuls" << "nuts" << "2 handfuls|nuts";
        QTest::newRow("no amount") << "" << "bread" << "|bread";
        QTest::newRow("apostrophes dropped") << "'2 cup" << "'milk" << "2 cups|milk";
        QTest::newRow("no item") << "2 cups" << "" << "";
        QTest::newRow("a lone apostrophe is no item") << "2" << "'" << "";
    }
    void add()
    {
        QFETCH(QString, amount);
        QFETCH(QString, item);
        QFETCH(QString, row);
        shoppingListAddWindow *w = openWindow();
        QVERIFY(w);
        w->qtyEntry()->setText(amount);
        w->ingredientEntry()->setText(item);
        w->addButton_Action();
        if (row.isEmpty()) {
            QVERIFY(w->rows().isEmpty());
            QCOMPARE(w->qtyEntry()->text(), amount); // both fields keep their text
            QCOMPARE(w->ingredientEntry()->text(), item);
            return;
        }
        QCOMPARE(w->rows(), (Items{{row.section('|', 0, 0), row.section('|', 1)}}));
        QVERIFY(w->qtyEntry()->text().isEmpty());
        QVERIFY(w->ingredientEntry()->text().isEmpty());
        QVERIFY(!w->addButton()->isEnabled());
        // Nothing reaches the store before the window closes.
        QCOMPARE(shoppingListNumExtras, 0);
    }

    // A count of packages of a size reads as the recipe's line reads it: "2 400 g cans"
    // is two cans of 400 g, written "2 x 400 g cans" as the editor stores the line, never
    // "2 400 g can" (one can of 2400 g). Where nothing counts a package, the thousand
    // stays as typed.
    void aCountOfASizeReadsAsTheLineDoes_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("row");
        QTest::newRow("two cans of a size") << "2 400 g cans" << "tomatoes" << "2 x 400 g cans|tomatoes";
        QTest::newRow("the singular typed for two") << "2 400 g can" << "tomatoes" << "2 x 400 g cans|tomatoes";
        QTest::newRow("the size glued to its unit") << "3 150g cans" << "chickpeas" << "3 x 150g cans|chickpeas";
        QTest::newRow("the package word in the item") << "3 150 g" << "chicken breasts" << "3 x 150 g|chicken breasts";
        QTest::newRow("a thousand of flour") << "2 400 g" << "flour" << "2 400 g|flour";
        QTest::newRow("a thousand and its decimals") << "1 000,5 g" << "butter" << "1 000,5 g|butter";
        QTest::newRow("a count with its sign") << "2 x 400 g cans" << "tomatoes" << "2 x 400 g cans|tomatoes";
    }
    void aCountOfASizeReadsAsTheLineDoes()
    {
        QFETCH(QString, amount);
        QFETCH(QString, item);
        QFETCH(QString, row);
        theMeasurements->add(QStringLiteral("can"), QStringLiteral("cans"));
        shoppingListAddWindow *w = openWindow();
        QVERIFY(w);
        w->qtyEntry()->setText(amount);
        w->ingredientEntry()->setText(item);
        w->addButton_Action();
        QCOMPARE(w->rows(), (Items{{row.section('|', 0, 0), row.section('|', 1)}}));
        // The quantity is the one the recipe's line takes from the same words.
        const IngredientEntryRules::Lookup line = IngredientEntryRules::lookUp({amount, item, QString()});
        QVERIFY2(row.startsWith(line.qty + QLatin1Char(' ')), qPrintable(line.qty));
    }

    void buttonsFollowTheFieldsAndTheSelection()
    {
        shoppingListAddWindow *w = openWindow();
        QVERIFY(!w->addButton()->isEnabled());
        QVERIFY(!w->deleteItemButton()->isEnabled());
        w->qtyEntry()->setText(QStringLiteral("2"));
        QVERIFY(!w->addButton()->isEnabled()); // an amount alone is no item
        w->ingredientEntry()->setText(QStringLiteral("jam"));
        QVERIFY(w->addButton()->isEnabled());
        // Return in a field presses Add.
        QTest::keyClick(w->qtyEntry(), Qt::Key_Return);
        QCOMPARE(w->rows(), (Items{{"2", "jam"}}));
        selectRows(w->shoppingListItems(), {0});
        QVERIFY(w->deleteItemButton()->isEnabled());
    }

    void completionWhileTyping()
    {
        shoppingListAddWindow *w = openWindow();
        QLineEdit *amount = w->qtyEntry();
        type(amount, QStringLiteral("2 c"));
        QCOMPARE(amount->text(), QStringLiteral("2 cup"));
        QCOMPARE(amount->selectedText(), QStringLiteral("up"));
        type(amount, QStringLiteral("ups"));
        QCOMPARE(amount->text(), QStringLiteral("2 cups")); // as typed: cup is no longer
        QTest::keyClick(amount, Qt::Key_Backspace);
        QCOMPARE(amount->text(), QStringLiteral("2 cup"));
        QVERIFY(amount->selectedText().isEmpty());

        amount->clear();
        type(amount, QStringLiteral(" "));
        QVERIFY(amount->text().isEmpty()); // a blank typed first goes
        type(amount, QStringLiteral("0 c"));
        QCOMPARE(amount->text(), QStringLiteral("0 c")); // no number to complete for

        QLineEdit *item = w->ingredientEntry();
        type(item, QStringLiteral("chi"));
        QCOMPARE(item->text(), QStringLiteral("Chicken")); // the letters typed take the entry's case
        QCOMPARE(item->selectedText(), QStringLiteral("cken"));
        QVERIFY(w->addButton()->isEnabled());
        item->clear();
        type(item, QStringLiteral("'chi"));
        QCOMPARE(item->text(), QStringLiteral("'chi"));
    }

    void deleting()
    {
        QVERIFY(ShoppingListExtras::store({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}}));
        shoppingListAddWindow *w = openWindow();
        QCOMPARE(w->rows().size(), 4);
        // The context menu holds "Delete Item"; with nothing selected it removes nothing.
        QMenu menu;
        QVERIFY(w->shoppingListItems_ConstructContextualMenu(menu));
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(menu.actions().first()->text(), QStringLiteral("Delete Item"));
        QVERIFY(w->shoppingListItems_ContextualMenuAction(menu.actions().first()));
        QCOMPARE(w->rows().size(), 4);

        selectRows(w->shoppingListItems(), {1, 3});
        QVERIFY(w->shoppingListItems_ContextualMenuAction(menu.actions().first()));
        QCOMPARE(w->rows(), (Items{{"1", "a"}, {"3", "c"}}));
        QVERIFY(!w->deleteItemButton()->isEnabled());

        selectRows(w->shoppingListItems(), {0});
        w->deleteItemButton()->click();
        QCOMPARE(w->rows(), (Items{{"3", "c"}}));
        // The store is untouched until the window closes.
        QCOMPARE(shoppingListNumExtras, 4);
        w->doneButton()->click();
        QCOMPARE(ShoppingListExtras::stored(), (Items{{"3", "c"}}));
    }

    // An amount typed with a blank in its mixed number is stored and listed as typed.
    void typedAmountReachesTheStoreAndTheList()
    {
        shoppingListAddWindow *w = openWindow();
        w->qtyEntry()->setText(QStringLiteral("1 1/2 cup"));
        w->ingredientEntry()->setText(QStringLiteral("oats"));
        w->addButton()->click();
        w->doneButton()->click();
        QCOMPARE(ShoppingListExtras::stored(), (Items{{"1 1/2 cups", "oats"}}));
        QVERIFY(ShoppingListText::convertShoppingListToString().contains(QStringLiteral("....1 1/2 cups  oats\n")));
    }

    // The store holds 500 items: the 501st is refused at Add, with a message.
    void theFiveHundredAndFirstIsRefused()
    {
        Items items;
        for (int i = 0; i < 500; ++i)
            items << Item{QString::number(i), QStringLiteral("item %1").arg(i)};
        QVERIFY(ShoppingListExtras::store(items));
        shoppingListAddWindow *w = openWindow();
        QCOMPARE(w->rows().size(), 500);
        w->ingredientEntry()->setText(QStringLiteral("one more"));
        f->prompts->answerMessage(PromptButton::Action);
        w->addButton_Action();
        QCOMPARE(f->prompts->lastPrompt().text, ExtraItemEntry::fullMessage());
        QCOMPARE(w->rows().size(), 500);
        QCOMPARE(w->ingredientEntry()->text(), QStringLiteral("one more"));
        w->close();
        QCOMPARE(ShoppingListExtras::stored(), items);
    }

    void editingInPlace()
    {
        QVERIFY(ShoppingListExtras::store({{"2", "bread"}}));
        shoppingListAddWindow *w = openWindow();
        EditorListBox *list = w->shoppingListItems();
        // A double click with no cell clicked where one no longer is edits nothing.
        w->cellClickRow = 5;
        w->shoppingListItems_DoubleClick();
        QVERIFY(!list->findChild<QLineEdit *>());

        theFocusedWidget = w->qtyEntry();
        w->shoppingListItems_CellClick(0, 1);
        w->shoppingListItems_DoubleClick();
        QVERIFY(theFocusedWidget.isNull());
        auto *editor = list->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), QStringLiteral("bread"));
        editor->setText(QStringLiteral("rye bread"));
        // Closing while the cell is still being edited keeps the edit.
        w->close();
        QCOMPARE(ShoppingListExtras::stored(), (Items{{"2", "rye bread"}}));
    }

    // An extra item edited in place keeps to its row: Tab goes from the amount to the
    // item, and from the item out of the list (it used to open the next row's amount, and
    // what was typed next replaced it); Shift+Tab from the item goes back to the amount.
    void editingInPlaceKeepsToTheRow_data()
    {
        QTest::addColumn<int>("column"); // the cell opened
        QTest::addColumn<QString>("keys"); // "Tab", "Backtab", else text typed
        QTest::addColumn<QString>("stored"); // the rows stored, "amount item" joined by "|"
        QTest::newRow("amount, Tab, item") << 0 << "3|Tab|rolls" << "3 rolls|1 milk";
        QTest::newRow("item, Tab leaves the list") << 1 << "rolls|Tab|oat" << "2 rolls|1 milk";
        QTest::newRow("item, Shift+Tab, amount") << 1 << "Backtab|4" << "4 bread|1 milk";
    }
    void editingInPlaceKeepsToTheRow()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QVERIFY(ShoppingListExtras::store({{"2", "bread"}, {"1", "milk"}}));
        shoppingListAddWindow *w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        EditorListBox *list = w->shoppingListItems();
        w->shoppingListItems_CellClick(0, column);
        w->shoppingListItems_DoubleClick();
        for (const QString &step : keys.split(u'|')) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (step == QLatin1String("Tab"))
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (step == QLatin1String("Backtab"))
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
            else if (auto *cell = qobject_cast<QLineEdit *>(focus); cell && list->isAncestorOf(cell)) {
                QVERIFY(cell->hasSelectedText());
                QTest::keyClicks(cell, step);
            } else {
                // Out of the list: the keys are in another control, which takes the text.
                QVERIFY(!list->isAncestorOf(focus) && focus != list);
            }
        }
        list->commitEdit();
        w->close();
        QStringList rows;
        for (const auto &item : ShoppingListExtras::stored())
            rows << item.amount + QLatin1Char(' ') + item.item;
        QCOMPARE(rows.join(u'|'), stored);
    }

    // Rows dragged to a new place are stored in that order.
    void reorderedRowsAreStoredInTheirOrder()
    {
        QVERIFY(ShoppingListExtras::store({{"1", "a"}, {"2", "b"}, {"3", "c"}}));
        shoppingListAddWindow *w = openWindow();
        w->shoppingListItems()->moveRow(2, 0);
        w->close();
        QCOMPARE(ShoppingListExtras::stored(), (Items{{"3", "c"}, {"1", "a"}, {"2", "b"}}));
    }

    // Closed however it is, the window writes its rows back and marks the preferences
    // changed; the next save and load bring the very items back.
    void roundTripThroughThePreferences()
    {
        shoppingListAddWindow *w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Add to Shopping List"));
        const Items typed = {{"2 cups", "milk"},
                             {"", "bread"},
                             {"1</QTY>2", "eggs"},
                             {"3", QStringLiteral("tea\nbags\t\x01")},
                             {"0", "</qty><item>x"}};
        for (const Item &item : typed) {
            w->qtyEntry()->setText(item.amount);
            w->ingredientEntry()->setText(item.item);
            w->addButton_Action();
        }
        thePreferences->itsChanged = false;
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("FileClose")), CommandRouter::Route::Application);
        QVERIFY(thePreferences->itsChanged);
        const Items stored = {{"2 cups", "milk"},
                              {"", "bread"},
                              {"1</ qty>2", "eggs"},
                              {"3", "teabags"},
                              {"0", "</ qty><item>x"}};
        QCOMPARE(ShoppingListExtras::stored(), stored);
        QVERIFY(thePreferences->save(QStringLiteral("Cardovelle Preferences")));

        ShoppingListExtras::store({});
        thePreferences->load(QStringLiteral("Cardovelle Preferences"));
        QCOMPARE(ShoppingListExtras::stored(), stored);

        // Opened again (the closed window gone, as the event loop lets it go), the window
        // shows them; closed without a change, it writes the same and still marks the
        // preferences changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = openWindow();
        QCOMPARE(w->rows(), stored);
        thePreferences->itsChanged = false;
        w->close();
        QCOMPARE(ShoppingListExtras::stored(), stored);
        QVERIFY(thePreferences->itsChanged);
    }

    // A preferences file edited by hand may hold a line the rule cannot take apart: it
    // is read whole as the item.
    void aHandEditedLineIsTheItem()
    {
        const QString prefs = f->prefsFile(QStringLiteral("Cardovelle Preferences"));
        QByteArray text = StartupFixture::contents(prefs);
        text.replace("<key>end shoppinglist extras</key>", "just milk\n<key>end shoppinglist extras</key>");
        StartupFixture::writeFile(prefs, text);
        thePreferences->load(QStringLiteral("Cardovelle Preferences"));
        shoppingListAddWindow *w = openWindow();
        QCOMPARE(w->rows(), (Items{{"", "just milk"}}));
    }

    void selectAllSelectsTheRowsWhenNoFieldIsInUse()
    {
        QVERIFY(ShoppingListExtras::store({{"1", "a"}, {"2", "b"}}));
        shoppingListAddWindow *w = openWindow();
        theFocusedWidget = nullptr;
        CommandRouter::instance().dispatch(QStringLiteral("EditSelectAll"));
        QCOMPARE(w->shoppingListItems()->selectionModel()->selectedRows().size(), 2);
        QVERIFY(w->deleteItemButton()->isEnabled());
    }
};

CV_APP_TEST_MAIN(tst_extraitemswindow)
#include "tst_extraitemswindow.moc"
