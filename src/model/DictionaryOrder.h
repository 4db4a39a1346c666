#pragma once

#include "DictionaryRows.h"

#include <QByteArrayView>

#include <vector>

// The order in which a dictionary's entries are listed: ascending by their first field,
// letter case ignored as QString::compare with Qt::CaseInsensitive ignores it (each
// character folded on its own), entries of equal text in row order. Worked out on the
// UTF-8 rows as they are held, so the largest dictionary is put in order without a
// string made for each entry.
class DictionaryOrder
{
public:
    // The two UTF-8 texts compared as QString::compare(a, b, Qt::CaseInsensitive) compares
    // them as strings: below 0, 0 or above 0.
    static int compare(QByteArrayView a, QByteArrayView b);

    // The rows that have text in at least one of their first `shownFields` fields, in
    // the order above.
    static std::vector<quint32> listed(const DictionaryRows &rows, int shownFields);
};
