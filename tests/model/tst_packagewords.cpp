#include "model/PackageWords.h"

#include <QtTest>

// The words that count packages and pieces, and where one makes the amount before it a
// count of a size: the rule the editor's Amount, the import and the amount rule share.
class tst_packagewords : public QObject
{
    Q_OBJECT
private slots:
    void isPackageWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("counts");
        QTest::newRow("plural") << "cans" << true;
        QTest::newRow("capitalised") << "Tin" << true;
        QTest::newRow("irregular plural") << "loaves" << true;
        QTest::newRow("a piece bought by its size") << "breasts" << true;
        QTest::newRow("a unit") << "cup" << false;
        QTest::newRow("a word that holds one") << "canned" << false;
        QTest::newRow("a name") << "tomatoes" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void isPackageWord()
    {
        QFETCH(QString, word);
        QFETCH(bool, counts);
        QCOMPARE(PackageWords::isPackageWord(word), counts);
    }

    // "quantity|unit|name" before and after.
    void takePackageWord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // Taken: a plural word, or one after a count of a size or a size in thousands.
        QTest::newRow("a size in thousands") << "1 000|g|bag cornmeal" << "1 000 g|bag|cornmeal";
        QTest::newRow("a count of a size") << "2 x 400|g|cans tomatoes" << "2 x 400 g|cans|tomatoes";
        QTest::newRow("the times sign, a capital") << "2 \u00D7 400|g|Tin tomatoes" << "2 \u00D7 400 g|Tin|tomatoes";
        QTest::newRow("a plural word") << "3|oz|bars chocolate" << "3 oz|bars|chocolate";
        // A singular right after the size of one package, no count written.
        QTest::newRow("a size of one can") << "15|oz|can white beans" << "15 oz|can|white beans";
        QTest::newRow("a piece of a length") << "2|inch|piece ginger" << "2 inch|piece|ginger";
        // Left as they are.
        QTest::newRow("the word that begins a name") << "2|lb|pot roast" << "2|lb|pot roast";
        QTest::newRow("a link after it") << "2 x 400|g|cans of tomatoes" << "2 x 400|g|cans of tomatoes";
        QTest::newRow("the whole name") << "2 x 400|g|cans" << "2 x 400|g|cans";
        QTest::newRow("a unit that counts packages") << "2|cans|tins tomatoes" << "2|cans|tins tomatoes";
        QTest::newRow("no unit") << "2||cans tomatoes" << "2||cans tomatoes";
        QTest::newRow("no package word") << "2|cups|chicken breasts" << "2|cups|chicken breasts";
        QTest::newRow("a weight of a cut of meat") << "500|g|fillet steak" << "500|g|fillet steak";
        QTest::newRow("how big is no size") << "1|large|piece ginger" << "1|large|piece ginger";
        QTest::newRow("a link after a singular") << "500|g|bag of rice" << "500|g|bag of rice";
        QTest::newRow("a singular after a size with no name after it") << "15|oz|can" << "15|oz|can";
    }
    void takePackageWord()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QString qty = line.section(QLatin1Char('|'), 0, 0);
        QString unit = line.section(QLatin1Char('|'), 1, 1);
        QString name = line.section(QLatin1Char('|'), 2);
        const bool taken = PackageWords::takePackageWord(qty, unit, name);
        QCOMPARE(QStringList({qty, unit, name}).join(QLatin1Char('|')), expected);
        QCOMPARE(taken, expected != line);
    }
};

QTEST_MAIN(tst_packagewords)
#include "tst_packagewords.moc"
