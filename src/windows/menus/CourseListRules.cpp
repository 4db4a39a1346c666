/*
 * Turns editor rows into a course list in two passes, names first and renames second, because a
 * rename may only lead to a name the finished list holds. The display order runs the same rebuild
 * and looks up each row's place in the result, so both follow one set of rules. Nothing is kept
 * between calls.
 */
#include "CourseListRules.h"

#include "model/SupportFile.h"

#include <algorithm>

CourseListRules::Outcome CourseListRules::rebuild(const QList<Row> &rows)
{
    Outcome out;
    out.courses.init();
    for (const Row &row : rows) {
        if (row.builtIn)
            continue; // held from init, whatever the row shows
        const QString name = cleanName(row.name);
        // Only a name that would take a slot can lack room: empty text, "All" and a repeated name
        // skip the slot check even when the list is full.
        const bool addsOne = !name.isEmpty() && name.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0
            && !out.courses.contains(name);
        if (addsOne && out.courses.numCourses() >= courseClass::kSlots)
            out.noRoom << name;
        else
            out.courses.add(name);
    }
    for (const Row &row : rows) {
        if (row.builtIn || row.original.isEmpty())
            continue;
        const QString name = cleanName(row.name);
        // The comparison heeds letter case, so "soup" respelled "Soup" is a rename too.
        if (name == row.original || !out.courses.contains(name))
            continue;
        // The spelling the course list holds, should another row have brought the name first.
        QString held = name;
        for (const QString &course : out.courses.courseNames())
            if (course.compare(name, Qt::CaseInsensitive) == 0)
                held = course;
        // With "Starters" in the list, a row changed from "Soup" to "starters" stores "soup" with
        // the value "Starters".
        out.renames.insert(row.original.toCaseFolded(), held);
    }
    return out;
}

QList<int> CourseListRules::shownOrder(const QList<Row> &rows)
{
    const QStringList held = rebuild(rows).courses.courseNames();
    auto placeOf = [&held](const Row &row) {
        const QString name = row.builtIn ? row.name : cleanName(row.name);
        for (qsizetype i = 0; i < held.size(); ++i)
            if (held.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    };
    QList<qsizetype> places;
    QList<int> order;
    for (int i = 0; i < rows.size(); ++i) {
        places << placeOf(rows.at(i));
        order << i;
    }
    // Rows B, empty, A against a list of A, B have places 1, -1, 0, giving the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&places](int a, int b) { return places.at(a) < places.at(b); });
    return order;
}

QString CourseListRules::cleanName(const QString &text)
{
    return SupportFile::singleLine(text);
}

QString CourseListRules::noRoomMessage(int surplus)
{
    return QStringLiteral("Sorry, Cardovelle keeps at most %1 courses of your own beside the ten built-in ones. "
                          "Remove %2 of your courses, then click Done again.")
        .arg(kOwnCourses)
        .arg(surplus);
}
