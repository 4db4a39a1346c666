/*
 * Turns a rating number into stars, and that count into words.
 */
#include "RecipeRating.h"

#include <algorithm>

int RecipeRating::stars(qint64 rating)
{
    // A rating of 9 gives 5, -1 gives 0.
    return rating > 1 ? int(std::min<qint64>(rating - 1, 5)) : 0;
}

QString RecipeRating::spoken(qint64 rating)
{
    // Tested first, as stars() gives 0 here too.
    if (rating == 1)
        return QStringLiteral("Untried");
    const int count = stars(rating);
    if (count == 0)
        return QStringLiteral("Not rated");
    return count == 1 ? QStringLiteral("1 star") : QStringLiteral("%1 stars").arg(count);
}
