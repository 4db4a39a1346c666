#include "EntryIndex.h"

void EntryIndex::clear()
{
    m_slots = std::vector<Slot>();
    m_count = 0;
    m_lists = std::vector<std::vector<quint32>>();
    m_freeLists = std::vector<quint32>();
}

void EntryIndex::reserve(qsizetype keys)
{
    // Linear probing stays short below four fifths full; three quarters leaves room.
    const qsizetype wanted = keys + keys / 3 + 1;
    if (wanted > qsizetype(m_slots.size()))
        grow(wanted);
}

void EntryIndex::grow(qsizetype capacity)
{
    std::vector<Slot> old(static_cast<size_t>(capacity));
    old.swap(m_slots);
    for (const Slot &slot : old) {
        if (slot.ref == 0)
            continue;
        size_t i = home(slot.hash);
        while (m_slots[i].ref != 0)
            i = following(i);
        m_slots[i] = slot;
    }
}

void EntryIndex::addRow(Slot &slot, quint32 row)
{
    if (!(slot.ref & kList)) {
        const quint32 held = slot.ref - 1;
        if (held == row)
            return;
        quint32 n;
        if (!m_freeLists.empty()) {
            n = m_freeLists.back();
            m_freeLists.pop_back();
        } else {
            n = quint32(m_lists.size());
            m_lists.emplace_back();
        }
        m_lists[n] = {std::min(held, row), std::max(held, row)};
        slot.ref = kList | n;
        return;
    }
    std::vector<quint32> &rows = m_lists[slot.ref & ~kList];
    // Rows come in ascending while a file is read: the end is the place to look first.
    if (rows.back() < row) {
        rows.push_back(row);
        return;
    }
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (*at != row)
        rows.insert(at, row);
}

bool EntryIndex::removeRow(Slot &slot, quint32 row)
{
    if (!(slot.ref & kList))
        return slot.ref - 1 == row;
    const quint32 n = slot.ref & ~kList;
    std::vector<quint32> &rows = m_lists[n];
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at == rows.end() || *at != row)
        return false;
    rows.erase(at);
    if (rows.size() == 1) {
        slot.ref = rows.front() + 1;
        rows = std::vector<quint32>();
        m_freeLists.push_back(n);
    }
    return false;
}

void EntryIndex::removeSlot(size_t i)
{
    // Backward shift: each key after the gap that may stand in it moves up, so no
    // search ever stops at the gap before reaching its key.
    size_t j = i;
    for (;;) {
        j = following(j);
        if (m_slots[j].ref == 0)
            break;
        const size_t k = home(m_slots[j].hash);
        const bool staysBehind = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (!staysBehind) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = Slot();
    --m_count;
}
