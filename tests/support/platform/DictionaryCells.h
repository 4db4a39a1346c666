#pragma once

// The cell of a list (a dictionary's, the menu planner's) opened for editing, for tests
// that type or paste into it.

#include "windows/dictionaries/DictionaryListBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

// The open cell editor of the list; nullptr where none is open. Editors closed before
// are hidden, and linger until they are deleted.
inline QLineEdit *cellEditor(QAbstractItemView *list)
{
    for (QLineEdit *editor : list->viewport()->findChildren<QLineEdit *>())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}
