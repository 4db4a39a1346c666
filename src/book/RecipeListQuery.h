#pragma once

#include <QString>

#include <vector>

class recipeClass;
class recipeList;

// Which recipes of the book a recipe list shows, and in which order: the recipes that
// pass a course filter and every word of a search text, one row each, sorted on the
// row's text (the title, followed directly by the source in detail mode) with letter
// case ignored first. The main window's list, the recipe index, the search results and
// the recipe chooser all list the book this way. It needs no window.
//
// A query is kept from one fill of a list to the next, so that a keystroke costs only
// what it changes:
// - each recipe's sort key is made once (and again only when its title or source
//   changes), and the order of the whole book is kept while the book and its titles
//   stay as they are, so a fill walks an ordered book and never sorts;
// - a search text that only grew at its end (the user typed one more letter) can find
//   no recipe the last one did not find, so only the rows found last are searched;
// - the book is walked without taking a share of any recipe.
class RecipeListQuery
{
public:
    // One listed recipe: its slot in the book and the serial of the recipe that was in
    // it when the list was made (a list tells by it whether the slot changed since).
    struct Row
    {
        qint32 slot = -1;
        quint64 serial = 0;
    };

    RecipeListQuery();
    ~RecipeListQuery();
    RecipeListQuery(const RecipeListQuery &) = delete;
    RecipeListQuery &operator=(const RecipeListQuery &) = delete;

    // The recipes of the book that pass the course filter ("All" or empty: every
    // recipe; otherwise the filter's text inside one of the three course names, case
    // ignored) and contain every blank-separated word of the search text (an empty word
    // matches every recipe), in list order. Valid until the next run.
    const std::vector<Row> &run(const recipeList &book, const QString &courseFilter, const QString &searchText,
                                bool detailMode);
    // What the last run found.
    const std::vector<Row> &rows() const { return m_found; }

    // The title of the recipe next to the recipe titled `title` (letter case ignored) in
    // the order of the whole book this query last made, among those that pass the course
    // filter and are still in their slots: the first after it, else the last before it.
    // Asked once that recipe has left the book and before the next run, it tells where the
    // recipe stood without a search narrowing the book. Empty when the order does not hold
    // the title, or no other recipe is left.
    QString neighbourOf(const recipeList &book, const QString &title, const QString &courseFilter,
                        bool detailMode) const;

    // Forgets what was kept; the next run starts from nothing.
    void reset();

    // A recipe's row text: its title, followed directly by its source in detail mode.
    static QString rowText(const recipeClass &recipe, bool detailMode);
    // The order of row texts: letter case ignored first, so "apple pie" and "Apple Pie"
    // sit together; the exact text breaks ties.
    static bool lessThan(const QString &a, const QString &b);
    // Puts slots of the book in list order by their row texts (lessThan; equal texts
    // keep their order). A free slot sorts as an empty text.
    static void sortByRowText(const recipeList &book, std::vector<qint32> &listed, bool detailMode);

private:
    struct Key;
    struct Order
    {
        bool made = false;
        const recipeList *book = nullptr;
        quint64 revision = 0;
        quint64 edits = 0;
        quint64 keys = 0; // the key generation it was sorted with
        std::vector<Row> rows;
    };

    const std::vector<Row> &orderOf(const recipeList &book, bool detailMode);
    bool updateKeys(const recipeList &book, bool detailMode);

    std::vector<Key> m_keys; // by slot
    quint64 m_keyGeneration = 0;
    Order m_orders[2]; // without and with sources

    // The last run, for the next keystroke.
    std::vector<Row> m_found;
    bool m_foundValid = false;
    const recipeList *m_foundBook = nullptr;
    quint64 m_foundRevision = 0;
    quint64 m_foundEdits = 0;
    QString m_foundCourse;
    QString m_foundSearch;
    bool m_foundDetail = false;
};
