/*
 * Keeps the meal menus in their order and carries them between memory and a preferences file.
 * Menus are held by shared pointer, so one handed out by add, getMenu or menuAt outlives its
 * removal from the list. Edits made through such a pointer do not reach the list's changed flag.
 * Loading hands the lines to each menu in turn through one shared cursor, and saving gathers them
 * back behind the header line.
 */
#include "menuList.h"

#include "SupportFile.h"
#include "file/SupportPaths.h"
#include "menuClass.h"

#include <algorithm>

void menuList::init()
{
    itsMenus.clear();
    itsChanged = true;
}

std::shared_ptr<menuClass> menuList::add(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    itsChanged = true;
    if (isFull())
        return nullptr;
    auto menu = std::make_shared<menuClass>();
    // setName stores the name as one line, so a later getMenu has to ask for that form.
    menu->setName(name);
    itsMenus.push_back(menu);
    return menu;
}

void menuList::remove(const QString &name)
{
    if (name.isEmpty())
        return;
    // Names may repeat, since add does not look for an existing one; only the first match goes.
    if (const std::shared_ptr<menuClass> menu = getMenu(name))
        removeMenu(menu.get());
    itsChanged = true;
}

bool menuList::removeMenu(const menuClass *menu)
{
    const qint64 slot = indexOf(menu);
    if (slot < 0)
        return false;
    itsMenus.erase(itsMenus.begin() + slot);
    itsChanged = true;
    return true;
}

// Gives the first menu in list order with the name, letter case ignored.
std::shared_ptr<menuClass> menuList::getMenu(const QString &name) const
{
    for (const auto &menu : itsMenus)
        if (menu->getName().compare(name, Qt::CaseInsensitive) == 0)
            return menu;
    return nullptr;
}

void menuList::moveMenu(qint64 from, qint64 to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Rotating shifts the menus between the two places by one and keeps their order: in A B C D,
    // moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C.
    const auto first = itsMenus.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    itsChanged = true;
}

std::shared_ptr<menuClass> menuList::menuAt(qint64 slot) const
{
    return slot >= 0 && slot < count() ? itsMenus[size_t(slot)] : nullptr;
}

// Compares identity, not name, so menus of the same name stay distinct.
qint64 menuList::indexOf(const menuClass *menu) const
{
    if (!menu)
        return -1;
    for (size_t i = 0; i < itsMenus.size(); ++i)
        if (itsMenus[i].get() == menu)
            return qint64(i);
    return -1;
}

bool menuList::load(const QString &baseName, QString *error)
{
    init();
    // init leaves this flag alone, so a protection from an earlier load is lifted here.
    itsFileProtected = false;
    if (baseName.isEmpty())
        return true;

    const QString path = SupportPaths::supportFile(baseName);
    QStringList lines;
    QString reason;
    switch (SupportFile::readLines(path, &lines, &reason)) {
    case SupportFile::ReadResult::Missing:
        return true; // still changed: the next save makes the file
    case SupportFile::ReadResult::Unreadable:
        break;
    case SupportFile::ReadResult::Read:
        if (lines.isEmpty() || lines.constFirst().compare(kHeader, Qt::CaseInsensitive) == 0) {
            // An empty file holds nothing to keep.
            qsizetype next = 1;
            // Starts past the header; each menu uses up at least one line, so the loop ends.
            while (next < lines.size() && !isFull()) {
                auto menu = std::make_shared<menuClass>();
                menu->load(lines, next);
                itsMenus.push_back(menu);
            }
            itsChanged = false;
            return true;
        }
        // Another program's file, or a later version of ours: written over, it would be lost.
        reason = QStringLiteral("its first line is not \"%1\"").arg(kHeader);
        break;
    }
    // From here save skips the file, even after later edits set the changed flag.
    itsFileProtected = true;
    itsChanged = false;
    if (error)
        *error = SupportFile::unreadableMessage(path, reason, QStringLiteral("list of meal menus"));
    return false;
}

bool menuList::save(const QString &baseName, QString *error, bool *lasting)
{
    // A menus file that could not be read is kept as it is; the user was told once when it
    // was read, so its skipped save is no new failure.
    if (lasting)
        *lasting = false;
    if (baseName.isEmpty() || itsFileProtected)
        return true;
    const auto makeLines = [this](const SupportFile::EachLine &put) {
        QStringList lines{kHeader};
        for (const auto &menu : itsMenus)
            menu->save(lines);
        for (const QString &line : std::as_const(lines))
            put(line);
    };
    return SupportFile::saveDictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting);
}
