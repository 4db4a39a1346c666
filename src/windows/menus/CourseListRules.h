#pragma once

#include "model/courseClass.h"
#include "windows/main/CourseEditing.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the course editor's Done makes of its rows: the course list rebuilt from the ten
// built-in courses and the rows in their order (empty rows, "All", repeated names and
// built-in names add nothing), the renames the user made (a course of the user's own
// edited to another name carries its recipes along), and the names there was no room for.
class CourseListRules
{
public:
    // Room beside the ten built-in courses.
    static constexpr int kOwnCourses = courseClass::kSlots - 10;

    struct Row {
        QString name;      // the row's text as it stands
        bool builtIn = false;
        QString original;  // the course the row showed when the editor opened; "" for a row added since
    };

    struct Outcome {
        courseClass courses;
        CourseEditing::Renames renames;
        // Names of the user's own that did not fit, in row order.
        QStringList noRoom;
    };

    static Outcome rebuild(const QList<Row> &rows);
    // The order in which the editor shows its rows, as row indices: the order in which
    // the course list rebuilt from them holds their names, the order the course pop-ups
    // show (the built-in courses with "Other" last while no course of the user's own is
    // left; with one, every name alphabetically). Rows that add no course (empty rows,
    // "All", names there is no room for) come first; a row repeating a name stands beside
    // it. Rows of one place keep their order.
    static QList<int> shownOrder(const QList<Row> &rows);
    // The name a row adds: kept to one line, since the course list is saved a name a line.
    static QString cleanName(const QString &text);
    static QString noRoomMessage(int surplus);
};
