// The text fields of the editor, the extra items window and the import assistant, as a
// screen reader meets them in the program as it is assembled and started: walking each
// window's accessibility tree finds every field under its label's text, and typing into
// the field found that way reads back through the same interface. Every window the
// program opens names each of its text fields, pop-ups and lists.

#include "FakeSpeechService.h"
#include "StartupTestSupport.h"
#include "WindowGallery.h"

#include "commands/CommandRouter.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>

namespace {

// The editable text fields of a window's accessibility tree, by their accessible names
// (a field without a name under the empty name).
QMultiHash<QString, QAccessibleInterface *> textFields(QWidget *window)
{
    QMultiHash<QString, QAccessibleInterface *> fields;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node)
            continue;
        if (node->role() == QAccessible::EditableText && node->textInterface())
            fields.insert(node->text(QAccessible::Name), node);
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    return fields;
}

// The controls a screen reader must be able to name: text fields, pop-ups, lists and
// buttons (a button showing only a picture, too).
bool mustBeNamed(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Button:
        return true;
    default:
        return false;
    }
}

// The caption a screen reader reads for a control from the labels it is labelled by
// (a QLabel whose buddy it is), as Qt's bridge sends them; empty when it has none.
QString labelledBy(QAccessibleInterface *node)
{
    QStringList captions;
    for (const auto &[label, relation] : node->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        if (label)
            captions << label->text(QAccessible::Name).trimmed();
    }
    captions.removeAll(QString());
    return captions.join(QLatin1Char(' '));
}

// Whether a screen reader can tell what the control is for. On Linux Qt's bridge names
// a pop-up by the item it shows, whatever name the widget was given: its caption comes
// only from a label it is labelled by.
bool isNamed(QAccessibleInterface *node)
{
    if (node->role() == QAccessible::ComboBox)
        return !labelledBy(node).isEmpty();
    return !node->text(QAccessible::Name).trimmed().isEmpty();
}

// Every interface of a window's accessibility tree, the window's own first.
QList<QAccessibleInterface *> everyNode(QWidget *window)
{
    QList<QAccessibleInterface *> nodes;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node)
            continue;
        nodes << node;
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    return nodes;
}

// Such controls of a window that have no accessible name, by class and object name.
QStringList namelessControls(QWidget *window)
{
    QStringList nameless;
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node)
            continue;
        if (mustBeNamed(node->role())) {
            if (!isNamed(node)) {
                const QObject *object = node->object();
                nameless << QStringLiteral("%1 '%2'").arg(object ? QString::fromLatin1(object->metaObject()->className())
                                                                 : QStringLiteral("?"),
                                                          object ? object->objectName() : QString());
            }
            // A list's rows and a pop-up's parts are its own.
            if (node->role() != QAccessible::EditableText)
                continue;
        }
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    return nameless;
}

// The buttons of a window whose accessible name holds no letter or digit ("+", "-"):
// a screen reader says "plus" and leaves the cook to guess what it adds.
QStringList buttonsNamedBySigns(QWidget *window)
{
    QStringList signs;
    for (QAccessibleInterface *node : everyNode(window)) {
        if (node->role() != QAccessible::Button)
            continue;
        const QString name = node->text(QAccessible::Name);
        if (!name.trimmed().isEmpty() && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            signs << QStringLiteral("%1 \"%2\"").arg(node->object() ? node->object()->objectName() : QString(), name);
    }
    return signs;
}

// The controls of a window that the Tab key reaches, in its order.
QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    QWidget *next = window;
    do {
        next = next->nextInFocusChain();
        if (next->window() == window && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy())
            chain << next;
    } while (next != window);
    return chain;
}

// The interfaces of a window's accessibility tree that report the keyboard focus.
QList<QAccessibleInterface *> focusedNodes(QWidget *window)
{
    QList<QAccessibleInterface *> focused = everyNode(window);
    focused.removeIf([](QAccessibleInterface *node) { return !node->state().focused; });
    return focused;
}

// The widget a row, cell or tab belongs to: the nearest of its interface's parents that
// stands for a widget.
QWidget *holderOf(QAccessibleInterface *item)
{
    for (QAccessibleInterface *node = item->parent(); node; node = node->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(node->object()))
            return widget;
    }
    return nullptr;
}

// Whether `control` is a list or tab bar with a current row or tab shown.
bool hasCurrentItem(QWidget *control)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(control))
        return view->currentIndex().isValid() && !view->visualRect(view->currentIndex()).isEmpty();
    if (auto *tabs = qobject_cast<QTabBar *>(control))
        return tabs->currentIndex() >= 0;
    return false;
}

QString wholeText(QAccessibleInterface *field)
{
    QAccessibleTextInterface *text = field->textInterface();
    return text->text(0, text->characterCount());
}

} // namespace

class tst_accessiblefields : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeSpeechService> speech;

    static QWidget *open(const char *command)
    {
        CommandRouter::instance().dispatch(QString::fromLatin1(command));
        return WindowRegistry::instance().frontWindow();
    }

private slots:
    void init()
    {
        speech = std::make_unique<FakeSpeechService>();
        f = std::make_unique<StartupFixture>();
        if (qstrcmp(QTest::currentTestFunction(), "everyWindowNamesItsFieldsPopUpsAndLists") == 0
            || qstrcmp(QTest::currentTestFunction(), "everyWindowIsAWindow") == 0
            || qstrcmp(QTest::currentTestFunction(), "everyControlTabReachesIsNamed") == 0
            || qstrcmp(QTest::currentTestFunction(), "theFocusedControlAloneIsFocused") == 0
            || qstrcmp(QTest::currentTestFunction(), "noButtonIsNamedBySignsAlone") == 0
            || qstrcmp(QTest::currentTestFunction(), "aButtonIsNamedForWhatItDoes") == 0) {
            // Every window, on a book and the dictionaries as the program ships them.
            WindowGallery::prepareProgram(f->folders);
        } else {
            f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        }
        App::instance()->Event_Open();
    }
    void cleanup()
    {
        f.reset();
        speech.reset();
    }

    void everyWindowNamesItsFieldsPopUpsAndLists_data()
    {
        addGalleryWindowRows();
    }

    void everyWindowNamesItsFieldsPopUpsAndLists()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        const QStringList nameless = namelessControls(w);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
    }

    // Whatever the Tab key lands on, a screen reader can name: a scroll bar too.
    void everyControlTabReachesIsNamed_data() { everyWindowNamesItsFieldsPopUpsAndLists_data(); }
    void everyControlTabReachesIsNamed()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QStringList nameless;
        for (QWidget *control : tabChain(w)) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
            if (!node || !isNamed(node))
                nameless << nameOf(control);
        }
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
    }

    // Wherever the focus goes, the control that has it is the one a screen reader finds
    // focused: no part of it (the inner pane of a text area, which the bus calls a
    // "filler") claims the focus as well, and no row, cell or tab of a list or tab bar
    // that has not the keys (the current recipe while the search field has them). The
    // other side: a list or tab bar that has the keys shows its current row or tab
    // focused.
    void theFocusedControlAloneIsFocused_data() { everyWindowNamesItsFieldsPopUpsAndLists_data(); }
    void theFocusedControlAloneIsFocused()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            QSKIP("the window cannot take the focus here");
        QStringList wrong;
        for (QWidget *control : tabChain(w)) {
            control->setFocus(Qt::TabFocusReason);
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                continue;
            bool itemFocused = false;
            for (QAccessibleInterface *node : focusedNodes(w)) {
                if (auto *claimant = qobject_cast<QWidget *>(node->object())) {
                    if (claimant != focused)
                        wrong << QStringLiteral("%1 with %2 focused").arg(nameOf(claimant), nameOf(focused));
                    continue;
                }
                QWidget *holder = holderOf(node);
                if (holder == focused) {
                    itemFocused = true;
                    continue;
                }
                wrong << QStringLiteral("the item '%1' of %2 with %3 focused")
                             .arg(node->text(QAccessible::Name), holder ? nameOf(holder) : QStringLiteral("?"),
                                  nameOf(focused));
            }
            if (hasCurrentItem(focused) && !itemFocused)
                wrong << QStringLiteral("no current item of %1 with it focused").arg(nameOf(focused));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // The editor's three course pop-ups and its daily-calorie pop-up as the bus has them:
    // named by the course they show, and labelled by their captions.
    void theEditorsPopUpsAreLabelled()
    {
        QWidget *window = open("RecipesNewRecipe");
        auto *editor = qobject_cast<oneRecipeWindow *>(window);
        QVERIFY(editor);
        editor->coursePopUp1()->setCurrentText(QStringLiteral("Dessert"));
        QCOMPARE(editor->coursePopUp1()->currentText(), QStringLiteral("Dessert"));
        const QList<QPair<QComboBox *, QString>> popUps = {
            {editor->coursePopUp1(), QStringLiteral("Course")},
            {editor->coursePopUp2(), QStringLiteral("Course 2")},
            {editor->coursePopUp3(), QStringLiteral("Course 3")},
            {editor->dailyCaloriePopup(), QStringLiteral("Daily Cal")},
        };
        for (const auto &[popUp, caption] : popUps) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(popUp);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::ComboBox);
            // What Qt's Linux bridge sends as the name: the item shown, else the caption.
            const QString shown = popUp->currentText();
            QCOMPARE(node->text(QAccessible::Name), shown.isEmpty() ? caption : shown);
            QCOMPARE(labelledBy(node), caption);
            // A screen reader passes over a label that is not shown.
            for (const auto &[label, relation] : node->relations(QAccessible::Label)) {
                Q_UNUSED(relation);
                QVERIFY(!label->state().invisible);
            }
        }
    }

    // A recipe row of the main window reads its title and then its source, apart: "Apple
    // Pie, Grandma", not "Apple PieGrandma"; a recipe without a source reads its title.
    void recipeRowsReadTheTitleThenTheSource()
    {
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(main->recipeListBox());
        QVERIFY(list && list->tableInterface());
        QStringList rows;
        for (int row = 0; row < list->tableInterface()->rowCount(); ++row) {
            QAccessibleInterface *cell = list->tableInterface()->cellAt(row, 0);
            QVERIFY(cell);
            rows << cell->text(QAccessible::Name);
        }
        QCOMPARE(rows, QStringList({QStringLiteral("Apple Pie, Grandma"), QStringLiteral("Beef Stew")}));
    }

    // Every window the program opens stands to a screen reader as a window or a dialog,
    // named: never as a plain pane (the bus's "filler"), which Qt makes of any window
    // that is neither a QMainWindow nor a QDialog (Find, the shortcuts window, the
    // conversion window, the splash).
    void everyWindowIsAWindow_data() { everyWindowNamesItsFieldsPopUpsAndLists_data(); }
    void everyWindowIsAWindow()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        QVERIFY(node);
        const bool dialog = qobject_cast<QDialog *>(w) || w->windowType() == Qt::Dialog || w->windowType() == Qt::Sheet;
        QCOMPARE(node->role(), dialog ? QAccessible::Dialog : QAccessible::Window);
        QVERIFY(!node->text(QAccessible::Name).trimmed().isEmpty());
        QCOMPARE(node->text(QAccessible::Name), w->windowTitle().remove(QStringLiteral("[*]")));
    }

    // A button that shows a sign is read by what it does.
    void noButtonIsNamedBySignsAlone_data() { everyWindowNamesItsFieldsPopUpsAndLists_data(); }
    void noButtonIsNamedBySignsAlone()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        const QStringList signs = buttonsNamedBySigns(w);
        QVERIFY2(signs.isEmpty(), qPrintable(signs.join(QStringLiteral(", "))));
    }

    // The sign buttons take names that say what each adds or removes; a button with a
    // caption keeps its caption as its name, and the caption shown stays the sign.
    void aButtonIsNamedForWhatItDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("ingredients +") << "ingredients" << "addAlternate" << "+" << "Add Alternate";
        QTest::newRow("ingredients -") << "ingredients" << "removeAlternate" << "-" << "Remove Alternate";
        QTest::newRow("measurements +") << "measurements" << "addAlternate" << "+" << "Add Alternate";
        QTest::newRow("measurements -") << "measurements" << "removeAlternate" << "-" << "Remove Alternate";
        QTest::newRow("menus + menu") << "menus" << "addMenuButton" << "+" << "Add Menu";
        QTest::newRow("menus - menu") << "menus" << "removeMenuButton" << "-" << "Remove Menu";
        QTest::newRow("menus + recipe") << "menus" << "addRecipeButton" << "+" << "Add Recipe";
        QTest::newRow("menus - recipe") << "menus" << "removeRecipeButton" << "-" << "Remove Recipe";
        QTest::newRow("courses +") << "courses" << "addCourseButton" << "+" << "Add Course";
        QTest::newRow("courses -") << "courses" << "removeCourseButton" << "-" << "Remove Course";
        QTest::newRow("ingredients: a caption") << "ingredients" << "RemoveIngredientButton" << "Remove Ingredient"
                                                << "Remove Ingredient";
        QTest::newRow("menus: a caption") << "menus" << "doneButton" << "Done" << "Done";
    }

    void aButtonIsNamedForWhatItDoes()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        auto *control = w->findChild<QAbstractButton *>(button);
        QVERIFY2(control, qPrintable(button));
        QCOMPARE(control->text(), caption);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), name);
    }

    void everyFieldIsFoundByItsLabel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");

        const char *editor = "RecipesNewRecipe";
        const QList<QPair<const char *, const char *>> editorFields = {
            {"Title", "Lemon Tart"},
            {"Cook Time", "20 min"},
            {"Prep Time", "15 min"},
            {"Serves", "4-6"},
            {"Source", "Aunt May"},
            {"Notes", "Keeps a week."},
            {"Amount", "2 cups"},
            {"Ingredient", "feta cheese"},
            {"Preparation", "chopped"},
            {"Instructions", "Stir well."},
            {"Serving Size", "1 slice"},
            {"Calories", "250"},
            {"Calories from Fat", "90"},
            {"Total Fat (g)", "10.5"},
            {"Saturated Fat (g)", "3"},
            {"Cholesterol (mg)", "30"},
            {"Sodium (mg)", "120"},
            {"Total Carbohydrate (g)", "35"},
            {"Dietary Fiber (g)", "2"},
            {"Sugars (g)", "18"},
            {"Protein (g)", "4"},
            {"Vit A", "10"},
            {"Vit C", "15"},
            {"Calcium", "8"},
            {"Iron", "6"},
            {"Other", "Vitamin D 2%"},
        };
        for (const auto &[name, typed] : editorFields)
            QTest::addRow("editor: %s", name) << editor << "oneRecipeWindow" << name << typed;
        QTest::newRow("extra items: Amount") << "ShoppingListsAddItemstoList" << "shoppingListAddWindow" << "Amount"
                                             << "2 cups";
        QTest::newRow("extra items: Item") << "ShoppingListsAddItemstoList" << "shoppingListAddWindow" << "Item"
                                           << "paper towels";
        QTest::newRow("import assistant: address")
            << "RecipesimportAssistant" << "importAssistant" << "Enter Web Address (URL):" << "www.example.com/tart";
        QTest::newRow("import assistant: recipe text")
            << "RecipesimportAssistant" << "importAssistant" << "Recipe Text" << "Lemon Tart\nServes 8";
    }

    void everyFieldIsFoundByItsLabel()
    {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QWidget *window = open(command.toLatin1().constData());
        QVERIFY(window);
        QCOMPARE(WindowRegistry::instance().className(window), windowClass);

        const QMultiHash<QString, QAccessibleInterface *> fields = textFields(window);
        QVERIFY2(fields.count(name) == 1, qPrintable(QStringLiteral("fields named \"%1\": %2 of %3")
                                                         .arg(name)
                                                         .arg(fields.count(name))
                                                         .arg(fields.size())));
        QAccessibleInterface *field = fields.value(name);
        auto *widget = qobject_cast<QWidget *>(field->object());
        QVERIFY(widget);
        widget->setFocus();
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(widget, Qt::Key_Return);
            else
                QTest::keyClick(widget, c.toLatin1());
        }
        // What the field shows, up to any ending it proposes for what was typed.
        QCOMPARE(wholeText(field).left(typed.size()), typed);
    }

    // No text field of these windows is left without a name.
    void noFieldIsNameless_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("editor") << "RecipesNewRecipe";
        QTest::newRow("extra items") << "ShoppingListsAddItemstoList";
        QTest::newRow("import assistant") << "RecipesimportAssistant";
    }

    void noFieldIsNameless()
    {
        QFETCH(QString, command);
        QWidget *window = open(command.toLatin1().constData());
        QVERIFY(window);
        const QMultiHash<QString, QAccessibleInterface *> fields = textFields(window);
        QVERIFY(!fields.isEmpty());
        QStringList nameless;
        for (QAccessibleInterface *field : fields.values(QString()))
            nameless << field->object()->objectName();
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
        // Each name belongs to one field.
        for (const QString &name : fields.uniqueKeys())
            QVERIFY2(fields.count(name) == 1, qPrintable(name));
    }
};

CV_APP_TEST_MAIN(tst_accessiblefields)
#include "tst_accessiblefields.moc"
