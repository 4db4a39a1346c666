#pragma once

// Shared set-up of the tests of the older recipe data: the program state with the
// dictionaries the program ships, and readers of a single recipe from text.

#include "bookTestSupport.h"

#include <QBuffer>

// The program state after start-up with the shipped starter dictionaries, and the rows
// that the hand-written fixtures refer to.
struct starterProgramState : freshProgramState
{
    // Rows of the shipped dictionaries (line number less one).
    // The ingredients and preparations are listed by name; the units in order of use.
    static constexpr qint64 salt = 296, butter = 46, flour = 1, sugar = 153, chocolate = 301, milk = 47, egg = 120;
    static constexpr qint64 cup = 0, tablespoon = 2, ounce = 4, pinch = 8, handful = 28;
    static constexpr qint64 chopped = 10, cubed = 18, sifted = 71;

    bool loaded = false;

    starterProgramState()
    {
        const QString shipped = fixturePath(QStringLiteral("../../data/Cardovelle Support Files/"));
        bool ok = true;
        for (const char *name : {"Cardovelle Ingredients", "Cardovelle Measurements", "Cardovelle Preparations"}) {
            const QString file = QLatin1String(name) + QStringLiteral(".cvbook");
            ok = QFile::copy(shipped + file, folders.preferences() + u'/' + file) && ok;
        }
        loaded = ok && globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients"))
            && globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
            && globals::thePreparations->load(QStringLiteral("Cardovelle Preparations"));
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
