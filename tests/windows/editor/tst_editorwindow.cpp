/*
 * Drives the recipe editor window through its real widgets and checks what they show, what the
 * editor's working copy holds, what the book keeps and what an open viewer draws. A typical test
 * puts a recipe in the book, opens its editor, types or sets fields, then reads the working copy
 * back with getLocalRecipe() or looks at the flags itsChanged and itsUpdated. The two flags are
 * distinct: itsChanged goes with the window's modified mark, while itsUpdated tells that a viewer
 * has yet to be refreshed and is lowered by refreshViewWindow(). Slots ending in _data supply the
 * rows for the slot of the same name without that ending. Viewer tests must redraw the canvas
 * before they read its text, because that text follows the drawn page and not the typing.
 */
#include "AppTestMain.h"
#include "EditorTestSupport.h"
#include "FakeAlertSound.h"
#include "ScriptedPromptService.h"

#include "platform/LockedLayout.h"
#include "text/RecipeText.h"
#include "platform/AccessibleCanvas.h"
#include "platform/preferencesClass.h"
#include "windows/display/RecipeCanvas.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/EditorCanvas.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/EditorRectangle.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

using namespace globals;

// Each private slot is found by Qt Test through the meta-object, so a new test needs only to be
// declared there; the static helpers above the slots are not run as tests.
class tst_editorwindow : public EditorTestBase
{
    Q_OBJECT

    // A recipe with every field of the record part set.
    static std::shared_ptr<recipeClass> fullRecipe(const QString &title)
    {
        auto r = std::make_shared<recipeClass>();
        // The second course is in small letters and the third is empty, which
        // everyFieldShownAndReadBack relies on: the editor has to show "Main Dish" for the one and
        // its blank first row for the other.
        r->set(title, QStringLiteral("Soup"), QStringLiteral("main dish"), QString(), QStringLiteral("1 hour"),
               QStringLiteral("20 min"), QStringLiteral("6"), QStringLiteral("Grandma's cards"),
               QStringLiteral("First line.\nSecond line."), QStringLiteral("Chop.\n\nSimmer.\nServe hot."), 0);
        // All sixteen arguments are strings taken by position, so a swapped pair would still
        // compile. The ones a test reads back are the serving size "1 cup", calories "250", total
        // fat "10.5", iron "15" and the two-line last one.
        r->setNutrition(QStringLiteral("1 cup"), QStringLiteral("250"), QStringLiteral("90"), QStringLiteral("10.5"),
                        QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("800"), QStringLiteral("31"),
                        QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("10"),
                        QStringLiteral("20"), QStringLiteral("8"), QStringLiteral("15"),
                        QStringLiteral("Potassium 300 mg\nZinc 2 mg"));
        // 2500 is an entry of the daily calorie pop-up, so it comes back unchanged; a basis that
        // is not in the pop-up would be read back as 2000, as servesAndDailyCaloriesRoundTrip
        // shows.
        r->setDailyCalories(2500);
        r->setRating(4);
        theRecipes->addRecipe(r);
        return r;
    }

    // Types `text` key by key into the emptied field named `field` in a new recipe's
    // editor; answers the field, or null where the editor has no such line.
    static QLineEdit *typedIntoAField(const QString &field, const QString &text)
    {
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        auto *f = qobject_cast<QLineEdit *>(e->controlNamed(field));
        // The cast gives null for an unknown name and also for a control of another type, so a
        // multi-line field such as otherEntry cannot be typed into through this helper.
        if (!f)
            return nullptr;
        f->clear();
        f->setFocus();
        // Single key events pass through the field's validator and its proposals after every
        // letter. setText() would put the whole text in at once without asking the validator, and
        // the tests of refused keys would prove nothing.
        QTest::keyClicks(f, text);
        return f;
    }

private slots:
    // Qt Test calls these two around each test function and, where it has data, around each row. A
    // test therefore adds the recipes it needs itself and may use the same title in every row.
    void init() { setUpBook(); }
    void cleanup() { tearDownBook(); }

    // --- The layout ---------------------------------------------------------------------------

    void controlsMadeInTheirOrder()
    {
        // The order of the controls is checked at its start, at two places inside and at its end.
        // A control added or removed anywhere shifts the positions after it, so the count and the
        // fixed indexes below have to be changed together.
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        QVERIFY(e);
        // The list holds QObject pointers and not QWidget pointers because the timer is one of the
        // controls.
        const QList<QObject *> &controls = e->controls();
        QCOMPARE(controls.size(), 88);
        QStringList names;
        for (QObject *c : controls)
            names << c->objectName();
        QCOMPARE(names.mid(0, 5), QStringList({"nutritionShading3", "nutritionShading2", "nutritionShading1",
                                                "updateTimer", "titleField"}));
        QCOMPARE(names.at(37), QStringLiteral("ingredientBox"));
        QCOMPARE(names.at(69), QStringLiteral("dividingLine"));
        // mid(84) runs to the end of the list, so with 88 controls it yields indexes 84 to 87 and
        // also proves that recipePhotoCanvas is the last.
        QCOMPARE(names.mid(84), QStringList({"Label14", "Label47", "ratingCanvas", "recipePhotoCanvas"}));
        // Every getter finds its control by name.
        QCOMPARE(e->titleField()->objectName(), QStringLiteral("titleField"));
        QCOMPARE(e->Label46()->objectName(), QStringLiteral("Label46"));
        // The interval is in milliseconds: a repeating timer of two seconds, already running when
        // the editor has opened.
        QCOMPARE(e->updateTimer()->interval(), 2000);
        QVERIFY(e->updateTimer()->isActive());
        QVERIFY(!e->updateTimer()->isSingleShot());
    }

    void controlsAtTheirDesignPlaces_data()
    {
        // Each row gives a control's rectangle in the 790 by 670 design and the window edges it is
        // locked to. Locked to two opposite edges a control stretches, locked to one of them it
        // keeps its size and moves with that edge.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<int>("locks");
        using E = LockedLayout;
        // The title starts at 115 and is 352 wide, so its last column is 466, short of the stars
        // that begin at 480. Since it is locked left and right and the stars only right, that gap
        // stays the same at every width.
        QTest::newRow("titleField") << "titleField" << QRect(115, 15, 352, 21) << int(E::LockLeft | E::LockTop | E::LockRight);
        QTest::newRow("coursePopUp3") << "coursePopUp3" << QRect(381, 48, 125, 20) << int(E::LockLeft | E::LockTop);
        // Locked to all four edges, this field takes up extra room both ways. Its bottom is 445 +
        // 205 = 650, the same as that of doneButton (630 + 20) and otherEntry (568 + 82), and the
        // three keep in line because each is locked to the bottom.
        QTest::newRow("instructionField") << "instructionField" << QRect(115, 445, 481, 205)
                                          << int(E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);
        QTest::newRow("doneButton") << "doneButton" << QRect(19, 630, 83, 20) << int(E::LockLeft | E::LockBottom);
        // Without a lock to the bottom the ingredient list grows in width only; were it to grow in
        // height, it would run into the instruction field, which starts at a fixed 445.
        QTest::newRow("ingredientBox") << "ingredientBox" << QRect(115, 295, 481, 110)
                                       << int(E::LockLeft | E::LockTop | E::LockRight);
        QTest::newRow("editMeasureButton") << "editMeasureButton" << QRect(558, 12, 38, 28)
                                           << int(E::LockTop | E::LockRight);
        QTest::newRow("recipePhotoCanvas") << "recipePhotoCanvas" << QRect(446, 80, 150, 150)
                                           << int(E::LockTop | E::LockRight);
        QTest::newRow("ratingCanvas") << "ratingCanvas" << QRect(480, 19, 67, 13) << int(E::LockTop | E::LockRight);
        // The shading is as high as the whole design, 670, and is locked to top and bottom so that
        // it still reaches the lower edge of a higher window.
        QTest::newRow("nutritionShading1") << "nutritionShading1" << QRect(615, 0, 74, 670)
                                           << int(E::LockTop | E::LockRight | E::LockBottom);
        QTest::newRow("otherEntry") << "otherEntry" << QRect(633, 568, 137, 82)
                                    << int(E::LockTop | E::LockRight | E::LockBottom);
        QTest::newRow("ironEntry") << "ironEntry" << QRect(738, 527, 32, 21) << int(E::LockTop | E::LockRight);
        QTest::newRow("proteinPercent") << "proteinPercent" << QRect(712, 274, 58, 20) << int(E::LockTop | E::LockRight);
        QTest::newRow("Label14") << "Label14" << QRect(201, 82, 62, 20) << int(E::LockLeft | E::LockTop);
    }

    void controlsAtTheirDesignPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, design);
        QFETCH(int, locks);
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        // The timer is also among the named controls but is no widget, so a row naming it would
        // fail at the check below.
        auto *control = qobject_cast<QWidget *>(e->controlNamed(name));
        QVERIFY(control);
        // The layout is asked for the design rectangle and not the widget for its geometry, so the
        // result does not depend on the size the window happened to open with.
        QCOMPARE(e->lockedLayout()->designRect(control), design);
        QCOMPARE(int(e->lockedLayout()->locks(control)), locks);
        QCOMPARE(e->lockedLayout()->designSize(), QSize(790, 670));
    }

    void resizingKeepsTheLockedEdges()
    {
        // Geometries are taken at one size and compared after the layout has grown by 100 in width
        // and 50 in height, so the expected values are differences and hold whatever the controls'
        // own design places are.
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        QWidget *content = e->contentArea();
        // The smallest content is 15 wider than the 790 of the design, so even at this size the
        // controls locked to the right stand 15 further right than designed.
        QCOMPARE(content->minimumSize(), QSize(805, 670));
        content->resize(805, 670);
        // Giving the layout its rectangle directly places the controls at once, so the geometries
        // can be read on the next lines without waiting for a resize event.
        e->lockedLayout()->setGeometry(QRect(QPoint(0, 0), QSize(805, 670)));
        const QRect title = e->titleField()->geometry();
        const QRect cook = e->cookTimeEntry()->geometry();
        const QRect instructions = e->instructionField()->geometry();
        const QRect done = e->doneButton()->geometry();
        const QRect photo = e->recipePhotoCanvas()->geometry();
        const QRect rating = e->ratingCanvas()->geometry();
        const QRect calories = e->caloriesEntry()->geometry();
        const QRect other = e->otherEntry()->geometry();

        e->lockedLayout()->setGeometry(QRect(0, 0, 905, 720));
        // adjusted() with only its third value set moves the right edge alone, which is
        // stretching; translated(), used for the photo and the stars, moves both edges and keeps
        // the size.
        QCOMPARE(e->titleField()->geometry(), title.adjusted(0, 0, 100, 0));
        QCOMPARE(e->cookTimeEntry()->geometry(), cook);
        QCOMPARE(e->instructionField()->geometry(), instructions.adjusted(0, 0, 100, 50));
        QCOMPARE(e->doneButton()->geometry(), done.translated(0, 50));
        QCOMPARE(e->recipePhotoCanvas()->geometry(), photo.translated(100, 0));
        QCOMPARE(e->ratingCanvas()->geometry(), rating.translated(100, 0));
        QCOMPARE(e->caloriesEntry()->geometry(), calories.translated(100, 0));
        // Locked to top, right and bottom but not left, this field does both: it moves 100 to the
        // right and its lower edge goes down by 50.
        QCOMPARE(e->otherEntry()->geometry(), other.translated(100, 0).adjusted(0, 0, 0, 50));
    }

    // However wide the window, the title field ends before the rating's stars, and the
    // stars before the measuring cup: nothing is drawn over the title.
    void theTitleFieldStopsShortOfTheStars_data()
    {
        // 805 is the minimum width of the content, checked in resizingKeepsTheLockedEdges, and so
        // the tightest case a user can reach.
        QTest::addColumn<int>("width");
        QTest::newRow("smallest") << 805;
        QTest::newRow("a little wider") << 905;
        QTest::newRow("wide") << 1400;
    }

    void theTitleFieldStopsShortOfTheStars()
    {
        QFETCH(int, width);
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        e->resize(width, e->height());
        // The layout is set to the exact width of the row, so the numbers below hold even if the
        // window itself settles on another size.
        e->lockedLayout()->setGeometry(QRect(QPoint(0, 0), QSize(width, 670)));
        const QRect title = e->titleField()->geometry();
        const QRect stars = e->ratingCanvas()->geometry();
        const QRect cup = e->editMeasureButton()->geometry();
        // QRect::right() is the last column inside the rectangle, so a strict comparison means no
        // shared column. At 805 the title is 352 + 15 = 367 wide and ends at 115 + 367 - 1 = 481,
        // while the stars begin at 480 + 15 = 495.
        QVERIFY2(title.right() < stars.left(), qPrintable(QStringLiteral("title ends at %1, stars begin at %2")
                                                              .arg(title.right())
                                                              .arg(stars.left())));
        // At 805 the stars end at 495 + 67 - 1 = 561 and the cup begins at 558 + 15 = 573.
        QVERIFY(stars.right() < cup.left());
        // This guards the other side of the rule: the title has to take all the extra width, since
        // a title field that never grew would also pass the checks above.
        QCOMPARE(title.width(), 352 + width - 790);
    }

    void initialStatesTextsAndMasks()
    {
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        QVERIFY(!e->addIngredientButton()->isEnabled());
        // The button is the default one even while it is disabled, so the two properties are
        // checked apart.
        QVERIFY(e->addIngredientButton()->isDefault());
        QVERIFY(!e->removeIngredientButton()->isEnabled());
        QVERIFY(e->doneButton()->isEnabled());
        QCOMPARE(e->doneButton()->text(), QStringLiteral("Done"));
        QCOMPARE(e->editCourseButton()->text(), QStringLiteral("Courses..."));
        QCOMPARE(e->titleField()->toolTip(), QStringLiteral("Enter the title of the recipe."));
        QCOMPARE(e->addRecipeIngredientButton()->toolTip(),
                 QStringLiteral("Click to add another recipe as an ingredient for this recipe. For example, an icing "
                                "recipe can be considered an ingredient in a cake recipe."));
        QCOMPARE(e->otherEntry()->toolTip(), QStringLiteral("Enter any additional nutritional information desired."));
        QCOMPARE(e->cautionMsg()->text(),
                 QStringLiteral("(note-not all of the ingredients are mentioned in the instructions)"));
        // pixelSize() returns -1 for a font whose size was set in points, so this also proves that
        // the label's size is set in pixels and does not vary with the screen's resolution.
        QCOMPARE(e->cautionMsg()->font().pixelSize(), 10);
        QVERIFY(e->Label27()->font().bold());
        QCOMPARE(e->Label27()->font().pixelSize(), 9);
        // Only the horizontal flag is tested, so the vertical alignment may change without failing
        // here.
        QVERIFY(e->Label27()->alignment() & Qt::AlignRight);
        QVERIFY(e->Label8()->alignment() & Qt::AlignHCenter);
        QCOMPARE(e->Label46()->text(), QStringLiteral("% Daily\nValue"));
        QCOMPARE(e->Label4()->text(), QStringLiteral("Serves"));
        // The pop-up offers two bases only; a recipe with another one falls back to 2000, see
        // servesAndDailyCaloriesRoundTrip.
        QCOMPARE(e->dailyCaloriePopup()->count(), 2);
        QCOMPARE(e->dailyCaloriePopup()->itemText(1), QStringLiteral("2500"));
        QCOMPARE(e->nutritionShading1()->fillColor(), QColor(0xC6, 0xCC, 0xDA));
        QCOMPARE(e->nutritionShading1()->borderWidth(), 0);
        QCOMPARE(e->ingredientBox()->columnCount(), 2);
        // Without this setting Tab would put a tab character into a multi-line field, and the
        // keyboard could not leave it along the order checked in tabOrderFollowsTheTabIndexes.
        QVERIFY(e->notesEntry()->tabChangesFocus());
        QVERIFY(e->instructionField()->tabChangesFocus());
        // With no focus policy, a click on the measuring cup leaves the focus in the field being
        // edited, and Tab passes the button by.
        QCOMPARE(e->editMeasureButton()->focusPolicy(), Qt::NoFocus);
        // The stars are rated by keys too; a click leaves the keys in the field being edited.
        QCOMPARE(e->ratingCanvas()->focusPolicy(), Qt::TabFocus);
    }

    void masksRefuseWhatTheyDoNotAdmit_data()
    {
        // "admitted" tells whether the whole text stands after typing. A refused row only says
        // that something was dropped, not what is left in the field.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("calories five digits") << "caloriesEntry" << "12345" << true;
        // The first five digits are let in and the sixth key is refused, so the field differs from
        // the text typed.
        QTest::newRow("calories six digits") << "caloriesEntry" << "123456" << false;
        QTest::newRow("calories letter") << "caloriesEntry" << "12a" << false;
        QTest::newRow("calories decimal") << "caloriesFromFatEntry" << "1.5" << false;
        // Four digits and one decimal are the most a field with a decimal holds; the next two rows
        // go one past the decimals and one past the digits.
        QTest::newRow("fat one decimal") << "totalFatEntry" << "1234.5" << true;
        QTest::newRow("fat two decimals") << "totalFatEntry" << "12.34" << false;
        QTest::newRow("fat five digits") << "sodiumEntry" << "12345" << false;
        QTest::newRow("vitamin three digits") << "vitaminAEntry" << "100" << true;
        QTest::newRow("vitamin four digits") << "ironEntry" << "1000" << false;
        QTest::newRow("serving size any text") << "servingSizeEntry" << "1 cup (240 ml)" << true;
        // A decimal comma is the decimal mark it is, whatever the desktop's language.
        QTest::newRow("fat decimal comma") << "saturatedFatEntry" << "1,5" << true;
        QTest::newRow("fat two decimal marks") << "totalFatEntry" << "1,5.5" << false;
        QTest::newRow("calories comma") << "caloriesEntry" << "1,5" << false;
        // Thousands as an amount writes them, within the field's digits.
        QTest::newRow("sodium thousands") << "sodiumEntry" << "1,200" << true;
        QTest::newRow("fat thousands and a decimal") << "totalFatEntry" << "1,200.5" << true;
        // Grouping buys no extra room: without its comma this is 12345, five digits, which the
        // sodium row above refuses as well.
        QTest::newRow("fat five digits grouped") << "totalFatEntry" << "12,345" << false;
        // A point is a decimal mark only and never a thousands mark, so the digits after the first
        // decimal are refused here where the same digits after a comma are kept.
        QTest::newRow("fat a point before three digits") << "totalFatEntry" << "1.200" << false;
    }

    void masksRefuseWhatTheyDoNotAdmit()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, admitted);
        QLineEdit *f = typedIntoAField(field, text);
        QVERIFY(f);
        // Both sides are booleans: the comparison of the texts is itself compared with what the
        // row expects, so one line serves the admitted and the refused rows.
        QCOMPARE(f->text() == text, admitted);
    }

    // Typed key by key, "1,5" is one and a half where the field takes a decimal, and
    // the percentage reads it so; where the field takes whole numbers, or is the Serves
    // field, the "," is refused and the alert tells it, and so are the digits typed
    // straight on after it, so neither "15" nor "1200" ever stands there. "1,200" is
    // twelve hundred, as in an amount: kept whole where the field takes a decimal, its
    // comma and what follows refused aloud where it takes whole numbers.
    void aDecimalCommaIsReadOrRefusedAloud_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // One beep is expected for each refused key. "1,5" in a whole-number field loses "," and
        // "5" and beeps twice; "1,200" loses four keys and beeps four times.
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("percentLabel");
        QTest::addColumn<QString>("percent");
        QTest::newRow("saturated fat") << "saturatedFatEntry" << "1,5" << "1,5" << 0 << "saturatedFatPercent" << "8%";
        QTest::newRow("dietary fiber") << "dietaryFiberEntry" << "1,5" << "1,5" << 0 << "fiberPercent" << "6%";
        // An empty label name skips the percentage check for the row.
        QTest::newRow("protein") << "proteinEntry" << "1,5" << "1,5" << 0 << "" << "";
        // Only "1" has been let in, and the label then shows a bare percent sign with no number
        // before it.
        QTest::newRow("calories") << "caloriesEntry" << "1,5" << "1" << 2 << "caloriesPercent" << "%";
        QTest::newRow("vitamin C") << "vitaminCEntry" << "1,5" << "1" << 2 << "" << "";
        QTest::newRow("serves") << "servesEntry" << "1,5" << "1" << 2 << "" << "";
        // The percentage proves how the comma was read: 50% stands for 1200, and a reading as 1.2
        // would give a thousandth of that. The cholesterol row below does the same for 1050.
        QTest::newRow("sodium thousands") << "sodiumEntry" << "1,200" << "1,200" << 0 << "sodiumPercent" << "50%";
        QTest::newRow("cholesterol thousands")
            << "cholesterolEntry" << "1,050" << "1,050" << 0 << "cholesterolPercent" << "350%";
        QTest::newRow("calories thousands") << "caloriesEntry" << "1,200" << "1" << 4 << "caloriesPercent" << "%";
        // 200 calories are 10% of the 2000 a recipe falls back to when it has no daily basis.
        QTest::newRow("calories 200") << "caloriesEntry" << "200" << "200" << 0 << "caloriesPercent" << "10%";
    }
    void aDecimalCommaIsReadOrRefusedAloud()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(QString, percentLabel);
        QFETCH(QString, percent);
        // The fake has to stand before the typing starts, since the beeps of interest come while
        // the helper below sends its keys.
        FakeAlertSound sound;
        QLineEdit *f = typedIntoAField(field, typed);
        QVERIFY(f);
        // The helper hands back only the field, so the editor is reached again through the field's
        // top-level window.
        auto *e = qobject_cast<oneRecipeWindow *>(f->window());
        QVERIFY(e);
        QCOMPARE(f->text(), shown);
        QCOMPARE(sound.beeps(), beeps);
        // The refusal is shown too: what the field takes stands beside it.
        QCOMPARE(QToolTip::isVisible(), beeps > 0);
        if (beeps > 0)
            QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Type ")), qPrintable(QToolTip::text()));
        // The tip belongs to the application and not to this field, so it is dismissed here and
        // not left up for a later row to find.
        QToolTip::hideText();
        if (!percentLabel.isEmpty()) {
            auto *label = qobject_cast<QLabel *>(e->controlNamed(percentLabel));
            QVERIFY(label);
            QCOMPARE(label->text(), percent);
        }
        // Keys that type nothing are never refused aloud.
        QTest::keyClick(f, Qt::Key_Left);
        // Left has put the cursor before the last character, so Backspace acts on the one ahead of
        // it, the comma in "1,5"; where only "1" stands, it has nothing to delete. In both cases
        // the count of beeps must not move.
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(sound.beeps(), beeps);
    }

    // Typed key by key into the Amount field with the units the program ships, the unit
    // stands as the Measurements dictionary spells it, its letters matched without regard
    // to case: "1 T" proposes teaspoon in small letters, and the "B" typed over the
    // proposal leaves "1 tB", which is the dictionary's "TB" of tablespoon.
    void aUnitTypedKeyByKeyIsSpeltAsTheDictionary_data()
    {
        QTest::addColumn<QString>("typed");
        // "shown" is the whole text of the field including a proposal, and "selected" is the
        // proposed part, which the next key typed replaces. An empty "selected" means that nothing
        // is being proposed.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::newRow("TB") << "1 TB" << "1 TB" << "";
        QTest::newRow("tbsp") << "1 tbsp" << "1 tbsp" << "";
        QTest::newRow("TBSP") << "2 TBSP" << "2 tbsp" << "";
        // One letter typed, two proposed: the field reads "1 cup" with "up" selected, so a user
        // who goes on typing writes over it.
        QTest::newRow("a letter proposes the rest") << "1 c" << "1 cup" << "up";
        QTest::newRow("a plural as typed") << "2 Cups" << "2 cups" << "";
        // A unit's letters stand only while the word is that unit: typed on, the word is
        // the cook's own again, as typed.
        QTest::newRow("a unit whole") << "1 pl" << "1 PL" << "";
        QTest::newRow("a word a unit begins") << "250 or 500 grams plus 1 tbsp" << "250 or 500 grams plus 1 tbsp" << "";
        QTest::newRow("a unit, then the next word") << "1 pl 2" << "1 PL 2" << "";
        // A unit only proposed ("3 E" as "3 envelope") gives the letters back the same way.
        QTest::newRow("a word typed on past a unit proposed") << "3 Eier" << "3 Eier" << "";
        QTest::newRow("a unit proposed for a capital") << "3 E" << "3 envelope" << "nvelope";
        // The blank replaces the selected "up" and ends the word, so the small "c" from the
        // dictionary stays, unlike in "3 Eier", where the word itself went on.
        QTest::newRow("a blank after a unit proposed") << "1 C 2" << "1 c 2" << "";
    }
    void aUnitTypedKeyByKeyIsSpeltAsTheDictionary()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        // The dictionaries have to be in the preferences folder before load() can find one by
        // name, and loaded before the typing, because the proposals are drawn from them.
        QVERIFY(installShippedDictionaries(folders->preferences()));
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        // contains() answers a position, negative where the entry is missing. Checking it first
        // keeps a dictionary without "TB" from looking like a fault in the typing.
        QVERIFY(globals::theMeasurements->contains(QStringLiteral("TB")) >= 0);
        QLineEdit *f = typedIntoAField(QStringLiteral("amountEntry"), typed);
        QVERIFY(f);
        QCOMPARE(f->text(), shown);
        QCOMPARE(f->selectedText(), selected);
    }

    // Typed key by key into the Ingredient and Preparation fields with the dictionaries the
    // program ships, a proposal stands in the dictionary's letters ("C" proposes "cabbage")
    // and a name typed whole is the dictionary's; typed on past every name, the letters are
    // the cook's own again, so a new name is offered to the dictionary as it was typed.
    void aNameTypedKeyByKeyKeepsTheCooksLetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a new name after proposals in small letters")
            << "ingredientEntry" << "Ceylon cinnamon stick" << "Ceylon cinnamon stick" << "";
        QTest::newRow("a new name in another language") << "ingredientEntry" << "Schnitzel" << "Schnitzel" << "";
        // "Diced" is a whole name on the way and is then spelt "diced" as in the dictionary; the
        // blank and "small" lead past every name, so the capital comes back.
        QTest::newRow("a new preparation after a whole one") << "prepEntry" << "Diced small" << "Diced small" << "";
        QTest::newRow("a proposal in the dictionary's letters") << "ingredientEntry" << "C" << "cabbage" << "abbage";
        // The typed letters themselves change too: "me" becomes "Me", and only the remaining
        // "djool dates" is selected.
        QTest::newRow("a proposal in capitals") << "ingredientEntry" << "me" << "Medjool dates" << "djool dates";
        QTest::newRow("a name typed whole is the dictionary's")
            << "ingredientEntry" << "Cinnamon stick" << "cinnamon stick" << "";
        QTest::newRow("a preparation proposed") << "prepEntry" << "Dic" << "diced" << "ed";
    }
    void aNameTypedKeyByKeyKeepsTheCooksLetters()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        QVERIFY(installShippedDictionaries(folders->preferences()));
        // Both dictionaries are loaded for every row, since a row may type into either the
        // Ingredient or the Preparation field.
        QVERIFY(globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(globals::thePreparations->load(QStringLiteral("Cardovelle Preparations")));
        QLineEdit *f = typedIntoAField(field, typed);
        QVERIFY(f);
        QCOMPARE(f->text(), shown);
        QCOMPARE(f->selectedText(), selected);
    }

    void tabOrderFollowsTheTabIndexes()
    {
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        // The order is that of use and not of making or place: ingredientBox comes last although
        // it stands above the instruction field. The measuring cup is absent because it takes no
        // focus.
        const QStringList expected = {
            "titleField", "coursePopUp1", "coursePopUp2", "coursePopUp3", "editCourseButton", "cookTimeEntry",
            "prepTimeEntry", "servesEntry", "sourceEntry", "notesEntry", "amountEntry", "ingredientEntry", "prepEntry",
            "addIngredientButton", "instructionField", "doneButton", "dailyCaloriePopup", "servingSizeEntry",
            "caloriesEntry", "caloriesFromFatEntry", "totalFatEntry", "saturatedFatEntry", "cholesterolEntry",
            "sodiumEntry", "totalCarbsEntry", "dietaryFiberEntry", "sugarsEntry", "proteinEntry", "vitaminAEntry",
            "vitaminCEntry", "calciumEntry", "ironEntry", "otherEntry", "ingredientBox"};
        QStringList chain;
        QWidget *w = e->titleField();
        // The focus chain is a ring that also holds widgets outside controls(), so the walk skips
        // those and the guard bounds it. It ends after as many names as are expected; the rating's
        // stars, which also take Tab, therefore come after ingredientBox and are not looked at.
        for (int guard = 0; guard < 400 && chain.size() < expected.size(); ++guard) {
            if ((w->focusPolicy() & Qt::TabFocus) && e->controls().contains(w))
                chain << w->objectName();
            w = w->nextInFocusChain();
        }
        QCOMPARE(chain, expected);
    }

    // --- Showing and reading the working copy ----------------------------------------------------

    void everyFieldShownAndReadBack()
    {
        fullRecipe(QStringLiteral("Garden Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Garden Soup"));
        QVERIFY(e);
        QCOMPARE(logicalTitle(e), QStringLiteral("Cardovelle: Garden Soup"));
        QCOMPARE(e->titleField()->text(), QStringLiteral("Garden Soup"));
        QCOMPARE(e->coursePopUp1()->currentText(), QStringLiteral("Soup"));
        // A course in other letter case is read back as the course list writes it.
        QCOMPARE(e->coursePopUp2()->currentText(), QStringLiteral("Main Dish"));
        // Row 0 of a course pop-up is the blank one that sets no course, so an empty third course
        // selects it.
        QCOMPARE(e->coursePopUp3()->currentIndex(), 0);
        QCOMPARE(e->coursePopUp1()->itemText(0), QString());
        QCOMPARE(e->cookTimeEntry()->text(), QStringLiteral("1 hour"));
        QCOMPARE(e->prepTimeEntry()->text(), QStringLiteral("20 min"));
        QCOMPARE(e->servesEntry()->text(), QStringLiteral("6"));
        QCOMPARE(e->sourceEntry()->text(), QStringLiteral("Grandma's cards"));
        QCOMPARE(e->notesEntry()->toPlainText(), QStringLiteral("First line.\nSecond line."));
        QCOMPARE(e->instructionField()->toPlainText(), QStringLiteral("Chop.\n\nSimmer.\nServe hot."));
        QCOMPARE(e->totalFatEntry()->text(), QStringLiteral("10.5"));
        QCOMPARE(e->ironEntry()->text(), QStringLiteral("15"));
        QCOMPARE(e->otherEntry()->toPlainText(), QStringLiteral("Potassium 300 mg\nZinc 2 mg"));
        QCOMPARE(e->dailyCaloriePopup()->currentText(), QStringLiteral("2500"));
        // Filling the fields from the recipe changes every one of them and must still not count as
        // an edit, or each editor would open as modified.
        QVERIFY(!e->itsChanged);
        QVERIFY(!e->isWindowModified());

        // Read back: the same values, the course in the list's spelling.
        const std::shared_ptr<recipeClass> copy = e->getLocalRecipe();
        // getLocalRecipe() answers the copy with what the fields hold, so the spelling the pop-up
        // chose replaces the small letters the recipe came with, without the change flag having
        // been raised.
        QCOMPARE(copy->getCourse2(), QStringLiteral("Main Dish"));
        QCOMPARE(copy->getNotes(), QStringLiteral("First line.\nSecond line."));
        // The blank line between the first two steps must survive the way through the text field
        // and back.
        QCOMPARE(copy->getInstructions(), QStringLiteral("Chop.\n\nSimmer.\nServe hot."));
        QCOMPARE(copy->getOtherNutrients(), QStringLiteral("Potassium 300 mg\nZinc 2 mg"));
        QCOMPARE(copy->getCalories(), QStringLiteral("250"));
        QCOMPARE(copy->getServingSize(), QStringLiteral("1 cup"));
        QCOMPARE(copy->getDailyCalories(), 2500);
        QCOMPARE(copy->getRating(), 4);
        // The working copy is the editor's own, never the book's object.
        QVERIFY(copy != bookRecipe(QStringLiteral("Garden Soup")));
        // Two reads give the same object.
        QCOMPARE(e->getLocalRecipe(), copy);
    }

    void servesAndDailyCaloriesRoundTrip_data()
    {
        // Each value has up to three forms: as stored in the recipe, as shown in the field and as
        // read back. For Serves the shown form is also the one read back, so it needs only two
        // columns.
        QTest::addColumn<QString>("serves");
        QTest::addColumn<QString>("shownServes");
        QTest::addColumn<qint64>("daily");
        QTest::addColumn<QString>("shownDaily");
        QTest::addColumn<qint64>("readDaily");
        // A column of type qint64 takes only a value of exactly that type, so the plain numbers
        // have to be wrapped.
        QTest::newRow("zero serves, no basis") << "0" << "" << qint64(0) << "2000" << qint64(2000);
        // "00" stays while a lone "0" is shown as an empty field, so it is the text that is looked
        // at and not its value as a number.
        QTest::newRow("double zero") << "00" << "00" << qint64(2000) << "2000" << qint64(2000);
        QTest::newRow("half") << "0.5" << "0.5" << qint64(2500) << "2500" << qint64(2500);
        // 3000 is not in the pop-up, so 2000 is shown and then read back: opening and reading such
        // a recipe replaces its basis. A range of servings is kept as the text it is.
        QTest::newRow("other basis") << "4-6" << "4-6" << qint64(3000) << "2000" << qint64(2000);
    }

    void servesAndDailyCaloriesRoundTrip()
    {
        QFETCH(QString, serves);
        QFETCH(QString, shownServes);
        QFETCH(qint64, daily);
        QFETCH(QString, shownDaily);
        QFETCH(qint64, readDaily);
        std::shared_ptr<recipeClass> r = addRecipe(QStringLiteral("Bread"));
        // The book's recipe is filled in before the editor opens, because the editor works on a
        // copy of its own and would not take up a later change.
        r->set(r->getTitle(), QString(), QString(), QString(), QString(), QString(), serves, QString(), QString(),
               QString(), 0);
        r->setDailyCalories(daily);
        oneRecipeWindow *e = openEditor(QStringLiteral("Bread"));
        QCOMPARE(e->servesEntry()->text(), shownServes);
        QCOMPARE(e->dailyCaloriePopup()->currentText(), shownDaily);
        const std::shared_ptr<recipeClass> copy = e->getLocalRecipe();
        // The comparison is with the shown text and not the stored one: a recipe that serves "0"
        // comes back with an empty field.
        QCOMPARE(copy->getServes(), shownServes);
        QCOMPARE(copy->getDailyCalories(), readDaily);
    }

    void aCourseTheListLacksIsKept()
    {
        // "Brunch" is not in the course list, and opening the recipe and reading it back must not
        // lose it or mark it as changed.
        addRecipe(QStringLiteral("Waffles"), QStringLiteral("Brunch"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Waffles"));
        QCOMPARE(e->coursePopUp1()->currentText(), QStringLiteral("Brunch"));
        QCOMPARE(e->getLocalRecipe()->getCourse1(), QStringLiteral("Brunch"));
        QVERIFY(!e->itsChanged);
        // Until the user picks another course.
        e->coursePopUp1()->setCurrentIndex(e->coursePopUp1()->findText(QStringLiteral("Dessert")));
        QCOMPARE(e->getLocalRecipe()->getCourse1(), QStringLiteral("Dessert"));
        QVERIFY(e->itsChanged);
    }

    void lineBreaksInOneLineFieldsBecomeBlanks()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->titleField()->setText(QStringLiteral("Soup\nof the day"));
        // The pair of carriage return and line feed counts as one break and gives one blank, not
        // two.
        e->sourceEntry()->setText(QStringLiteral("Page\r\n12"));
        // The notes have several lines by design, so the rule for one-line fields must not reach
        // them.
        e->notesEntry()->setPlainText(QStringLiteral("Keeps\nits lines"));
        const std::shared_ptr<recipeClass> copy = e->getLocalRecipe();
        QCOMPARE(copy->getTitle(), QStringLiteral("Soup of the day"));
        QCOMPARE(copy->getSource(), QStringLiteral("Page 12"));
        QCOMPARE(copy->getNotes(), QStringLiteral("Keeps\nits lines"));
    }

    void typingRetitlesTheWindowAndMarksIt()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        QVERIFY(!e->isWindowModified());
        // Qt takes "[*]" in a window title as the place for its modified mark, so a recipe title
        // that holds these characters must still come back whole from the logical title.
        e->titleField()->setText(QStringLiteral("Soup [*] Deluxe"));
        QCOMPARE(logicalTitle(e), QStringLiteral("Cardovelle: Soup [*] Deluxe"));
        QVERIFY(e->itsChanged);
        QVERIFY(e->itsUpdated);
        QVERIFY(e->isWindowModified());
        // The window is found by its new title as soon as the field has changed, and without
        // regard to letter case.
        QCOMPARE(App::findWindow(QStringLiteral("cardovelle: soup [*] deluxe")), e);
    }

    void refillKeepsOrSetsTheChangeFlag()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // The working copy is changed behind the fields' back, so the only way the title field can
        // show "Stew" is through the refill below.
        e->localRecipe->set(QStringLiteral("Stew"), QString(), QString(), QString(), QString(), QString(),
                            QString(), QString(), QString(), QString(), 0);
        e->updateEditWindow(true);
        QCOMPARE(e->titleField()->text(), QStringLiteral("Stew"));
        // With true the change flag stays down although the fields were refilled, while itsUpdated
        // still rises so that a viewer would be drawn again.
        QVERIFY(!e->itsChanged);
        QVERIFY(!e->isWindowModified());
        QVERIFY(e->itsUpdated);

        e->localRecipe->setTitle(QStringLiteral("Goulash"));
        // With false the refill itself counts as an edit, and both the flag and the window's
        // modified mark go up.
        e->updateEditWindow(false);
        QVERIFY(e->itsChanged);
        QVERIFY(e->isWindowModified());
    }

    void withoutAWorkingCopyNothingIsCopied()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // Without a working copy, neither direction may do anything: reading has nowhere to put
        // the text, and refilling must leave "Other" in the field and not clear it.
        e->localRecipe.reset();
        e->titleField()->setText(QStringLiteral("Other"));
        e->updateLocalRecipe();
        e->updateEditWindow(true);
        QCOMPARE(e->titleField()->text(), QStringLiteral("Other"));
        // The change of the title may have raised the flag already, so it is lowered first; only
        // then does the last check show that recipeChanged() raises it even with no copy.
        e->itsChanged = false;
        e->recipeChanged();
        QVERIFY(e->itsChanged);
    }

    void activatingShowsTheCautionNote()
    {
        addRecipe(QStringLiteral("Soup"), QString(), QStringLiteral("Stir all ingredients."));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // isHidden() tells whether the label itself was hidden, whatever the state of its window;
        // isVisible() would also be false merely because the window is not shown.
        QVERIFY(e->cautionMsg()->isHidden());
        // The name has to be in the dictionary before find() can give the entry that the
        // ingredient line refers to.
        theIngredients->add(QStringLiteral("carrots"));
        e->localRecipe->addIngredient(theIngredients->find(QStringLiteral("carrots")), QStringLiteral("2"), -1, -1);
        // The new instructions do not mention carrots, which is the condition for the note.
        e->instructionField()->setPlainText(QStringLiteral("Boil."));
        e->itsChanged = false;
        e->Event_Activate();
        // Activating brings the note up and leaves the typed instructions in the copy, yet must
        // not count as an edit: the flag lowered just before has to stay down.
        QVERIFY(!e->cautionMsg()->isHidden());
        QCOMPARE(e->localRecipe->getInstructions(), QStringLiteral("Boil."));
        QVERIFY(!e->itsChanged);
    }

    void placeholderForARecipeWithoutPhoto()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        QVERIFY(e->showsPhotoPlaceholder());
    }

    // --- Opening ----------------------------------------------------------------------------------------

    void aNewRecipeTakesTheFilterCourse_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("course");
        QTest::newRow("all") << "All" << "Main Dish";
        // "All" means no filter in any letter case and gives "Main Dish"; a filter that names a
        // course gives that course.
        QTest::newRow("all lower case") << "all" << "Main Dish";
        QTest::newRow("soup") << "Soup" << "Soup";
    }

    void aNewRecipeTakesTheFilterCourse()
    {
        QFETCH(QString, filter);
        QFETCH(QString, course);
        // A recipe of that very title is already in the book. An empty title must still open a new
        // recipe and not an editor for the one in the book.
        addRecipe(QStringLiteral("Untitled Recipe"));
        // The filter is set before the opening, since a new recipe gets its first course there.
        mainWindow->filter = filter;
        oneRecipeWindow *e = openEditor(QString());
        QVERIFY(e);
        // An empty recipeEditing() together with a null originalRecipe marks the recipe as new,
        // even though its title field is filled and equals a title in the book.
        QCOMPARE(e->recipeEditing(), QString());
        QCOMPARE(e->titleField()->text(), QStringLiteral("Untitled Recipe"));
        QCOMPARE(logicalTitle(e), QStringLiteral("Cardovelle: Untitled Recipe"));
        QCOMPARE(e->coursePopUp1()->currentText(), course);
        QCOMPARE(e->localRecipe->getNumIngredients(), 0);
        QVERIFY(!e->originalRecipe);
        QVERIFY(!e->itsChanged);
        QCOMPARE(e->undoIndex, 0);
        QVERIFY(!e->redoState);
        // The whole title is selected, so the first key typed replaces it.
        QCOMPARE(e->titleField()->selectedText(), QStringLiteral("Untitled Recipe"));
    }

    void oneEditorPerRecipe()
    {
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *first = openEditor(QStringLiteral("Pea Soup"));
        // The pointers are compared, so a second window for the same recipe would fail even if it
        // looked the same. Titles match without regard to letter case.
        QCOMPARE(openEditor(QStringLiteral("PEA SOUP")), first);
        // Still found for its recipe after its title field was changed.
        first->titleField()->setText(QStringLiteral("Split Pea Soup"));
        QCOMPARE(openEditor(QStringLiteral("Pea Soup")), first);
        QCOMPARE(openEditors().size(), 1);
        // The recipe is known by its title in the book until then, not by the text in the title
        // field, and that is why the search above still finds the editor.
        QCOMPARE(first->recipeEditing(), QStringLiteral("Pea Soup"));
    }

    void aTitleNotInTheBookOpensNoEditor()
    {
        ScriptedPromptService prompts;
        // Two answers are queued because both ways of opening below show one message each.
        prompts.answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        QVERIFY(!openEditor(QStringLiteral("Ghost Pie")));
        // Made directly on the hand-over, the editor refuses the same way.
        theRecipeToEdit = QStringLiteral("Ghost Pie");
        QVERIFY(!oneRecipeWindow::create());
        // Comparing the whole list also proves that no further message was shown.
        QCOMPARE(prompts.texts(), QStringList({"Recipe 'Ghost Pie' is not in this Recipe Book.",
                                               "Recipe 'Ghost Pie' is not in this Recipe Book."}));
        QVERIFY(openEditors().isEmpty());
    }

    void handlesItsSixWindowEvents()
    {
        QVERIFY(oneRecipeWindow::IsEventImplemented(QStringLiteral("Open")));
        QVERIFY(oneRecipeWindow::IsEventImplemented(QStringLiteral("CancelClose")));
        QVERIFY(oneRecipeWindow::IsEventImplemented(QStringLiteral("EnableMenuItems")));
        QVERIFY(!oneRecipeWindow::IsEventImplemented(QStringLiteral("Moved")));
        QVERIFY(!oneRecipeWindow::IsEventImplemented(QStringLiteral("KeyDown")));
    }

    void backgroundFollowsThePreference_data()
    {
        QTest::addColumn<bool>("useWindowColor");
        QTest::newRow("backdrop") << true;
        QTest::newRow("plain") << false;
    }

    void backgroundFollowsThePreference()
    {
        QFETCH(bool, useWindowColor);
        // The preference is in place before the editor opens, because the test looks only at the
        // state after opening.
        thePreferences = std::make_shared<preferencesClass>();
        thePreferences->useWindowColor = useWindowColor;
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // isVisibleTo() tells whether the control would show once the editor does, so the result
        // does not hang on the window being on the screen.
        QCOMPARE(e->nutritionShading1()->isVisibleTo(e), useWindowColor);
        QCOMPARE(e->nutritionShading3()->isVisibleTo(e), useWindowColor);
        // The shading and the dividing line stand in for each other: one of them parts the
        // nutrition column in either setting, never both.
        QCOMPARE(e->dividingLine()->isVisibleTo(e), !useWindowColor);
        QCOMPARE(e->contentArea()->autoFillBackground(), useWindowColor);
    }

    // --- Two editors and the windows' refresh ----------------------------------------------------------

    void closingOneEditorKeepsWhatIsTypedInAnother()
    {
        addRecipe(QStringLiteral("Soup"));
        addRecipe(QStringLiteral("Stew"));
        oneRecipeWindow *soup = openEditor(QStringLiteral("Soup"));
        oneRecipeWindow *stew = openEditor(QStringLiteral("Stew"));
        stew->notesEntry()->setPlainText(QStringLiteral("Typed, not yet read"));
        stew->servesEntry()->setText(QStringLiteral("8"));
        QVERIFY(soup->close());
        // A deletion posted by close() would otherwise wait for the event loop. It is carried out
        // here, so the checks on the second editor run after the first is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(stew->notesEntry()->toPlainText(), QStringLiteral("Typed, not yet read"));
        QCOMPARE(stew->servesEntry()->text(), QStringLiteral("8"));
        // Each editor keeps its own history.
        stew->addUndoState();
        // The index starts at 0 in a new editor, so one recorded state makes it 1; states of the
        // closed editor would have made it differ.
        QCOMPARE(stew->undoIndex, 1);
    }

    void theBooksRecipeIsTheEditorsCopyWhileOpen()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        e->cookTimeEntry()->setText(QStringLiteral("3 hours"));
        App *app = App::instance();
        const std::shared_ptr<recipeClass> seen = app->getRecipeByName(QStringLiteral("Soup"));
        // This compares pointers: whoever asks the application by name while the editor is open
        // gets the working copy itself and sees unsaved edits.
        QCOMPARE(seen, e->localRecipe);
        QCOMPARE(seen->getCookTime(), QStringLiteral("3 hours"));
        // The book's own object keeps the cooking time that the addRecipe() helper gave it.
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getCookTime(), QStringLiteral("10 min"));
    }

    // --- The course pop-ups as a screen reader meets them ----------------------------------------------

    // The row that sets no course shows nothing and reads "No course"; a course's row
    // reads its name. The pop-up's text stays what it shows.
    void theRowOfNoCourseReadsAsSuch_data()
    {
        QTest::addColumn<int>("popUp");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("heard");
        // The rows are made in a loop, two for each of the three pop-ups, and the number in the
        // row's name keeps the six apart in a report.
        for (int popUp : {1, 2, 3}) {
            QTest::addRow("pop-up %d: no course", popUp) << popUp << 0 << "" << "No course";
            QTest::addRow("pop-up %d: a course", popUp) << popUp << 1 << "Appetizer" << "Appetizer";
        }
    }
    void theRowOfNoCourseReadsAsSuch()
    {
        QFETCH(int, popUp);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QString, heard);
        addRecipe(QStringLiteral("Pea Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        QComboBox *popup = popUp == 1 ? e->coursePopUp1() : popUp == 2 ? e->coursePopUp2() : e->coursePopUp3();
        QCOMPARE(popup->itemText(row), shown);
        // The rows belong to the list the pop-up opens, so the interface is asked of its view and
        // not of the combo box.
        QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(popup->view());
        QVERIFY(rows && rows->tableInterface());
        QAccessibleInterface *cell = rows->tableInterface()->cellAt(row, 0);
        QVERIFY(cell);
        // Only the accessible name differs from the text for the blank row. Putting "No course"
        // into the item's text would make it readable as a course of the recipe.
        QCOMPARE(cell->text(QAccessible::Name), heard);
    }

    // --- The rating as a screen reader meets it ----------------------------------------------------------

    // The stars read as a slider named "Rating" whose value is the rating and whose
    // words say it; a reader's value, and the arrow keys, set the recipe's rating within
    // the strip's ends, and what is no number leaves it as it was. The first rating set
    // is an edit even where it equals the one shown, as the first drag is.
    void theRatingReadsAsASliderInWords_data()
    {
        // The rating runs from 0 to 6: 0 is not rated, 1 is untried, and from 2 on the stars are
        // the rating less one, so 2 is "1 star" and 6 is "5 stars".
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action"); // "", "reader" or "key"
        QTest::addColumn<QVariant>("given");  // the reader's value, or the key
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("changed");
        QTest::newRow("not rated") << 0 << QString() << QVariant() << 0 << "Not rated" << false;
        QTest::newRow("untried") << 1 << QString() << QVariant() << 1 << "Untried" << false;
        QTest::newRow("one star") << 2 << QString() << QVariant() << 2 << "1 star" << false;
        QTest::newRow("five stars") << 6 << QString() << QVariant() << 6 << "5 stars" << false;
        QTest::newRow("reader sets two stars") << 0 << "reader" << QVariant(3) << 3 << "2 stars" << true;
        // Values outside the range are drawn to its nearer end, 9 to 6 and, in the next row, -2 to
        // 0, and count as edits.
        QTest::newRow("reader above the top") << 2 << "reader" << QVariant(9) << 6 << "5 stars" << true;
        QTest::newRow("reader below the bottom") << 4 << "reader" << QVariant(-2) << 0 << "Not rated" << true;
        // Text that is no number is not read as 0: the rating stays 4 and nothing is marked as
        // changed.
        QTest::newRow("reader gives no number") << 4 << "reader" << QVariant(QStringLiteral("many")) << 4 << "3 stars" << false;
        QTest::newRow("right arrow") << 3 << "key" << QVariant(int(Qt::Key_Right)) << 4 << "3 stars" << true;
        // The rating cannot go below 0 and stays there, yet the editor is marked as changed, since
        // this is the first rating set.
        QTest::newRow("left arrow at the bottom") << 0 << "key" << QVariant(int(Qt::Key_Left)) << 0 << "Not rated" << true;
    }

    void theRatingReadsAsASliderInWords()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(QVariant, given);
        QFETCH(int, rating);
        QFETCH(QString, words);
        QFETCH(bool, changed);
        // The start value is given to the book's recipe before the editor takes its copy, so it is
        // not an edit.
        addRecipe(QStringLiteral("Pea Soup"))->setRating(start);
        oneRecipeWindow *e = openEditor(QStringLiteral("Pea Soup"));
        QAccessibleInterface *stars = QAccessible::queryAccessibleInterface(e->ratingCanvas());
        QVERIFY(stars);
        QCOMPARE(stars->role(), QAccessible::Slider);
        QCOMPARE(stars->text(QAccessible::Name), QStringLiteral("Rating"));
        QAccessibleValueInterface *value = stars->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 6);
        if (action == QLatin1String("reader")) {
            value->setCurrentValue(given);
        } else if (action == QLatin1String("key")) {
            e->ratingCanvas()->setFocus();
            QTest::keyClick(e->ratingCanvas(), Qt::Key(given.toInt()));
        }
        // The same result is checked in the recipe, in the slider's number and in its words, since
        // a change by key or reader has to reach all three.
        QCOMPARE(e->getLocalRecipe()->getRating(), rating);
        QCOMPARE(value->currentValue().toInt(), rating);
        QCOMPARE(stars->text(QAccessible::Value), words);
        QCOMPARE(stars->text(QAccessible::Description), words);
        QCOMPARE(e->itsChanged, changed);
    }

    // --- The viewer refresh -----------------------------------------------------------------------------

    // A viewer follows the editor's working copy: the editor's refresh draws it again
    // with what was typed, and its scale menu, the text a screen reader is given and what
    // is spoken or copied from it follow the page together. Between the typing and that
    // drawing they all still give the state the page shows, never the typed Serves under
    // a scale chosen for the one drawn.
    void aViewerFollowsTheWorkingCopy()
    {
        // Qt keeps the interface it has made for an object, so the factory has to be installed
        // before the viewer's canvas is first asked for one.
        AccessibleCanvas::installFactory();
        // The amount "2" is what the scale acts on in the drawn text; the recipe serves 4, so six
        // servings make it 3.
        addRecipe(QStringLiteral("Soup"))->addIngredient(-1, QStringLiteral("2"), -1, -1);
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        App *app = App::instance();
        viewWindow *viewer = viewWindow::showRecipe(QStringLiteral("Soup"), app->getRecipeByName(QStringLiteral("Soup")));
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        e->refreshViewWindow(); // the opening's own fill
        QVERIFY(!e->itsUpdated);
        QComboBox *scale = viewer->scalePopup();
        // The index is set and the handler then called directly, so the new scale is in force on
        // the next line.
        scale->setCurrentIndex(scale->findText(QStringLiteral("6 Servings")));
        viewer->scalePopup_Change();
        // grab() paints the canvas at once. The text given to a reader is that of the last
        // drawing, so without it the scaled page could not be read yet.
        viewer->presentCanvas()->grab();
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(viewer->presentCanvas());
        QVERIFY(reader && reader->textInterface());
        // The text is fetched anew at each call, from its first character to its present length,
        // so the same function serves before and after a drawing.
        const auto heard = [reader] { return reader->textInterface()->text(0, reader->textInterface()->characterCount()); };
        const auto copied = [] { return RecipeText::convertRecipesToString(QStringList{QStringLiteral("Soup")}, false); };
        const QString before = heard();
        QVERIFY2(before.contains(QStringLiteral("Serves: 6 (scaled from 4)")), qPrintable(before));
        QVERIFY2(before.contains(QStringLiteral(" 3 \n")), qPrintable(before)); // 2 × 6/4

        // A new Serves typed, the viewer not drawn again yet: everything still gives the
        // page as drawn.
        e->servesEntry()->setFocus();
        // Everything is selected so that the key replaces the old "4"; otherwise the "2" would be
        // added to it.
        e->servesEntry()->selectAll();
        QTest::keyClicks(e->servesEntry(), QStringLiteral("2"));
        QVERIFY(e->itsUpdated);
        // The working copy already has the new value, and the lines below show that the viewer
        // does not mix it in: its recipe still serves 4 and its scale is still 6 / 4 = 1.5.
        QCOMPARE(app->getRecipeByName(QStringLiteral("Soup"))->getServes(), QStringLiteral("2"));
        QCOMPARE(heard(), before);
        QCOMPARE(viewer->shownRecipe()->getServes(), QStringLiteral("4"));
        QCOMPARE(viewer->viewScale().getDecimal(), 1.5);
        QVERIFY(copied().contains(QStringLiteral("Serves: 6 (scaled from 4)")));

        // The editor's refresh draws it: page, menu and text take the typed Serves together.
        e->refreshViewWindow();
        QVERIFY(!e->itsUpdated);
        // The refresh is followed by a painting of its own here, since the text read below is the
        // text of the page as painted.
        viewer->presentCanvas()->grab();
        QCOMPARE(app->cachedLocalRecipe->getServes(), QStringLiteral("2")); // the page drawn
        QCOMPARE(scale->currentText(), QStringLiteral("6 Servings"));
        // The choice of "6 Servings" stays and the factor is worked out again from the new Serves,
        // 6 / 2 = 3.
        QCOMPARE(viewer->viewScale().getDecimal(), 3.0);
        const QString after = heard();
        QVERIFY2(after.contains(QStringLiteral("Serves: 6 (scaled from 2)")), qPrintable(after));
        QVERIFY2(after.contains(QStringLiteral(" 6 \n")), qPrintable(after)); // 2 × 6/2
        QVERIFY(copied().contains(QStringLiteral("Serves: 6 (scaled from 2)")));
        QCOMPARE(bookRecipe(QStringLiteral("Soup"))->getServes(), QStringLiteral("4")); // not saved

        // What was drawn is kept apart from the working copy: more typing changes the
        // text only at the next drawing.
        e->instructionField()->setPlainText(QStringLiteral("Simmer for an hour."));
        // setPlainText() moves no focus, so the handler for leaving the field is called directly;
        // it also records the undo state that the two calls of doUndo() below depend on.
        e->instructionField_LostFocus(e->instructionField());
        // Had both been the same object, later typing would reach the drawn page's recipe before
        // any refresh.
        QVERIFY(app->cachedLocalRecipe != e->localRecipe);
        QVERIFY(!heard().contains(QStringLiteral("Simmer for an hour.")));
        e->refreshViewWindow();
        viewer->presentCanvas()->grab();
        QCOMPARE(app->cachedLocalRecipe->getInstructions(), QStringLiteral("Simmer for an hour."));
        QVERIFY(heard().contains(QStringLiteral("Simmer for an hour.")));

        // Undo makes another object the working copy; the viewer draws that one. (The
        // first Undo goes back to the state the field's leaving recorded, which already
        // holds the new text.)
        e->doUndo();
        e->doUndo();
        // Undo has to raise the flag as typing does, or a viewer would go on showing the text that
        // was taken back.
        QVERIFY(e->itsUpdated);
        e->refreshViewWindow();
        viewer->presentCanvas()->grab();
        // localRecipe is read again here and not kept from before, because undo has put another
        // object in its place.
        QCOMPARE(app->cachedLocalRecipe->getInstructions(), e->localRecipe->getInstructions());
        QVERIFY(!heard().contains(QStringLiteral("Simmer for an hour.")));
        viewer->close();
    }

    // A recipe the book does not hold yet (new in an editor) shows as its editor has it.
    void aViewerOfANewRecipeFollowsItsEditor()
    {
        App *app = App::instance();
        // The hand-over title is emptied and the editor opened with an empty title, so this is a
        // new recipe and nothing of that name is in the book.
        globals::theRecipeToEdit.clear();
        auto *e = qobject_cast<oneRecipeWindow *>(RecipeCommands::openEditor(QString()));
        QVERIFY(e);
        e->titleField()->setText(QStringLiteral("Brand New"));
        // The copy and the window's logical title both say "Brand New" before the application is
        // asked for that name, so that the recipe can be found through its editor.
        e->updateLocalRecipe();
        WindowRegistry::setLogicalTitle(e, AppServices::editorWindowTitle(QStringLiteral("Brand New")), true);
        viewWindow *viewer =
            viewWindow::showRecipe(QStringLiteral("Brand New"), app->getRecipeByName(QStringLiteral("Brand New")));
        QVERIFY(viewer);
        QCOMPARE(viewer->shownRecipe()->getTitle(), QStringLiteral("Brand New"));
        e->servesEntry()->setText(QStringLiteral("3"));
        e->refreshViewWindow();
        viewer->presentCanvas()->grab();
        QCOMPARE(app->cachedLocalRecipe->getTitle(), QStringLiteral("Brand New"));
        QCOMPARE(app->cachedLocalRecipe->getServes(), QStringLiteral("3"));
        // The viewer's own recipe and the drawn one are both checked, as a refresh has to move
        // them on together.
        QCOMPARE(viewer->shownRecipe()->getServes(), QStringLiteral("3"));
        viewer->close();
        // The flag is lowered so that the editor closes as one with nothing unsaved.
        e->itsChanged = false;
        e->close();
    }

    void noViewerOnlyClearsTheFlag()
    {
        addRecipe(QStringLiteral("Soup"));
        addRecipe(QStringLiteral("Stew"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        App *app = App::instance();
        // A viewer of another recipe is left alone.
        viewWindow::showRecipe(QStringLiteral("Stew"), app->getRecipeByName(QStringLiteral("Stew")));
        e->recipeChanged();
        // The drawn recipe is emptied first, so that it would be filled again if the refresh drew
        // the viewer of "Stew".
        app->cachedLocalRecipe.reset();
        e->refreshViewWindow();
        // The flag goes down even when there is nothing to draw, so the editor does not stay
        // marked as waiting for a refresh.
        QVERIFY(!e->itsUpdated);
        QVERIFY(!app->cachedLocalRecipe);
    }

    // --- The last window -----------------------------------------------------------------------------

    void closingTheLastWindowBringsBackTheMainWindow()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // The main window is out of sight while the editor is open; this check makes the last one
        // mean that closing brought it back.
        QVERIFY(!mainWindow->isVisible());
        QVERIFY(e->close());
        QVERIFY(mainWindow->isVisible());
    }

    void notWhileQuitting()
    {
        addRecipe(QStringLiteral("Soup"));
        oneRecipeWindow *e = openEditor(QStringLiteral("Soup"));
        // The global is set before the close, because it is the closing of the last window that
        // would otherwise show the main window.
        quitting = true;
        QVERIFY(e->close());
        QVERIFY(!mainWindow->isVisible());
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so the code moc makes for
// it has to be included here, after the class is complete.
CV_APP_TEST_MAIN(tst_editorwindow)
#include "tst_editorwindow.moc"
