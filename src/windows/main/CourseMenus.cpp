/*
 * Refills course pop-ups, filter menus and the course table from the held course names. Each
 * setter returns before touching its widget when the widget is null or no course is held;
 * otherwise it drops the old rows first, so an earlier choice has to be set again afterwards.
 */
#include "CourseMenus.h"

#include "model/courseClass.h"

#include <QComboBox>
#include <QTableWidget>

void CourseMenus::setCourseMenu(const courseClass &courses, QComboBox *menu)
{
    if (!menu || courses.numCourses() <= 0)
        return;
    menu->clear();
    addNoCourseRow(menu);
    menu->addItems(courses.courseNames());
}

void CourseMenus::addNoCourseRow(QComboBox *menu)
{
    menu->addItem(QString());
    // The appended row is the last one, so count() - 1 finds it even in a menu that already has
    // rows.
    menu->setItemData(menu->count() - 1, QStringLiteral("No course"), Qt::AccessibleTextRole);
}

void CourseMenus::setFilterMenu(const courseClass &courses, QComboBox *menu)
{
    if (!menu || courses.numCourses() <= 0)
        return;
    menu->clear();
    menu->addItem(QStringLiteral("All"));
    // The separator takes index 1 as a row of its own, so the first course name sits at index 2.
    menu->insertSeparator(1);
    menu->addItems(courses.courseNames());
}

void CourseMenus::setCourseList(const courseClass &courses, QTableWidget *list)
{
    if (!list || courses.numCourses() <= 0)
        return;
    list->setRowCount(0);
    if (list->columnCount() < 1)
        list->setColumnCount(1);
    const QStringList names = courses.courseNames();
    list->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        auto *item = new QTableWidgetItem(names.at(row));
        for (const QString &builtIn : courseClass::builtInCourses())
            if (builtIn.compare(names.at(row), Qt::CaseInsensitive) == 0)
                item->setData(Qt::UserRole, QStringLiteral("*"));
        list->setItem(row, 0, item);
    }
}
