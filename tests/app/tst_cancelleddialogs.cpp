// A dialog or sheet that a recipe editor or another document window opens, cancelled (its
// Cancel clicked or pressed with Return, Escape, its close box), changes nothing: no line
// is added, no undo step is recorded, the title gets no "*", closing the window asks
// nothing, and the book and its support files stay unmarked. An entry begun in a list
// with "+" and cancelled, or left without a name, leaves no row behind.

#include "DialogKeys.h"
#include "DictionaryCells.h"
#include "EditorListMouse.h"
#include "MainListSelection.h"
#include "StartupTestSupport.h"

#include "commands/theMenuBar.h"

#include "commands/CommandRouter.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/menuList.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"
#include "windows/menus/menuWindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace globals;

namespace {

const QString kSaved = QStringLiteral("Apple Pie");
const QString kLabel = QStringLiteral("For the crust");

// How a row cancels its dialog.
const char *const kCancelButtonWays[] = {"Cancel clicked", "Cancel by Return", "Escape", "close box"};
const char *const kNoCancelButtonWays[] = {"Escape", "close box"};

} // namespace

class tst_cancelleddialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QStringList m_problems; // what went wrong inside a dialog's modal run
    QString m_dialog;       // the title of the dialog that was cancelled

    static void dispatch(const char *item) { CommandRouter::instance().dispatch(QString::fromLatin1(item)); }
    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    // In the dialog that has just opened: cancels it `how`, with the keys or the mouse
    // as a cook would. Answers the dialog's result.
    int cancel(QDialog *dialog, const QString &how, const QString &cancelButton)
    {
        m_dialog = dialog->windowTitle();
        if (!showActive(dialog))
            m_problems << dialog->windowTitle() + QStringLiteral(" never active");
        auto *button = dialog->findChild<QAbstractButton *>(cancelButton);
        if (how == QLatin1String("Cancel clicked")) {
            if (!button)
                m_problems << QStringLiteral("no button ") + cancelButton;
            else
                QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("Cancel by Return")) {
            if (!tabTo(button))
                m_problems << QStringLiteral("Tab never reached ") + cancelButton;
            else
                QTest::keyClick(button, Qt::Key_Return);
        } else if (how == QLatin1String("Escape")) {
            QWidget *keys = QApplication::focusWidget();
            QTest::keyClick(keys && keys->window() == dialog ? keys : dialog, Qt::Key_Escape);
        } else {
            dialog->close();
        }
        if (dialog->isVisible())
            m_problems << dialog->windowTitle() + QStringLiteral(" stayed open after ") + how;
        return dialog->result();
    }

    void cancelNextDialog(const QString &how, const QString &cancelButton)
    {
        f->prompts->answerDialog([this, how, cancelButton](QDialog *d) { return cancel(d, how, cancelButton); });
    }

    // The doors of the editor to a dialog, each with the cancel button of its dialog.
    struct Door
    {
        QString cancelButton; // empty: the dialog has none
        std::function<void(tst_cancelleddialogs *, oneRecipeWindow *)> open;
    };

    static const QMap<QString, Door> &doors()
    {
        static const QMap<QString, Door> table{
            {QStringLiteral("Add Divider Label button"),
             {QStringLiteral("labelCancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) { e->dividerLabelButton()->click(); }}},
            {QStringLiteral("Add Divider Label, list menu"),
             {QStringLiteral("labelCancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) {
                  chooseFromIngredientMenu(e, QStringLiteral("Add Divider Label..."));
              }}},
            {QStringLiteral("a divider label double-clicked"),
             {QStringLiteral("labelCancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) { doubleClickIngredientRow(e, 2, 60); }}},
            {QStringLiteral("Add Recipe as Ingredient button"),
             {QStringLiteral("selectCancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) { e->addRecipeIngredientButton()->click(); }}},
            {QStringLiteral("Add Recipe as Ingredient, list menu"),
             {QStringLiteral("selectCancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) {
                  chooseFromIngredientMenu(e, QStringLiteral("Add Recipe as Ingredient..."));
              }}},
            {QStringLiteral("a new ingredient confirmed"),
             {QStringLiteral("dontAddButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) {
                  e->ingredientEntry()->setFocus(Qt::MouseFocusReason);
                  typeKeys(e->ingredientEntry(), QStringLiteral("blue ginger root"));
                  QTest::keyClick(e->ingredientEntry(), Qt::Key_Return);
              }}},
            {QStringLiteral("a note icon double-clicked"),
             {QStringLiteral("CancelButton"),
              [](tst_cancelleddialogs *, oneRecipeWindow *e) { doubleClickIngredientRow(e, 0, 8); }}},
            {QStringLiteral("Courses button"),
             {QString(), [](tst_cancelleddialogs *, oneRecipeWindow *e) {
                  e->findChild<QAbstractButton *>(QStringLiteral("editCourseButton"))->click();
              }}},
        };
        return table;
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        QVERIFY(mainWindow() && mainWindow()->isVisible());
        m_problems.clear();
        m_dialog.clear();
    }

    void cleanup() { f.reset(); }

    void aCancelledEditorDialogChangesNothing_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("how");
        for (auto it = doors().cbegin(); it != doors().cend(); ++it) {
            if (it->cancelButton.isEmpty()) {
                for (const char *how : kNoCancelButtonWays)
                    QTest::addRow("%s, %s", qPrintable(it.key()), how) << it.key() << QString::fromLatin1(how);
            } else {
                for (const char *how : kCancelButtonWays)
                    QTest::addRow("%s, %s", qPrintable(it.key()), how) << it.key() << QString::fromLatin1(how);
            }
        }
    }

    void aCancelledEditorDialogChangesNothing()
    {
        QFETCH(QString, door);
        QFETCH(QString, how);
        const Door &d = doors().value(door);
        // The saved recipe has a divider label, and its first ingredient notes.
        const auto saved = theRecipes->getRecipe(theRecipes->findRecipe(kSaved));
        QVERIFY(saved && saved->addLabel(kLabel, QString()));
        theIngredients->updateNotes(saved->getIngredient(0)->getName(), QStringLiteral("Crisp ones."));
        App::instance()->saveAll(); // as the autosave would: nothing stands changed
        const qint64 courses = theCourses->numCourses();

        oneRecipeWindow *e = editFromMainList(kSaved);
        QVERIFY(e);
        QVERIFY(!e->isWindowModified());
        const qint64 lines = e->localRecipe->getNumIngredients();
        QCOMPARE(lines, qint64(3));
        const qint64 undoSteps = e->undoIndex;

        cancelNextDialog(how, d.cancelButton);
        d.open(this, e);
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        QVERIFY2(!m_dialog.isEmpty(), "no dialog opened");

        QCOMPARE(e->localRecipe->getNumIngredients(), lines);
        QCOMPARE(e->localRecipe->getIngredient(2)->getLabel(), kLabel);
        QCOMPARE(e->undoIndex, undoSteps);
        QVERIFY(!e->itsChanged);
        QVERIFY(!e->isWindowModified());
        CommandRouter::instance().updateMenus();
        QCOMPARE(theMenuBar::instance().item(QStringLiteral("EditUndo"))->isEnabled(), undoSteps >= 0);
        QCOMPARE(theCourses->numCourses(), courses);

        // Closing the editor asks nothing, and the book is as it was. (A line declined in
        // Confirm Additions still waits in the entry fields, where closing would offer
        // it again: it goes first.)
        e->ingredientEntry()->clear();
        f->prompts->clearPrompts();
        QVERIFY(e->close());
        QCOMPARE(f->prompts->texts(), QStringList());
        QVERIFY(!theRecipes->isChanged());
    }

    // The main window's and the recipe index's Courses button: the course editor
    // cancelled leaves the book and the preferences unmarked, so nothing is written.
    void theCourseEditorCancelledChangesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const char *window : {"main", "index"})
            for (const char *how : kNoCancelButtonWays)
                QTest::addRow("%s, %s", window, how) << QString::fromLatin1(window) << QString::fromLatin1(how);
    }

    void theCourseEditorCancelledChangesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QWidget *w = mainWindow();
        if (window == QLatin1String("index")) {
            dispatch("RecipesRecipeIndex");
            w = WindowRegistry::instance().frontWindow();
        }
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        App::instance()->saveAll(); // as the autosave would: nothing stands changed
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(!thePreferences->itsChanged);
        cancelNextDialog(how, {});
        auto *courses = w->findChild<QAbstractButton *>(QStringLiteral("coursesButton"));
        QVERIFY(courses);
        courses->click();
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        QCOMPARE(m_dialog, QStringLiteral("Meal Courses"));
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(!thePreferences->itsChanged);
    }

    // "+" in a list that names entries, then the new row's edit cancelled (Escape) or
    // ended without a name (Return): no row stands in the list, nothing is selected for
    // "-" to aim at, and nothing was stored.
    void anEntryBegunAndCancelledLeavesNothing_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("how");
        for (const char *list : {"ingredient alternates", "unit alternates", "meal menus", "meal courses"})
            for (const char *how : {"Escape", "Return"})
                QTest::addRow("%s, %s", list, how) << QString::fromLatin1(list) << QString::fromLatin1(how);
    }

    void anEntryBegunAndCancelledLeavesNothing()
    {
        QFETCH(QString, list);
        QFETCH(QString, how);
        const Qt::Key key = how == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return;
        // Types nothing into the new row, then ends its edit with the key; answers what
        // the list's rows were before "+" and are after.
        const auto beginAndEnd = [key](auto *rows, QAbstractButton *plus) {
            const QStringList before = rows->columnTexts(0);
            plus->click();
            QLineEdit *cell = cellEditor(rows);
            if (!cell || rows->rowCount() != before.size() + 1)
                return QStringLiteral("no new row in edit");
            QTest::keyClick(cell, key);
            QApplication::processEvents();
            if (cellEditor(rows))
                return QStringLiteral("the edit stayed open");
            const QStringList after = rows->columnTexts(0);
            if (after != before)
                return QStringLiteral("rows %1 became %2").arg(before.join(u'|'), after.join(u'|'));
            if (rows->selectedRow() >= 0)
                return QStringLiteral("row %1 left selected").arg(rows->selectedRow());
            return QString();
        };

        QString outcome;
        if (list.endsWith(QLatin1String("alternates"))) {
            const bool units = list.startsWith(QLatin1String("unit"));
            dispatch(units ? "DictionariesMeasurementsDictionary" : "DictionariesIngredientsDictionary");
            auto *window = qobject_cast<DictionaryWindow *>(WindowRegistry::instance().frontWindow());
            QVERIFY(window && QTest::qWaitForWindowActive(window));
            const QString entry = units ? QStringLiteral("cup") : QStringLiteral("baking soda");
            const int at = int(window->mainList()->columnTexts(0).indexOf(entry));
            QVERIFY(at >= 0);
            window->mainList()->selectRow(at);
            QVERIFY(window->addAlternate()->isEnabled());
            const bool measurementsChanged = theMeasurements->isChanged();
            const bool ingredientsChanged = theIngredients->isChanged();
            outcome = beginAndEnd(window->alternatesList(), window->addAlternate());
            QVERIFY(!window->removeAlternate()->isEnabled());
            QCOMPARE(theIngredients->isChanged(), ingredientsChanged);
            QCOMPARE(theMeasurements->isChanged(), measurementsChanged);
        } else if (list == QLatin1String("meal menus")) {
            theMenus->add(QStringLiteral("Lunches"));
            App::instance()->saveAll(); // as the autosave would: nothing stands changed
            dispatch("RecipesManageMenus");
            auto *planner = WindowRegistry::instance().instanceOf<menuWindow>();
            QVERIFY(planner && QTest::qWaitForWindowActive(planner));
            outcome = beginAndEnd(planner->menuList(), planner->addMenuButton());
            QVERIFY(!planner->removeMenuButton()->isEnabled());
            QCOMPARE(theMenus->count(), qint64(1));
            QVERIFY(!theMenus->isChanged());
        } else {
            const qint64 courses = theCourses->numCourses();
            f->answerShown<courseWindow>([&](courseWindow *editor) {
                outcome = beginAndEnd(editor->courseList(), editor->addCourseButton());
                if (!editor->isVisible())
                    outcome += QStringLiteral(" (the key closed the editor)");
                editor->courseDoneButton()->click();
                return editor->result();
            });
            mainWindow()->findChild<QAbstractButton *>(QStringLiteral("coursesButton"))->click();
            QCOMPARE(theCourses->numCourses(), courses);
        }
        QVERIFY2(outcome.isEmpty(), qPrintable(outcome));
    }
};

CV_APP_TEST_MAIN(tst_cancelleddialogs)
#include "tst_cancelleddialogs.moc"
