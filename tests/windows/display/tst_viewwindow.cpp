/*
 * Exercises the recipe viewer window as a whole: opening, servings scale, scrolling, full screen,
 * context menu, double click and closing. Tests reach a window through showRecipe, call its
 * handlers directly, then compare its state, the text it draws or the commands it sends. Book,
 * dictionaries, preferences, window registry and menu bar are shared globals, so init and cleanup
 * put them back around each test. Fakes for screens, clock, registry and router are locals that
 * take effect while they are in scope, so they have to be created before the step that depends on
 * them. Windows that close are deleted later, which is why tests run the deferred deletions before
 * checking that a pointer is null.
 */
#include "AppTestMain.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "FreshGlobals.h"
#include "OpenWindows.h"
#include "RecordingSurface.h"
#include "TestSupport.h"

#include "app/App.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/recipeList.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/display/RecipeCanvas.h"
#include "windows/display/ViewerHandOver.h"
#include "windows/display/viewWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using namespace globals;

// Qt Test runs the private slots as tests, with init and cleanup around each one, and a slot
// ending in _data feeds rows to the slot of the same name. With rows, init and cleanup run once
// per row, so a row starts from a fresh book and no open windows.
class tst_viewwindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;
    // Titles the editor factory was asked to open, one entry per call. An empty list means that no
    // new editor was requested.
    QStringList editorsOpened;

    // Hands the book a recipe with everything but title, serves and instructions left blank or
    // zero. The pointer is returned so that a test can go on filling the recipe, as
    // amountsInWordsScaled does with its ingredient.
    static std::shared_ptr<recipeClass> addRecipe(const QString &title, const QString &serves,
                                                  const QString &instructions = QStringLiteral("Stir."))
    {
        auto r = std::make_shared<recipeClass>();
        r->set(title, QString(), QString(), QString(), QString(), QString(), serves, QString(), QString(),
               instructions, 0);
        theRecipes->addRecipe(r);
        return r;
    }

    // Each call passes a new recipe to the book, so viewing the same recipe a second time has to
    // go through showRecipe directly.
    static viewWindow *open(const QString &title, const QString &serves = QStringLiteral("4"))
    {
        return viewWindow::showRecipe(title, addRecipe(title, serves));
    }

    // Setting the index from code does not emit activated(), the signal a user's pick gives, so
    // the change handler is run by hand. The row has to be set first, as the handler works from
    // it.
    static void choose(viewWindow *w, int row)
    {
        w->scalePopup()->setCurrentIndex(row);
        w->scalePopup_Change();
    }

    // Viewers that exist without being shown: one made ahead for the next View Recipe.
    static int hiddenViewers()
    {
        int count = 0;
        // topLevelWidgets lists windows that were not shown as well, which the search depends on.
        // The cast gives null for other kinds of window, and each match adds 1 as a bool.
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<viewWindow *>(w) && !w->isVisible();
        return count;
    }

private slots:
    void init()
    {
        // Made before the book is set up and dropped last in cleanup, so the temporary folders
        // outlive the windows and globals of the test.
        folders = std::make_unique<TempSupportFolders>();
        freshBookAndDictionaries();
        editorsOpened.clear();
        // Records the title at the moment the editor is asked for, because theRecipeToEdit is
        // empty again once the command has returned. Returning null means no editor window is
        // built, and the viewer has to cope with that.
        RecipeCommands::setEditorFactory([this]() -> QWidget * {
            editorsOpened << theRecipeToEdit;
            return nullptr;
        });
        // A failed check leaves its test at once, so a quitting probe set there could still be in
        // place. Clearing it here keeps a viewer's closing from being taken for part of quitting.
        ViewerHandOver::setQuittingProbe(nullptr);
        // Starts the count at zero, so a later comparison with failedAssertions() speaks for the
        // present test alone.
        AppCore::resetAssertions();
    }
    void cleanup()
    {
        // Has to come before the windows are closed: closing the last viewer asks this factory for
        // the main window. After a test that failed halfway, the factory could also still refer to
        // a local variable of that test.
        App::setSharedWindowFactory(App::mainWindowClass, nullptr);
        closeOpenWindows();
        RecipeCommands::setEditorFactory(nullptr);
        resetToStartValues();
        folders.reset();
    }

    // A new viewer starts unscaled and at normal size. The scale is held twice, as the float 1.0
    // and as the fraction 1/1, and both have to agree.
    void opensTitledWithItsRecipe()
    {
        viewWindow *w = open(QStringLiteral("Pea Soup"));
        QVERIFY(w);
        QCOMPARE(w->recipeTitle(), QStringLiteral("Pea Soup"));
        QCOMPARE(w->scaleBy, 1.0f);
        QCOMPARE(w->scaleByFraction.numerator, 1);
        QCOMPARE(w->scaleByFraction.denominator, 1);
        QCOMPARE(w->localFontSize, 12);
        QCOMPARE(w->scrollPosn, 16);
        // isVisibleTo asks whether the control would show along with its window, so the answer
        // does not depend on the window being on the screen yet. One of the two buttons shows at a
        // time, and goFullScreen and goNormalView swap them.
        QVERIFY(w->viewFullScreen()->isVisibleTo(w));
        QVERIFY(!w->viewNormalButton()->isVisibleTo(w));
        QCOMPARE(w->centralWidget()->size(), QSize(680, 593));

        // Viewing it again brings the same window forward (letter case ignored).
        QCOMPARE(viewWindow::showRecipe(QStringLiteral("pea soup"), theRecipes->getRecipe(0)), w);
        QCOMPARE(WindowRegistry::instance().windowsOf<viewWindow>().size(), 1);
    }

    // Once a viewer's page is on the screen the next viewer is made ahead, so that View
    // Recipe only shows it. It opens as a new one would: with the preferences of the
    // moment, its own title and recipe, and the scale menu of that recipe.
    void aViewerMadeAheadOpensAsANewOne()
    {
        // The range "4-6" gives this viewer the six-row scale menu. The second recipe, serving 4,
        // needs 17 rows, so a menu kept from an earlier recipe would be noticed.
        viewWindow *first = open(QStringLiteral("Pea Soup"), QStringLiteral("4-6"));
        QCOMPARE(first->scalePopup()->count(), 6);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        // The viewer ahead is made from the event loop after the first page is exposed, so the
        // count is polled rather than read once.
        QTRY_COMPARE(hiddenViewers(), 1);

        // Changed after the hidden viewer exists: values it took while being made would now be out
        // of date, and it has to read 18 points and no window colour when it is opened.
        thePreferences = std::make_shared<preferencesClass>();
        thePreferences->screenPtSize = 18;
        thePreferences->useWindowColor = false;
        viewWindow *second = open(QStringLiteral("Bean Stew"), QStringLiteral("4"));
        QVERIFY(second && second != first);
        // Zero hidden viewers shows that the waiting one became the second window. Had a new one
        // been built beside it, the waiting one would still be hidden and counted.
        QCOMPARE(hiddenViewers(), 0);
        QVERIFY(second->isVisible());
        QCOMPARE(second->recipeTitle(), QStringLiteral("Bean Stew"));
        QCOMPARE(second->getLocalRecipe()->getTitle(), QStringLiteral("Bean Stew"));
        QCOMPARE(second->scalePopup()->count(), 17);
        QCOMPARE(second->scalePopup()->currentIndex(), 0);
        QCOMPARE(second->scaleBy, 1.0f);
        QCOMPARE(second->localFontSize, 18);
        QCOMPARE(second->scrollPosn, 19);
        QVERIFY(!second->centralWidget()->autoFillBackground());
        QVERIFY(second->viewFullScreen()->isVisibleTo(second));
        QCOMPARE(WindowRegistry::instance().windowsOf<viewWindow>().size(), 2);
        QCOMPARE(WindowRegistry::instance().frontWindow(), second);

        // The first viewer keeps what it had.
        QCOMPARE(first->recipeTitle(), QStringLiteral("Pea Soup"));
        QCOMPARE(first->localFontSize, 12);
        QVERIFY(first->centralWidget()->autoFillBackground());
    }

    // A viewer made ahead for a set of windows that has gone is never shown.
    void aViewerMadeAheadForWindowsGoneIsNotUsed()
    {
        viewWindow *first = open(QStringLiteral("Pea Soup"));
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QTRY_COMPARE(hiddenViewers(), 1);
        {
            // This registry takes the place of the previous one behind instance() for as long as
            // the block lasts. The hidden viewer was made under the earlier registry, so the one
            // opened here has to register with this one.
            WindowRegistry windows;
            QPointer<viewWindow> second = open(QStringLiteral("Bean Stew"));
            QVERIFY(second);
            QVERIFY(windows.isRegistered(second));
            QCOMPARE(windows.windowsOf<viewWindow>().size(), 1);
            QCOMPARE(second->recipeTitle(), QStringLiteral("Bean Stew"));
            second->close();
            // close() leaves the deletion to a posted event. Sending the DeferredDelete events
            // runs it now, while the registry the viewer belongs to still exists, and the QPointer
            // turns null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!second);
        }
        QCOMPARE(first->recipeTitle(), QStringLiteral("Pea Soup"));
        // With the block left, instance() is the earlier registry again and holds just the first
        // viewer.
        QCOMPARE(WindowRegistry::instance().windowsOf<viewWindow>().size(), 1);
    }

    // The commands that act on the front window's recipes take the viewer's recipe.
    void selectionIsTheViewersRecipe()
    {
        viewWindow *w = open(QStringLiteral("Pea Soup"));
        QStringList titles;
        RecipeSelection::getRecipeListFromWindow(w, titles);
        QCOMPARE(titles, QStringList{QStringLiteral("Pea Soup")});
    }

    // A null recipe yields a null window, and nothing is left behind in the registry, so callers
    // have to check the result.
    void noViewerWithoutRecipe()
    {
        QVERIFY(!viewWindow::showRecipe(QStringLiteral("Nothing"), nullptr));
        QVERIFY(WindowRegistry::instance().windowsOf<viewWindow>().isEmpty());
    }

    // A single number above 0 and up to 10 gives the 17-row menu with servings, even with words
    // after it, as in "4 people". The cases 11 and 12, a range, an empty field, 0 and a number
    // spelled out give the six rows without servings.
    void scaleMenuForm_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<int>("rows");
        QTest::newRow("4") << "4" << 17;
        QTest::newRow("10") << "10" << 17;
        QTest::newRow("4 people") << "4 people" << 17;
        QTest::newRow("11") << "11" << 6;
        QTest::newRow("12") << "12" << 6;
        QTest::newRow("range") << "4-6" << 6;
        QTest::newRow("empty") << "" << 6;
        QTest::newRow("0") << "0" << 6;
        QTest::newRow("twelve") << "twelve" << 6;
    }
    void scaleMenuForm()
    {
        QFETCH(QString, serves);
        QFETCH(int, rows);
        viewWindow *w = open(QStringLiteral("Cake"), serves);
        QCOMPARE(w->scalePopup()->count(), rows);
        QCOMPARE(w->scalePopup()->currentIndex(), 0);
        if (rows == 6) {
            const QStringList texts{"Don't Scale", "", "Quarter the Recipe", "Half the Recipe",
                                    "Double the Recipe", "Quadruple the Recipe"};
            for (int i = 0; i < 6; ++i)
                QCOMPARE(w->scalePopup()->itemText(i), texts[i]);
        } else {
            // Rows 0 and 1 are Don't Scale and the separator, so n servings stand at row n + 1: 6
            // servings at row 7.
            QCOMPARE(w->scalePopup()->itemText(7), QStringLiteral("6 Servings"));
        }
    }

    void scaleChoice_data()
    {
        QTest::addColumn<QString>("serves");
        QTest::addColumn<int>("row");
        QTest::addColumn<float>("scaleBy");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        // The fraction is the servings chosen over the recipe's serves and is not reduced: row 7
        // is 6 servings, from 4 that makes 6/4, or 1.5.
        QTest::newRow("6 servings from 4") << "4" << 7 << 1.5f << 6 << 4;
        QTest::newRow("half, full menu") << "4" << 14 << 0.5f << 1 << 2;
        QTest::newRow("quarter, full menu") << "4" << 13 << 0.25f << 1 << 4;
        QTest::newRow("quadruple, full menu") << "4" << 16 << 4.0f << 4 << 1;
        QTest::newRow("1 serving") << "4" << 2 << 0.25f << 1 << 4;
        QTest::newRow("separator means don't scale") << "4" << 1 << 1.0f << 1 << 1;
        // Row 5 is 4 servings. A serves of 2.5 cannot be a whole denominator, so 4 / 2.5 is kept
        // as 8/5, which is exactly 1.6.
        QTest::newRow("4 servings from 2.5 exactly") << "2.5" << 5 << 1.6f << 8 << 5;
        QTest::newRow("half, six rows") << "4-6" << 3 << 0.5f << 1 << 2;
        QTest::newRow("double, six rows") << "" << 4 << 2.0f << 2 << 1;
        QTest::newRow("quadruple, six rows") << "12" << 5 << 4.0f << 4 << 1;
        QTest::newRow("don't scale, six rows") << "12" << 0 << 1.0f << 1 << 1;
    }
    void scaleChoice()
    {
        QFETCH(QString, serves);
        QFETCH(int, row);
        QFETCH(float, scaleBy);
        QFETCH(int, num);
        QFETCH(int, den);
        viewWindow *w = open(QStringLiteral("Cake"), serves);
        choose(w, 15); // something else first, so every row is seen to set both values
        // The six-row menu has no row 15, so the pick above leaves the combo box without a current
        // row. Row 2, Quarter the Recipe, then gives a real scale that differs from what any
        // six-row case expects.
        if (w->scalePopup()->count() == 6)
            choose(w, 2);
        choose(w, row);
        QCOMPARE(w->scaleBy, scaleBy);
        QCOMPARE(w->scaleByFraction.numerator, num);
        QCOMPARE(w->scaleByFraction.denominator, den);
        // Picking the separator counts as Don't Scale, and the menu moves back to row 0 so that it
        // does not rest on a blank row.
        if (row == 1)
            QCOMPARE(w->scalePopup()->currentIndex(), 0);
    }

    // The recipe's Serves edited (an editor's Done replaces the book's recipe) while the
    // viewer shows it scaled: at its next drawing the menu and the page agree, the
    // servings chosen worked out from the new number, or back to Don't Scale.
    void theScaleFollowsAnEditedServes_data()
    {
        // The first three columns are what is done: serves at opening, the menu text picked,
        // serves after the edit. The others are what the next drawing has to give: menu text,
        // number of rows, scale as float and as fraction, and the servings line on the page.
        QTest::addColumn<QString>("serves");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("newServes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("scaleBy");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QString>("line");
        // 2 still has a servings menu, so the choice stays and is worked out anew: 6 / 2 = 3.0.
        // Without that the scale would remain at 6/4.
        QTest::newRow("6 servings, serves 4 made 2") << "4" << "6 Servings" << "2" << "6 Servings" << 17 << 3.0f << 6 << 2
                                                     << "Serves 6 (scaled from 2)";
        // The menu for 12 has no servings rows, so "6 Servings" has nowhere to go and the scale
        // drops to 1/1.
        QTest::newRow("6 servings, serves 4 made 12") << "4" << "6 Servings" << "12" << "Don't Scale" << 6 << 1.0f << 1
                                                      << 1 << "Serves 12";
        QTest::newRow("6 servings, serves made a range") << "4" << "6 Servings" << "4-6" << "Don't Scale" << 6 << 1.0f
                                                         << 1 << 1 << "Serves 4-6";
        // With no serves there is no servings line at all, and the search in the drawn text comes
        // back blank.
        QTest::newRow("2 servings, serves emptied") << "4" << "2 Servings" << "" << "Don't Scale" << 6 << 1.0f << 1 << 1
                                                    << "";
        // Half the Recipe stands at row 14 of the full menu but at row 3 of the six-row one, so
        // the choice has to be carried over by what it says and not by its row number. Half of 12
        // gives the 6 on the page.
        QTest::newRow("half, serves 4 made 12") << "4" << "Half the Recipe" << "12" << "Half the Recipe" << 6 << 0.5f
                                                << 1 << 2 << "Serves 6 (scaled from 12)";
        QTest::newRow("double, serves 12 made 3") << "12" << "Double the Recipe" << "3" << "Double the Recipe" << 17
                                                  << 2.0f << 2 << 1 << "Serves 6 (scaled from 3)";
        // 3 / 2.5 is 1.2, kept in whole numbers as 6/5.
        QTest::newRow("3 servings, serves 4 made 2.5") << "4" << "3 Servings" << "2.5" << "3 Servings" << 17 << 1.2f << 6
                                                       << 5 << "Serves 3 (scaled from 2.5)";
    }
    void theScaleFollowsAnEditedServes()
    {
        QFETCH(QString, serves);
        QFETCH(QString, chosen);
        QFETCH(QString, newServes);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        QFETCH(float, scaleBy);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QString, line);
        viewWindow *w = open(QStringLiteral("Cake"), serves);
        choose(w, w->scalePopup()->findText(chosen));
        // findText gives -1 for a text the menu does not have, so this confirms that the starting
        // choice was really made before the recipe is edited.
        QCOMPARE(w->scalePopup()->currentText(), chosen);

        // A separate recipe object under the same title, as the viewer finds its recipe by that.
        // The check on getLocalRecipe further down compares pointers, so holding on to the old
        // object would fail it.
        auto edited = std::make_shared<recipeClass>();
        edited->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(), newServes, QString(),
                    QString(), QStringLiteral("Stir."), 0);
        theRecipes->replaceRecipe(theRecipes->findRecipe(QStringLiteral("Cake")), edited);

        // Paints the page onto a recording surface instead of the screen and returns the first
        // text that begins with "Serves", or a blank string if none was drawn. Painting also
        // brings menu and scale up to date, so calling it has an effect beyond reading.
        const auto servingsDrawn = [w] {
            RecordingSurface g(QSizeF(680, 593), false);
            w->presentCanvas_Paint(g);
            for (const QString &text : g.texts())
                if (text.startsWith(QStringLiteral("Serves")))
                    return text;
            return QString();
        };
        servingsDrawn(); // the drawing that comes after the change
        QCOMPARE(w->scalePopup()->currentText(), shown);
        QCOMPARE(w->scalePopup()->count(), rows);
        QCOMPARE(w->scaleBy, scaleBy);
        QCOMPARE(w->scaleByFraction.numerator, num);
        QCOMPARE(w->scaleByFraction.denominator, den);
        // Painted again now that the scale has been checked, so this is the line that belongs to
        // the adjusted scale.
        QCOMPARE(servingsDrawn(), line);
        QCOMPARE(w->getLocalRecipe(), edited);

        // The chosen servings stay a choice of the new menu: picking another row scales
        // from the new number too.
        if (rows == 17) {
            // Cases with 17 rows are those serving 2, 3 and 2.5 after the edit. Four servings then
            // have to give 4/2, 4/3 and 4/2.5; a menu still tied to the old number, such as 4 or
            // 12, would give another value.
            choose(w, w->scalePopup()->findText(QStringLiteral("4 Servings")));
            QCOMPARE(w->scaleByFraction.getDecimal(), 4.0 / AppCore::leadingNumber(newServes));
        }
    }

    // What the text, the printout and the shopping list read goes by the recipe as it
    // stands, also before the page was drawn again.
    void theScaleReadBeforeAnyDrawingFollowsTheServes()
    {
        viewWindow *w = open(QStringLiteral("Cake"), QStringLiteral("4"));
        choose(w, w->scalePopup()->findText(QStringLiteral("6 Servings")));
        auto edited = std::make_shared<recipeClass>();
        edited->set(QStringLiteral("Cake"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("2"),
                    QString(), QString(), QStringLiteral("Stir."), 0);
        theRecipes->replaceRecipe(theRecipes->findRecipe(QStringLiteral("Cake")), edited);
        // No paint has run since the recipe was replaced, so viewScale itself has to notice the
        // new serves and turn 6/4 into 6/2. The choice in the menu stays as it was.
        const fractionClass scale = w->viewScale();
        QCOMPARE(scale.numerator, 6);
        QCOMPARE(scale.denominator, 2);
        QCOMPARE(w->scalePopup()->currentText(), QStringLiteral("6 Servings"));
    }

    // Tab goes along the controls as they stand: the measuring cup between Ingredients
    // and the scale menu, the page's scroll bar last.
    void tabFollowsTheControlsAsTheyStand()
    {
        viewWindow *w = open(QStringLiteral("Cake"));
        QList<QWidget *> order;
        QWidget *start = w->viewFullScreen();
        // The focus chain is a ring, so the walk ends on coming back to its start. It also passes
        // through widgets Tab does not stop at, such as hidden ones, and the list inside the combo
        // box lives in a window of its own; the conditions leave those out.
        for (QWidget *at = start->nextInFocusChain(); at != start; at = at->nextInFocusChain())
            if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(w) && at->window() == w
                && !at->inherits("QMenuBar"))
                order << at;
        const QList<QWidget *> expected{w->SpeakRecipeButton(), w->SpeakIngredientsButton(), w->viewMeasureButton(),
                                        w->scalePopup(), w->presentationScrollBar()};
        // Compares just the leading stops, in order. Tab stops that come after the scroll bar are
        // not looked at.
        QCOMPARE(order.mid(0, expected.size()), expected);
        // And along the row the controls stand in, left to right.
        for (int i = 1; i < expected.size(); ++i)
            QVERIFY(expected[i - 1]->geometry().left() < expected[i]->geometry().left());
    }

    // Amounts with words as the viewer draws them, as typed and after Double the Recipe:
    // the number is scaled and gives the unit its form; the words stay.
    void amountsInWordsScaled_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("doubled");
        QTest::newRow("about, mixed number") << "about 1-1/2" << true << "about 1-1/2 cups" << "about 3 cups";
        QTest::newRow("approximately, blank mixed number")
            << "approximately 1 1/2" << true << "approximately 1 1/2 cups" << "approximately 3 cups";
        // Doubling carries the amount past 1, so the unit changes from "cup" to "cups". In the
        // next case 1/2 becomes 1 and the unit stays singular.
        QTest::newRow("about 1") << "about 1" << true << "about 1 cup" << "about 2 cups";
        QTest::newRow("scant half") << "scant 1/2" << true << "scant 1/2 cup" << "scant 1 cup";
        // Words after the number stay, the number is scaled.
        QTest::newRow("to in words") << "2 cans (to drain)" << false << "2 cans (to drain)" << "4 cans (to drain)";
        QTest::newRow("to at the end") << "2 to" << false << "2 to" << "4 to";
        // The number in parentheses belongs to the words: 1 becomes 2 while 28 oz is left as it
        // is.
        QTest::newRow("size") << "1 (28 oz)" << true << "1 (28 oz) cup" << "2 (28 oz) cups";
    }
    void amountsInWordsScaled()
    {
        QFETCH(QString, qty);
        QFETCH(bool, withUnit);
        QFETCH(QString, shown);
        QFETCH(QString, doubled);
        theIngredients->add(QStringLiteral("flour"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        auto r = addRecipe(QStringLiteral("Stew"), QStringLiteral("4"));
        // The numbers are positions in the dictionaries filled just above: flour is ingredient 0
        // and cup is measurement 0. A -1 means no measurement or no preparation.
        r->addIngredient(0, qty, withUnit ? 0 : -1, -1);
        viewWindow *w = viewWindow::showRecipe(r->getTitle(), r);

        // The amount is the text drawn on the flour's baseline, left of it.
        const auto drawnAmount = [w] {
            RecordingSurface g(QSizeF(680, 593), false);
            w->presentCanvas_Paint(g);
            const DrawCall *name = g.findText(QStringLiteral("flour"));
            // A text that cannot be an amount, so a page without the ingredient fails with a
            // readable message and the null pointer is not used.
            if (!name)
                return QStringLiteral("<no flour drawn>");
            QStringList left;
            for (const DrawCall &c : g.calls(DrawCall::Kind::Text))
                if (c.rect.y() == name->rect.y() && c.rect.x() < name->rect.x())
                    left << c.text;
            return left.join('|');
        };
        QCOMPARE(drawnAmount(), shown);
        choose(w, w->scalePopup()->findText(QStringLiteral("Double the Recipe")));
        QCOMPARE(w->scaleByFraction.numerator, 2);
        QCOMPARE(drawnAmount(), doubled);
    }

    void scalingKeepsTheScrollPosition()
    {
        viewWindow *w = open(QStringLiteral("Cake"));
        // The scroll bar holds its value within its range, and a page this short has a maximum of
        // 0. Without a larger maximum, setting 3 would leave it at 0 and the test would show
        // nothing.
        w->presentationScrollBar()->setMaximum(50);
        w->presentationScrollBar()->setValue(3);
        const qint64 before = w->scrollPosn;
        choose(w, 15);
        QCOMPARE(w->scrollPosn, before);
    }

    void scrolling()
    {
        QString longText;
        // Two hundred lines make the page much taller than the window, so there is something to
        // scroll.
        for (int i = 0; i < 200; ++i)
            longText += QStringLiteral("Step %1.\n").arg(i);
        viewWindow *w = viewWindow::showRecipe(QStringLiteral("Long"),
                                               addRecipe(QStringLiteral("Long"), QStringLiteral("4"), longText));
        w->presentCanvas()->grab(); // paints: the range follows the drawing
        const int max = w->presentationScrollBar()->maximum();
        QVERIFY(max > 50);
        // One step of the scroll bar stands for 10 units of the page height, rounded down.
        QCOMPARE(qint64(max), thePresentationHeight / 10);

        // The position is 6 less 10 for each step: 6 - 50 = -44 at value 5. The wheel then adds
        // its 3 to the value, which gives 8 and 6 - 80 = -74.
        w->presentationScrollBar()->setValue(5);
        QCOMPARE(w->scrollPosn, -44);
        QVERIFY(w->presentCanvas_MouseWheel(0, 3));
        QCOMPARE(w->presentationScrollBar()->value(), 8);
        QCOMPARE(w->scrollPosn, -74);
        // Far more than the range in either direction stops at the ends, at the maximum and then
        // at 0, where the position is 6 again.
        w->presentCanvas_MouseWheel(0, 100000);
        QCOMPARE(w->presentationScrollBar()->value(), max);
        w->presentCanvas_MouseWheel(0, -100000);
        QCOMPARE(w->presentationScrollBar()->value(), 0);
        QCOMPARE(w->scrollPosn, 6);

        // A short page has nothing to scroll.
        viewWindow *s = open(QStringLiteral("Short"));
        s->presentCanvas()->grab();
        QCOMPARE(s->presentationScrollBar()->maximum(), 0);
    }

    // A viewer whose recipe was renamed or cut away draws nothing and does not fail.
    void titleThatNamesNoRecipe()
    {
        viewWindow *w = open(QStringLiteral("Cake"));
        // Taken out of the book while its viewer is open, so the title no longer leads to a
        // recipe. Painting has to manage without one, leave nothing to scroll and trip no
        // assertion.
        theRecipes->deleteRecipe(QStringLiteral("Cake"));
        w->presentCanvas()->grab();
        QCOMPARE(w->presentationScrollBar()->maximum(), 0);
        QCOMPARE(AppCore::failedAssertions(), 0);
    }

    void fullScreenAndBack_data()
    {
        QTest::addColumn<int>("availableWidth");
        QTest::addColumn<double>("ratio");
        // The ratio multiplies the font size, so 12 points become 24 at a ratio of 2 and 48 at 4.
        // A width of 1000 still gives 2, although it is less than twice the 680 of the normal
        // window.
        QTest::newRow("1440 gives 2") << 1440 << 2.0;
        QTest::newRow("3000 gives 4") << 3000 << 4.0;
        QTest::newRow("1000 gives 2") << 1000 << 2.0;
    }
    void fullScreenAndBack()
    {
        QFETCH(int, availableWidth);
        QFETCH(double, ratio);
        // Replaces the real screens, so the expected geometry does not depend on the machine. It
        // has to exist before goFullScreen looks for a screen.
        FakeScreenService screens({FakeScreenService::screen(QRect(0, 0, availableWidth, 1200), 25)});
        viewWindow *w = open(QStringLiteral("Cake"));
        w->setGeometry(100, 100, 680, 620);
        const QRect before = w->geometry();

        w->goFullScreen();
        // The 25 given with the screen is kept clear at its top. For a width of 1440 the window
        // comes to x 2, y 47, width 1438 and height 1153.
        QCOMPARE(w->geometry(), QRect(2, 25 + 22, availableWidth - 2, 1200 - 25 - 22));
        QCOMPARE(w->fullScreenRatio, ratio);
        QCOMPARE(w->localFontSize, qint64(12 * ratio));
        QVERIFY(w->viewNormalButton()->isVisibleTo(w));
        QVERIFY(!w->viewFullScreen()->isVisibleTo(w));
        QMenu full;
        // The menu is built anew on request, so its first item follows the present state: it
        // offers the way back while the viewer fills the screen.
        w->presentCanvas_ConstructContextualMenu(full);
        QCOMPARE(full.actions().first()->text(), QStringLiteral("Show at Normal Size"));

        // Going back has to restore the position as well as the size, and the font size of 12
        // along with them.
        w->goNormalView();
        QCOMPARE(w->geometry(), before);
        QCOMPARE(w->localFontSize, 12);
        QVERIFY(!w->viewNormalButton()->isVisibleTo(w));
        QVERIFY(w->viewFullScreen()->isVisibleTo(w));
    }

    void fullScreenOffEveryScreenUsesTheFirst()
    {
        FakeScreenService screens({FakeScreenService::screen(QRect(0, 0, 1440, 900)),
                                   FakeScreenService::screen(QRect(1440, 0, 1920, 1080))});
        viewWindow *w = open(QStringLiteral("Cake"));
        // Far outside both screens, so no screen contains the window. The first is taken then,
        // giving x = 2; on the second the window would start beyond 1440.
        w->setGeometry(-5000, -5000, 680, 620);
        w->goFullScreen();
        QCOMPARE(w->geometry().topLeft(), QPoint(2, 22));
    }

    void contextMenu()
    {
        viewWindow *w = open(QStringLiteral("Cake"));
        QMenu menu;
        QVERIFY(w->presentCanvas_ConstructContextualMenu(menu));
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Show Full Screen", "-", "Edit Recipe", "-", "Copy Recipe", "Copy Ingredients",
                                     "e-Mail Recipe", "-", "Close"}));
        // A text the menu does not know is still reported as handled, and the viewer stays open.
        QVERIFY(w->presentCanvas_ContextualMenuAction(QStringLiteral("no such item")));
        QVERIFY(w->isVisible());

        // Edit Recipe hands over to the editor and closes the viewer, so a plain pointer would be
        // left dangling. The QPointer lets the test see the deletion.
        QPointer<viewWindow> p = w;
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Edit Recipe"));
        QCOMPARE(editorsOpened, QStringList{QStringLiteral("Cake")});
        // The global carries the title to the factory and is emptied afterwards, so that a later
        // command does not pick up an old title.
        QVERIFY(theRecipeToEdit.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.isNull());
    }

    // The buttons and the context menu run the application's commands, which act on the
    // viewer's recipe while it is in front.
    void commandsOfButtonsAndMenu()
    {
        // Receives the commands sent while it is in scope. The real handlers for speech, copying
        // and mail do not run, and the order in which names arrive can be compared.
        CommandRouter router;
        QStringList ran;
        for (const char *item : {"SpeechSpeakRecipe", "SpeechSpeakIngredients", "CopySpecialCopyRecipe",
                                 "CopySpecialCopyIngredients", "RecipeseMailRecipe"}) {
            const QString name = QString::fromLatin1(item);
            // The name is captured by value because the loop variable is gone when the command
            // runs; the list is captured by reference so that the calls add to it. Returning true
            // reports the command as handled.
            router.applicationHandlers().bind(name, [&ran, name] {
                ran << name;
                return true;
            });
        }
        viewWindow *w = open(QStringLiteral("Cake"));
        w->SpeakRecipeButton()->click();
        w->SpeakIngredientsButton()->click();
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Copy Recipe"));
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Copy Ingredients"));
        w->presentCanvas_ContextualMenuAction(QStringLiteral("e-Mail Recipe"));
        QCOMPARE(ran, (QStringList{"SpeechSpeakRecipe", "SpeechSpeakIngredients", "CopySpecialCopyRecipe",
                                   "CopySpecialCopyIngredients", "RecipeseMailRecipe"}));
        w->viewFullScreen()->click();
        QVERIFY(w->viewNormalButton()->isVisibleTo(w));
        w->viewNormalButton()->click();
        QVERIFY(w->viewFullScreen()->isVisibleTo(w));
        QPointer<viewWindow> p = w;
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Close"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.isNull());
    }

    void doubleClick_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("opens");
        // Two presses count as a double click when fewer than 25 ticks lie between them, so 24
        // opens the editor and 25 does not.
        QTest::newRow("24 ticks") << 24 << true;
        QTest::newRow("25 ticks") << 25 << false;
    }
    void doubleClick()
    {
        QFETCH(int, gap);
        QFETCH(bool, opens);
        FakeTickClock clock;
        // The viewer is deleted in the case that opens the editor, so it is held by a QPointer,
        // whose being null is itself part of the result.
        QPointer<viewWindow> w = open(QStringLiteral("Cake"));
        QVERIFY(!w->presentCanvas_MouseDown(10, 10));
        clock.advanceTicks(gap);
        QVERIFY(!w->presentCanvas_MouseDown(10, 10));
        QCOMPARE(editorsOpened.size(), opens ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.isNull(), opens);
        // A press that comes too late is remembered as a first one, so that another soon after it
        // can complete a double click.
        if (!opens)
            QCOMPARE(w->lastClickTime, clock.ticks());
    }

    void doubleClickBringsTheOpenEditorForward()
    {
        FakeTickClock clock;
        // A minimal editor that reports it is working on "Cake". It lives on the stack, so it is
        // closed at the end of the test and not deleted.
        struct Editor : QWidget, RecipeEditorAccess
        {
            std::shared_ptr<recipeClass> getLocalRecipe() override
            {
                return theRecipes ? theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Cake"))) : nullptr;
            }
            void updateEditWindow(bool) override {}
            QString recipeEditing() const override { return QStringLiteral("Cake"); } // opened on it
        } editor;
        // Class and title together make it look like an open editor for this recipe. The double
        // click then has to bring it to the front instead of asking the factory for another.
        WindowRegistry::instance().registerWindow(&editor, WindowKind::Document, App::editorClass);
        WindowRegistry::setLogicalTitle(&editor, App::editorWindowTitle(QStringLiteral("Cake")));
        editor.show();
        viewWindow *w = open(QStringLiteral("Cake"));
        QCOMPARE(WindowRegistry::instance().frontWindow(), w);
        w->presentCanvas_MouseDown(0, 0);
        clock.advanceTicks(3);
        w->presentCanvas_MouseDown(0, 0);
        QVERIFY(editorsOpened.isEmpty());
        QCOMPARE(WindowRegistry::instance().frontWindow(), &editor);
        editor.close();
    }

    void editingWithoutRecipeDoesNothing()
    {
        FakeTickClock clock;
        // Built directly because showRecipe gives no window without a recipe. The title names
        // nothing in the book, so both ways to the editor, double click and menu item, have to
        // leave the viewer open and ask for nothing.
        auto *w = new viewWindow;
        WindowRegistry::setLogicalTitle(w, QStringLiteral("Ghost"));
        w->show();
        w->presentCanvas_MouseDown(0, 0);
        clock.advanceTicks(1);
        w->presentCanvas_MouseDown(0, 0);
        w->presentCanvas_ContextualMenuAction(QStringLiteral("Edit Recipe"));
        QVERIFY(w->isVisible());
        QVERIFY(editorsOpened.isEmpty());
        QCOMPARE(AppCore::failedAssertions(), 0);
        w->close();
    }

    void menuItemsWhileInFront()
    {
        viewWindow *w = open(QStringLiteral("Cake"));
        theMenuBar &bar = theMenuBar::instance();
        // Find Again needs a search that goes one match at a time. With searchAllAtOnce set to
        // true further down, the same search text leaves the item disabled.
        searchAllAtOnce = false;
        searchString = QStringLiteral("soup");
        w->enableMenuItems();
        // The item name is passed as the message too, so a failure tells which item of the list
        // had the wrong state.
        for (const char *on : {"FileNewRecipeBook", "FileImportRecipes", "FilePrint", "FilePageSetup", "EditCopy",
                               "CopySpecialCopyIngredients", "RecipesEditRecipe", "RecipesNewRecipe",
                               "SpeechStopSpeaking", "ShoppingListsExportShoppingList", "EditFindAgain"})
            QVERIFY2(bar.item(QString::fromLatin1(on))->isEnabled(), on);
        for (const char *off : {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditSelectAll",
                                "RecipesViewRecipe", "RecipesDeleteRecipe", "RecipesAddaPhoto",
                                "RecipesReducePhotoSize", "RecipesRemovePhoto", "EditSetasMainIngredient"})
            QVERIFY2(!bar.item(QString::fromLatin1(off))->isEnabled(), off);

        searchAllAtOnce = true;
        w->enableMenuItems();
        QVERIFY(!bar.item(QStringLiteral("EditFindAgain"))->isEnabled());

        // A full book has no room for another recipe.
        for (int i = theRecipes->getNumRecipes(); i <= theRecipeListSize; ++i)
            addRecipe(QStringLiteral("R%1").arg(i), QString());
        QCOMPARE(theRecipes->getNumRecipes(), 5000);
        // The states are worked out when enableMenuItems runs, so it has to be called again after
        // the book has changed.
        w->enableMenuItems();
        QVERIFY(!bar.item(QStringLiteral("RecipesNewRecipe"))->isEnabled());
        QVERIFY(!bar.item(QStringLiteral("FileImportRecipes"))->isEnabled());
    }

    // For looking at the viewer on a real display: CV_VIEWER_SHOT=<png> saves the
    // window as drawn, and CV_VIEWER_HOLD_MS keeps it up that long.
    void lookAtTheViewer()
    {
        const QString shot = qEnvironmentVariable("CV_VIEWER_SHOT");
        if (shot.isEmpty())
            QSKIP("set CV_VIEWER_SHOT to a file name to look at the viewer");
        // The order of these additions matters: the recipe below refers to ingredients,
        // measurements and preparations by position, so butter is 1, cup is 0 and softened is 0.
        theIngredients->add(QStringLiteral("flour"));
        theIngredients->add(QStringLiteral("butter"));
        theIngredients->add(QStringLiteral("egg"));
        theIngredients->add(QStringLiteral("sugar"));
        theIngredients->updateNotes(1, QStringLiteral("Unsalted"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        thePreparations->add(QStringLiteral("softened"));
        thePreparations->add(QStringLiteral("beaten"));
        auto r = std::make_shared<recipeClass>();
        r->set(QStringLiteral("Butter Shortbread"), QStringLiteral("Dessert"), QStringLiteral("Snack"), QString(),
               QStringLiteral("25 minutes"), QStringLiteral("15 minutes"), QStringLiteral("4"),
               QStringLiteral("Grandmother's card box"),
               QStringLiteral("Best made a day ahead; keeps a week in a tin."),
               QStringLiteral("Heat the oven to 160 C. Cream the butter and sugar until pale, then work in the "
                              "flour until the dough holds together.\n\nPress into a tin, prick all over and "
                              "bake until just golden. Cut into fingers while warm."),
               0);
        r->addLabel(QStringLiteral("Dough"), QString());
        r->addIngredient(0, QStringLiteral("2"), 0, -1);
        // Reads as one cup of butter, softened: ingredient 1, amount 1, measurement 0, preparation
        // 0. The egg further down has -1 for its measurement.
        r->addIngredient(1, QStringLiteral("1"), 0, 0);
        r->addIngredient(3, QStringLiteral("1/2"), 0, -1);
        r->addIngredient(2, QStringLiteral("1"), -1, 1);
        r->addRecipe(QStringLiteral("Vanilla Sugar"), QStringLiteral("2"));
        r->setRating(5);
        r->setNutrition(QStringLiteral("1 finger"), QStringLiteral("180"), QStringLiteral("90"), QStringLiteral("10"),
                        QStringLiteral("6"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("20"),
                        QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("6"), QString(),
                        QString(), QStringLiteral("4"), QString());
        theRecipes->addRecipe(r);
        viewWindow *w = viewWindow::showRecipe(r->getTitle(), r);
        w->move(40, 40);
        // Serves 4 gives the full menu, so row 7 is there and the page is drawn at 6/4.
        w->scalePopup()->setCurrentIndex(7); // 6 Servings
        w->scalePopup_Change();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The variable reads as 0 when it is not set, so the picture is then taken without holding
        // the window.
        QTest::qWait(qEnvironmentVariableIntValue("CV_VIEWER_HOLD_MS"));
        QVERIFY(w->grab().save(shot));
    }

    void lastViewerClosedBringsBackTheMainWindow()
    {
        QWidget *mainWindow = nullptr;
        // Creates the main window on request and notes it in the local variable, so a non-null
        // pointer proves that closing the viewer asked for it. The variable is captured by
        // reference, so the factory must be removed before this test returns.
        App::setSharedWindowFactory(App::mainWindowClass, [&mainWindow] {
            mainWindow = new QWidget;
            WindowRegistry::instance().registerWindow(mainWindow, WindowKind::Document, App::mainWindowClass);
            return mainWindow;
        });
        viewWindow *w = open(QStringLiteral("Cake"));
        w->close();
        QVERIFY(mainWindow);
        QVERIFY(mainWindow->isVisible());
        // Hidden again, so that being visible in the checks below could come from nothing but a
        // viewer's closing.
        mainWindow->hide();

        // Not while quitting.
        ViewerHandOver::setQuittingProbe([] { return true; });
        w = open(QStringLiteral("Pie"));
        w->close();
        QVERIFY(!mainWindow->isVisible());

        // Nor while another window stays open.
        ViewerHandOver::setQuittingProbe(nullptr);
        viewWindow *a = open(QStringLiteral("Tart"));
        open(QStringLiteral("Flan"));
        // The other viewer is still open, so this was not the last one and the main window stays
        // hidden.
        a->close();
        QVERIFY(!mainWindow->isVisible());
        // Removed before the window is deleted, since cleanup still has a viewer to close and that
        // must not lead back to a deleted window.
        App::setSharedWindowFactory(App::mainWindowClass, nullptr);
        delete mainWindow;
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this source file,
// and its generated code has to be compiled together with the class.
CV_APP_TEST_MAIN(tst_viewwindow)
#include "tst_viewwindow.moc"
