#pragma once

#include "file/BackupTurn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QTextStream;
class bookProgress;
class recipeClass;

// The open recipe book: 5000 recipe slots, an empty slot free. Recipes are held by
// reference (the object handed in becomes the book's recipe). Titles are looked up
// through a case-folded index kept beside the slots, so finding a title never scans
// the book.
class recipeList
{
public:
    static constexpr qint64 kSlots = 5000; // slots 0 to theRecipeListSize (4999)

    // Results of load beside the block readers' 0, -1 and -5.
    static constexpr qint64 kEndOfBook = -1;      // "</plist>" where a block should begin
    static constexpr qint64 kCorrupt = -5;        // a line out of order, or a read error
    static constexpr qint64 kTooManyRecipes = -6; // more recipe blocks than slots
    // Results of loadFile before the body is read, and for an abandoned load.
    static constexpr qint64 kCannotOpen = -8;  // the file is missing or cannot be read
    static constexpr qint64 kNotABook = -9;    // the header is not a recipe book's
    static constexpr qint64 kNewerVersion = -10; // the header names an unknown version
    static constexpr qint64 kAbandoned = -11;  // another document is waiting, or the reader was stopped
    // Result of a reader of old recipe text: the text ended before a recipe showed its
    // shape (a marker line), so it holds no recipe there rather than a damaged one.
    static constexpr qint64 kNoRecipeText = -12;

    // Whether a result of load or loadFile stands for a book read whole.
    static bool isWholeBook(qint64 result) { return result == 0 || result == kEndOfBook; }

    recipeList();
    ~recipeList();
    recipeList(const recipeList &) = delete;
    recipeList &operator=(const recipeList &) = delete;

    // Empties every slot, marks the book unchanged and makes the next save back the
    // book file up first.
    void init();

    // Reads the rest of a book file (the stream stands after the header's version
    // line) into this emptied book: the courses block, the window-positions block and
    // one recipe block after another with the reader of the version. Lets pending
    // events other than user input run after every recipe and stops before the next
    // one when a document is waiting in AppBook::nextFile2Open, or with kAbandoned
    // when the progress says to stop. Answers -1 or 0 for a
    // whole book, kCorrupt for corrupt data or a read error, kTooManyRecipes for a
    // file with more recipes than slots. The window bounds are applied only when the
    // book was read whole. The length of the file (bytes) sets the progress and bounds
    // the lines read: a stream that gives more lines than the file can hold is read as
    // corrupt data.
    qint64 load(QTextStream &stream, const QString &version, qint64 length,
                bookProgress *progress = nullptr);

    // Opens the book file at path: checks its header, reads it into a fresh book and
    // only when the whole book was read replaces this book's recipes with it. On any
    // other result this book, its flags and the window bounds stay as they were, and
    // *message says why the file did not open. Answers the load's result or one of the
    // header results above.
    qint64 loadFile(const QString &path, bookProgress *progress = nullptr,
                    QString *message = nullptr);

    // Reads over a window-positions block without applying it.
    void discardWindowInfo(QTextStream &stream);

    // The titles of the recipes whose blocks held more ingredient lines than a recipe
    // can hold (kept: the first ones), as the last load read them; answered once, then
    // forgotten. Saving the book writes them so.
    QStringList takeCutRecipes();
    // What the user is told about them: a sentence, and under it the titles.
    static QString cutRecipesText(bool imported);
    static QString cutRecipesExplanation(const QStringList &titles, bool imported);
    // The heading, an empty line and the titles, one a line: the first twenty, then how
    // many more there are. How every message that names recipes lists them.
    static QString listedTitles(const QString &heading, const QStringList &titles);

    // Writes the book to path when it has changed: first, at the first such save of
    // a book, the backups beside it; then the whole file through SafeSaveFile (over
    // the old file in place, after a safe copy of it was kept, when its folder refuses
    // new files). Answers true when nothing needed writing or the file was written. A
    // failed save keeps the old file and the changed flag and gives the system's
    // reason in *reason. A backup that could not be made does not stop the save;
    // takeBackupProblem then says why.
    bool save(const QString &path, QString *reason = nullptr);
    // Why the backup could not be made, once a save after that went through (""
    // otherwise); answered once, then forgotten.
    QString takeBackupProblem();
    // What the user is told when the backup could not be made.
    static QString backupProblemMessage();
    // Where the last save kept the previous version of the book, when it had to write
    // over the file in place; "" when it wrote a new file beside it.
    QString lastSafeCopy() const { return itsSafeCopy; }
    // How to save a book whose folder refuses new files elsewhere.
    static QString saveElsewhereAdvice();

    // The distinct course names of the book's recipes, one a line, in slot order; a
    // name is written so that it reads back as one line of the courses block
    // (SupportFile::blockLine).
    QString getCourseList() const;

    // Writes the block of the recipe in that slot; nothing for a free slot, an index
    // outside the slots or a missing stream.
    void exportRecipe(qint64 index, QTextStream *stream) const;

    // Stores the recipe in the lowest free slot and marks the book changed. Answers
    // false (and changes nothing) when the book is full or the recipe is null.
    bool addRecipe(std::shared_ptr<recipeClass> recipe);
    // The lowest slot whose recipe has this title, ignoring letter case; -1 for none.
    qint64 findRecipe(const QString &title) const;
    // Empties the slot of the recipe with exactly this title (ignoring letter case).
    void deleteRecipe(const QString &title);
    std::shared_ptr<recipeClass> getRecipe(qint64 index) const;
    // The recipe in a slot without taking a share of it, for walking the whole book
    // often (a list filtered on every keystroke); nullptr for a free slot or an index
    // outside the slots. Valid until the slot changes.
    const recipeClass *recipeAt(qint64 index) const
    {
        return index >= 0 && index < kSlots ? itsRecipes[size_t(index)].get() : nullptr;
    }
    // Changes whenever the recipes the slots hold change (or a title changed in place),
    // and no two books share a value: a list built from the book can tell whether the
    // book is still as it was.
    quint64 revision() const { return itsRevision; }
    // Puts the recipe into the slot (a null recipe empties it); indices outside the
    // slots change nothing.
    void replaceRecipe(qint64 index, std::shared_ptr<recipeClass> recipe);
    qint64 getNumRecipes() const { return itsCount; }

    void ingredientDeleted(qint64 row);
    void measurementDeleted(qint64 row);
    void preparationDeleted(qint64 row);
    // A dictionary entry was given another name. Lines name entries by row, so a recipe
    // that uses the row shows the new name at once; the book file stores the names, so
    // the book has changed where one of its recipes uses the row (and not otherwise).
    void ingredientRenamed(qint64 row);
    void measurementRenamed(qint64 row);
    void preparationRenamed(qint64 row);
    // Clears in every recipe the courses that the course list no longer holds.
    void updateCourses();
    // Marks the book changed.
    void hasBeenChanged() { itsChanged = true; }

    // Whether the next save writes the file, and whether it rotates the backups.
    bool isChanged() const { return itsChanged; }
    bool isBackupNeeded() const { return backupNeeded; }
    // True while load is filling this book; a save then refuses.
    bool isLoading() const { return itsLoading; }

    // Where the search for a free numbered title made from stem ("stem 1", "stem 2",
    // ...) may start: every lower number is known to be taken. copyNumberFree records
    // the number found free. A book of thousands of recipes of one title thus finds
    // each next title at once instead of trying every number again. Forgotten whenever
    // a title leaves the book, which can free a lower number.
    qint64 firstCopyNumber(const QString &stem) const;
    void copyNumberFree(const QString &stem, qint64 number) const;

    // The title of a recipe held here was changed in place (setTitle on the book's
    // own object): brings the title index up to date for that slot.
    void titleChanged(qint64 index);

    // Takes over the recipes and flags of another book (a book read into a fresh
    // container replaces the open one only once it was read whole).
    void takeContentsOf(recipeList &other);

    // The book a load or an import is filling right now (titles read are made unique
    // against it), else null.
    static recipeList *bookBeingFilled();
    // Counts the loads and imports begun; what a reader remembers for the length of
    // one of them is tied to its number.
    static quint64 fillingNumber();
    // While a book is being written, the number of that save (counted); else 0.
    static quint64 savingNumber();

    // The message for a load result that must not open the book; empty for others.
    static QString loadFailureMessage(qint64 result);
    // What the user is told when a save fails, with the reason save() gave.
    static QString saveFailureMessage(const QString &reason);

    // The backup paths of a book file: the base name and suffix are taken from the
    // file name alone ("Family.cvbook" -> "Family backup.cvbook"); a name without a dot
    // gets the words at its end.
    static QString backupPath(const QString &bookPath);
    static QString oldBackupPath(const QString &bookPath);

private:
    // Reads one recipe block with the reader of the version.
    static qint64 readBlock(recipeClass &recipe, QTextStream &stream, const QString &version);
    // Makes the turn of the backups of the book file at path ready, the book about to
    // be replaced by a save that holds it open as `held` (-1: it is read here), its
    // previous contents its first `length` bytes, `inPlace` where that save writes over
    // it, else `replacement` the new file, open, that is to take its name; why that
    // failed or the backups are kept as they were, or "".
    static QString prepareBackups(const QString &path, int held, qint64 length, bool inPlace, int replacement,
                                  BackupTurn *turn);
    static QString backupFailureText(const BackupTurn::Failure &failure);
    // Marks the book changed when one of its recipes answers `uses` for the row.
    void entryRenamed(bool (recipeClass::*uses)(qint64) const, qint64 row);
    void indexSlot(qint64 index);
    void unindexSlot(qint64 index);
    void storeInSlot(qint64 index, std::shared_ptr<recipeClass> recipe);

    std::array<std::shared_ptr<recipeClass>, kSlots> itsRecipes;
    bool itsChanged = false;
    bool backupNeeded = true;
    bool itsLoading = false;
    QString itsBackupProblem;
    QStringList itsCutRecipes;
    QString itsSafeCopy;
    qint64 itsCount = 0;
    qint64 itsFirstFree = 0; // no free slot below it
    quint64 itsRevision = 0;
    // folded title -> slots holding it, ascending; and the folded title each slot
    // was indexed under (a recipe's title can change after it was stored).
    QHash<QString, QList<qint64>> itsTitleIndex;
    std::array<QString, kSlots> itsIndexedTitle;
    // folded stem -> the lowest number that may be free (see firstCopyNumber)
    mutable QHash<QString, qint64> itsCopyNumbers;
};
