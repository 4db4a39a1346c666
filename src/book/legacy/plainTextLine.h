#pragma once

#include <QString>
#include <QStringView>

// One ingredient line of the old plain recipe text, cut into its fields.
//
// The import form names its parts: "2:cup: cups:flour:sifted" is the amount, the
// unit's singular, its plural (the writer put one character, a blank, after the colon
// that ends the singular, and that character belongs to no field), the ingredient and,
// when the line has one, the preparation, which keeps any further colons.
// "Recipe:Pie crust" (first field in any letter case) is another recipe used as an
// ingredient. The row form carries dictionary rows: "2:3 17,4" is the amount, the unit
// row, the ingredient row and the preparation row.
//
// A line that lacks a separator keeps what stands before it in the field it was
// cutting; the fields after it are missing (empty, or row -1).
struct plainTextLine
{
    bool isRecipe = false; // "Recipe:": `name` holds the recipe's title
    QString amount;
    QString singular;
    QString plural;
    QString name;
    QString preparation; // empty also when the field is missing
    qint64 unitRow = -1;
    qint64 ingredientRow = -1;
    qint64 preparationRow = -1;

    static plainTextLine cutImportForm(QStringView line);
    static plainTextLine cutRowForm(QStringView line);
};
