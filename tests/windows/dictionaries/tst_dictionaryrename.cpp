// A dictionary entry given another name, on the dictionaries the program ships: every
// recipe line of the row shows the new name, and the book, whose file stores names, is
// marked changed when one of its recipes uses the row, so that the book saved and read
// again (as after a restart) names what the cook saw.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryRename.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace globals;

namespace {

const QString kSalad = QStringLiteral("Spinach Salad");

// What a line of the salad shows: amount, unit for that amount, ingredient, preparation.
QStringList shown(const recipeClass &recipe)
{
    QStringList lines;
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i) {
        const auto line = recipe.getIngredient(i);
        if (!line)
            continue;
        if (line->getIngredientType() != ingredientClass::Ingredient) {
            lines << line->getLabel();
            continue;
        }
        lines << QStringList{line->getQty(), theMeasurements->getMeasure(line->getMeasure(), line->getQty()),
                             theIngredients->getIngredient(line->getName()), thePreparations->getPrep(line->getPrep())}
                     .join(u'|');
    }
    return lines;
}

qint64 ingredientRow(const QString &name)
{
    const qint64 row = theIngredients->find(name);
    if (row < 0)
        qWarning("the shipped ingredients lack %s", qPrintable(name));
    return row;
}

} // namespace

class tst_dictionaryrename : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    QString m_path;

    // The shipped dictionaries, and a book saved with the salad, a soup and a recipe
    // whose only lines are a label and another recipe: the book stands unchanged.
    void startBook()
    {
        QVERIFY(installShippedDictionaries(m_folders->preferences()));
        theIngredients = std::make_shared<ingredientList>();
        theMeasurements = std::make_shared<measurementClass>();
        thePreparations = std::make_shared<prepClass>();
        QVERIFY(theIngredients->load(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QVERIFY(thePreparations->load(QStringLiteral("Cardovelle Preparations")));

        theRecipes = std::make_shared<recipeList>();
        theRecipes->init();
        auto salad = std::make_shared<recipeClass>();
        salad->setTitle(kSalad);
        salad->addLabel(QStringLiteral("Salad"), QString());
        salad->addIngredient(ingredientRow(QStringLiteral("baby spinach")), QStringLiteral("4"),
                             theMeasurements->find(QStringLiteral("cup")), -1);
        salad->addIngredient(ingredientRow(QStringLiteral("garlic")), QStringLiteral("1"),
                             theMeasurements->find(QStringLiteral("clove")), thePreparations->contains(QStringLiteral("minced")));
        QVERIFY(theRecipes->addRecipe(salad));
        auto soup = std::make_shared<recipeClass>();
        soup->setTitle(QStringLiteral("Onion Soup"));
        soup->addIngredient(ingredientRow(QStringLiteral("onion")), QStringLiteral("3"), -1,
                            thePreparations->contains(QStringLiteral("sliced")));
        QVERIFY(theRecipes->addRecipe(soup));
        auto plate = std::make_shared<recipeClass>();
        plate->setTitle(QStringLiteral("Supper Plate"));
        plate->addLabel(QStringLiteral("Served with"), QString());
        plate->addRecipe(QStringLiteral("Onion Soup"), QStringLiteral("1"));
        QVERIFY(theRecipes->addRecipe(plate));

        m_path = QDir(m_folders->documents()).filePath(QStringLiteral("Family.cvbook"));
        QVERIFY(theRecipes->save(m_path));
        QVERIFY(!theRecipes->isChanged());
    }

    QByteArray bookFile() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
    }
    void cleanup()
    {
        globals::resetToStartValues();
        m_folders.reset();
    }

    // dictionary: 0 ingredients, 1 units (names: singular, plural), 2 preparations.
    void aRenameAUsedEntryMarksTheBookAndIsSaved_data()
    {
        QTest::addColumn<int>("dictionary");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("renamed"); // the entry's text changed
        QTest::addColumn<bool>("changed"); // the book is to be saved
        QTest::addColumn<QStringList>("salad"); // the salad as it reads at once, and after a save and a new start

        const QStringList asBefore{"Salad", "4|cups|baby spinach|", "1|clove|garlic|minced"};
        QTest::newRow("a preparation the salad uses")
            << 2 << "minced" << QStringList{"very finely minced"} << true << true
            << QStringList{"Salad", "4|cups|baby spinach|", "1|clove|garlic|very finely minced"};
        QTest::newRow("an ingredient the salad uses")
            << 0 << "baby spinach" << QStringList{"young spinach"} << true << true
            << QStringList{"Salad", "4|cups|young spinach|", "1|clove|garlic|minced"};
        QTest::newRow("only the letter case")
            << 0 << "garlic" << QStringList{"Garlic"} << true << true
            << QStringList{"Salad", "4|cups|baby spinach|", "1|clove|Garlic|minced"};
        QTest::newRow("a unit's plural the salad shows")
            << 1 << "cup" << QStringList{"cup", "cupfuls"} << true << true
            << QStringList{"Salad", "4|cupfuls|baby spinach|", "1|clove|garlic|minced"};
        // The file keeps both forms of a unit, whichever the amount shows.
        QTest::newRow("a unit's singular, the salad showing the plural")
            << 1 << "cup" << QStringList{"mug", "cups"} << true << true << asBefore;
        QTest::newRow("the name of another entry")
            << 2 << "minced" << QStringList{"chopped"} << true << true
            << QStringList{"Salad", "4|cups|baby spinach|", "1|clove|garlic|chopped"};
        // What changes no recipe of the book leaves the book as it stands.
        QTest::newRow("a preparation no recipe uses")
            << 2 << "julienned" << QStringList{"cut in matchsticks"} << true << false << asBefore;
        QTest::newRow("an ingredient no recipe uses")
            << 0 << "zucchini" << QStringList{"courgette"} << true << false << asBefore;
        QTest::newRow("a unit no recipe uses") << 1 << "pinch" << QStringList{"dash", "dashes"} << true << false
                                               << asBefore;
        // A label's and a recipe line's rows are 0 in each dictionary, and name nothing.
        QTest::newRow("the first ingredient, only a label's and a recipe line's row")
            << 0 << "active dry yeast" << QStringList{"dry yeast"} << true << false << asBefore;
        QTest::newRow("the first preparation, only a label's and a recipe line's row")
            << 2 << "as needed" << QStringList{"as you like"} << true << false << asBefore;
        QTest::newRow("the name as it was") << 2 << "minced" << QStringList{"minced"} << false << false << asBefore;
        QTest::newRow("a unit as it was") << 1 << "cup" << QStringList{"cup", "cups"} << false << false << asBefore;
        QTest::newRow("an empty name, which the dictionary drops")
            << 0 << "baby spinach" << QStringList{""} << false << false << asBefore;
    }
    void aRenameAUsedEntryMarksTheBookAndIsSaved()
    {
        QFETCH(int, dictionary);
        QFETCH(QString, entry);
        QFETCH(QStringList, names);
        QFETCH(bool, renamed);
        QFETCH(bool, changed);
        QFETCH(QStringList, salad);
        startBook();
        if (QTest::currentTestFailed())
            return;

        bool textChanged = false;
        switch (dictionary) {
        case 0:
            QVERIFY(ingredientRow(entry) >= 0);
            textChanged = DictionaryRename::renameIngredient(ingredientRow(entry), names.at(0), theRecipes.get());
            break;
        case 1:
            QVERIFY(theMeasurements->find(entry) >= 0);
            textChanged = DictionaryRename::renameMeasurement(theMeasurements->find(entry), names.at(0), names.at(1),
                                                              theRecipes.get());
            break;
        default:
            QVERIFY(thePreparations->contains(entry) >= 0);
            textChanged =
                DictionaryRename::renamePreparation(thePreparations->contains(entry), names.at(0), theRecipes.get());
            break;
        }
        QCOMPARE(textChanged, renamed);
        QCOMPARE(theRecipes->isChanged(), changed);
        // The cook sees the new name at once.
        QCOMPARE(shown(*theRecipes->getRecipe(theRecipes->findRecipe(kSalad))), salad);

        // Saved (as Quit, the autosave or another book saves it) and read again.
        const QByteArray before = bookFile();
        QVERIFY(theRecipes->save(m_path));
        QCOMPARE(bookFile() != before, changed);
        recipeList reread;
        QString message;
        QVERIFY2(recipeList::isWholeBook(reread.loadFile(m_path, nullptr, &message)), qPrintable(message));
        QCOMPARE(shown(*reread.getRecipe(reread.findRecipe(kSalad))), salad);
    }

    // A book already marked changed stays so, whatever the rename.
    void aChangedBookStaysChanged()
    {
        startBook();
        theRecipes->hasBeenChanged();
        DictionaryRename::renamePreparation(thePreparations->contains(QStringLiteral("julienned")),
                                            QStringLiteral("cut in matchsticks"), theRecipes.get());
        QVERIFY(theRecipes->isChanged());
    }

    // A recipe that has left the book ties it to no entry.
    void aDeletedRecipeTiesTheBookToNothing()
    {
        startBook();
        theRecipes->deleteRecipe(QStringLiteral("Onion Soup"));
        QVERIFY(theRecipes->save(m_path));
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(DictionaryRename::renamePreparation(thePreparations->contains(QStringLiteral("sliced")),
                                                    QStringLiteral("thinly sliced"), theRecipes.get()));
        QVERIFY(!theRecipes->isChanged());
    }
};

CV_APP_TEST_MAIN(tst_dictionaryrename)
#include "tst_dictionaryrename.moc"
