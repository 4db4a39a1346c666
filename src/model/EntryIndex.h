#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// A dictionary's index from a key's hash to the rows that hold the key, ascending, so
// the first row in row order is the front. The keys themselves stay in the rows: a
// caller's `holds(row)` tells whether a row holds the key looked for. One open table
// of eight bytes a key; the rare key held by several rows keeps them in a list of its
// own. A dictionary of millions of short entries thus costs a few bytes an entry here,
// where a hash node and a folded copy of each cost many times the entry.
class EntryIndex
{
public:
    void clear();
    // Room for this many keys in all without growing.
    void reserve(qsizetype keys);
    qsizetype keyCount() const { return m_count; }

    // The first row holding the key, or -1.
    template<class Holds>
    qint64 first(quint32 hash, const Holds &holds) const
    {
        const qsizetype at = find(hash, holds);
        return at < 0 ? -1 : qint64(firstOf(m_slots[size_t(at)]));
    }

    // The row holds the key (already held: nothing changes).
    template<class Holds>
    void insert(quint32 hash, quint32 row, const Holds &holds)
    {
        qsizetype at = find(hash, holds);
        if (at >= 0) {
            addRow(m_slots[size_t(at)], row);
            return;
        }
        if ((m_count + 1) * 5 > qsizetype(m_slots.size()) * 4)
            grow(std::max<qsizetype>(64, qsizetype(m_slots.size()) * 2));
        size_t i = home(hash);
        while (m_slots[i].ref != 0)
            i = following(i);
        m_slots[i] = Slot{hash, row + 1};
        ++m_count;
    }

    // The row no longer holds the key.
    template<class Holds>
    void erase(quint32 hash, quint32 row, const Holds &holds)
    {
        const qsizetype at = find(hash, holds);
        if (at >= 0 && removeRow(m_slots[size_t(at)], row))
            removeSlot(size_t(at));
    }

    // The row holds the key (`add`) or no longer does: the one step a dictionary takes
    // when a row's text comes or goes.
    template<class Holds>
    void update(bool add, quint32 hash, quint32 row, const Holds &holds)
    {
        if (add)
            insert(hash, row, holds);
        else
            erase(hash, row, holds);
    }

private:
    static constexpr quint32 kList = 0x80000000u;
    struct Slot
    {
        quint32 hash = 0;
        // 0: empty; row + 1 for a key of one row; kList | n for list n of m_lists.
        quint32 ref = 0;
    };

    size_t home(quint32 hash) const { return size_t((quint64(hash) * m_slots.size()) >> 32); }
    size_t following(size_t i) const { return i + 1 == m_slots.size() ? 0 : i + 1; }
    quint32 firstOf(const Slot &slot) const
    {
        return (slot.ref & kList) ? m_lists[slot.ref & ~kList].front() : slot.ref - 1;
    }

    template<class Holds>
    qsizetype find(quint32 hash, const Holds &holds) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t i = home(hash); m_slots[i].ref != 0; i = following(i))
            if (m_slots[i].hash == hash && holds(qint64(firstOf(m_slots[i]))))
                return qsizetype(i);
        return -1;
    }

    void grow(qsizetype capacity);
    void addRow(Slot &slot, quint32 row);
    // True when the key is then held by no row.
    bool removeRow(Slot &slot, quint32 row);
    void removeSlot(size_t i);

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
    std::vector<std::vector<quint32>> m_lists;
    std::vector<quint32> m_freeLists;
};
