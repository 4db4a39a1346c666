// The small windows as the assembled program reaches them: the conversion tables from
// the Help menu and the three measuring-cup buttons, Preferences from the Edit menu,
// the ingredient notes from the editor's menu item and note icon, and About with the
// menu states it sets over the main window.

#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "commands/MenuLookup.h"
#include "commands/theMenuBar.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "windows/auxiliary/PreferencesWindow.h"
#include "windows/auxiliary/aboutWindow.h"
#include "windows/auxiliary/noteEditor.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace globals;
using Route = CommandRouter::Route;

class tst_auxiliarywindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    static Route dispatch(const char *item) { return CommandRouter::instance().dispatch(QString::fromLatin1(item)); }

    static void select(int row)
    {
        recipesWindow *main = mainWindow();
        WindowRegistry::instance().bringToFront(main);
        RecipeListBox *list = main->recipeListBox();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static unitsOfMeasureWindow *conversions()
    {
        return WindowRegistry::instance().instanceOf<unitsOfMeasureWindow>();
    }

    static bool conversionsShown() { return conversions() && conversions()->isVisible(); }

    static QString helpCaption() { return MenuLookup::HelpMeasurementConversion()->text(); }

    static oneRecipeWindow *editApplePie()
    {
        select(0);
        if (dispatch("RecipesEditRecipe") != Route::Application)
            return nullptr;
        const QList<oneRecipeWindow *> editors = WindowRegistry::instance().windowsOf<oneRecipeWindow>();
        return editors.isEmpty() ? nullptr : editors.first();
    }

    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
        QVERIFY(mainWindow() && mainWindow()->isVisible());
    }

    void cleanup() { f.reset(); }

    void conversionTablesFromTheHelpMenuAndTheButtons()
    {
        QCOMPARE(dispatch("HelpMeasurementConversion"), Route::Application);
        QVERIFY(conversionsShown());
        QCOMPARE(helpCaption(), QStringLiteral("Hide Measurement Conversions"));
        QCOMPARE(dispatch("HelpMeasurementConversion"), Route::Application);
        QVERIFY(!conversionsShown());
        QCOMPARE(helpCaption(), QStringLiteral("Show Measurement Conversions"));

        mainWindow()->measureButton()->click();
        QVERIFY(conversionsShown());
        mainWindow()->measureButton()->click();
        QVERIFY(!conversionsShown());

        oneRecipeWindow *editor = editApplePie();
        QVERIFY(editor);
        editor->editMeasureButton()->click();
        QVERIFY(conversionsShown());
        QCOMPARE(helpCaption(), QStringLiteral("Hide Measurement Conversions"));
        // The editor's button closes the window; the next use makes a new one.
        QPointer<unitsOfMeasureWindow> first = conversions();
        editor->editMeasureButton()->click();
        flush();
        QVERIFY(first.isNull());
        QCOMPARE(helpCaption(), QStringLiteral("Show Measurement Conversions"));
        editor->editMeasureButton()->click();
        QVERIFY(conversionsShown());

        editor->doneButton()->click();
        flush();
        select(1);
        QCOMPARE(dispatch("RecipesViewRecipe"), Route::Application);
        viewWindow *viewer = WindowRegistry::instance().instanceOf<viewWindow>();
        QVERIFY(viewer);
        viewer->viewMeasureButton()->click();
        QVERIFY(!conversionsShown());
    }

    // Preferences from the Edit menu; a change of the source display refills the list.
    void preferencesFromTheEditMenu()
    {
        QCOMPARE(mainWindow()->recipeListBox()->rowText(0), QStringLiteral("Apple PieGrandma"));
        QCOMPARE(dispatch("EditPreferences"), Route::Application);
        auto *prefsWindow = WindowRegistry::instance().instanceOf<PreferencesWindow>();
        QVERIFY(prefsWindow && prefsWindow->isVisible());
        QCOMPARE(WindowRegistry::instance().frontWindow(), prefsWindow);
        QTest::mouseClick(prefsWindow->radioExcludeSource(), Qt::LeftButton);
        prefsWindow->prefsOKButton()->click();
        flush();
        QVERIFY(!thePreferences->showSource);
        QVERIFY(thePreferences->itsChanged);
        QCOMPARE(mainWindow()->recipeListBox()->rowText(0), QStringLiteral("Apple Pie"));
    }

    // The notes of the selected line's ingredient, from the Recipes menu and from a double
    // click on the line's note icon; OK shows the icon in the open editor at once.
    void ingredientNotesFromTheEditor()
    {
        oneRecipeWindow *editor = editApplePie();
        QVERIFY(editor);
        EditorListBox *box = editor->ingredientBox();
        box->selectRow(0);
        const qint64 row = editor->localRecipe->getIngredient(0)->getName();
        QCOMPARE(theIngredients->getIngredient(row), QStringLiteral("apples"));
        QVERIFY(box->item(0, 0)->icon().isNull());

        QString caption;
        f->prompts->answerDialog([&](QDialog *dialog) {
            auto *notes = qobject_cast<noteEditor *>(dialog);
            if (!notes)
                return int(QDialog::Rejected);
            caption = notes->windowTitle();
            QTest::keyClicks(notes->noteField(), QStringLiteral("tart ones"));
            QTest::keyClick(notes->noteField(), Qt::Key_Return);
            QTest::keyClicks(notes->noteField(), QStringLiteral("peeled"));
            notes->OKbutton()->click();
            return notes->result();
        });
        QCOMPARE(dispatch("RecipesEditIngredientNotes"), Route::Window);
        QCOMPARE(caption, QStringLiteral("Ingredient Notes"));
        QCOMPARE(theIngredients->getNotes(row), QStringLiteral("tart ones\u0001peeled"));
        QVERIFY(!box->item(0, 0)->icon().isNull());

        // A double click on the note icon opens the same notes.
        QString shown;
        f->prompts->answerDialog([&](QDialog *dialog) {
            auto *notes = static_cast<noteEditor *>(dialog);
            shown = notes->noteField()->toPlainText();
            notes->CancelButton()->click();
            return notes->result();
        });
        const QRect cell = box->visualRect(box->model()->index(0, 0));
        const QPoint at(10 - box->viewport()->x(), cell.center().y());
        QTest::mousePress(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown, QStringLiteral("tart ones\npeeled"));
        QCOMPARE(f->prompts->pendingAnswers(), 0);
    }

    // A divider label or a recipe used as an ingredient has no notes: Recipes > Edit
    // Ingredient Notes... is grey on its line, and open again on an ingredient's.
    void ingredientNotesOnlyWhereThereAreNotes()
    {
        oneRecipeWindow *editor = editApplePie();
        QVERIFY(editor);
        editor->localRecipe->addRecipe(QStringLiteral("Beef Stew"), QStringLiteral("1"));
        editor->localRecipe->addLabel(QStringLiteral("For the crust"), QString());
        editor->updateEditWindow(true);
        EditorListBox *box = editor->ingredientBox();
        QAction *notes = theMenuBar::instance().item(QStringLiteral("RecipesEditIngredientNotes"));
        for (int line = 0; line < box->rowCount(); ++line) {
            box->selectRow(line);
            CommandRouter::instance().updateMenus();
            const auto kind = editor->localRecipe->getIngredient(line)->getIngredientType();
            QCOMPARE(notes->isEnabled(), kind == ingredientClass::Ingredient);
        }
    }

    // About over the main window: the menus follow the main window's selection.
    void aboutFromTheHelpMenu()
    {
        QCOMPARE(dispatch("AppleAboutCardovelle"), Route::Application);
        aboutWindow *about = WindowRegistry::instance().instanceOf<aboutWindow>();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->parentWidget(), mainWindow());
        QCOMPARE(WindowRegistry::instance().frontWindow(), about);
        CommandRouter::instance().updateMenus();
        QVERIFY(MenuLookup::EditPreferences()->isEnabled());
        QVERIFY(!MenuLookup::RecipesEditRecipe()->isEnabled());
        QVERIFY(!MenuLookup::FileClose()->isEnabled());

        // No button answers Escape; OK closes it.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(about->isVisible());
        QPointer<aboutWindow> closing = about;
        QTest::keyClick(about, Qt::Key_Return);
        flush();
        QVERIFY(closing.isNull());

        select(0);
        dispatch("AppleAboutCardovelle");
        QVERIFY(WindowRegistry::instance().instanceOf<aboutWindow>());
        CommandRouter::instance().updateMenus();
        QVERIFY(MenuLookup::RecipesEditRecipe()->isEnabled());
        QVERIFY(MenuLookup::FilePrint()->isEnabled());
        // Quit and opening another book close it like any other window.
        QVERIFY(WindowRegistry::instance().instanceOf<aboutWindow>()->close());
    }
};

CV_APP_TEST_MAIN(tst_auxiliarywindows)
#include "tst_auxiliarywindows.moc"
