#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class recipeClass;

// A recipe with long values in every field, for the tests that print it and read it back.
namespace LongRecipe {

// Each line is marked by a word of its own ("source7", "nutrient41", "note3",
// "ingredient12", "step12"): a source of `sourceWords` words, `nutrientLines` lines of
// other nutrients, twelve lines of notes, 24 ingredient lines (names added to the
// ingredient dictionary, amounts in `unit`, every third prepared as `prep`), forty lines
// of instructions ending in empty lines, every nutrient, and a portrait photo when asked.
// `marks` gets the marking words in the order they are written.
std::shared_ptr<recipeClass> make(const QString &title, int sourceWords, int nutrientLines, bool photo,
                                  qint64 unit, qint64 prep, QStringList &marks);

// One line in the middle of the ingredient list (the twelfth) prepared at length: a
// preparation of `words` words ("prepword1" to "prepwordN", added to the preparations
// dictionary), each a mark added to `marks`.
void prepareOneLineAtLength(recipeClass &recipe, int words, QStringList &marks);

// Long titles for the title band: one of 200 characters, and one that would fit on a
// line at `width` less 10 in the title's type but not at `width` less `room` (the width
// the title is drawn at, short of the rating), for a page `width` wide whose body text
// is `pointSize` (the title is half as large again, bold and italic).
QString twoHundredCharacterTitle();
QString titleNearALine(double width, double pointSize, double room = 70);

} // namespace LongRecipe
