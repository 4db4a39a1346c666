#pragma once

// Working the lists of the meal-menu windows as a user does: clicks on rows, double
// clicks, and typing into a cell opened for editing.

#include "windows/menus/MenuPlannerList.h"

#include <QLineEdit>
#include <QtTest>

namespace menutest {

inline QPoint centreOf(MenuPlannerList *list, int row)
{
    return list->visualItemRect(list->topLevelItem(row)).center();
}

inline void clickRow(MenuPlannerList *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
}

// A double click comes after the first click of it.
inline void doubleClickRow(MenuPlannerList *list, int row)
{
    clickRow(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
}

inline QLineEdit *cellEditor(MenuPlannerList *list)
{
    for (QLineEdit *editor : list->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Types the text into the open cell editor and ends the edit with the key.
inline void typeIntoCell(MenuPlannerList *list, const QString &text, Qt::Key end = Qt::Key_Return)
{
    QLineEdit *editor = cellEditor(list);
    QVERIFY(editor);
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, end);
    // Return commits through a queued call of the delegate.
    QTRY_VERIFY(!list->isEditingCell());
}

} // namespace menutest
