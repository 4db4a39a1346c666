// The meal menus in the assembled program: read at start-up, reached through Manage
// Menus, saved with everything changed, a damaged menus file kept and told of once, and
// a course renamed in the course editor reaching the book's recipes and both files.

#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "commands/CommandRouter.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "windows/main/recipesWindow.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/shopping/ShoppingListWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/menus/recipeSelectWind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace globals;

namespace {

const QByteArray kMenus("Cardovelle Menus version 1.0\n"
                        "<key>menu</key><string>Sunday</string>\n<string>Apple Pie</string>\n"
                        "<string>Gone Recipe</string>\n<key>end menu</key>\n");

QStringList menuNames()
{
    QStringList names;
    for (qint64 i = 0; i < theMenus->count(); ++i)
        names << theMenus->menuAt(i)->getName();
    return names;
}

} // namespace

class tst_menusinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    QString menusFile() const { return f->prefsFile(QStringLiteral("Cardovelle Menus")); }

    void start()
    {
        f->writePreferences(f->book(QStringLiteral("open/book-a.cvbook")));
        App::instance()->Event_Open();
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    void theMenusAreReadAtStartAndReachedThroughManageMenus()
    {
        StartupFixture::writeFile(menusFile(), kMenus);
        start();
        QVERIFY(theMenus);
        QCOMPARE(menuNames(), QStringList{"Sunday"});
        QVERIFY(!theMenus->isChanged());

        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesManageMenus")),
                 CommandRouter::Route::Application);
        auto *planner = qobject_cast<menuWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(planner);
        QCOMPARE(planner->menuList()->columnTexts(0), QStringList{"Sunday"});
        // Asked again, the same window comes forward.
        CommandRouter::instance().dispatch(QStringLiteral("RecipesManageMenus"));
        QCOMPARE(WindowRegistry::instance().windowsOfClass(menuWindow::className).size(), 1);

        // The recipe commands take the menu's recipes that the book holds.
        planner->menuList()->selectOnlyRow(0);
        QStringList titles;
        App::instance()->getRecipeListFromSelection(titles);
        QCOMPARE(titles, QStringList{"Apple Pie"});
    }

    void aMenusShoppingListHoldsItsRecipes()
    {
        StartupFixture::writeFile(menusFile(), kMenus);
        start();
        menuWindow *planner = menuWindow::sharedInstance();
        planner->menuList()->selectOnlyRow(0);

        // From the planner's context menu: the menu's recipes the book holds.
        planner->menuList_ContextualMenuAction(QStringLiteral("Create Shopping List"));
        QVERIFY(theShoppingListWindow && theShoppingListWindow->isVisible());
        QCOMPARE(shoppingListRecipes, QStringList{"Apple Pie"});
        QVERIFY(!shoppingListIngredients.empty());

        // From the menu bar with the planner in front, and with a recipe chosen on the right.
        WindowRegistry::instance().bringToFront(planner);
        planner->menuList()->selectOnlyRow(0);
        planner->recipeList()->selectOnlyRow(0);
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("ShoppingListsCreateShoppingList")),
                 CommandRouter::Route::Application);
        QCOMPARE(shoppingListRecipes, QStringList{"Apple Pie"});

        // Exported to a file.
        WindowRegistry::instance().bringToFront(planner);
        const QString shop = f->folders.scratchFile(QStringLiteral("Sunday.shop"));
        f->prompts->answerSaveFile(shop);
        planner->recipeList_ContextualMenuAction(QStringLiteral("Export Shopping List"));
        QVERIFY(StartupFixture::contents(shop).contains("apples"));
    }

    void aChangedMenuIsSavedWithEverythingElse()
    {
        start();
        QVERIFY(theMenus->isChanged()); // no file yet: the first save makes one
        BookCommands::saveAll();
        QCOMPARE(StartupFixture::contents(menusFile()), QByteArray("Cardovelle Menus version 1.0\n"));

        menuWindow *planner = menuWindow::sharedInstance();
        planner->addMenuButton()->click();
        QLineEdit *editor = planner->menuList()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Lunches"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!planner->menuList()->isEditingCell());
        f->prompts->answerDialog([](QDialog *d) {
            auto *chooser = qobject_cast<recipeSelectWind *>(d);
            RecipeListBox *list = chooser->recipeSelectField();
            for (int row = 0; row < list->rowCount(); ++row)
                if (list->rowTitle(row) == QLatin1String("Beef Stew"))
                    list->selectOnlyRow(row);
            chooser->selectAddButton()->click();
            return chooser->result();
        });
        planner->addRecipeButton()->click();
        planner->doneButton()->click();
        BookCommands::saveAll();
        QCOMPARE(StartupFixture::contents(menusFile()),
                 QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>Lunches</string>\n"
                            "<string>Beef Stew</string>\n<key>end menu</key>\n"));
    }

    void aMenusFileOfAnotherKindIsToldOnceAndKept()
    {
        const QByteArray foreign("Cardovelle Menus version 9.0\n<key>menu</key><string>Future</string>\n");
        StartupFixture::writeFile(menusFile(), foreign);
        f->prompts->answerMessage(PromptButton::Action);
        start();
        QCOMPARE(f->prompts->prompts().size(), 1);
        QVERIFY(f->prompts->lastPrompt().text.startsWith(
            QStringLiteral("The file \"Cardovelle Menus.cvbook\" could not be read (its first line is not")));
        QCOMPARE(theMenus->count(), 0);

        // The user keeps working; the file stays as it was, and nothing more is said.
        theMenus->add(QStringLiteral("New"));
        BookCommands::saveAll();
        BookCommands::saveAll();
        QCOMPARE(StartupFixture::contents(menusFile()), foreign);
        QCOMPARE(f->prompts->prompts().size(), 1);
    }

    void aMenusFileThatCannotBeWrittenIsTold()
    {
        start();
        BookCommands::saveAll();
        theMenus->add(QStringLiteral("New"));
        // A folder in the way of the saved file: the write fails, the folder stays.
        QFile::remove(menusFile());
        QVERIFY(QDir().mkpath(menusFile()));
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::saveAll();
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("Sorry, a file could not be saved."));
        QVERIFY(f->prompts->lastPrompt().explanation.startsWith(QStringLiteral("The meal menus: Could not save")));
        QVERIFY(theMenus->isChanged());
        QVERIFY(QFileInfo(menusFile()).isDir());
    }

    void aCourseRenamedInTheEditorReachesTheRecipesAndIsSaved()
    {
        start();
        theCourses->add(QStringLiteral("Picnic"));
        auto pie = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Apple Pie")));
        pie->itsCourse2 = QStringLiteral("Picnic");
        BookCommands::saveAll();
        QVERIFY(!theRecipes->isChanged() && !thePreferences->itsChanged);

        f->prompts->answerDialog([](QDialog *d) {
            auto *editor = qobject_cast<courseWindow *>(d);
            MenuPlannerList *list = editor->courseList();
            const int row = int(list->columnTexts(0).indexOf(QStringLiteral("Picnic")));
            list->setCell(row, 0, QStringLiteral("Outdoor Meals"));
            editor->courseDoneButton()->click();
            return editor->result();
        });
        recipesWindow::instance()->coursesButton()->click();

        QCOMPARE(pie->getCourse2(), QStringLiteral("Outdoor Meals"));
        QVERIFY(theRecipes->isChanged() && thePreferences->itsChanged);
        QVERIFY(recipesWindow::instance()->filterMenu()->findText(QStringLiteral("Outdoor Meals")) > 0);
        BookCommands::saveAll();
        const QByteArray prefs = StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Preferences")));
        QVERIFY(prefs.contains("\nOutdoor Meals\n"));
        QVERIFY(!prefs.contains("Picnic"));
        QVERIFY(StartupFixture::contents(thePreferences->RecipeBookFilename).contains("Outdoor Meals"));
    }
};

CV_APP_TEST_MAIN(tst_menusinprogram)
#include "tst_menusinprogram.moc"
