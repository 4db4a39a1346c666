#pragma once

// A small book for the shopping-list tests, and stand-ins for a recipe viewer and a
// recipe editor that the production finds as it finds the real ones (by class and
// title, through the interfaces they offer).
//
//   Bread (serves 4)        1/2 cup flour; 2 cup milk; 1 teaspoon salt
//   Muffins (serves 12)     1/3 cup flour, sifted; 2/5 cup sugar; 1 cup <deleted>
//   Tart (no serves)        2/5 cup sugar; 100 g flour
//   Tea (serves 2)          2/5 cup sugar; (no amount) milk; 2 cup <deleted>
//   Pancakes (serves 4-6)   1 to 2 cup milk; to taste salt; 1 1/2 cup flour; Syrup (recipe)
//   Syrup (serves about six) 1 cup sugar
//   Waffles (serves 4)      3/4 cup flour, melted; Topping (label); Syrup (recipe)

#include "FreshGlobals.h"

#include "app/App.h"
#include "model/ShoppingListExtras.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "text/ShoppingListText.h"

#include <QWidget>
#include <QtTest>

#include <memory>

namespace shopbook {

inline qint64 ingredient(const char *name) { return globals::theIngredients->find(QString::fromLatin1(name)); }
inline qint64 unit(const char *name) { return globals::theMeasurements->contains(QString::fromLatin1(name)); }
inline qint64 prep(const char *name) { return globals::thePreparations->contains(QString::fromLatin1(name)); }

inline void fillDictionaries()
{
    using namespace globals;
    for (const char *name : {"flour", "sugar", "milk", "salt", "Chicken", "butter"})
        theIngredients->add(QString::fromLatin1(name));
    theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    theMeasurements->add(QStringLiteral("g"), QStringLiteral("g"));
    theMeasurements->add(QStringLiteral("teaspoon"), QStringLiteral("teaspoons"));
    thePreparations->add(QStringLiteral("sifted"));
    thePreparations->add(QStringLiteral("melted"));
}

inline std::shared_ptr<recipeClass> recipe(const QString &title, const QString &serves)
{
    auto r = std::make_shared<recipeClass>();
    r->set(title, QString(), QString(), QString(), QString(), QString(), serves, QString(), QString(), QString(), 0);
    return r;
}

inline void add(std::shared_ptr<recipeClass> r, qint64 row, const char *qty, const char *unitName,
                const char *prepName = nullptr)
{
    r->addIngredient(row, QString::fromLatin1(qty), unitName ? unit(unitName) : -1, prepName ? prep(prepName) : -1);
}

// The dictionaries and the recipes, added to the open book.
inline void fillBook()
{
    fillDictionaries();
    auto bread = recipe(QStringLiteral("Bread"), QStringLiteral("4"));
    add(bread, ingredient("flour"), "1/2", "cup");
    add(bread, ingredient("milk"), "2", "cup");
    add(bread, ingredient("salt"), "1", "teaspoon");

    auto muffins = recipe(QStringLiteral("Muffins"), QStringLiteral("12"));
    add(muffins, ingredient("flour"), "1/3", "cup", "sifted");
    add(muffins, ingredient("sugar"), "2/5", "cup");
    add(muffins, -2, "1", "cup");

    auto tart = recipe(QStringLiteral("Tart"), QString());
    add(tart, ingredient("sugar"), "2/5", "cup");
    add(tart, ingredient("flour"), "100", "g");

    auto tea = recipe(QStringLiteral("Tea"), QStringLiteral("2"));
    add(tea, ingredient("sugar"), "2/5", "cup");
    add(tea, ingredient("milk"), "", nullptr);
    add(tea, -2, "2", "cup");

    auto pancakes = recipe(QStringLiteral("Pancakes"), QStringLiteral("4-6"));
    add(pancakes, ingredient("milk"), "1 to 2", "cup");
    add(pancakes, ingredient("salt"), "to taste", nullptr);
    add(pancakes, ingredient("flour"), "1 1/2", "cup");
    pancakes->addRecipe(QStringLiteral("Syrup"), QStringLiteral("1"));

    auto syrup = recipe(QStringLiteral("Syrup"), QStringLiteral("about six"));
    add(syrup, ingredient("sugar"), "1", "cup");

    auto waffles = recipe(QStringLiteral("Waffles"), QStringLiteral("4"));
    add(waffles, ingredient("flour"), "3/4", "cup", "melted");
    waffles->addLabel(QStringLiteral("Topping"), QString());
    waffles->addRecipe(QStringLiteral("Syrup"), QStringLiteral("1"));

    for (const auto &r : {bread, muffins, tart, tea, pancakes, syrup, waffles})
        globals::theRecipes->addRecipe(r);
}

// Each list line as "amount|name", in list order.
inline QStringList listLines()
{
    QStringList lines;
    for (const auto &line : globals::shoppingListIngredients)
        lines << ShoppingListText::lineAmount(*line) + QLatin1Char('|') + ShoppingListText::lineName(*line);
    return lines;
}

// Each title with its factor: "Bread@2".
inline QStringList listTitles()
{
    QStringList titles;
    for (qsizetype i = 0; i < globals::shoppingListRecipes.size(); ++i)
        titles << globals::shoppingListRecipes.at(i) + QLatin1Char('@')
                + QString::number(double(globals::shoppingListScaling.value(i)));
    return titles;
}

// A recipe viewer of a title, showing it at a scale.
class Viewer : public QWidget, public RecipeViewerAccess
{
public:
    Viewer(const QString &title, qint64 numerator, qint64 denominator)
    {
        scale.set(numerator, denominator);
        WindowRegistry::instance().registerWindow(this, WindowKind::Document, QStringLiteral("viewWindow"));
        WindowRegistry::setLogicalTitle(this, App::viewerWindowTitle(title));
        show();
    }
    std::shared_ptr<recipeClass> getLocalRecipe() const override { return nullptr; }
    fractionClass viewScale() const override { return scale; }
    fractionClass scale;
};

// A recipe editor working on its own copy.
class Editor : public QWidget, public RecipeEditorAccess
{
public:
    explicit Editor(std::shared_ptr<recipeClass> copy)
        : copy(std::move(copy))
    {
        WindowRegistry::instance().registerWindow(this, WindowKind::Document, App::editorClass);
        WindowRegistry::setLogicalTitle(this, App::editorWindowTitle(this->copy->getTitle()));
        show();
    }
    std::shared_ptr<recipeClass> getLocalRecipe() override { return copy; }
    void updateEditWindow(bool) override {}
    std::shared_ptr<recipeClass> copy;
};

} // namespace shopbook

// An extra item as QCOMPARE shows it: "amount|item".
inline char *toString(const ShoppingListExtras::Item &item)
{
    return QTest::toString(item.amount + QLatin1Char('|') + item.item);
}
