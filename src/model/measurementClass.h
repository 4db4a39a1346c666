#pragma once

#include "DictionaryRows.h"
#include "EntryIndex.h"
#include "FoldedKey.h"

#include <QString>

// The unit-of-measure dictionary: rows of singular, plural and alternates. Rows are
// never taken out while the program runs; removing blanks one. Lookups ignore letter
// case, give the first row in row order and go through case-folded indexes. The forms
// and alternates are kept as they are written (SupportFile::cleanEntry: no tab, line
// break or U+FEFF), so the file reads back as the same rows; a name is looked up by that
// form too. The rows are one block of UTF-8 (DictionaryRows) and the indexes hold no
// text of their own (EntryIndex).
class measurementClass
{
public:
    // Replaces the rows with the content of "<baseName>.cvbook" in the preferences
    // folder. Missing file: empty and changed. A file that exists but cannot be read
    // answers false with the reason; the rows stay and that file is never saved over.
    bool load(const QString &baseName, QString *error = nullptr);
    // The first row whose singular or plural starts with the prefix (the plural or the
    // singular form as asked), else a comma-separated alternate of the first row whose
    // alternates hold the prefix.
    QString closestMatch(const QString &prefix, bool plural) const;
    // find, else the first row with the name as one of its comma-separated alternates.
    qint64 contains(const QString &name) const;
    // Appends a unit unless both forms are empty or contains finds its singular (its
    // plural when it has no singular).
    void add(const QString &singular, const QString &plural);
    // Writes the file when changed, through SafeSaveFile; false (changed flag kept) on failure.
    // *lasting: no later try can succeed (SupportFile::saveDictionary).
    bool save(const QString &baseName, QString *error = nullptr, bool *lasting = nullptr);
    // The plural form when the amount calls for it, else the singular; "" outside the rows.
    QString getMeasure(qint64 row, const QString &amount) const;
    static bool isPlural(const QString &amount);
    // Whether a word the dictionary lacks may be offered as a new unit's name. A word with
    // a digit or a bracket is part of a quantity, a size or a note ("400g", "lb)",
    // "(about"), a word that tells how full or how large ("heaping", "scant") describes
    // the amount, and a word that joins numbers ("to", "plus", the times sign "x") has
    // the rest of the amount still to come, and a word with no letter (":", "+") is signs:
    // none of them names a unit. The cook's own
    // dictionary may still hold such a word; what it holds is a unit.
    static bool mayNameUnit(const QString &word);
    static bool isRange(const QString &amount);
    static float valueOf(const QString &amount);
    static QString lowerBound(const QString &amount);
    static QString upperBound(const QString &amount);
    void remove(qint64 row);
    void update(qint64 row, const QString &singular, const QString &plural);
    void init();
    QString getAlternates(qint64 row) const;
    void updateAlternate(qint64 row, const QString &alternates);
    // The first row whose singular or plural equals the name.
    qint64 find(const QString &name) const;
    qint64 measurementCount() const { return itsMeasurements.count(); }
    // The rows as held (fields: singular, plural, alternates), for a list that shows them as they are.
    const DictionaryRows &rows() const { return itsMeasurements; }

    bool isChanged() const { return itsChanged; }
    // Marks the dictionary changed: the next save writes it.
    void hasBeenChanged() { itsChanged = true; }
    bool isFileProtected() const { return itsFileProtected; }

private:
    enum Field { Singular, Plural, Alternates };
    bool valid(qint64 row) const { return row >= 0 && row < measurementCount(); }
    void appendRow(const QString &singular, const QString &plural, const QString &alternates);
    void setRow(qint64 row, const QString &singular, const QString &plural, const QString &alternates);
    void indexForms(qint64 row, bool add);
    void indexAlternates(qint64 row, bool add);
    qint64 firstWithForm(const QString &name) const;
    qint64 firstWithAlternate(const QString &text) const;
    QString field(qint64 row, Field f) const { return itsMeasurements.text(row, f); }
    void clearRows();

    DictionaryRows itsMeasurements;
    bool itsChanged = false;
    bool itsFileProtected = false;
    EntryIndex itsFormIndex;      // folded singular/plural -> rows
    EntryIndex itsAlternateIndex; // folded alternate -> rows
};
