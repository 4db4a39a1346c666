#pragma once

#include <QString>

#include <atomic>
#include <memory>

// One line of a recipe's ingredient list: kind 1 an ingredient (rows into the three
// dictionaries, -1 none, -2 an ingredient deleted from its dictionary), kind 2 another
// recipe used as an ingredient (its title), kind 3 a divider label.
class ingredientClass
{
public:
    enum Kind : qint64 { Ingredient = 1, Recipe = 2, Label = 3 };

    // Kind 1 with rows 0 and an empty amount and label.
    ingredientClass() = default;

    // The amount is stored with "a-b" of two decimal numbers written as "a to b".
    void setIngredient(qint64 ingredientRow, const QString &qty, qint64 measureRow, qint64 prepRow);
    void setRecipe(const QString &recipeTitle, const QString &qty);
    void setLabel(const QString &label, const QString &qty);

    qint64 getMeasure() const { return itsMeasure; }
    qint64 getName() const { return itsName; }
    QString getQty() const { return itsQty; }
    qint64 getPrep() const { return itsPrep; }
    // The amount as a number; -1.0 when it contains "to" (a range, or words like "to taste").
    float getDecimalQty() const;
    // Replaces the amount as given (no range rewriting).
    void updateQty(const QString &qty);
    std::shared_ptr<ingredientClass> clone() const;
    void setPrep(qint64 row);
    void setMeasure(qint64 row);
    void setName(qint64 row);
    qint64 getIngredientType() const { return ingrType; }
    // Accepts 1, 2 or 3 and ignores anything else.
    void setType(qint64 kind);
    QString getLabel() const { return itsLabel; }

    // The "a-b" to "a to b" rewriting the setters apply to an amount.
    static QString normaliseRange(const QString &qty);

    // A recipe keeps its search text made up between keystrokes; a line that a recipe
    // holds tells it when the line is changed in place. The recipe marks the lines it
    // takes in; from then on every change gives the line a new stamp from one counter,
    // so a recipe finds out whether any of its lines changed since it last looked by
    // comparing stamps. Changes to a line no recipe holds yet cost nothing.
    void markHeldByRecipe() { m_held = true; }
    quint64 changeStamp() const { return m_stamp; }
    // The stamp of the latest change to a held line anywhere (0: none yet).
    static quint64 latestChangeStamp() { return s_latestStamp.load(std::memory_order_relaxed); }

private:
    static float qty2Decimal(const QString &qty);
    void changed();

    static inline std::atomic<quint64> s_latestStamp{0};
    bool m_held = false;
    quint64 m_stamp = 0;

    qint64 itsName = 0;
    QString itsQty;
    qint64 itsMeasure = 0;
    qint64 itsPrep = 0;
    QString itsLabel;
    qint64 ingrType = Ingredient;
};
