/*
 * Checks that the clipboard stores its own deep copy of each recipe added, and that an empty
 * clipboard, an index out of range and a null recipe yield no entry.
 */
#include "model/applicationClipboardClass.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"

#include <QtTest>

class tst_clipboard : public QObject
{
    Q_OBJECT
private slots:
    void emptyClipboard()
    {
        applicationClipboardClass c;
        c.clear();
        QVERIFY(c.isEmpty());
        QCOMPARE(c.numRecipesInClipboard(), 0);
        QVERIFY(!c.getRecipe(0));
        QVERIFY(!c.getRecipe(-1));
    }

    void holdsIndependentCopies()
    {
        auto recipe = std::make_shared<recipeClass>();
        recipe->setTitle(QStringLiteral("Soup"));
        recipe->addLabel(QStringLiteral("Broth"), QString());
        applicationClipboardClass c;
        c.addRecipeToClipboard(recipe);
        // The same pointer added twice makes two entries, at 0 and 1; duplicates are not merged.
        c.addRecipeToClipboard(recipe);
        QCOMPARE(c.numRecipesInClipboard(), 2);
        QVERIFY(c.getRecipe(0) != c.getRecipe(1));
        QVERIFY(c.getRecipe(0) != recipe);

        recipe->setTitle(QStringLiteral("Stew"));
        // Changes an ingredient inside the source: a copy sharing its ingredients would now read
        // "Stock", though its own title stayed "Soup".
        recipe->getIngredient(0)->setLabel(QStringLiteral("Stock"), QString());
        QCOMPARE(c.getRecipe(0)->getTitle(), QStringLiteral("Soup"));
        QCOMPARE(c.getRecipe(1)->getIngredient(0)->getLabel(), QStringLiteral("Broth"));

        // The stored copy itself is handed out.
        c.getRecipe(1)->setTitle(QStringLiteral("Changed"));
        QCOMPARE(c.getRecipe(1)->getTitle(), QStringLiteral("Changed"));
        // With two entries, 2 is the first index past the end.
        QVERIFY(!c.getRecipe(2));

        // A null recipe adds nothing, so the count stays 2.
        c.addRecipeToClipboard(nullptr);
        QCOMPARE(c.numRecipesInClipboard(), 2);
        c.clear();
        QVERIFY(c.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_clipboard)
#include "tst_clipboard.moc"
