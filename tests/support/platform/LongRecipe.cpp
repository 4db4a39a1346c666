#include "LongRecipe.h"

#include "JpegPhoto.h"

#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"

#include <QColor>

std::shared_ptr<recipeClass> LongRecipe::make(const QString &title, int sourceWords, int nutrientLines,
                                             bool photo, qint64 unit, qint64 prep, QStringList &marks)
{
    auto r = std::make_shared<recipeClass>();
    QStringList source;
    for (int i = 1; i <= sourceWords; ++i)
        source << QStringLiteral("source%1").arg(i);
    marks += source;
    QStringList other;
    for (int i = 1; i <= nutrientLines; ++i) {
        other << QStringLiteral("nutrient%1 %2 mg").arg(i).arg(i * 3);
        marks << QStringLiteral("nutrient%1").arg(i);
    }
    QString notes;
    for (int i = 1; i <= 12; ++i) {
        notes += QStringLiteral("note%1 keep the oven door shut while the loaf rises.\n").arg(i);
        marks << QStringLiteral("note%1").arg(i);
    }
    for (int i = 1; i <= 24; ++i) {
        globals::theIngredients->add(QStringLiteral("ingredient%1").arg(i));
        const qint64 name = globals::theIngredients->contains(QStringLiteral("ingredient%1").arg(i));
        r->addIngredient(name, QStringLiteral("1-1/2"), unit, i % 3 ? -1 : prep);
        marks << QStringLiteral("ingredient%1").arg(i);
    }
    QString instructions;
    for (int i = 1; i <= 40; ++i) {
        instructions += QStringLiteral("step%1 stir the pot gently and taste it once more before it goes on.\n").arg(i);
        marks << QStringLiteral("step%1").arg(i);
    }
    instructions += QStringLiteral("\n\n\n\n");
    r->set(title, QStringLiteral("Main Dish"), QStringLiteral("Side Dish"), QStringLiteral("Soup"),
           QStringLiteral("2 hours"), QStringLiteral("45 minutes"), QStringLiteral("6"), source.join(' '), notes,
           instructions, r->getNumIngredients());
    r->setNutrition(QStringLiteral("1 bowl"), QStringLiteral("450"), QStringLiteral("120"), QStringLiteral("14"),
                    QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("600"), QStringLiteral("55"),
                    QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("21"), QStringLiteral("10"),
                    QStringLiteral("15"), QStringLiteral("8"), QStringLiteral("12"), other.join('\n'));
    if (photo)
        r->addPicture(jpegPhotoText(300, 420, QColor(200, 120, 60)));
    return r;
}
