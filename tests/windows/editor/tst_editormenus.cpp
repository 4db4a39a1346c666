/*
 * Checks which menu items a recipe editor enables, in two layers. The first tests fill an Inputs
 * by hand and look at the list EditorMenuStates::states makes of it, with no window open. The
 * later ones open real editors, whose menuInputs and enableMenuItems carry the window's state to
 * the shared menu bar, and send Undo and Redo through the CommandRouter. The menu bar shows a
 * change in the editor only after enableMenuItems is called again.
 */
#include "AppTestMain.h"
#include "EditorTestSupport.h"
#include "JpegPhoto.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/EditorMenuStates.h"

#include <QAction>
#include <QImage>
#include <QPushButton>

using namespace globals;

class tst_editormenus : public EditorTestBase
{
    Q_OBJECT

    using Inputs = EditorMenuStates::Inputs;
    using Picture = EditorMenuStates::Picture;

    // Turns the ordered list into a lookup by name. The order is lost and a repeated name keeps
    // its last state, so tests of order and count use the list itself. Looking up a name that is
    // not in the hash gives false, the same as a disabled item.
    static QHash<QString, bool> asHash(const QList<QPair<QString, bool>> &states)
    {
        QHash<QString, bool> hash;
        for (const auto &[item, on] : states)
            hash.insert(item, on);
        return hash;
    }

    // The starting point the table tests vary: a book with room to spare and one undo step at
    // index 0. Fields not set here keep the defaults of Inputs, so a test sets only what it is
    // about.
    static Inputs freshEditor()
    {
        Inputs in;
        in.bookExists = true;
        in.numRecipes = 10;
        in.undoIndex = 0;
        return in;
    }

    // Only the size matters to these tests; the colour is arbitrary.
    static QString photoText(int width, int height)
    {
        return jpegPhotoText(width, height, Qt::darkGreen);
    }

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so no recipe or
    // editor carries over to the next.
    void init() { setUpBook(); }
    void cleanup() { tearDownBook(); }

    // --- The table ------------------------------------------------------------------------------------

    void theFortyThreeItemsInTheirOrder()
    {
        const QList<QPair<QString, bool>> states = EditorMenuStates::states(freshEditor());
        // Comes first because a failed QCOMPARE leaves the test, so the fixed positions below are
        // not read from a list that is too short.
        QCOMPARE(states.size(), 43);
        QCOMPARE(states.first().first, QStringLiteral("FileNewRecipeBook"));
        QCOMPARE(states.at(7).first, QStringLiteral("EditUndo"));
        QCOMPARE(states.at(31).first, QStringLiteral("RecipesReducePhotoSize"));
        QCOMPARE(states.last().first, QStringLiteral("ShoppingListsAddItemstoList"));
        // Every item the menu bar does not enable by itself is among them, and every
        // name is an item of the menu bar.
        const QHash<QString, bool> hash = asHash(states);
        for (const char *manual : {"FileClose", "FileExportRecipes", "FilePrint", "RecipesNewRecipe",
                                   "RecipesEditRecipe", "RecipesDeleteRecipe", "RecipesAddaPhoto",
                                   "RecipesRemovePhoto", "ShoppingListsExportShoppingList"})
            QVERIFY2(hash.contains(QLatin1String(manual)), manual);
        for (const auto &[item, on] : states)
            QVERIFY2(theMenuBar::instance().hasItem(item), qPrintable(item));
    }

    void aFreshEditor()
    {
        const QHash<QString, bool> s = asHash(EditorMenuStates::states(freshEditor()));
        // Undo is on although nothing has been edited: an undo index of 0 already counts as a step
        // to take back.
        QVERIFY(s.value("EditUndo"));
        QVERIFY(!s.value("EditRedo"));
        QVERIFY(!s.value("EditSetasMainIngredient"));
        QVERIFY(!s.value("RecipesEditIngredientNotes"));
        QVERIFY(!s.value("RecipesEditRecipe"));
        QVERIFY(!s.value("RecipesDeleteRecipe"));
        QVERIFY(!s.value("EditFindAgain"));
        QVERIFY(!s.value("RecipesReducePhotoSize"));
        QVERIFY(!s.value("RecipesRemovePhoto"));
        for (const char *on : {"RecipesViewRecipe", "RecipeseMailRecipe", "SpeechSpeakRecipe", "FilePrint",
                               "FileExportRecipes", "ShoppingListsCreateShoppingList", "EditCut", "EditSelectAll",
                               "RecipesNewRecipe", "FileImportRecipes"})
            QVERIFY2(s.value(QLatin1String(on)), on);
    }

    // The limit is tested from both sides: at 4999 one more recipe fits, at 5000 none does.
    // Without a book there is no room either, though the count is 0.
    void roomForARecipe_data()
    {
        QTest::addColumn<bool>("bookExists");
        QTest::addColumn<qint64>("numRecipes");
        QTest::addColumn<bool>("room");
        QTest::newRow("4999 recipes") << true << qint64(4999) << true;
        QTest::newRow("5000 recipes") << true << qint64(5000) << false;
        QTest::newRow("no book") << false << qint64(0) << false;
    }

    void roomForARecipe()
    {
        QFETCH(bool, bookExists);
        QFETCH(qint64, numRecipes);
        QFETCH(bool, room);
        Inputs in = freshEditor();
        in.bookExists = bookExists;
        in.numRecipes = numRecipes;
        const QHash<QString, bool> s = asHash(EditorMenuStates::states(in));
        // New and Import both add recipes, so they must follow the same limit.
        QCOMPARE(s.value("RecipesNewRecipe"), room);
        QCOMPARE(s.value("FileImportRecipes"), room);
    }

    void photoItems_data()
    {
        // The enum travels as an int, which QTest can store in a column without registering a
        // type; photoItems casts it back.
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("reduce");
        QTest::addColumn<bool>("remove");
        // At 500 wide this is over the limit of the next rows, yet both items stay off: a
        // placeholder is not a photo of the recipe.
        QTest::newRow("placeholder") << int(Picture::Placeholder) << 500 << 500 << false << false;
        // A width of 400 is still small enough and 401 is not. The height is the same in both
        // rows, so only the width makes the difference.
        QTest::newRow("400 by 300") << int(Picture::Photo) << 400 << 300 << false << true;
        QTest::newRow("401 by 300") << int(Picture::Photo) << 401 << 300 << true << true;
        // A photo that yields no picture cannot be reduced but can still be removed.
        QTest::newRow("no picture made") << int(Picture::None) << 0 << 0 << false << true;
    }

    void photoItems()
    {
        QFETCH(int, picture);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, reduce);
        QFETCH(bool, remove);
        Inputs in = freshEditor();
        in.picture = Picture(picture);
        in.pictureWidth = width;
        in.pictureHeight = height;
        const QHash<QString, bool> s = asHash(EditorMenuStates::states(in));
        QCOMPARE(s.value("RecipesReducePhotoSize"), reduce);
        QCOMPARE(s.value("RecipesRemovePhoto"), remove);
    }

    // One Inputs is built up step by step, and each check depends on what was set just before it,
    // so the order of the lines matters.
    void findAgainAndSelectedLines()
    {
        Inputs in = freshEditor();
        in.searchAllAtOnce = false;
        QVERIFY(!asHash(EditorMenuStates::states(in)).value("EditFindAgain"));
        in.searchString = QStringLiteral("leek");
        QVERIFY(asHash(EditorMenuStates::states(in)).value("EditFindAgain"));
        // A selected line is enough for the main ingredient; the notes also need
        // selectedLineHasNotes.
        in.selectedLines = 1;
        in.firstSelectedLine = 2;
        QVERIFY(asHash(EditorMenuStates::states(in)).value("EditSetasMainIngredient"));
        // A divider label or a recipe used as an ingredient has no notes to open.
        QVERIFY(!asHash(EditorMenuStates::states(in)).value("RecipesEditIngredientNotes"));
        in.selectedLineHasNotes = true;
        QVERIFY(asHash(EditorMenuStates::states(in)).value("RecipesEditIngredientNotes"));
    }

    // --- The window -------------------------------------------------------------------------------------

    void theEditorSetsTheMenusAsItStands()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        theMenuBar &bar = theMenuBar::instance();
        e->enableMenuItems();
        QVERIFY(bar.item("EditUndo")->isEnabled());
        QVERIFY(!bar.item("EditRedo")->isEnabled());
        QVERIFY(!bar.item("RecipesEditRecipe")->isEnabled());
        QVERIFY(!bar.item("RecipesRemovePhoto")->isEnabled());
        QVERIFY(!bar.item("EditSetasMainIngredient")->isEnabled());

        // Undo on an untouched editor uses up its one step, which swaps the two items: Undo goes
        // off and Redo comes on.
        e->doUndo();
        e->enableMenuItems();
        QVERIFY(!bar.item("EditUndo")->isEnabled());
        QVERIFY(bar.item("EditRedo")->isEnabled());

        // A selected ingredient line (of any kind) can be the main one; only a line of a
        // dictionary ingredient has notes to open.
        e->localRecipe->addLabel(QStringLiteral("For the sauce"), QString());
        e->localRecipe->addRecipe(QStringLiteral("Stock"), QStringLiteral("1 cup"));
        // The line stores the ingredient's index in the dictionary, not its name, so leek has to
        // be in the dictionary before contains can supply that index.
        globals::theIngredients->add(QStringLiteral("leek"));
        e->localRecipe->addIngredient(globals::theIngredients->contains(QStringLiteral("leek")), QStringLiteral("2"), -1, -1);
        // The lines were added to the working copy behind the window's back; the list must be
        // filled from it again before its rows can be selected.
        e->updateEditWindow(true);
        for (int line : {0, 1, 2}) {
            e->ingredientBox()->selectRow(line);
            // Still 1 on the second and third pass, because selecting a row replaces the earlier
            // selection.
            QCOMPARE(e->menuInputs().selectedLines, 1);
            QCOMPARE(e->menuInputs().firstSelectedLine, line);
            e->enableMenuItems();
            QVERIFY(bar.item("EditSetasMainIngredient")->isEnabled());
            // Rows 0 and 1 are the label and the recipe, row 2 is leek, the only one with notes to
            // open.
            QCOMPARE(bar.item("RecipesEditIngredientNotes")->isEnabled(), line == 2);
            QVERIFY(e->removeIngredientButton()->isEnabled());
        }
    }

    void thePhotoDecidesThePhotoItems()
    {
        std::shared_ptr<recipeClass> big = addRecipe(QStringLiteral("Big"));
        // Added after the recipe joined the book but before its editor opens, which is when the
        // picture is read. The width of 401 is the first that can be reduced.
        big->addPicture(photoText(401, 300));
        std::shared_ptr<recipeClass> broken = addRecipe(QStringLiteral("Broken"));
        // Sets the field directly, so that the recipe has a photo text from which no picture can
        // be made. The editor must then report None, not the placeholder.
        broken->itsPhoto = QStringLiteral("bm90IGEgcGljdHVyZQ==");
        oneRecipeWindow *e = openEditor(QStringLiteral("Big"));
        QCOMPARE(e->menuInputs().picture, Picture::Photo);
        QCOMPARE(e->itsPicture.size(), QSize(401, 300));
        oneRecipeWindow *f = openEditor(QStringLiteral("Broken"));
        QVERIFY(f->itsPicture.isNull());
        QCOMPARE(f->menuInputs().picture, Picture::None);
    }

    void theEditorAnswersItsFourItems()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        for (const char *item : {"EditUndo", "EditRedo", "EditSetasMainIngredient", "RecipesEditIngredientNotes"})
            QVERIFY2(e->hasMenuHandler(QLatin1String(item)), item);
        // Setting the main ingredient makes sense only inside an editor, so the application must
        // not offer a handler for it as well.
        QVERIFY(!CommandRouter::instance().applicationHandlers().contains(QStringLiteral("EditSetasMainIngredient")));

        // Undo chosen while the editor is in front goes to the editor.
        WindowRegistry::instance().bringToFront(e);
        e->titleField()->setText(QStringLiteral("Broth"));
        // Route::Window shows that the editor took the command and not an application handler. The
        // title goes from Broth back to Soup, and Redo brings Broth back, so the typed text was
        // kept when Undo ran.
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditUndo")), CommandRouter::Route::Window);
        QCOMPARE(e->titleField()->text(), QStringLiteral("Soup"));
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("EditRedo")), CommandRouter::Route::Window);
        QCOMPARE(e->titleField()->text(), QStringLiteral("Broth"));
    }
};

CV_APP_TEST_MAIN(tst_editormenus)
#include "tst_editormenus.moc"
