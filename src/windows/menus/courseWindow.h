#pragma once

#include "CourseListRules.h"

#include "platform/CommandWindow.h"
#include "windows/main/CourseEditing.h"

#include <QDialog>

class MenuPlannerList;
class QLabel;
class QPushButton;
class QToolButton;

// "Meal Courses": the course list edited as rows. The ten built-in courses stand grey
// and italic among the user's own and can be neither selected nor edited; the user's
// own are added with "+", renamed by a double click and removed with "-". Done rebuilds
// theCourses from the rows and marks the preferences (which keep the course list)
// changed; the close button leaves everything as it was.
//
// Callers run it through editCourses, which CourseEditing::setCourseEditor installs, and
// then bring their course pop-ups and the book's recipes in line.
class courseWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open editor, else a new one over `parent`.
    static courseWindow *instance(QWidget *parent = nullptr);
    explicit courseWindow(QWidget *parent = nullptr);

    // Shows the editor modally and answers the renames made by Done; nothing when it
    // was cancelled (Escape, or its close box).
    static std::optional<CourseEditing::Renames> editCourses(QWidget *parent);

    // Row of the last cell clicked that is not a built-in course.
    int cellClickRow = 0;
    int cellClickCol = 0;

    QLabel *Label1() const { return m_label; }
    MenuPlannerList *courseList() const { return m_list; }
    QToolButton *addCourseButton() const { return m_addButton; }
    QToolButton *removeCourseButton() const { return m_removeButton; }
    QPushButton *courseDoneButton() const { return m_doneButton; }

    // Whether a row is one of the ten built-in courses (its tag, never its name).
    bool isBuiltInRow(int row) const;
    // The renames of the last Done.
    CourseEditing::Renames renames() const { return m_renames; }

    void Event_Open();
    bool courseList_CellClick(int row, int column);
    void courseList_DoubleClick();
    void courseList_CellLostFocus(int row, int column);
    void courseList_Change();
    void addCourseButton_Action();
    void removeCourseButton_Action();
    void courseDoneButton_Action();
    void Event_EnableMenuItems();

    // CommandWindow
    void enableMenuItems() override { Event_EnableMenuItems(); }

private:
    // Ends the typing of a name for a button (+, -, Done): the name is kept, and the
    // courses the user chose stay the chosen ones.
    void endTypingByButton();
    bool m_buttonEndsTyping = false;
    // The rows as Done reads them.
    QList<CourseListRules::Row> rows() const;
    // The rows in the order the course list will hold them, the order the course pop-ups
    // show: what the user sees here is what the pop-ups show after Done.
    void showInCourseListOrder();

    MenuPlannerList *m_list = nullptr;
    QLabel *m_label = nullptr;
    QToolButton *m_addButton = nullptr;
    QToolButton *m_removeButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    CourseEditing::Renames m_renames;
};
