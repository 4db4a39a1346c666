/*
 * Fills a QTableWidget from a recipe through IngredientListFill::updateList and compares the cells
 * with literal texts, fonts and icons. init() rebuilds the shared dictionaries before each run of
 * a test, and the row numbers the tests hand to addIngredient are positions in that build order. A
 * test adds lines to a recipeClass, fills a box from it and then reads the items back, one table
 * row for each recipe line, amount in column 0 and name in column 1. Some tests fill the same box
 * again to see that nothing of the previous fill stays behind.
 */
#include "FreshGlobals.h"
#include "platform/PictureResources.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/editor/IngredientListFill.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QtTest>

using namespace globals;

// The editor's two-column ingredient list filled from a recipe.
class tst_ingredientlistdisplay : public QObject
{
    Q_OBJECT

    static QString col(const QTableWidget &box, int row, int column)
    {
        return box.item(row, column) ? box.item(row, column)->text() : QStringLiteral("<none>");
    }

private slots:
    // Qt Test calls this before each test function and each data row, so a unit that one row adds
    // is gone for the next. The dictionaries have to be rebuilt before the add calls, which go
    // through the global pointers.
    void init()
    {
        freshDictionaries();
        theIngredients->init();
        theMeasurements->init();
        theIngredients->add(QStringLiteral("flour"));        // 0
        theIngredients->add(QStringLiteral("egg"));          // 1
        // Egg alone gets notes, so the icon checks have one row that must show the note picture
        // and one, flour, that must not.
        theIngredients->updateNotes(1, QStringLiteral("room temperature"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        thePreparations->add(QStringLiteral("beaten"));
    }
    void cleanup() { resetToStartValues(); }

    // One recipe with each kind of line: ingredients, a used recipe, a label, a deleted ingredient
    // and an empty line.
    void rowsFollowTheLines()
    {
        recipeClass r;
        // The arguments are ingredient row, amount, unit row and preparation row, with -1 for
        // none: 0, "2", 0, -1 becomes "2 cups" and "flour".
        r.addIngredient(0, QStringLiteral("2"), 0, -1);
        r.addIngredient(1, QStringLiteral("1"), -1, 0);
        // The two uses of the recipe differ only in amount: 1 leaves the amount cell empty, 2 is
        // shown.
        r.addRecipe(QStringLiteral("Pie Crust"), QStringLiteral("1"));
        r.addRecipe(QStringLiteral("Pie Crust"), QStringLiteral("2"));
        r.addLabel(QStringLiteral("Topping"), QString());
        // Ingredient -2 is the deleted one. Its unit and preparation still show, and an empty
        // amount leaves the blank before a singular unit: " cup".
        r.addIngredient(-2, QString(), 0, 0);
        r.addIngredient(-1, QString(), -1, -1);

        QTableWidget box;
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(box.rowCount(), 7);
        QCOMPARE(box.columnCount(), 2);
        // Amount and name are joined by a bar. The label's amount cell holds one blank, unlike the
        // empty cell of the hidden recipe amount.
        const QStringList expected = {
            "2 cups|flour", "1|egg, beaten", "|Pie Crust", "2|Pie Crust", " |Topping",
            " cup|<ingredient deleted>, beaten", "|"};
        for (int row = 0; row < 7; ++row)
            QCOMPARE(col(box, row, 0) + QLatin1Char('|') + col(box, row, 1), expected.at(row));

        // Row 2 is a used recipe, row 4 the label and row 0 a plain ingredient.
        QVERIFY(box.item(2, 1)->font().italic());
        QVERIFY(box.item(4, 1)->font().bold());
        QVERIFY(!box.item(0, 1)->font().italic() && !box.item(0, 1)->font().bold());

        // The note icon marks only ingredients with notes, never a deleted one.
        QVERIFY(!box.item(1, 0)->icon().isNull());
        QVERIFY(box.item(0, 0)->icon().isNull());
        QVERIFY(box.item(5, 0)->icon().isNull());
        // It is the program's note picture, the one the recipe page draws.
        const QPixmap &note = PictureResources::noteicon();
        // Checked first, because a null picture would make the comparison below say nothing about
        // the icon.
        QVERIFY(!note.isNull());
        QCOMPARE(box.item(1, 0)->icon().pixmap(note.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                 note.toImage().convertToFormat(QImage::Format_ARGB32));

        // The mask tests the horizontal flag alone and leaves the vertical alignment free.
        QVERIFY(box.item(0, 0)->textAlignment() & Qt::AlignRight);
        QCOMPARE(box.property("amountAlignmentOffset").toInt(), -10);
    }

    // A recipe used as an ingredient is named in italic, in every script: a title in a
    // script the italic faces lack (Arabic) is shown upright with its letters rather than
    // as empty boxes; one they have (Hebrew, English) keeps its slant.
    void aUsedRecipeIsNamedWithItsLetters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("italic");
        QTest::newRow("English") << QStringLiteral("Pie Crust") << true;
        QTest::newRow("Hebrew") << QStringLiteral("\u05d1\u05e6\u05e7 \u05e4\u05e8\u05d9\u05da") << true;
        QTest::newRow("Arabic") << QStringLiteral("\u0639\u062c\u064a\u0646\u0629 \u0647\u0634\u0629") << false;
        // The font belongs to the whole cell, so one Arabic word sets the English word beside it
        // upright too.
        QTest::newRow("Arabic amid English") << QStringLiteral("Crust \u0647\u0634\u0629") << false;
    }
    void aUsedRecipeIsNamedWithItsLetters()
    {
        QFETCH(QString, title);
        QFETCH(bool, italic);
        recipeClass r;
        r.addRecipe(title, QStringLiteral("1"));
        QTableWidget box;
        IngredientListFill::updateList(r, &box, false);
        const QFont font = box.item(0, 1)->font();
        QCOMPARE(font.italic(), italic);
        QTextLayout layout(box.item(0, 1)->text(), font);
        layout.beginLayout();
        // The line is far wider than any title here, so the whole text falls into it and
        // glyphRuns() covers each letter.
        layout.createLine().setLineWidth(10000);
        layout.endLayout();
        // Glyph index 0 is a font's missing glyph, drawn as a box. Font fallback can split the
        // text into several runs, so a failure names the font of its own run.
        for (const QGlyphRun &run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName() + QLatin1Char(' ') + run.rawFont().styleName()));
    }

    // The amount of a recipe used as an ingredient is hidden when it reads as 0 or 1.
    void recipeAmounts_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1" << "";
        QTest::newRow("1.0") << "1.0" << "";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("empty") << "" << "";
        // A text without a number counts as 0 and is hidden, while -1 and 1/0 below are neither 0
        // nor 1 and stay as typed.
        QTest::newRow("word") << "some" << "";
        QTest::newRow("half") << "1/2" << "1/2";
        QTest::newRow("mixed") << "1-1/2" << "1-1/2";
        QTest::newRow("3") << "3" << "3";
        QTest::newRow("negative") << "-1" << "-1";
        QTest::newRow("over nothing") << "1/0" << "1/0";
    }
    void recipeAmounts()
    {
        QFETCH(QString, qty);
        QFETCH(QString, shown);
        recipeClass r;
        r.addRecipe(QStringLiteral("Pie Crust"), qty);
        QTableWidget box;
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(col(box, 0, 0), shown);
        // The public rule has to agree with what the list shows.
        QCOMPARE(recipeClass::recipeAmountShown(qty), !shown.isEmpty());
    }

    // The unit takes the form its number has as the page reads it with that unit: a
    // point before three digits of grams is a thousand, of cups a decimal.
    void aUnitTakesTheFormOfItsNumber_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a thousand grams with a point") << "1.000" << "gram" << "grams" << "1.000 grams";
        QTest::newRow("one gram") << "1" << "gram" << "grams" << "1 gram";
        QTest::newRow("one cup with a point") << "1.000" << "cup" << "cups" << "1.000 cup";
        QTest::newRow("a decimal comma of kilograms") << "1,5" << "kilogram" << "kilograms" << "1,5 kilograms";
        // A half takes the singular, whereas 1,5 in the row above takes the plural.
        QTest::newRow("a half") << "1/2" << "cup" << "cups" << "1/2 cup";
    }
    void aUnitTakesTheFormOfItsNumber()
    {
        QFETCH(QString, qty);
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(QString, shown);
        theMeasurements->add(singular, plural);
        recipeClass r;
        // The unit's row is looked up by name rather than assumed, since init() has already
        // entered "cup".
        r.addIngredient(0, qty, theMeasurements->contains(singular), -1);
        QTableWidget box;
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(col(box, 0, 0), shown);
    }

    // The same table is filled again for each main line, so the underline must also vanish from
    // the row that had it before.
    void mainIngredientIsUnderlined()
    {
        recipeClass r;
        r.addIngredient(0, QStringLiteral("1"), -1, -1);
        r.addLabel(QStringLiteral("Topping"), QString());
        r.addRecipe(QStringLiteral("Pie Crust"), QString());
        QTableWidget box;
        for (int main = 0; main < 3; ++main) {
            r.setMainIngredient(main);
            IngredientListFill::updateList(r, &box, false);
            for (int row = 0; row < 3; ++row)
                QCOMPARE(box.item(row, 1)->font().underline(), row == main);
        }
        r.setMainIngredient(3); // beyond the last line
        IngredientListFill::updateList(r, &box, false);
        for (int row = 0; row < 3; ++row)
            QVERIFY(!box.item(row, 1)->font().underline());
    }

    void emptyRecipeClearsTheList()
    {
        // The table starts with four rows, so that ending with none proves they were removed.
        // Scrolling is asked for although there is no last row.
        QTableWidget box(4, 2);
        recipeClass r;
        IngredientListFill::updateList(r, &box, true);
        QCOMPARE(box.rowCount(), 0);
        QCOMPARE(box.property("amountAlignmentOffset").toInt(), -10);
    }

    void scrollsToTheLastRowWhenAsked()
    {
        recipeClass r;
        for (int i = 0; i < 51; ++i)
            r.addIngredient(0, QString::number(i), -1, -1);
        QTableWidget box;
        // The box is too low for 51 rows, so row 50 can come into view only by scrolling.
        box.resize(200, 120);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(box.rowAt(0), 0);
        IngredientListFill::updateList(r, &box, true);
        // visualItemRect() answers in viewport coordinates, so the rectangle can be compared with
        // the viewport's own.
        const QRect last = box.visualItemRect(box.item(50, 0));
        QVERIFY(box.viewport()->rect().intersects(last));
        // A refresh leaves the scroll position as the list keeps it.
        const int position = box.verticalScrollBar()->value();
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(box.verticalScrollBar()->value(), position);
    }

    // Rows 3, 4 and 5 exist nowhere once the globals are reset. The amount stays without a unit,
    // the missing name and preparation leave just the ", " between them, and the deleted marker
    // needs no dictionary.
    void worksWithoutDictionaries()
    {
        resetToStartValues();
        recipeClass r;
        r.addIngredient(3, QStringLiteral("2"), 4, 5);
        r.addIngredient(-2, QString(), -1, -1);
        QTableWidget box;
        IngredientListFill::updateList(r, &box, false);
        QCOMPARE(col(box, 0, 0), QStringLiteral("2"));
        QCOMPARE(col(box, 0, 1), QStringLiteral(", "));
        QCOMPARE(col(box, 1, 1), QStringLiteral("<ingredient deleted>"));
        // A null table must be tolerated; the check is that the call returns.
        IngredientListFill::updateList(r, nullptr, true);
    }
};

QTEST_MAIN(tst_ingredientlistdisplay)
#include "tst_ingredientlistdisplay.moc"
