#pragma once

// Shared set-up of the tests of the older recipe data: the program state with the
// dictionaries the program ships, and readers of a single recipe from text.

#include "bookTestSupport.h"

#include <QBuffer>

// The program state after start-up with the shipped starter dictionaries, and the rows
// that the hand-written fixtures refer to.
struct starterProgramState : freshProgramState
{
    // Rows of the shipped dictionaries, found by name at start-up. A book of version
    // 1.0 holds row numbers instead of names: "v10-book.cvbook" holds these rows of
    // the shipped dictionaries, so it has to follow them when they change.
    static inline qint64 salt = -1, butter = -1, flour = -1, sugar = -1, chocolate = -1, milk = -1, egg = -1;
    static inline qint64 cup = -1, tablespoon = -1, ounce = -1, pinch = -1, handful = -1;
    static inline qint64 chopped = -1, cubed = -1, sifted = -1;

    bool loaded = false;

    starterProgramState()
    {
        using namespace globals;
        loaded = installShippedDictionaries(folders.preferences())
            && theIngredients->load(QStringLiteral("Cardovelle Ingredients"))
            && theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
            && thePreparations->load(QStringLiteral("Cardovelle Preparations"));
        const auto ingredient = [](const char *name) { return theIngredients->find(QLatin1String(name)); };
        const auto unit = [](const char *name) { return theMeasurements->find(QLatin1String(name)); };
        const auto prep = [](const char *name) { return thePreparations->contains(QLatin1String(name)); };
        salt = ingredient("salt");
        butter = ingredient("butter");
        flour = ingredient("all-purpose flour");
        sugar = ingredient("granulated sugar");
        chocolate = ingredient("semisweet chocolate");
        milk = ingredient("milk");
        egg = ingredient("egg");
        cup = unit("cup");
        tablespoon = unit("tablespoon");
        ounce = unit("ounce");
        pinch = unit("pinch");
        handful = unit("handful");
        chopped = prep("chopped");
        cubed = prep("cubed");
        sifted = prep("sifted");
        for (const qint64 row : {salt, butter, flour, sugar, chocolate, milk, egg, cup, tablespoon, ounce, pinch,
                                 handful, chopped, cubed, sifted})
            loaded = loaded && row >= 0;
    }
};

// A text stream over bytes of its own.
struct textSource
{
    QByteArray bytes;
    QBuffer buffer;
    QTextStream stream;

    explicit textSource(const QByteArray &text)
        : bytes(text)
        , buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        stream.setDevice(&buffer);
        stream.setEncoding(QStringConverter::Utf8);
    }
};

// A recipe's lines as text, to compare whole lists of them.
inline QString describe(const ingredientClass &line)
{
    return QStringLiteral("kind %1 qty '%2' rows %3/%4/%5 label '%6'")
        .arg(line.getIngredientType())
        .arg(line.getQty())
        .arg(line.getName())
        .arg(line.getMeasure())
        .arg(line.getPrep())
        .arg(line.getLabel());
}

inline QStringList linesOf(const recipeClass &r)
{
    QStringList out;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i)
        out << describe(*r.getIngredient(i));
    return out;
}

// The names of dictionary rows.
inline QString ingredientAt(qint64 row)
{
    return globals::theIngredients->getIngredient(row);
}
inline QString unitAt(qint64 row)
{
    return globals::theMeasurements->getMeasure(row, QStringLiteral("1"));
}
inline QString prepAt(qint64 row)
{
    return globals::thePreparations->getPrep(row);
}
