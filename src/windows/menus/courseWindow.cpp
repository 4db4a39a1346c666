#include "courseWindow.h"

#include "CourseListRules.h"
#include "MenuPlannerList.h"
#include "MenuWindowStates.h"

#include "platform/preferencesClass.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString kClassName = QStringLiteral("courseWindow");
const QString kBuiltInTag = QStringLiteral("*");
// The course each row showed when the editor opened, for the renames.
constexpr int kOriginalRole = Qt::UserRole + 1;
} // namespace

courseWindow *courseWindow::instance(QWidget *parent)
{
    if (auto *open = qobject_cast<courseWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new courseWindow(parent);
}

courseWindow::courseWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, kClassName)
{
    using E = LockedLayout::Edge;
    setWindowTitle(QStringLiteral("Meal Courses"));
    setModal(true);
    const QSize size(316, 397);
    setFixedSize(size);
    WindowBackdrop::show(this, true);
    auto *layout = new LockedLayout(this, size);

    m_label = new QLabel(
        QStringLiteral("Double-click, F2 or Return edits a course. Courses in italics cannot be removed or edited."),
        this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines: the hint names the keys that edit a course as well as the mouse.
    layout->add(m_label, QRect(20, 14, 276, 45), E::LockLeft | E::LockTop);

    m_list = new MenuPlannerList(this);
    m_list->setObjectName(QStringLiteral("courseList"));
    m_list->setAccessibleName(QStringLiteral("Courses"));
    layout->add(m_list, QRect(20, 63, 276, 282), E::LockLeft | E::LockTop);

    m_addButton = MenuPlannerList::makeBevelButton(this, QStringLiteral("addCourseButton"), QStringLiteral("+"),
                              QStringLiteral("Click to add a new course."));
    layout->add(m_addButton, QRect(20, 357, 25, 22), E::LockLeft | E::LockTop);
    m_removeButton = MenuPlannerList::makeBevelButton(this, QStringLiteral("removeCourseButton"), QStringLiteral("-"),
                                 QStringLiteral("Click to remove a course."));
    m_removeButton->setEnabled(false);
    // A screen reader says what the sign does, not "plus" or "minus".
    m_addButton->setAccessibleName(QStringLiteral("Add Course"));
    m_removeButton->setAccessibleName(QStringLiteral("Remove Course"));
    layout->add(m_removeButton, QRect(44, 357, 25, 22), E::LockLeft | E::LockTop);

    m_doneButton = new QPushButton(QStringLiteral("Done"), this);
    m_doneButton->setObjectName(QStringLiteral("courseDoneButton"));
    m_doneButton->setToolTip(QStringLiteral("Click to save your changes and close this window."));
    m_doneButton->setDefault(true);
    layout->add(m_doneButton, QRect(216, 357, 80, 20), E::LockLeft | E::LockTop);

    // Tab goes from the list to the buttons under it.
    setTabOrder(m_doneButton, m_list);
    setTabOrder(m_list, m_addButton);
    setTabOrder(m_addButton, m_removeButton);
    // Done first: a list that took the focus at once would mark a built-in course current.
    m_doneButton->setFocus();

    // F2 or Return renames the selected course, Delete removes the selected ones, as a
    // double click and "-" do; with none selected, Return still presses Done.
    m_list->onRenameKey = [this] {
        const QList<int> selected = m_list->selectedRows();
        if (selected.isEmpty() || isBuiltInRow(selected.first()))
            return false;
        cellClickRow = selected.first();
        cellClickCol = 0;
        m_list->editCell(cellClickRow, 0);
        return true;
    };
    m_list->onRemoveKey = [this] {
        if (m_list->selectedRowCount() == 0)
            return false;
        removeCourseButton_Action();
        return true;
    };
    connect(m_list, &EditableRowsList::cellClicked, this,
            [this](int row, int column) { courseList_CellClick(row, column); });
    connect(m_list, &EditableRowsList::cellDoubleClicked, this, [this] { courseList_DoubleClick(); });
    connect(m_list, &EditableRowsList::cellLostFocus, this,
            [this](int row, int column) { courseList_CellLostFocus(row, column); });
    connect(m_list, &EditableRowsList::selectionChanged, this, [this] { courseList_Change(); });
    connect(m_addButton, &QToolButton::clicked, this, [this] { addCourseButton_Action(); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] { removeCourseButton_Action(); });
    connect(m_doneButton, &QPushButton::clicked, this, [this] { courseDoneButton_Action(); });

    ScreenUtils::centreOnScreenOfFrontWindow(this);
    Event_Open();
}

std::optional<CourseEditing::Renames> courseWindow::editCourses(QWidget *parent)
{
    courseWindow *editor = instance(parent);
    std::optional<CourseEditing::Renames> renames;
    connect(editor, &QDialog::accepted, editor, [&renames, editor] { renames = editor->renames(); });
    PromptService::instance()->runDialogOnce(editor);
    return renames;
}

bool courseWindow::isBuiltInRow(int row) const
{
    return m_list->rowTag(row).toString() == kBuiltInTag;
}

void courseWindow::Event_Open()
{
    WindowBackdrop::show(this, !globals::thePreferences || globals::thePreferences->useWindowColor);
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    if (!globals::theCourses)
        return;
    const QStringList &builtIn = courseClass::builtInCourses();
    QFont italic = m_list->font();
    italic.setItalic(true);
    for (const QString &name : globals::theCourses->courseNames()) {
        const bool isBuiltIn = builtIn.contains(name, Qt::CaseInsensitive);
        m_list->appendRow(name, isBuiltIn ? QVariant(kBuiltInTag) : QVariant());
        QTreeWidgetItem *item = m_list->topLevelItem(m_list->rowCount() - 1);
        item->setData(0, kOriginalRole, name);
        if (isBuiltIn) {
            // Shown, never selected or edited: no stale selection can reach them.
            item->setFlags(Qt::ItemIsEnabled);
            item->setFont(0, italic);
            item->setForeground(0, QColor(128, 128, 128));
        }
    }
}

bool courseWindow::courseList_CellClick(int row, int column)
{
    if (isBuiltInRow(row))
        return true;
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void courseWindow::courseList_DoubleClick()
{
    // The row under the pointer, and only a course of the user's own.
    const int row = m_list->doubleClickedRow();
    if (row < 0 || row >= m_list->rowCount() || isBuiltInRow(row))
        return;
    cellClickRow = row;
    cellClickCol = 0;
    m_list->editCell(row, 0);
}

void courseWindow::courseList_CellLostFocus(int row, int column)
{
    const QString text = m_list->cell(row, column);
    const QString clean = CourseListRules::cleanName(text);
    if (clean != text)
        m_list->setCell(row, column, clean);
    QTreeWidgetItem *typed = m_list->topLevelItem(row);
    showInCourseListOrder();
    // A name typed and left (Return) is the course chosen, wherever it sorts to: Return
    // opens it again and Delete takes it out. A button that ends the typing works on the
    // courses the user chose instead.
    if (!m_buttonEndsTyping && typed && !isBuiltInRow(m_list->indexOfTopLevelItem(typed)))
        m_list->setCurrentItem(typed, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void courseWindow::endTypingByButton()
{
    m_buttonEndsTyping = true;
    m_list->commitEdit();
    m_buttonEndsTyping = false;
}

void courseWindow::courseList_Change()
{
    m_removeButton->setEnabled(m_list->selectedRowCount() > 0);
}

void courseWindow::addCourseButton_Action()
{
    // "+", "-" and a Done pressed without moving the focus leave a name being typed in
    // its cell: it is kept first, so the buttons work on the rows as the user sees them.
    endTypingByButton();
    m_list->appendRow(QString());
    // Escape, or an edit ended without a name, takes the new row away again.
    m_list->editNewRow(m_list->rowCount() - 1);
}

void courseWindow::removeCourseButton_Action()
{
    endTypingByButton();
    const QList<int> selected = m_list->selectedRows();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        if (!isBuiltInRow(*it))
            m_list->removeRow(*it);
    // The last course of the user's own gone, the built-in ones take their own order again.
    showInCourseListOrder();
}

QList<CourseListRules::Row> courseWindow::rows() const
{
    QList<CourseListRules::Row> rows;
    for (int row = 0; row < m_list->rowCount(); ++row)
        rows.append({m_list->cell(row, 0), isBuiltInRow(row),
                     m_list->topLevelItem(row)->data(0, kOriginalRole).toString()});
    return rows;
}

void courseWindow::showInCourseListOrder()
{
    m_list->arrangeRows(CourseListRules::shownOrder(rows()));
}

void courseWindow::courseDoneButton_Action()
{
    endTypingByButton();
    CourseListRules::Outcome outcome = CourseListRules::rebuild(rows());
    if (!outcome.noRoom.isEmpty()) {
        // Nothing is dropped without a word: the user chooses which courses go.
        PromptService::instance()->inform(this, CourseListRules::noRoomMessage(int(outcome.noRoom.size())));
        return;
    }
    if (globals::theCourses)
        *globals::theCourses = outcome.courses;
    // The course list is saved with the preferences.
    if (globals::thePreferences)
        globals::thePreferences->changed();
    m_renames = outcome.renames;
    accept();
}

void courseWindow::Event_EnableMenuItems()
{
    MenuWindowStates::enable(MenuWindowStates::Window::CourseEditor);
}
