#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// What every recipe-block reader does with the values it reads, whatever the file's
// version: titles made unique in the book, course codes and names, whole numbers, and
// the dictionary rows that an ingredient line refers to. The readers of the current
// versions and of the old ones share them, so that one book reads the same whichever
// version wrote it.
namespace BlockFields {

// What a read changes outside the book it fills, held back: a book read ahead of its
// opening (BookReadAhead) may never be opened, so while one is read the course names
// met are kept here in their order, the window bounds are kept for later, and a name
// the dictionaries lack is not added but noted (the book is then read again when it
// is opened, adding it).
struct sharedChanges
{
    QStringList courses;
    QSet<QString> coursesKept; // a name offered again changes nothing
    std::function<void()> windowBounds;
    bool unknownName = false;

    // Puts the changes where a read that was not held back puts them.
    void apply() const;
};

// The changes being held back, or null while a read changes things at once.
sharedChanges *heldChanges();

// Holds back what reads change while it lives.
class holdChanges
{
public:
    explicit holdChanges(sharedChanges &changes);
    ~holdChanges();
    holdChanges(const holdChanges &) = delete;
    holdChanges &operator=(const holdChanges &) = delete;

private:
    sharedChanges *m_previous;
};

// A block held more ingredient lines than a recipe has room for: its reader keeps the
// first ones, reads over the rest and notes it here. The read that called the reader
// takes the note with the recipe (cleared by taking), so that the user can be told
// which recipes were cut before a save writes them so.
void noteLinesDropped();
bool takeLinesDropped();
// A recipe of old plain text was read out of step (a course or count line that holds no
// number, a marker missing): its fields may stand in one another's places. Noted and
// taken as above, so that the user can be told which recipes to look at.
void noteReadOutOfStep();
bool takeReadOutOfStep();

// Offers a course name read from a book to the course list.
void addCourse(const QString &name);

// A value of one line (a title, a time, an amount, a name) as a recipe keeps it: a word
// processor's line break in it is a blank, as it is in a one-line field of the editor.
// A value written on several lines of the file keeps its line feeds, as books have
// always kept them (ControlCharacters::FileLineEnds::Kept).
QString oneLine(QStringView value);
// A value of several lines (notes, instructions): each line break in it is a line feed.
QString lines(QStringView value);

// The title (on one line) when the book being filled (else the open book) has no recipe
// of that title, letter case ignored; else a unique one made from it.
QString uniqueTitle(const QString &title);

// A course value of a block (on one line): a number is the course code of old books and
// becomes its course name (codes outside 1 to 10 give no course); a name stays as it is.
// The course is offered to the course list.
QString courseValue(QStringView value);

// The whole number at the start of a value, truncated toward zero; 0 when the value
// does not begin with a number.
qint64 integerOf(QStringView value);

// The rows of names (each on one line): found in their dictionary, or added to it when
// missing (noted instead while changes are held back, the row then being -1). An empty
// name is never looked up: it stands for no entry (-1), as a blanked row must not be
// taken for it. A unit is found by its singular, or by its plural when it has no
// singular: each such plural is a unit of its own.
qint64 ingredientRow(QStringView name);
qint64 measureRow(QStringView singular, QStringView plural);
qint64 prepRow(QStringView name);

// Rows read as numbers from a file: a row inside its dictionary stays, -1 (none) stays,
// and so does -2 for an ingredient deleted from its dictionary; any other row is no
// entry of the dictionary and reads as -1.
qint64 knownIngredientRow(qint64 row);
qint64 knownMeasureRow(qint64 row);
qint64 knownPrepRow(qint64 row);

} // namespace BlockFields
