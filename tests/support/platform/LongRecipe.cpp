/*
 * Builds recipes and titles of known length for print tests. make() fills the fields with numbered
 * words and lists these in `marks`; prepareOneLineAtLength() can then lengthen one line of such a
 * recipe. Both add to the dictionaries in globals, which must exist first. The title functions
 * need no recipe, and one of them measures its text on a RecordingSurface.
 */
#include "LongRecipe.h"

#include "JpegPhoto.h"
#include "RecordingSurface.h"

#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/prepClass.h"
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
        // The second line reads "nutrient2 6 mg"; only its first word becomes a mark.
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
        // The recipe line takes the number that contains() gives for the name, so the name has to
        // be added first.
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
    // The last argument is the number of ingredient lines, so this call has to follow the loop
    // that adds them.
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

void LongRecipe::prepareOneLineAtLength(recipeClass &recipe, int words, QStringList &marks)
{
    QStringList prep;
    for (int i = 1; i <= words; ++i)
        prep << QStringLiteral("prepword%1").arg(i);
    // The joined words form a single dictionary entry: three words give "prepword1 prepword2
    // prepword3".
    globals::thePreparations->add(prep.join(' '));
    // The index counts from zero, so the recipe needs at least twelve ingredient lines. Any
    // preparation the line had is replaced.
    recipe.getIngredient(11)->setPrep(globals::thePreparations->contains(prep.join(' ')));
    marks += prep;
}

QString LongRecipe::twoHundredCharacterTitle()
{
    QString title;
    while (title.size() < 200)
        title += QStringLiteral("Slow-Roasted Lamb Shoulder with Garlic ");
    // Each piece has 39 characters, so the loop stops at six pieces, 234 characters, and the cut
    // at 200 ends in "Slow-".
    return title.left(200).trimmed();
}

QString LongRecipe::titleNearALine(double width, double pointSize, double room)
{
    // The font, style and size must match the printed title, or the widths measured below mean
    // nothing: body text of 12 gives a title of 18.
    RecordingSurface type;
    type.setTextFont(QStringLiteral("Helvetica"));
    type.setBold(true);
    type.setItalic(true);
    type.setTextSize(1.5 * pointSize);
    // Whole words up to the drawn width, then a last word letter by letter a little
    // past it, ending in a letter.
    const QStringList words = {"Grandmother's", "Sunday", "Apple", "and", "Walnut", "Crumble", "Pie", "with",
                               "Vanilla", "Custard", "Cream", "for", "a", "Crowd", "of", "Twelve"};
    // With a width of 500 and a room of 70, the title has to end up wider than 430 but narrower
    // than 490.
    const double drawn = width - room;
    QString title;
    // The index wraps round, so a wide page repeats the words until the next one would no longer
    // fit.
    for (qsizetype i = 0;; i = (i + 1) % words.size()) {
        const QString longer = title.isEmpty() ? words.at(i) : title + QLatin1Char(' ') + words.at(i);
        if (type.stringWidth(longer) > drawn)
            break;
        title = longer;
    }
    title += QLatin1Char(' ');
    // Letters are added until the title is more than 2 past the drawn width. A trailing blank
    // forces one more letter, so the title cannot end in one.
    for (const QChar letter : QStringLiteral("Blackberries and more blackberries"))
        if (type.stringWidth(title) <= drawn + 2 || title.endsWith(QLatin1Char(' ')))
            title += letter;
    // An empty string tells the caller that no fitting title came out, as when `room` is too small
    // to leave a gap between the two limits.
    return type.stringWidth(title) < width - 10 ? title : QString();
}
