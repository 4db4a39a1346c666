#pragma once

#include "DictionaryRows.h"
#include "EntryIndex.h"
#include "FoldedKey.h"

#include <QString>

// The preparation-method dictionary: one name per entry, numbered in the order made.
// Entries are never taken out while the program runs; removing blanks one. Lookups
// ignore letter case, give the first entry and go through a case-folded index. Entries
// are kept as they are written (SupportFile::cleanEntry: no tab, line break or U+FEFF),
// so the file reads back as the same entries; a name is looked up by that form too. The
// entries are one block of UTF-8 (DictionaryRows) and the index holds no text of its
// own (EntryIndex), so a dictionary as large as its file may be fits in a few times the
// file.
class prepClass
{
public:
    void add(const QString &name);
    QString closestMatch(const QString &typed) const;
    qint64 contains(const QString &name) const;
    QString getPrep(qint64 entry) const;
    // Adds the names of "<baseName>.cvbook" in the preferences folder. Missing file:
    // empty and changed. A file that exists but cannot be read answers false with the
    // reason; the entries stay and that file is never saved over.
    bool load(const QString &baseName, QString *error = nullptr);
    // Writes the file when changed, through SafeSaveFile; false (changed flag kept) on failure.
    // *lasting: no later try can succeed (SupportFile::saveDictionary).
    bool save(const QString &baseName, QString *error = nullptr, bool *lasting = nullptr);
    void remove(qint64 entry);
    void update(qint64 entry, const QString &name);
    void init();
    qint64 preparationCount() const { return itsPreps.count(); }
    // The rows as held (fields: name), for a list that shows them as they are.
    const DictionaryRows &rows() const { return itsPreps; }

    bool isChanged() const { return itsChanged; }
    // Marks the dictionary changed: the next save writes it.
    void hasBeenChanged() { itsChanged = true; }
    bool isFileProtected() const { return itsFileProtected; }

private:
    bool valid(qint64 entry) const { return entry >= 0 && entry < preparationCount(); }
    void append(const QString &name);
    void setEntry(qint64 entry, const QString &name);
    void index(qint64 entry, bool add);
    qint64 first(const FoldedKey &key) const;
    void readLine(qsizetype from, qsizetype to);

    DictionaryRows itsPreps;
    bool itsChanged = false;
    bool itsFileProtected = false;
    EntryIndex itsIndex; // folded name -> entries, ascending
};
