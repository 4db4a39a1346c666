/*
 * Holds the course names in a fixed array where a marker string, not an empty one, means a free
 * slot. init must run before add: a new object's slots are empty strings, which add takes for
 * occupied and so stores nothing. Lookups ignore letter case, and a row they give holds only until
 * the next add, which re-sorts the slots.
 */
#include "courseClass.h"
#include "SupportFile.h"

#include <algorithm>

namespace {
const QString &freeMarker()
{
    static const QString marker(QChar(127));
    return marker;
}
}

const QStringList &courseClass::builtInCourses()
{
    static const QStringList names = {
        QStringLiteral("Appetizer"), QStringLiteral("Beverage"),       QStringLiteral("Bread"),
        QStringLiteral("Dessert"),   QStringLiteral("Main Dish"),      QStringLiteral("Marinade/Sauce"),
        QStringLiteral("Salad"),     QStringLiteral("Side Dish"),      QStringLiteral("Soup"),
        QStringLiteral("Other")};
    return names;
}

courseClass::courseClass() = default;

bool courseClass::isFree(const QString &slot)
{
    return slot == freeMarker();
}

void courseClass::add(const QString &name)
{
    if (name.isEmpty() || name.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return;
    if (contains(name))
        return;
    int slot = 0;
    // Stops on the last slot whether or not it is free, so the check after it tells a full list
    // from a place found.
    while (!isFree(itsCourses[size_t(slot)]) && slot < kSlots - 1)
        ++slot;
    if (!isFree(itsCourses[size_t(slot)]))
        return; // all 41 slots hold names
    itsCourses[size_t(slot)] = name;
    ++itsNumCourses;

    // Only the held names are sorted, and they stay packed in the lowest slots: a name
    // that orders after the free marker (one beginning with a non-ASCII letter) would
    // otherwise land behind free slots.
    QStringList held = courseNames();
    std::stable_sort(held.begin(), held.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < kSlots; ++i)
        itsCourses[size_t(i)] = i < held.size() ? held.at(i) : freeMarker();
}

void courseClass::init()
{
    itsCourses.fill(freeMarker());
    const QStringList &names = builtInCourses();
    // Code order, with "Other" in slot 9, stays until a name is added: adding "Pasta" sorts
    // "Other" into slot 6, and its row goes from 10 to 7.
    for (int i = 0; i < names.size(); ++i)
        itsCourses[size_t(i)] = names.at(i);
    itsNumCourses = names.size();
}

QStringList courseClass::courseNames() const
{
    QStringList held;
    for (const QString &slot : itsCourses)
        if (!isFree(slot) && !slot.isEmpty())
            held << slot;
    return held;
}

void courseClass::write(QStringList &lines) const
{
    for (const QString &name : courseNames())
        lines << SupportFile::blockLine(name, u"<key>end courses</key>");
}

qint64 courseClass::getCourseIndex(const QString &name, bool forFilter) const
{
    // Before init the slots are empty strings, so without this an empty name would match slot 0
    // and give a row.
    if (name.isEmpty())
        return 0;
    int slot = 0;
    while (itsCourses[size_t(slot)].compare(name, Qt::CaseInsensitive) != 0 && slot < kSlots - 1)
        ++slot;
    if (itsCourses[size_t(slot)].compare(name, Qt::CaseInsensitive) != 0)
        return 0;
    // Row 0 is kept for a name not held, so slot 2 gives row 3, or 4 for the filter.
    return slot + (forFilter ? 2 : 1);
}

bool courseClass::contains(const QString &name) const
{
    int slot = 0;
    while (itsCourses[size_t(slot)].compare(name, Qt::CaseInsensitive) != 0 && slot < kSlots - 1)
        ++slot;
    return itsCourses[size_t(slot)].compare(name, Qt::CaseInsensitive) == 0;
}
