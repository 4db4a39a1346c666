#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QWidget;
class courseClass;
class recipeList;

// Editing the course list from a window's Courses button, and bringing the book's
// recipes in line afterwards. A course the user renamed is renamed in every recipe that
// has it; only a course the user removed is cleared from the recipes.
class CourseEditing
{
public:
    // Old name (as it stood when the editor opened, case-folded) -> new name. The editor
    // reports each course once, old to final name, so a swap of two names works.
    using Renames = QHash<QString, QString>;

    // Runs the course editor modally over `parent`, leaving theCourses as the user left
    // it, and answers the renames made; nothing when the user cancelled it. The course
    // editor installs it; until then the Courses button changes nothing.
    using Editor = std::function<std::optional<Renames>(QWidget *parent)>;
    static void setCourseEditor(Editor editor);
    static bool hasCourseEditor();

    // Runs the course editor and then updateCourses on the open book with theCourses.
    // Answers the renames; nothing when the editor was cancelled (then nothing was
    // touched: a cancelled editor leaves the book unchanged and unmarked) or no editor is
    // installed.
    static std::optional<Renames> editCourses(QWidget *parent);

    // The Courses button of a recipe list: runs editCourses over `parent`, then builds
    // the rows of the list's course filter anew and chooses the course it showed (`shown`)
    // under its new name, or "All" when that course is gone; nothing when the editor was
    // cancelled. The filter's change is not raised: the caller refills its list once,
    // after.
    static void editCoursesOfFilter(QWidget *parent, QComboBox *filterMenu, const QString &shown);

    // The name a course has after the renames ("" stays "").
    static QString renamed(const QString &name, const Renames &renames);

    // Every recipe's courses: a renamed one takes its new name, one no longer in
    // `courses` is cleared. The book is marked changed, since its course list is saved
    // with it.
    static void updateCourses(recipeList &book, const courseClass &courses, const Renames &renames);
};
