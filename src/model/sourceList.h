#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class recipeClass;

// The completion list of recipe sources: each distinct source once, in the order the
// texts arrived. Lookups ignore letter case. Slots 0 to 4998 are searched; slot 4999
// can be filled but is never found or offered.
class sourceList
{
public:
    static constexpr qint64 kSlots = 5000;
    static constexpr qint64 kSearched = 4999;

    // Adds the distinct sources of a book's recipes, written from slot 0 on (run init
    // first). `recipeInSlot` answers the book's recipe in a slot (nullptr for a free
    // one); it is asked for slots 0 to lastSlot, e.g.
    //   theSourceList->makeList([](qint64 s) { return theRecipes->getRecipe(s); });
    void makeList(const std::function<std::shared_ptr<recipeClass>(qint64)> &recipeInSlot,
                  qint64 lastSlot = 4999);
    bool contains(const QString &text) const;
    void init();
    QString closestMatch(const QString &typed) const;
    void add(const QString &text);

    // The number of texts in the searched slots 0 to 4998.
    qint64 count() const { return itsUsed; }
    QString getSource(qint64 slot) const;

private:
    void store(qint64 slot, const QString &text);

    std::array<QString, kSlots> itsSourceList;
    qint64 itsUsed = 0; // texts in slots 0..4998, packed from slot 0
    QHash<QString, qint64> itsIndex; // folded text -> lowest slot among 0..4998
};
