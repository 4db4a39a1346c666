#pragma once

#include <QString>

#include <functional>

class QTextStream;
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
    static constexpr qint64 kUnreadableVersion = -7;  // no reader for the file's version
    static constexpr qint64 kBookFull = -20;          // no slot left, recipes left unread

    // Reads the recipe blocks of a book or export file into the book. The stream stands
    // after the courses block (after the version line for version 1.0); the
    // window-positions block of versions 1.3 and later is read over, never applied.
    // The progress display is titled "Importing Recipes" and moves after every block.
    // Marks the book changed whatever was read.
    static qint64 import(recipeList &book, QTextStream &stream, const QString &version,
                         qint64 length, bookProgress *progress = nullptr);

    // Reads recipes of the old plain-text form, from the stream's first line, with the
    // installed reader. Marks the book changed. Without a reader nothing is read and the
    // answer is kUnreadableVersion.
    static qint64 legacyimport(recipeList &book, QTextStream &stream);

    // The reader of one plain-text recipe: 0 when it read one, else why it stopped.
    using plainTextReader = std::function<qint64(recipeClass &, QTextStream &)>;
    static void setPlainTextReader(plainTextReader reader);
    static bool hasPlainTextReader();

    // Whether recipe blocks of this file version ("1.0" ... "1.4") can be read.
    static bool canReadVersion(const QString &version);

    // The message for a result (empty for 0).
    static QString resultMessage(qint64 result);

private:
    static qint64 readBlock(recipeClass &recipe, QTextStream &stream, const QString &version);
};
