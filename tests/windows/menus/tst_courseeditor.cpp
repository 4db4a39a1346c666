// The course editor "Meal Courses" on its own: built-in courses shown but out of reach,
// the user's own added, renamed and removed, Done rebuilding the course list (and
// marking the preferences, which keep it, changed), the room for 31 courses of one's
// own, and the close button that changes nothing.

#include "AppTestMain.h"
#include "MenuTestSupport.h"
#include "FakeScreenService.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "platform/preferencesClass.h"
#include "commands/theMenuBar.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "windows/main/CourseEditing.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace globals;
using namespace menutest;

namespace {

// Gives the row of the first cell in column 0 that reads exactly as the text, or -1 when there is
// none. The tests rely on the -1 to prove that a course has gone. Rows move when the list sorts,
// so ask again after an edit instead of keeping an old number.
int rowOf(MenuPlannerList *list, const QString &text)
{
    return int(list->columnTexts(0).indexOf(text));
}

} // namespace

// Each test starts from the same state: init() builds new preferences and a course list of the ten
// built-in courses plus "Picnic", eleven in all, and cleanup() takes the window and the fakes
// away. A test opens the window with open(), works its list and buttons, and then looks at
// theCourses and at the changed mark of thePreferences. A course a test adds itself must be in
// theCourses before open() if the rows are to show it.
class tst_courseeditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    std::unique_ptr<FakeScreenService> m_screens;
    std::unique_ptr<ScriptedPromptService> m_prompts;
    // A QPointer turns null by itself when the window is destroyed, so cleanup() may delete
    // through it even after a test that never called open().
    QPointer<courseWindow> m_editor;

    courseWindow *open()
    {
        m_editor = courseWindow::instance();
        m_editor->show();
        return m_editor;
    }

private slots:
    void initTestCase() { theMenuBar::instance(); }

    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        m_screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900), 0)});
        m_prompts = std::make_unique<ScriptedPromptService>();
        resetToStartValues();
        thePreferences = std::make_shared<preferencesClass>();
        theCourses = std::make_shared<courseClass>();
        theCourses->init();
        // The one course of the user's own, "Picnic", brings the count to 11. The totals expected
        // below (11, 12 and 41) all build on it.
        theCourses->add(QStringLiteral("Picnic"));
        // Cleared last, after the course list has been filled, so that a mark found later can only
        // come from what the test did.
        thePreferences->itsChanged = false;
    }

    // The window goes first, while the prompts, the globals, the screens and the folders it may
    // use are still there. The fakes then go in the reverse order of init().
    void cleanup()
    {
        delete m_editor.data();
        m_prompts.reset();
        resetToStartValues();
        m_screens.reset();
        m_folders.reset();
    }

    void itShowsTheCoursesWithTheBuiltInOnesOutOfReach()
    {
        courseWindow *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Meal Courses"));
        QCOMPARE(w->size(), QSize(316, 397));
        // The hint names the keys that edit a course too, and shows whole.
        QCOMPARE(w->Label1()->text(), QStringLiteral("Double-click, F2 or Return edits a course. Courses in "
                                                     "italics cannot be removed or edited."));
        // The wrapped text needs heightForWidth() pixels at the label's present width. If that
        // were more than the label's height, the last line would be cut off. The failure message
        // gives both numbers.
        QVERIFY2(w->Label1()->heightForWidth(w->Label1()->width()) <= w->Label1()->height(),
                 qPrintable(QStringLiteral("%1 high in %2").arg(w->Label1()->heightForWidth(w->Label1()->width()))
                                .arg(w->Label1()->height())));
        MenuPlannerList *list = w->courseList();
        QCOMPARE(list->columnTexts(0), theCourses->courseNames());
        const int picnic = rowOf(list, QStringLiteral("Picnic"));
        // "Picnic" is the only row of the user's own, so every other row has to be both built-in
        // and italic.
        for (int row = 0; row < list->rowCount(); ++row) {
            QCOMPARE(w->isBuiltInRow(row), row != picnic);
            QCOMPARE(list->topLevelItem(row)->font(0).italic(), row != picnic);
        }
        QCOMPARE(list->topLevelItem(0)->foreground(0).color(), QColor(128, 128, 128));
        QVERIFY(!w->removeCourseButton()->isEnabled());

        // A click, a sweep or Select All never selects a built-in course.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, 0));
        QCOMPARE(list->selectedRowCount(), 0);
        list->selectAll();
        // Select All covers every row, yet just the "Picnic" row ends up selected, which is also
        // what enables the remove button.
        QCOMPARE(list->selectedRows(), QList<int>{picnic});
        QVERIFY(w->removeCourseButton()->isEnabled());
        // ... nor edits one: a double click on it opens nothing.
        doubleClickRow(list, 0);
        QVERIFY(!list->isEditingCell());
    }

    void aNewCourseIsTypedInPlaceAndSorted()
    {
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        w->addCourseButton()->click();
        QVERIFY(list->isEditingCell());
        // While it is being typed, the new course is an empty row at the very end. It moves to its
        // sorted place once the edit has ended.
        QCOMPARE(list->cell(list->rowCount() - 1, 0), QString());
        typeIntoCell(list, QStringLiteral("Brunch"));
        // "Brunch" has to land between "Bread" and "Dessert", so both neighbours are checked.
        QCOMPARE(rowOf(list, QStringLiteral("Brunch")), rowOf(list, QStringLiteral("Bread")) + 1);
        QCOMPARE(rowOf(list, QStringLiteral("Dessert")), rowOf(list, QStringLiteral("Brunch")) + 1);
        // One begun and cancelled, or left empty, leaves no row and adds nothing.
        const int rows = list->rowCount();
        // Escape cancels the edit and Return commits an empty text. Both must take the row away
        // again, so the count goes up by one and then back.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            w->addCourseButton()->click();
            QCOMPARE(list->rowCount(), rows + 1);
            typeIntoCell(list, QString(), key);
            QCOMPARE(list->rowCount(), rows);
            QVERIFY(!list->columnTexts(0).contains(QString()));
        }
        w->courseDoneButton()->click();
        // Ten built-in courses, "Picnic" and "Brunch" make 12. The two abandoned rows add nothing.
        QCOMPARE(theCourses->numCourses(), 12);
        QVERIFY(theCourses->contains(QStringLiteral("Brunch")));
        QVERIFY(thePreferences->itsChanged);
    }

    void aDoubleClickEditsTheOwnCourseUnderThePointer()
    {
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        // A click on a built-in course first: the double click still edits its own row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, 2));
        doubleClickRow(list, rowOf(list, QStringLiteral("Picnic")));
        QVERIFY(list->isEditingCell());
        // The editor opens with the whole name selected, so that typing replaces it.
        QCOMPARE(cellEditor(list)->selectedText(), QStringLiteral("Picnic"));
        typeIntoCell(list, QStringLiteral("Barbecue"));
        QVERIFY(list->columnTexts(0).contains(QStringLiteral("Barbecue")));

        CourseEditing::Renames renames;
        // The renames are read at the moment the dialog is accepted. The lambda writes to a local
        // variable by reference, so the signal must not fire after this test has returned.
        connect(w, &QDialog::accepted, this, [&renames, w] { renames = w->renames(); });
        w->courseDoneButton()->click();
        QVERIFY(theCourses->contains(QStringLiteral("Barbecue")));
        QVERIFY(!theCourses->contains(QStringLiteral("Picnic")));
        // The key is the old name in lower case, while the value keeps the new name as it was
        // typed.
        QCOMPARE(renames.value(QStringLiteral("picnic")), QStringLiteral("Barbecue"));
        QVERIFY(thePreferences->itsChanged);
    }

    void removingTakesTheSelectedOwnCourses()
    {
        // Added before the window opens, so that its rows include "Tapas": 12 rows, of which
        // Select All and remove take two and leave 10.
        theCourses->add(QStringLiteral("Tapas"));
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        list->selectAll();
        w->removeCourseButton()->click();
        QCOMPARE(list->rowCount(), 10);
        w->courseDoneButton()->click();
        // A fresh list that has only been through init() holds just the built-in courses, so this
        // comparison checks their order as well as their names.
        courseClass builtIn;
        builtIn.init();
        QCOMPARE(theCourses->courseNames(), builtIn.courseNames());
    }

    // What the editor lists, after any change, is what the course pop-ups list once Done
    // has rebuilt the course list: "Other" last while only the built-in courses are left.
    void theRowsStandAsThePopUpsWillShowThem_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the own course removed") << "remove";
        QTest::newRow("the own course renamed") << "rename";
        QTest::newRow("a course added") << "add";
        QTest::newRow("a row added and left empty") << "empty";
    }

    void theRowsStandAsThePopUpsWillShowThem()
    {
        QFETCH(QString, change);
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        QCOMPARE(list->columnTexts(0), theCourses->courseNames());
        const int picnic = rowOf(list, QStringLiteral("Picnic"));
        if (change == QLatin1String("remove")) {
            clickRow(list, picnic);
            w->removeCourseButton()->click();
        } else if (change == QLatin1String("rename")) {
            doubleClickRow(list, picnic);
            typeIntoCell(list, QStringLiteral("Barbecue"));
        } else {
            w->addCourseButton()->click();
            typeIntoCell(list, change == QLatin1String("add") ? QStringLiteral("Tapas") : QString());
        }
        // Taken before Done, because the point is to compare what the editor showed with the list
        // that Done builds from it.
        QStringList shown = list->columnTexts(0);
        shown.removeAll(QString());

        w->courseDoneButton()->click();
        QCOMPARE(shown, theCourses->courseNames());
        // With "Picnic" removed only built-in courses are left and "Other" stands last. In the
        // other three cases a course of the user's own remains and "Other" follows
        // "Marinade/Sauce" directly.
        if (change == QLatin1String("remove"))
            QCOMPARE(shown.last(), QStringLiteral("Other"));
        else
            QCOMPARE(shown.indexOf(QStringLiteral("Other")), shown.indexOf(QStringLiteral("Marinade/Sauce")) + 1);
    }

    // A name still being typed is never lost to a button that leaves the focus in the
    // cell: "-" removes the course the user selected and keeps the name typed, "+" keeps
    // it and opens the next row, Done (pressed without moving the focus, as a screen
    // reader presses it) adds it.
    void aNameBeingTypedOutlivesTheButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("-") << "-";
        QTest::newRow("+") << "+";
        QTest::newRow("Done") << "Done";
    }

    void aNameBeingTypedOutlivesTheButtons()
    {
        QFETCH(QString, button);
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        // "Picnic" is selected before the new row is opened, so that "-" has a course to remove
        // while "Brunch" is still being typed.
        clickRow(list, rowOf(list, QStringLiteral("Picnic")));
        QTest::mouseClick(w->addCourseButton(), Qt::LeftButton);
        QLineEdit *editor = cellEditor(list);
        QVERIFY(editor);
        // No Return follows, so the name exists only in the open editor when the next button is
        // pressed.
        QTest::keyClicks(editor, QStringLiteral("Brunch"));
        QVERIFY(list->isEditingCell());

        if (button == QLatin1String("-")) {
            QTest::mouseClick(w->removeCourseButton(), Qt::LeftButton);
            QVERIFY(!list->isEditingCell());
            QCOMPARE(rowOf(list, QStringLiteral("Picnic")), -1);
            QCOMPARE(rowOf(list, QStringLiteral("Brunch")), rowOf(list, QStringLiteral("Bread")) + 1);
        } else if (button == QLatin1String("+")) {
            QTest::mouseClick(w->addCourseButton(), Qt::LeftButton);
            QVERIFY(rowOf(list, QStringLiteral("Brunch")) >= 0);
            QVERIFY(rowOf(list, QStringLiteral("Picnic")) >= 0);
            // The row added now is the one open for typing.
            QVERIFY(list->isEditingCell());
            // The editor has to be looked up again, since the earlier pointer belongs to the cell
            // that "+" has just closed.
            QLineEdit *next = cellEditor(list);
            QVERIFY(next);
            QCOMPARE(next->text(), QString());
            QTest::keyClicks(next, QStringLiteral("Tapas"));
            QTest::keyClick(next, Qt::Key_Return);
            QTRY_VERIFY(!list->isEditingCell());
            QVERIFY(rowOf(list, QStringLiteral("Tapas")) >= 0);
        }
        // click() presses the button without moving the focus. In the "Done" case the edit of
        // "Brunch" is still open here, so Done itself has to take the name over.
        w->courseDoneButton()->click();
        QVERIFY(!w->isVisible());
        QVERIFY(theCourses->contains(QStringLiteral("Brunch")));
        // "Picnic" is missing only after "-", and "Tapas" is there only after "+", the one case
        // that types it.
        QCOMPARE(theCourses->contains(QStringLiteral("Picnic")), button != QLatin1String("-"));
        QCOMPARE(theCourses->contains(QStringLiteral("Tapas")), button == QLatin1String("+"));
    }

    void moreOwnCoursesThanThereIsRoomForAreRefused()
    {
        courseWindow *w = open();
        MenuPlannerList *list = w->courseList();
        // Adds "Course 00" to "Course 33". These 34 and "Picnic" make 35 courses of the user's
        // own, 4 over the 31 allowed, which is the number the message asks to remove.
        for (int i = 0; i < 34; ++i)
            list->appendRow(QStringLiteral("Course %1").arg(i, 2, 10, QLatin1Char('0')));
        // The answer has to be waiting before the click, because the message comes up while Done
        // is being handled.
        m_prompts->answerMessage(PromptButton::Action);
        w->courseDoneButton()->click();
        QCOMPARE(m_prompts->lastPrompt().text,
                 QStringLiteral("Sorry, Cardovelle keeps at most 31 courses of your own beside the ten built-in ones. "
                                "Remove 4 of your courses, then click Done again."));
        // Nothing changed and the user can choose which go.
        QVERIFY(w->isVisible());
        QCOMPARE(theCourses->numCourses(), 11);
        QVERIFY(!thePreferences->itsChanged);
        for (int i = 0; i < 4; ++i)
            list->removeRow(list->rowCount() - 1);
        w->courseDoneButton()->click();
        // Ten built-in courses and the full 31 of the user's own: exactly at the limit is
        // accepted.
        QCOMPARE(theCourses->numCourses(), 41);
    }

    void theCloseButtonChangesNothing()
    {
        courseWindow *w = open();
        w->addCourseButton()->click();
        // The name is committed to the row, but theCourses is not touched until Done, so closing
        // the window drops it.
        typeIntoCell(w->courseList(), QStringLiteral("Brunch"));
        w->close();
        QCOMPARE(theCourses->numCourses(), 11);
        QVERIFY(!thePreferences->itsChanged);
    }

    void theEditorRunsFromTheCallersWithItsRenames()
    {
        // editCourses() does not return until the dialog has ended, so the user's part is handed
        // over beforehand as a function: it renames "Picnic" in its row, presses Done and passes
        // on the dialog's result.
        m_prompts->answerDialog([](QDialog *d) {
            auto *w = qobject_cast<courseWindow *>(d);
            MenuPlannerList *list = w->courseList();
            list->setCell(rowOf(list, QStringLiteral("Picnic")), 0, QStringLiteral("Outdoors"));
            w->courseDoneButton()->click();
            return w->result();
        });
        const std::optional<CourseEditing::Renames> renames = courseWindow::editCourses(nullptr);
        QVERIFY(renames);
        QCOMPARE(renames->value(QStringLiteral("picnic")), QStringLiteral("Outdoors"));
        QVERIFY(theCourses->contains(QStringLiteral("Outdoors")));

        m_prompts->answerDialog(QDialog::Rejected);
        // A rejected dialog gives an empty optional, which callers can tell apart from an accepted
        // one.
        QVERIFY(!courseWindow::editCourses(nullptr));
    }

    void everyMenuItemIsOff()
    {
        courseWindow *w = open();
        // The states are read only after this call, as it is what sets the menu items for this
        // window.
        w->enableMenuItems();
        const auto states = theMenuBar::instance().enabledStates();
        QVERIFY(!states.value("EditCut") && !states.value("EditCopy") && !states.value("EditPaste"));
        QVERIFY(!states.value("FilePageSetup") && !states.value("RecipesShowShortcutsWindow"));
    }
};

CV_APP_TEST_MAIN(tst_courseeditor)
#include "tst_courseeditor.moc"
