#pragma once

// What word processors put for a line or page break, by name: text pasted from them or
// written into a book by them holds these between its lines, and the program takes each
// as a line end.

#include <QChar>
#include <QList>
#include <QPair>

inline const QList<QPair<const char *, QChar>> kWordProcessorLineBreaks = {
    {"vertical tab", QChar(0x0B)},      {"form feed", QChar(0x0C)},
    {"NEL", QChar(0x85)},               {"line separator", QChar(0x2028)},
    {"paragraph separator", QChar(0x2029)}};
