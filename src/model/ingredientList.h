#pragma once

#include "DictionaryRows.h"
#include "EntryIndex.h"
#include "FoldedKey.h"

#include <QString>

#include <vector>

// The ingredient dictionary: rows of name, alternates and notes, numbered in the order
// they were made. Rows are never taken out while the program runs; removing blanks one.
// Lookups ignore letter case and give the first row in row order; they go through
// case-folded indexes, so a book of thousands of lines resolves its names quickly. Names
// and alternates are kept as they are written (SupportFile::cleanEntry: no tab, line
// break or U+FEFF), so the file reads back as the same rows; a name is looked up by
// that form too. The rows are one block of UTF-8 (DictionaryRows) and the indexes hold
// no text of their own (EntryIndex), so a dictionary as large as its file may be fits in
// a few times the file.
class ingredientList
{
public:
    static const QString kDeletedMarker; // "<ingredient deleted>", row -2

    void init();
    // Reads "<baseName>.cvbook" from the preferences folder, adding to the rows held.
    // A missing file is no error (the dictionary starts empty and changed). A file that
    // exists but cannot be read answers false with the reason in *error; it is then
    // never saved over during this run.
    bool load(const QString &baseName, QString *error = nullptr);
    // Writes the file when changed, through SafeSaveFile. On failure the old file stays,
    // the changed flag stays set and the answer is false with the reason in *error.
    // *lasting: no later try can succeed (SupportFile::saveDictionary).
    bool save(const QString &baseName, QString *error = nullptr, bool *lasting = nullptr);

    // The row of the name, else of a row with the name among its comma-separated
    // alternates; -2 for "<ingredient deleted>"; -1 when absent or the table is empty.
    qint64 contains(const QString &name) const;
    void add(const QString &name);
    void remove(qint64 row);
    void removeByName(const QString &name);
    QString getIngredient(qint64 row) const;
    QString closestMatch(const QString &typed) const;
    void update(qint64 row, const QString &name);
    QString getAlternates(qint64 row) const;
    void updateAlternate(qint64 row, const QString &alternates);
    // The first row whose name equals the name (alternates and the marker not looked at).
    qint64 find(const QString &name) const;
    // Whether a name holds the word whole, letter case ignored: between the name's ends or
    // characters that are no letters ("spice" of "pumpkin pie spice"). Asked of the
    // words' index, not of every row.
    bool holdsWord(const QString &word) const;
    // Whether this one name holds the word whole, as holdsWord asks of every name.
    static bool nameHoldsWord(const QString &name, const QString &word);
    qint64 ingredientCount() const { return itsRows.count(); }
    // The rows as held (fields: name, alternates, notes), for a list that shows them as they are.
    const DictionaryRows &rows() const { return itsRows; }
    QString getNotes(qint64 row) const;
    void updateNotes(qint64 row, const QString &notes);

    bool isChanged() const { return itsChanged; }
    // Marks the dictionary changed: the next save writes it.
    void hasBeenChanged() { itsChanged = true; }
    // True after load met a file it could not read; save then leaves that file alone
    // and, when there were changes, answers false: they are not saved.
    bool isFileProtected() const { return itsFileProtected; }

private:
    enum Field { Name, Alternates, Notes };
    bool valid(qint64 row) const { return row >= 0 && row < ingredientCount(); }
    void readLine(qsizetype from, qsizetype to);
    void readDecodedLine(const QString &line);
    // Gives the row new fields, keeping the indexes in step.
    void setRow(qint64 row, const QString &name, const QString &alternates, const QString &notes);
    void appendRow(const QString &name, const QString &alternates, const QString &notes);
    void indexName(qint64 row, bool add);
    void indexAlternates(qint64 row, bool add);
    void indexWords(qint64 row, bool add) const;
    qint64 firstNamed(const FoldedKey &key) const;
    qint64 firstWithAlternate(const QString &text) const;

    DictionaryRows itsRows;
    bool itsChanged = false;
    bool itsFileProtected = false;
    // folded name -> rows holding it, ascending; folded alternate -> rows, ascending.
    EntryIndex itsNameIndex;
    EntryIndex itsAlternateIndex;
    // folded word -> rows whose name holds it among other characters; a name that is
    // one word alone is found by the name index. Rows whose name holds a character that
    // letter case folds across letters and non-letters (U+0345) are read whole instead,
    // ascending. Made at the first question (holdsWord), not at the load: only Confirm
    // Additions asks, and a dictionary of millions of names would start that much later.
    mutable EntryIndex itsWordIndex;
    mutable std::vector<quint32> itsRowsReadWhole;
    mutable bool itsWordsIndexed = false;
};
