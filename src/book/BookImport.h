#pragma once

#include "LineEndFilter.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

class QIODevice;
class bookProgress;
class recipeClass;
class recipeList;

// Taking the recipes of another file into the open book: the recipe blocks of a book or
// export file, or recipes of the old plain-text form. Recipes go into the free slots
// below the highest one, lowest first, so they take the places of deleted recipes; the
// readers give a recipe whose title the book already has a unique one.
class BookImport
{
public:
    // Results beside 0 (the file was read to its end or its closing line).
    static constexpr qint64 kCorrupt = -5;            // a block out of order; earlier recipes stay
    static constexpr qint64 kBookFull = -20;          // no slot left, recipes left unread
    static constexpr qint64 kNoRecipes = -21;         // plain text without a single whole recipe
    static constexpr qint64 kStopped = -22;           // the progress asked to stop; earlier recipes stay

    // Reads the recipe blocks of a book or export file into the book. The stream stands
    // after the courses block (after the version line for version 1.0); the
    // window-positions block of versions 1.3 and later is read over, never applied.
    // The progress display is titled "Importing Recipes" and moves after every block;
    // when it says to stop (before a block, so only whole recipes are ever added) the
    // import ends with kStopped.
    // Marks the book changed whatever was read. The titles of the recipes whose lines
    // did not all fit go to *cutRecipes (both imports).
    static qint64 import(recipeList &book, QTextStream &stream, const QString &version,
                         qint64 length, bookProgress *progress = nullptr, QStringList *cutRecipes = nullptr);

    // Reads recipes of the old plain-text form, from the stream's first line, until the
    // text ends, a recipe breaks off (kCorrupt; the recipes before it stay) or the book
    // is full. A recipe that breaks off is damage even when it is the first (a count
    // beyond its lines, a line that never ends); kNoRecipes when the text ended without
    // showing a recipe's shape at all. Marks the book changed. The titles of the recipes
    // kept that were read out of step (a course or count line without a number, a marker
    // missing: their fields may stand in one another's places) go to *outOfStep.
    // Old text names no encoding: a text that is valid UTF-8 is read as UTF-8, any other
    // as Windows-1252, as the old programs wrote it (TextDecoding), so that no letter of
    // it reaches the book or the dictionaries undecoded. (A stream from its first line
    // over a file; any other is read as it is set.)
    static qint64 legacyimport(recipeList &book, QTextStream &stream, QStringList *cutRecipes = nullptr,
                               QStringList *outOfStep = nullptr);

    // The message for a result (empty for 0).
    static QString resultMessage(qint64 result);
    // What the user is told of recipes read out of step, and which they are.
    static QString outOfStepText();
    static QString outOfStepExplanation(const QStringList &titles);

    // A file to import, open for reading, read as UTF-8 text with its line ends made
    // line feeds whatever system wrote them (LineEndFilter): every import reads its
    // file through one, so no line read holds a carriage return.
    struct fileText
    {
        explicit fileText(QIODevice &file);
        fileText(const fileText &) = delete;
        fileText &operator=(const fileText &) = delete;

        LineEndFilter lines;
        QTextStream stream;
    };

private:
    // Sets the stream's encoding for old text, as legacyimport says.
    static void readOldTextEncoding(QTextStream &stream);
    static qint64 readBlock(recipeClass &recipe, QTextStream &stream, const QString &version);
};
