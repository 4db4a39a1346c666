#pragma once

class QComboBox;
class QTableWidget;
class courseClass;

// The course list as the windows show it: the editor's course pop-ups, the course
// filters of the recipe lists, and the course editor's list.
class CourseMenus
{
public:
    // Rows: "", then the held names. Left alone when no name is held.
    static void setCourseMenu(const courseClass &courses, QComboBox *menu);
    // Adds the row "" that sets no course; a screen reader reads it as "No course"
    // where it would read nothing.
    static void addNoCourseRow(QComboBox *menu);
    // Rows: "All", a separator, then the held names. Left alone when no name is held.
    static void setFilterMenu(const courseClass &courses, QComboBox *menu);
    // One row per held name in column 0; a built-in name's cell carries the tag "*"
    // (item data Qt::UserRole). Left alone when no name is held.
    static void setCourseList(const courseClass &courses, QTableWidget *list);
};
