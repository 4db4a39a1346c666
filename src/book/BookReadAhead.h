#pragma once

#include <QString>

#include <functional>
#include <memory>

class recipeList;

// Reads a recipe book before it is opened, in time the program would otherwise spend
// waiting (the splash window's second at start-up), so that opening it afterwards
// takes what was read instead of reading the file again.
//
// Nothing the program shares changes while the book is read ahead, since it may never
// be opened: the course names and window bounds it holds are kept for the open, and a
// name the dictionaries lack ends the read (the open then reads the file as always, and
// adds it). A book that was not read whole, or whose file changed afterwards, is given
// up and read again by the open, which then also tells whatever is wrong with it.
class BookReadAhead
{
public:
    // Reads the book file at path, letting events run as an open does, until it is
    // read or `stop` answers true. A book read ahead before is given up.
    static void read(const QString &path, const std::function<bool()> &stop);

    // The book read ahead from path when it was read whole and its file is as it was
    // then; its course names and window bounds go where an open puts them, and
    // *result is what its load answered. Null otherwise. Either way nothing is kept.
    static std::unique_ptr<recipeList> take(const QString &path, qint64 *result);

    // Gives up a book read ahead, if any.
    static void drop();

    // Whether a book read ahead is waiting to be taken.
    static bool holdsBook();
};
