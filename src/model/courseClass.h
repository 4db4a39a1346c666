#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The course names a recipe can be given: ten built in, up to 41 in all. Held names
// are kept packed in the lowest slots, sorted ignoring letter case; free slots hold
// the one-character marker Chr(127).
class courseClass
{
public:
    static constexpr int kSlots = 41;
    static const QStringList &builtInCourses(); // "Appetizer" ... "Other", in code order

    courseClass();

    // Ignores "", "All", names already held (any letter case) and a 42nd name.
    void add(const QString &name);
    // The ten built-in names in slots 0..9, the other slots free.
    void init();
    // Appends one held name per line, the lines of a courses block that the line
    // "<key>end courses</key>" ends: no name can end the block (SupportFile::blockLine).
    void write(QStringList &lines) const;
    // The row of the name in a pop-up filled by CourseMenus::setCourseMenu (forFilter false) or
    // CourseMenus::setFilterMenu (true); 0 for "" or a name not held.
    qint64 getCourseIndex(const QString &name, bool forFilter) const;
    bool contains(const QString &name) const;

    qint64 numCourses() const { return itsNumCourses; }
    // The held names in slot order.
    QStringList courseNames() const;

private:
    static bool isFree(const QString &slot);
    std::array<QString, kSlots> itsCourses;
    qint64 itsNumCourses = 0;
};
