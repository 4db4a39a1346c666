#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class recipeClass;

// A printout read back as a reader's program reads it (pdftotext), and a recipe with
// long values in every field to print: what the tests of paper look for.
namespace PrintedWords {

struct Word
{
    int page = 0; // 0 for the first
    QRectF box;   // in points from the page's top left
    QString text;
};

// The words of the PDF with their pages and boxes; false when pdftotext is missing or
// fails. `pages` is the number of pages.
bool read(const QString &pdfPath, QList<Word> &words, int &pages);

// A recipe with long values in every field, each line marked by a word of its own
// ("source7", "nutrient41", "note3", "ingredient12", "step12"): a source of
// `sourceWords` words, `nutrientLines` lines of other nutrients, twelve lines of notes,
// 24 ingredient lines (names added to the ingredient dictionary, amounts in `unit`,
// every third prepared as `prep`), forty lines of instructions ending in empty lines,
// every nutrient, and a portrait photo when asked. `marks` gets the marking words in
// the order they are written.
std::shared_ptr<recipeClass> longRecipe(const QString &title, int sourceWords, int nutrientLines, bool photo,
                                        qint64 unit, qint64 prep, QStringList &marks);

} // namespace PrintedWords
