#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QTextStream;
class courseClass;
class ingredientClass;

// One recipe. The book-file readers and writer work on the fields directly (they are
// the shared vocabulary of the file format), so the fields are public; everything
// else goes through the operations.
//
// Recipes are shared between the book, editors, viewers and clipboards: hold them as
// std::shared_ptr<recipeClass>.
class recipeClass
{
public:
    // A recipe holds at most this many ingredient lines (slots 0 to 50).
    static constexpr qint64 kMaxIngredients = 51;
    // What a window says when an add is refused because the recipe is full.
    static inline const QString kNoRoomMessage =
        QStringLiteral("Sorry, a recipe can hold no more than 51 ingredient lines.");

    recipeClass();
    ~recipeClass();
    recipeClass(const recipeClass &) = delete;
    recipeClass &operator=(const recipeClass &) = delete;

    // --- Text fields -------------------------------------------------------------
    // Line breaks (LF, CR LF or CR) in the title, cook time, prep time and source
    // become one blank each; the other texts are stored as given. The number of
    // lines is stored as given and the line slots are not touched.
    void set(const QString &title, const QString &course1, const QString &course2,
             const QString &course3, const QString &cookTime, const QString &prepTime,
             const QString &serves, const QString &source, const QString &notes,
             const QString &instructions, qint64 numIngredients);
    void setTitle(const QString &title);

    QString getTitle() const { return itsTitle; }
    QString getCourse1() const { return itsCourse1; }
    QString getCourse2() const { return itsCourse2; }
    QString getCourse3() const { return itsCourse3; }
    QString getCookTime() const { return itsCookTime; }
    QString getPrepTime() const { return itsPrepTime; }
    QString getServes() const { return itsServes; }
    QString getSource() const { return itsSource; }
    QString getNotes() const { return itsNotes; }
    QString getInstructions() const { return itsInstructions; }
    QString getOtherNutrients() const { return itsOtherNutrients; }

    // --- Ingredient lines ----------------------------------------------------------
    qint64 getNumIngredients() const { return itsNumIngredients; }
    // Each add appends one line after the last. A recipe that already holds
    // kMaxIngredients lines is left unchanged and the add answers false; the windows
    // then show kNoRoomMessage.
    bool addIngredient(qint64 ingredientRow, const QString &qty, qint64 measureRow, qint64 prepRow);
    bool addRecipe(const QString &recipeTitle, const QString &qty);
    bool addLabel(const QString &label, const QString &qty);
    void clearIngredients();
    // The recipe's own line (callers may change it in place), or nullptr for an empty
    // slot or an index outside 0..50.
    std::shared_ptr<ingredientClass> getIngredient(qint64 index) const;
    void deleteIngredient(qint64 index);
    void reorderIngredients(qint64 from, qint64 to);

    // A dictionary row was deleted: patch every line that used it.
    void ingredientDeleted(qint64 row);
    void measurementDeleted(qint64 row);
    void preparationDeleted(qint64 row);
    // Whether one of the recipe's ingredient lines names that row of the ingredient,
    // unit or preparation dictionary (what the recipe shows, and its book file stores,
    // as the entry's name).
    bool usesIngredient(qint64 row) const;
    bool usesMeasurement(qint64 row) const;
    bool usesPreparation(qint64 row) const;

    // Clears every course field that the course list no longer holds.
    void updateCourses(const courseClass &courses);

    // A deep copy: lines are copied one by one, never shared.
    std::shared_ptr<recipeClass> clone() const;

    // --- Photo ---------------------------------------------------------------------
    // Stores the Base64 photo text and makes the 36 x 36 thumbnail from it (a null
    // image when the text is empty or holds no readable picture).
    void addPicture(const QString &photo);
    QString getPicture() const { return itsPhoto; }
    QImage getThumb() const { return itsThumb; }

    // --- Nutrition, main ingredient, rating -----------------------------------------
    void setNutrition(const QString &servingSize, const QString &calories,
                      const QString &caloriesFromFat, const QString &totalFat,
                      const QString &saturatedFat, const QString &cholesterol,
                      const QString &sodium, const QString &totalCarbs,
                      const QString &dietaryFiber, const QString &sugars,
                      const QString &protein, const QString &vitaminA,
                      const QString &vitaminC, const QString &calcium, const QString &iron,
                      const QString &otherNutrients);
    QString getServingSize() const { return itsServingSize; }
    QString getCalories() const { return itsCalories; }
    QString getCaloriesFromFat() const { return itsCaloriesFromFat; }
    QString getTotalFat() const { return itsTotalFat; }
    QString getSaturatedFat() const { return itsSaturatedFat; }
    QString getCholesterol() const { return itsCholesterol; }
    QString getSodium() const { return itsSodium; }
    QString getTotalCarbs() const { return itsTotalCarbs; }
    QString getDietaryFiber() const { return itsDietaryFiber; }
    QString getSugars() const { return itsSugars; }
    QString getProtein() const { return itsProtein; }
    QString getVitaminA() const { return itsVitaminA; }
    QString getVitaminC() const { return itsVitaminC; }
    QString getCalcium() const { return itsCalcium; }
    QString getIron() const { return itsIron; }
    bool containsNutritionalData() const;

    // The name of the main-ingredient line ("" when the index names no line).
    QString getMainIngredient() const;
    // Accepts 0 up to and including the number of lines; ignores anything else.
    void setMainIngredient(qint64 index);
    void setDailyCalories(qint64 calories) { itsDailyCalories = calories; }
    qint64 getDailyCalories() const { return itsDailyCalories; }
    void setRating(qint64 rating);
    qint64 getRating() const { return itsRating; }

    // --- Matching ---------------------------------------------------------------------
    // Whether one search word occurs anywhere in the recipe (ignoring case).
    bool containsKeyword(const QString &word) const;

    // A search word prepared once for testing against many recipes: folded, and with
    // the dictionary entries whose names hold it found once it has been tested against
    // more than a few recipes' ingredient lines. Use it on one thread.
    class Keyword
    {
    public:
        explicit Keyword(const QString &word);
        ~Keyword();
        Keyword(Keyword &&) noexcept;
        Keyword &operator=(Keyword &&) noexcept;
        bool isEmpty() const { return m_folded.isEmpty(); }
        const QString &folded() const { return m_folded; }

    private:
        friend class recipeClass;
        struct Entries;
        bool inText(QByteArrayView text) const;
        bool namesEntry(int dictionary, qint32 row) const;

        QString m_folded;
        QByteArray m_bytes; // folded, in the form the recipes keep their texts
        mutable std::unique_ptr<Entries> m_entries;
        mutable int m_linesTested = 0;
    };

    // The same test with the word prepared once by the caller. A list is filtered on
    // every keystroke against thousands of recipes, so each recipe keeps its own texts
    // folded and joined (made when the book is read, or at the first search after a
    // change) and the names its ingredient lines take from the dictionaries are looked
    // up by row: a dictionary entry renamed never makes a recipe's text out of date.
    bool containsKeyword(const Keyword &word) const;

    // What a recipe's search needs, made from the recipe alone: its searchable texts
    // (fields, line labels and amounts) folded and joined, and the dictionary rows its
    // ingredient lines name. Making it only reads the recipe, so the book's loader has
    // it made on worker threads for recipes no one else touches yet.
    struct SearchTexts
    {
        struct LineRows
        {
            qint32 ingredient;
            qint32 measure;
            qint32 prep;
        };
        QByteArray text;
        std::vector<LineRows> lines;
        quint64 lineStamp = 0; // the latest line change when it was made
    };
    SearchTexts makeSearchTexts() const;
    // Keeps search texts made for this recipe as it reads now (on the recipe's thread).
    void takeSearchTexts(SearchTexts texts) const;
    bool hasSearchTexts() const { return m_searchReady; }

    // A dictionary name changed (or the dictionaries were replaced): the next search
    // looks the names up again.
    static void contentChanged();
    // Counts every change that can alter what a search finds: a recipe's searchable
    // texts, a line held by a recipe, a dictionary name. A list that filters the book
    // again may reuse what it found last while this has not moved.
    static quint64 editCount();

    // Tells recipes apart for the whole run: no two recipe objects share a serial, so
    // a list can tell whether a slot still holds the recipe it showed.
    quint64 serial() const { return m_serial; }

    // The folding the search uses, in the form the texts are kept in: letter case
    // folded character by character (as QString::compare ignores case), as UTF-8.
    static QByteArray foldedBytes(QStringView text);
    static void appendFolded(QByteArray &out, QStringView text);

    // Whether the recipe belongs to the course of a course filter ("" and "All": every recipe).
    bool containsCourse(const QString &course) const;
    // Whether the instructions mention every ingredient.
    bool checkInstructions() const;

    // Whether the amount of a recipe used as an ingredient is shown: not when it reads
    // as 0 or 1 ("", "1", "1.0", words), so "1/2" and "3" show. The recipe page uses
    // the same rule.
    static bool recipeAmountShown(const QString &qty);
    // The amount that a recipe used as an ingredient shows on the page, on paper, in the
    // recipe text and in speech: as stored, at every scale, since it counts batches of a
    // recipe made to its own servings (the shopping list, too, buys the used recipe at
    // the dish's scale, never by this amount); empty where it is not shown.
    static QString usedRecipeAmount(const QString &qty);

    // Course codes 1 to 10 of old books give the built-in course names; others "".
    static QString originalCourse2String(qint64 code);

    // --- Book file blocks ---------------------------------------------------------
    // Defined by the book layer (src/book), not here.
    //  save: writes this recipe's block; answers 0, or the stream's error status
    //        (QTextStream::Status) after the block's last line.
    //  load12 / load13 / load14: read one block of that file version into this new,
    //        empty record; answer 0 (a block was read), -1 ("</plist>" where a block
    //        should begin) or -5 (corrupt data or a failed read).
    //  readNutritionalInformation: the nutrition pairs of a block; 0, or -5.
    qint64 save(QTextStream &out) const;
    qint64 load12(QTextStream &in);
    qint64 load13(QTextStream &in);
    qint64 load14(QTextStream &in);
    qint64 readNutritionalInformation(QTextStream &in);

    // --- Older recipe data (src/book/legacy) --------------------------------------
    //  load10 / load11: read one block of a version 1.0 or 1.1 book into this new,
    //        empty record; answer 0, -1 or -5 as the readers above.
    //  legacyimport: reads one recipe of the old plain text (courses as numbers,
    //        ingredient lines naming their unit, ingredient and preparation); answers
    //        0 (a recipe was read), -1 (only blank lines were left: no more recipes)
    //        or -5 (the recipe broke off before its instructions marker, or a read
    //        failed; the record must not be kept).
    //  legacyLoad: the same for the row form (courses as names, ingredient lines
    //        carrying dictionary rows).
    //  legacySave: writes this recipe in the row form; answers the stream's error
    //        status after the last line.
    qint64 load10(QTextStream &in);
    qint64 load11(QTextStream &in);
    qint64 legacyimport(QTextStream &in);
    qint64 legacyLoad(QTextStream &in);
    qint64 legacySave(QTextStream &out) const;

    // --- Fields -------------------------------------------------------------------
    QString itsTitle;
    QString itsCourse1;
    std::array<std::shared_ptr<ingredientClass>, kMaxIngredients> itsIngredients;
    QString itsInstructions;
    qint64 itsNumIngredients = 0;
    bool itsChanged = false;
    QString itsCourse2;
    QString itsCourse3;
    QString itsCookTime;
    QString itsServes;
    QString itsSource;
    QString itsNotes;
    QString itsPhoto;
    QImage itsThumb; // null: no thumbnail
    QString itsServingSize;
    QString itsCalories;
    QString itsCaloriesFromFat;
    QString itsTotalFat;
    QString itsSaturatedFat;
    QString itsCholesterol;
    QString itsSodium;
    QString itsTotalCarbs;
    QString itsDietaryFiber;
    QString itsSugars;
    QString itsProtein;
    QString itsVitaminA;
    QString itsVitaminC;
    QString itsCalcium;
    QString itsIron;
    qint64 itsMainIngredient = 0;
    qint64 itsDailyCalories = 0;
    QString itsPrepTime;
    QString itsOtherNutrients;
    qint64 itsRating = 0;

private:
    // The recipe's searchable texts changed: its prepared search texts are dropped.
    void changed();
    // Makes the search texts when they are missing or a held line changed since.
    void ensureSearchTexts() const;
    // Whether an ingredient line holds `row` where `rowOf` reads it.
    bool usesEntry(qint64 (ingredientClass::*rowOf)() const, qint64 row) const;

    const quint64 m_serial;
    mutable SearchTexts m_search;
    mutable bool m_searchReady = false;
    mutable quint64 m_linesCheckedAt = 0; // every line held was checked at this stamp
    // The slot a new line goes into, or -1 when all 51 hold lines.
    qint64 nextFreeSlot() const;
};
