// The editor's Amount and Ingredient fields with the shipped dictionaries: what the add
// rule stores for an amount typed as a cook writes it, and how the stored line is
// written at the scales a cook picks, each written form reading back as its quantity.

#include "TestSupport.h"

#include "model/AmountGrammar.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/editor/IngredientEntryRules.h"

#include <QtTest>

class tst_amountfield : public QObject
{
    Q_OBJECT

    TempSupportFolders m_folders;

    // "quantity|unit|ingredient" as stored (the unit by its singular), then the line's
    // amount written at 2, 1/2, 3/2 and 7/2; empty when nothing is stored.
    static QStringList added(const QString &amount, const QString &ingredient)
    {
        recipeClass recipe;
        const auto outcome = IngredientEntryRules::addLine(
            recipe, {amount, ingredient, QString()},
            [](const AdditionFields &, bool, bool, bool, const AdditionAnswer &start) {
                AdditionAnswer answer = start;
                answer.itsOKtoAddRecipe = true;
                return answer;
            });
        if (outcome != IngredientEntryRules::Outcome::Added)
            return {};
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(0);
        const QString unit = line->getMeasure() >= 0
            ? globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1"))
            : QString();
        const QString name = line->getName() >= 0 ? globals::theIngredients->getIngredient(line->getName()) : QString();
        QStringList out{QStringList{line->getQty(), unit, name}.join(QLatin1Char('|'))};
        for (const auto &[num, den] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{7, 2}}) {
            fractionClass scale;
            scale.set(num, den);
            const RecipeScaling::ScaledAmount scaled = RecipeScaling::scaledLine(*line, scale);
            out << scaled.written + (scaled.notScaled ? QLatin1Char(' ') + RecipeScaling::notScaledNote() : QString());
        }
        return out;
    }

private slots:
    void init()
    {
        QVERIFY(installShippedDictionaries(m_folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        globals::theIngredients = std::make_shared<ingredientList>();
        globals::thePreparations = std::make_shared<prepClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QVERIFY(globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(globals::thePreparations->load(QStringLiteral("Cardovelle Preparations")));
    }
    void cleanup()
    {
        globals::theMeasurements.reset();
        globals::theIngredients.reset();
        globals::thePreparations.reset();
    }

    void typedAndScaled_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QStringList>("expected"); // stored, then at 2, 1/2, 3/2, 7/2
        // Numbers in words are stored in digits.
        QTest::newRow("one and a half cups")
            << "one and a half cups" << "flour"
            << QStringList{"1-1/2|cup|flour", "3", "3/4", "2-1/4", "5-1/4"};
        QTest::newRow("half a") << "Half a" << "lemon" << QStringList{"1/2||lemon", "1", "1/4", "3/4", "1-3/4"};
        // Lone marks: the unit decides.
        QTest::newRow("1,250 kg") << "1,250 kg" << "flour"
                                  << QStringList{"1,250|kilogram|flour", "2,5", "0,625", "1,875", "4,375"};
        QTest::newRow("1.000 g") << "1.000 g" << "flour"
                                 << QStringList{"1.000|gram|flour", "2000", "500", "1500", "3500"};
        // What always read so reads so still.
        QTest::newRow("a plain amount") << "2 cups" << "flour" << QStringList{"2|cup|flour", "4", "1", "3", "7"};
        QTest::newRow("a decimal comma") << "1,5 kg" << "flour"
                                         << QStringList{"1,5|kilogram|flour", "3", "0,75", "2,25", "5,25"};
        // What reads two ways is shown as written, said to be unscaled.
        QTest::newRow("a mixed number that lost its blank")
            << "2-21/2 pounds" << "beef stew meat"
            << QStringList{"2-21/2|pound|beef stew meat", "2-21/2 (not scaled)", "2-21/2 (not scaled)", "2-21/2 (not scaled)",
                           "2-21/2 (not scaled)"};
    }
    void typedAndScaled()
    {
        QFETCH(QString, amount);
        QFETCH(QString, ingredient);
        QFETCH(QStringList, expected);
        QCOMPARE(added(amount, ingredient), expected);
    }
};

QTEST_MAIN(tst_amountfield)
#include "tst_amountfield.moc"
