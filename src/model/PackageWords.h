#pragma once

#include <QString>

// The words that count packages, and the pieces a cook buys by their size ("cans",
// "tin", "bag", "fillets"), and where such a word may stand to make the amount before it
// a count of a size. The one home of that list and that rule: the amount rule
// (RecipeScaling: a count and the size of its packages, thousands before a package), the
// editor's Amount and the import ask it, so that a line reads one way at every door.
class PackageWords
{
public:
    // Whether a word counts packages or pieces, in the singular or the plural, in any
    // letter case ("cans", "Tin", "balls", "breast").
    static bool isPackageWord(const QString &word);

    // The word that counts packages at the start of a name, after an amount that sizes
    // them, taken out of the name as the line's unit, the unit before it going into the
    // amount as the size's ("1 000" g "bag cornmeal": "1 000 g" bag "cornmeal"; "2 x
    // 400" g "cans tomatoes": "2 x 400 g" can "tomatoes"). Only a plural word, or one
    // after a count of a size or a size in thousands, or a singular right after the size
    // of one package ("15" oz "can white beans": "15 oz" can "white beans"); never the
    // word that begins a name
    // ("2 lb" "pot roast", "1 cup" "can of beans"), the last word of a name ("2 lb" "pot")
    // or after a unit that counts packages itself ("2" cans "tins tomatoes").
    // False, and nothing changed, otherwise.
    static bool takePackageWord(QString &qty, QString &unit, QString &name);
};
