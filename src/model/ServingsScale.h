#pragma once

#include "fractionClass.h"

#include <QString>
#include <QStringList>

#include <optional>

// The viewer's scale menu and what its rows mean, for a recipe's serves text.
//
// A serves text that begins with a whole number from 1 to 10 (no range) gives the menu its
// servings rows, "1 Serving" to "10 Servings", scaled from that number; any other text
// leaves only the factors (quarter, half, double, quadruple). The serves text can change
// while a viewer shows the recipe (an editor's Serves): the menu is made again for the new
// text and the choice worked out again from it, so the page and the menu always agree.
class ServingsScale
{
public:
    static inline const QString dontScale = QStringLiteral("Don't Scale");
    static inline const QString separator = QStringLiteral("-");

    struct Scale {
        float by = 1.0f;           // printing and the shopping list
        fractionClass fraction;    // the screen and the recipe as text
    };

    // Whether the serves text offers the servings rows.
    static bool offersServings(const QString &serves);
    // The menu's rows with the servings rows (17), as a viewer makes it before it has a
    // recipe.
    static QStringList allRows();
    // The menu's rows for the serves text: 17 with the servings rows, else 6.
    static QStringList rowsFor(const QString &serves);
    // What the row of that text scales by for the serves text; nothing for a separator, a
    // servings row the serves text does not offer, or a text that is no row.
    static std::optional<Scale> scaleOf(const QString &row, const QString &serves);
    // The row that stands for the same choice once the serves text is `newServes`: the
    // same row where the new menu has it (a servings row is then scaled from the new
    // number), else "Don't Scale".
    static QString rowAfterServesChange(const QString &row, const QString &newServes);

private:
    static QStringList rows(bool withServings);
};
