#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One meal menu: a name and up to 101 recipe titles. Titles are held by name only, so a
// menu may name recipes the open book lacks. Removing a title frees its slot and moves
// nothing; adding fills the lowest free slot. The same title may stand in several slots.
// A menu has no changed flag: whoever edits one tells the list that holds it.
class menuClass
{
public:
    static constexpr int kSlots = 101;

    // The titles take slots 0 upwards in the given order, the other slots are freed;
    // titles beyond the 101st are dropped.
    void updateRecipeList(const QStringList &titles);

    // The name as one line (see SupportFile::singleLine); an empty name is allowed.
    void setName(const QString &name);
    QString getName() const { return itsName; }

    // Frees the lowest slot holding the title (letter case ignored); nothing when none does.
    void remove(const QString &title);
    // Puts the title (as one line) into the lowest free slot. False when every slot is
    // taken; an empty title changes nothing and answers true.
    bool add(const QString &title);

    // Reads one menu block from lines[next] on and leaves `next` after it: a line that is
    // no menu start is used up and leaves the menu nameless and empty; an unfinished block
    // runs to the end of the lines. Short lines give empty names and titles, and titles
    // beyond the 101st are dropped.
    void load(const QStringList &lines, qsizetype &next);
    // Appends the menu's start line, a line per used slot and the end line.
    void save(QStringList &lines) const;

    // The title in a slot; empty for a free slot and for an index outside 0 to 100.
    QString getRecipe(qint64 index) const;
    // The used slots' titles in slot order.
    QStringList titles() const;
    bool isFull() const;

private:
    QString itsName;
    std::array<QString, kSlots> itsRecipeList;
};
