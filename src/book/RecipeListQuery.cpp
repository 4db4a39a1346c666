#include "RecipeListQuery.h"

#include "recipeList.h"

#include "model/recipeClass.h"

#include <QStringList>

#include <algorithm>

// A slot's sort key, made from the recipe it held when the key was made.
struct RecipeListQuery::Key
{
    quint64 serial = 0; // 0: a free slot
    QString title;
    QString source;
    QString foldedTitle;
    QString foldedRow; // title and source; made when a list with sources first needs it
    bool hasFoldedRow = false;
};

RecipeListQuery::RecipeListQuery() = default;
RecipeListQuery::~RecipeListQuery() = default;

void RecipeListQuery::reset()
{
    m_keys.clear();
    ++m_keyGeneration;
    for (Order &order : m_orders)
        order = Order();
    m_found.clear();
    m_foundValid = false;
}

QString RecipeListQuery::rowText(const recipeClass &recipe, bool detailMode)
{
    return detailMode ? recipe.itsTitle + recipe.itsSource : recipe.itsTitle;
}

bool RecipeListQuery::lessThan(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a < b;
}

void RecipeListQuery::sortByRowText(const recipeList &book, std::vector<qint32> &listed, bool detailMode)
{
    // Each text is made once, not at every comparison.
    std::vector<std::pair<QString, qint32>> keyed;
    keyed.reserve(listed.size());
    for (qint32 slot : listed) {
        const recipeClass *recipe = book.recipeAt(slot);
        keyed.emplace_back(recipe ? rowText(*recipe, detailMode) : QString(), slot);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return lessThan(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        listed[i] = keyed[i].second;
}

bool RecipeListQuery::updateKeys(const recipeList &book, bool detailMode)
{
    // Comparing the texts costs far less than folding them again: a key is made anew
    // only for a recipe that is new in its slot or whose title or source changed.
    bool changed = false;
    m_keys.resize(size_t(recipeList::kSlots));
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
        Key &key = m_keys[size_t(slot)];
        const recipeClass *recipe = book.recipeAt(slot);
        if (!recipe) {
            if (key.serial != 0) {
                key = Key();
                changed = true;
            }
            continue;
        }
        if (key.serial != recipe->serial() || key.title != recipe->itsTitle || key.source != recipe->itsSource) {
            key.serial = recipe->serial();
            key.title = recipe->itsTitle;
            key.source = recipe->itsSource;
            key.foldedTitle = key.title.toCaseFolded();
            key.foldedRow.clear();
            key.hasFoldedRow = false;
            changed = true;
        }
        if (detailMode && !key.hasFoldedRow) {
            key.foldedRow = key.source.isEmpty() ? key.foldedTitle : key.foldedTitle + key.source.toCaseFolded();
            key.hasFoldedRow = true;
        }
    }
    if (changed)
        ++m_keyGeneration;
    return changed;
}

const std::vector<RecipeListQuery::Row> &RecipeListQuery::orderOf(const recipeList &book, bool detailMode)
{
    Order &order = m_orders[detailMode ? 1 : 0];
    const quint64 edits = recipeClass::editCount();
    if (order.made && order.book == &book && order.revision == book.revision() && order.edits == edits)
        return order.rows;

    updateKeys(book, detailMode);
    if (!order.made || order.book != &book || order.keys != m_keyGeneration) {
        order.rows.clear();
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (const quint64 serial = m_keys[size_t(slot)].serial)
                order.rows.push_back({qint32(slot), serial});
        // Folding ignores case as QString::compare does; keys equal but for case are
        // ordered by their exact texts, then by slot, as a stable sort of the slots would.
        const auto less = [this, detailMode](const Row &a, const Row &b) {
            const Key &ka = m_keys[size_t(a.slot)];
            const Key &kb = m_keys[size_t(b.slot)];
            const int folded = detailMode ? ka.foldedRow.compare(kb.foldedRow) : ka.foldedTitle.compare(kb.foldedTitle);
            if (folded != 0)
                return folded < 0;
            const QString ta = detailMode ? ka.title + ka.source : ka.title;
            const QString tb = detailMode ? kb.title + kb.source : kb.title;
            if (ta != tb)
                return ta < tb;
            return a.slot < b.slot;
        };
        std::sort(order.rows.begin(), order.rows.end(), less);
        order.keys = m_keyGeneration;
    }
    order.made = true;
    order.book = &book;
    order.revision = book.revision();
    order.edits = edits;
    return order.rows;
}

QString RecipeListQuery::neighbourOf(const recipeList &book, const QString &title, const QString &courseFilter,
                                     bool detailMode) const
{
    const Order &order = m_orders[detailMode ? 1 : 0];
    if (!order.made || order.book != &book || title.isEmpty())
        return {};
    const bool everyCourse =
        courseFilter.isEmpty() || courseFilter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    // The recipe the row was made from: still in its slot and in the list's course.
    const auto stays = [&](const Row &row) -> const recipeClass * {
        const recipeClass *recipe = book.recipeAt(row.slot);
        if (!recipe || recipe->serial() != row.serial)
            return nullptr;
        return everyCourse || recipe->containsCourse(courseFilter) ? recipe : nullptr;
    };
    const auto keyOf = [this](const Row &row) -> const Key * {
        const size_t slot = size_t(row.slot);
        return slot < m_keys.size() && m_keys[slot].serial == row.serial ? &m_keys[slot] : nullptr;
    };
    const auto at = std::find_if(order.rows.begin(), order.rows.end(), [&](const Row &row) {
        const Key *key = keyOf(row);
        return key && key->title.compare(title, Qt::CaseInsensitive) == 0;
    });
    if (at == order.rows.end())
        return {};
    for (auto after = at + 1; after != order.rows.end(); ++after)
        if (const recipeClass *recipe = stays(*after))
            return recipe->itsTitle;
    for (auto before = at; before != order.rows.begin();)
        if (const recipeClass *recipe = stays(*--before))
            return recipe->itsTitle;
    return {};
}

const std::vector<RecipeListQuery::Row> &RecipeListQuery::run(const recipeList &book, const QString &courseFilter,
                                                              const QString &searchText, bool detailMode)
{
    const quint64 edits = recipeClass::editCount();
    // Typing on at the end of the search text only narrows what was found, as long as
    // nothing else changed.
    const bool narrowing = m_foundValid && m_foundBook == &book && m_foundRevision == book.revision()
        && m_foundEdits == edits && m_foundDetail == detailMode && m_foundCourse == courseFilter
        && searchText.startsWith(m_foundSearch);

    // Words are the blank-separated fields; an empty field matches every recipe, so it
    // is dropped here rather than tested thousands of times.
    std::vector<recipeClass::Keyword> words;
    for (const QString &word : searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.emplace_back(word);

    std::vector<Row> found;
    if (narrowing) {
        found.reserve(m_found.size());
        for (const Row &row : m_found) {
            const recipeClass *recipe = book.recipeAt(row.slot);
            const bool passes = std::all_of(words.begin(), words.end(),
                                            [recipe](const recipeClass::Keyword &w) { return recipe->containsKeyword(w); });
            if (passes)
                found.push_back(row);
        }
    } else {
        const std::vector<Row> &order = orderOf(book, detailMode);
        const bool everyCourse =
            courseFilter.isEmpty() || courseFilter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
        if (everyCourse && words.empty()) {
            found = order;
        } else {
            found.reserve(order.size());
            for (const Row &row : order) {
                const recipeClass *recipe = book.recipeAt(row.slot);
                // The cheap course test first; the word test stops at the first word
                // the recipe lacks.
                if (!everyCourse && !recipe->containsCourse(courseFilter))
                    continue;
                const bool passes = std::all_of(words.begin(), words.end(),
                                                [recipe](const recipeClass::Keyword &w) { return recipe->containsKeyword(w); });
                if (passes)
                    found.push_back(row);
            }
        }
    }

    m_found = std::move(found);
    m_foundValid = true;
    m_foundBook = &book;
    m_foundRevision = book.revision();
    // Searching makes search texts that were missing, which changes no count: what
    // was found stays valid for the next keystroke.
    m_foundEdits = recipeClass::editCount();
    m_foundCourse = courseFilter;
    m_foundSearch = searchText;
    m_foundDetail = detailMode;
    return m_found;
}
