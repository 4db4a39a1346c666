/*
 * Checks that the held list of course names and the widgets filled from it stay in step. Each test
 * builds its own courseClass, usually fills it with init(), may extend it with add(), then reads
 * it back directly or through a combo box or table that CourseMenus filled. The row numbers from
 * getCourseIndex() have to match the rows those menus show, so the tests pin both.
 */
#include "model/courseClass.h"
#include "windows/main/CourseMenus.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

namespace {
// Reads a combo box back as text. QComboBox marks a separator row through its accessible
// description, so such a row becomes "--" and can be compared like a name.
QStringList rows(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << (box.itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                    ? QStringLiteral("--")
                    : box.itemText(i));
    return out;
}
// In the order init() gives. "Other" stands last, out of alphabetical order, so a match also
// proves that no sort has run.
const QStringList kBuiltIn = {"Appetizer", "Beverage", "Bread", "Dessert", "Main Dish",
                              "Marinade/Sauce", "Salad", "Side Dish", "Soup", "Other"};
} // namespace

class tst_courses : public QObject
{
    Q_OBJECT
private slots:
    void initHoldsTheBuiltInCoursesUnsorted()
    {
        courseClass c;
        c.init();
        QCOMPARE(c.numCourses(), 10);
        QCOMPARE(c.courseNames(), kBuiltIn);
        QComboBox filter;
        CourseMenus::setFilterMenu(c, &filter);
        QCOMPARE(rows(filter), QStringList({"All", "--"}) + kBuiltIn);
    }

    void addSortsTheHeldNames()
    {
        courseClass c;
        c.init();
        c.add(QStringLiteral("Breakfast"));
        QCOMPARE(c.numCourses(), 11);
        QCOMPARE(c.courseNames(),
                 QStringList({"Appetizer", "Beverage", "Bread", "Breakfast", "Dessert", "Main Dish",
                              "Marinade/Sauce", "Other", "Salad", "Side Dish", "Soup"}));
        QComboBox menu;
        CourseMenus::setCourseMenu(c, &menu);
        // 11 names plus the blank row 0 make 12, and Breakfast, at index 3 of the sorted names,
        // lands on row 4.
        QCOMPARE(menu.count(), 12);
        QCOMPARE(menu.itemText(0), QString());
        QCOMPARE(menu.itemText(4), QStringLiteral("Breakfast"));
    }

    void addRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("All") << "All";
        QTest::newRow("all") << "all";
        QTest::newRow("empty") << "";
        QTest::newRow("held, other case") << "main dish";
    }
    void addRefuses()
    {
        QFETCH(QString, name);
        courseClass c;
        c.init();
        c.add(name);
        QCOMPARE(c.numCourses(), 10);
        // A refused name does not trigger the sort either: the names keep their initial order.
        QCOMPARE(c.courseNames(), kBuiltIn);
    }

    void atMost41Names()
    {
        courseClass c;
        c.init();
        // 10 built-in names plus Course 00 to Course 30 reach the limit of 41.
        for (int i = 0; i < 31; ++i)
            c.add(QStringLiteral("Course %1").arg(i, 2, 10, QLatin1Char('0')));
        QCOMPARE(c.numCourses(), 41);
        c.add(QStringLiteral("One Too Many"));
        QCOMPARE(c.numCourses(), 41);
        QVERIFY(!c.contains(QStringLiteral("One Too Many")));
        // The last name that fitted, found in spite of its different case.
        QVERIFY(c.contains(QStringLiteral("course 30")));
    }

    // Names beginning with a non-ASCII letter order after the free-slot marker; they
    // must still sit among the held names so pop-up rows and slots agree.
    void nonAsciiNamesStayPacked()
    {
        courseClass c;
        c.init();
        c.add(QStringLiteral("Élevenses"));
        c.add(QStringLiteral("Zakuski"));
        const QStringList names = c.courseNames();
        QCOMPARE(names.size(), 12);
        QCOMPARE(names.last(), QStringLiteral("Élevenses"));
        QComboBox menu;
        CourseMenus::setCourseMenu(c, &menu);
        const qint64 row = c.getCourseIndex(QStringLiteral("élevenses"), false);
        QCOMPARE(row, 12);
        QCOMPARE(menu.itemText(int(row)), QStringLiteral("Élevenses"));
        QComboBox filter;
        CourseMenus::setFilterMenu(c, &filter);
        // Zakuski is at index 10; All and the separator come before the names, so its filter row
        // is 12.
        QCOMPARE(filter.itemText(int(c.getCourseIndex(QStringLiteral("Zakuski"), true))),
                 QStringLiteral("Zakuski"));
    }

    void getCourseIndex()
    {
        courseClass c;
        c.init();
        // The flag picks the menu: false allows for one leading row, true for two. Bread, at index
        // 2, is therefore row 3 or row 4.
        QCOMPARE(c.getCourseIndex(QStringLiteral("Bread"), false), 3);
        QCOMPARE(c.getCourseIndex(QStringLiteral("Bread"), true), 4);
        QCOMPARE(c.getCourseIndex(QStringLiteral("bread"), true), 4);
        // A name that is not held gives row 0, and so does an empty one: All in the filter menu,
        // the blank row in the course menu.
        QCOMPARE(c.getCourseIndex(QStringLiteral("Brunch"), true), 0);
        QCOMPARE(c.getCourseIndex(QString(), false), 0);
        QCOMPARE(c.getCourseIndex(QStringLiteral("Other"), false), 10);
    }

    void writeGivesOneNamePerLine()
    {
        courseClass c;
        c.init();
        QStringList lines{QStringLiteral("before")};
        c.write(lines);
        QCOMPARE(lines, QStringList{QStringLiteral("before")} + kBuiltIn);
    }

    void courseListTagsBuiltInNames()
    {
        courseClass c;
        c.init();
        QTableWidget list;
        CourseMenus::setCourseList(c, &list);
        QCOMPARE(list.rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            QCOMPARE(list.item(r, 0)->data(Qt::UserRole).toString(), QStringLiteral("*"));
        c.add(QStringLiteral("Brunch"));
        // Filling again replaces the earlier rows, giving 11 and not 21. Brunch sorts in at index
        // 3 and moves Dessert to row 4.
        CourseMenus::setCourseList(c, &list);
        QCOMPARE(list.rowCount(), 11);
        QCOMPARE(list.item(3, 0)->text(), QStringLiteral("Brunch"));
        QVERIFY(list.item(3, 0)->data(Qt::UserRole).isNull());
        QCOMPARE(list.item(4, 0)->data(Qt::UserRole).toString(), QStringLiteral("*"));
    }

    void emptyListLeavesWidgetsAlone()
    {
        courseClass c; // never initialised: holds nothing
        c.add(QStringLiteral("Soup")); // no free slot yet
        QCOMPARE(c.numCourses(), 0);
        QComboBox menu;
        menu.addItem(QStringLiteral("kept"));
        CourseMenus::setCourseMenu(c, &menu);
        // Neither call clears the menu when there are no courses, so the earlier item survives
        // both.
        CourseMenus::setFilterMenu(c, &menu);
        QCOMPARE(menu.count(), 1);
        QTableWidget list(1, 1);
        CourseMenus::setCourseList(c, &list);
        QCOMPARE(list.rowCount(), 1);
        QVERIFY(!c.contains(QStringLiteral("Soup")));
    }
};

QTEST_MAIN(tst_courses)
#include "tst_courses.moc"
