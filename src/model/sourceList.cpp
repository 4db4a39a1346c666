/*
 * Keeps distinct source texts packed from slot 0, with a hash from folded text to slot that
 * answers lookups without a scan. Writes go through store, which keeps array, used count and hash
 * in step. init has to run before makeList, which numbers its slots from 0 whatever the list
 * holds.
 */
#include "sourceList.h"

#include "DictionaryIndex.h"
#include "recipeClass.h"

// The slot is not checked here: callers pass 0 to 4999.
void sourceList::store(qint64 slot, const QString &text)
{
    QString &old = itsSourceList[size_t(slot)];
    if (slot < kSearched && !old.isEmpty()) {
        const QString key = DictionaryIndex::key(old);
        // The key is dropped only if it points at this slot; another slot may own it.
        if (itsIndex.value(key, -1) == slot)
            itsIndex.remove(key);
    }
    if (slot < kSearched) {
        if (old.isEmpty() && !text.isEmpty())
            ++itsUsed;
        else if (!old.isEmpty() && text.isEmpty())
            --itsUsed;
    }
    old = text;
    if (slot < kSearched && !text.isEmpty()) {
        const QString key = DictionaryIndex::key(text);
        const auto it = itsIndex.constFind(key);
        if (it == itsIndex.constEnd() || *it > slot)
            itsIndex.insert(key, slot);
    }
}

void sourceList::makeList(const std::function<std::shared_ptr<recipeClass>(qint64)> &recipeInSlot,
                          qint64 lastSlot)
{
    if (!recipeInSlot)
        return;
    // Sources "Joy", "joy", "", "Mum" fill just slots 0 and 1, with "Joy" and "Mum".
    qint64 position = 0;
    for (qint64 slot = 0; slot <= lastSlot && position < kSlots; ++slot) {
        const std::shared_ptr<recipeClass> recipe = recipeInSlot(slot);
        if (!recipe)
            continue;
        const QString source = recipe->getSource();
        // An empty source would only mark its slot free again.
        if (!source.isEmpty() && !contains(source))
            store(position++, source);
    }
}

bool sourceList::contains(const QString &text) const
{
    if (text.isEmpty()) // an empty text equals any free slot
        return itsUsed < kSearched;
    return itsIndex.contains(DictionaryIndex::key(text));
}

void sourceList::init()
{
    for (qint64 slot = 0; slot < kSearched; ++slot)
        store(slot, QString());
}

QString sourceList::closestMatch(const QString &typed) const
{
    if (typed.isEmpty())
        return QString();
    // The lowest matching slot wins: with "Grandmother" before "Grandma", typing "grandm" offers
    // "Grandmother". A text equal but for case comes back as typed, so the user's capitals stay.
    for (qint64 slot = 0; slot < itsUsed; ++slot) {
        const QString &s = itsSourceList[size_t(slot)];
        if (s.compare(typed, Qt::CaseInsensitive) == 0)
            return typed;
        if (s.size() > typed.size() && s.startsWith(typed, Qt::CaseInsensitive))
            return s;
    }
    return QString();
}

// Packing makes itsUsed the next free slot as well as the count.
void sourceList::add(const QString &text)
{
    if (text.isEmpty() || contains(text))
        return;
    // Texts are packed from slot 0; slot 4999 is the last that can take one.
    if (itsUsed < kSearched)
        store(itsUsed, text);
    else if (itsSourceList[size_t(kSearched)].isEmpty())
        store(kSearched, text);
}

QString sourceList::getSource(qint64 slot) const
{
    return (slot >= 0 && slot < kSlots) ? itsSourceList[size_t(slot)] : QString();
}
