#pragma once

#include <QString>
#include <QStringView>

// What every recipe-block reader does with the values it reads, whatever the file's
// version: titles made unique in the book, course codes and names, whole numbers, and
// the dictionary rows that an ingredient line refers to. The readers of the current
// versions and of the old ones share them, so that one book reads the same whichever
// version wrote it.
namespace BlockFields {

// The title itself when the book being filled (else the open book) has no recipe of
// that title, letter case ignored; else a unique one made from it.
QString uniqueTitle(const QString &title);

// A course value of a block: a number is the course code of old books and becomes its
// course name (codes outside 1 to 10 give no course); a name stays as it is. The course
// is offered to the course list.
QString courseValue(QStringView value);

// The whole number at the start of a value, truncated toward zero; 0 when the value
// does not begin with a number.
qint64 integerOf(QStringView value);

// The rows of names: found in their dictionary, or added to it when missing. An empty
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
