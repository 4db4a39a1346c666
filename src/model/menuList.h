#pragma once

#include <QString>

#include <memory>
#include <vector>

class menuClass;

// All meal menus, held in theMenus, in the user's own order (slot 0 first, no gaps), at
// most 101. Menus belong to the user, not to a book: they live in the support file
// "Cardovelle Menus.cvbook", read at start-up and written by the save of everything
// changed. The list owns its menus; the planner's rows share them, and every edit of a
// menu or of the order marks the list changed, so it reaches the file.
//
// Names need not be unique: the planner acts on the menu object of a row. The lookup
// by name (letter case ignored, lowest slot) serves callers that only know a name.
class menuList
{
public:
    static constexpr int kSlots = 101;
    static inline const QString kFileName = QStringLiteral("Cardovelle Menus");
    static inline const QString kHeader = QStringLiteral("Cardovelle Menus version 1.0");

    // No menus; marks the list changed.
    void init();

    // A new menu of that name, with no titles, after the others. An empty name does
    // nothing; when all 101 slots are taken nothing is added (the list is still marked
    // changed). Answers the new menu, nullptr when none was made.
    std::shared_ptr<menuClass> add(const QString &name);
    // Removes the menu of that name (lowest slot); later menus move up.
    void remove(const QString &name);
    // Removes that very menu; false when the list does not hold it.
    bool removeMenu(const menuClass *menu);
    // The menu of that name, letter case ignored, the lowest slot winning; nullptr when none.
    std::shared_ptr<menuClass> getMenu(const QString &name) const;
    // Moves the menu of slot `from` to slot `to`, the menus between shifting by one.
    // Slots outside the menus held change nothing.
    void moveMenu(qint64 from, qint64 to);

    qint64 count() const { return qint64(itsMenus.size()); }
    bool isFull() const { return count() >= kSlots; }
    std::shared_ptr<menuClass> menuAt(qint64 slot) const;
    // The slot of that very menu, -1 when the list does not hold it.
    qint64 indexOf(const menuClass *menu) const;

    // Replaces every menu by those of "<baseName>.cvbook" in the preferences folder.
    // Missing: no menus, changed (the next save writes the file). A file that exists but
    // cannot be read, or whose first line is not the header, gives no menus, answers
    // false with the message in *error, and is never saved over while the program runs.
    bool load(const QString &baseName, QString *error = nullptr);
    // Writes the file through SafeSaveFile when the list has changed and its file is not
    // protected. A failure keeps the old file and the changed flag and answers false
    // with the reason in *error; *lasting says when no later try can succeed (the
    // menus would be larger than their reader takes).
    bool save(const QString &baseName, QString *error = nullptr, bool *lasting = nullptr);

    void hasBeenChanged() { itsChanged = true; }
    bool isChanged() const { return itsChanged; }
    bool isFileProtected() const { return itsFileProtected; }

private:
    std::vector<std::shared_ptr<menuClass>> itsMenus;
    bool itsChanged = false;
    bool itsFileProtected = false;
};
