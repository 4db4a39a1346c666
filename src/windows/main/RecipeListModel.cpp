/*
 * Supplies a recipe list's rows to Qt's views, storing a slot and a serial per row and reading
 * live texts from the book when asked. fill() takes its rows from m_query; fillWithSlots() makes a
 * snapshot whose texts are copied into m_kept. parts() decides where a row's text comes from, and
 * the text, title and search methods go through it. The book is held weakly, so it is locked for
 * each use and may be gone. m_rowOfSlot, which leads from slot to row, is made on first need and
 * must be marked stale whenever m_rows changes.
 */
#include "RecipeListModel.h"

#include "book/recipeList.h"
#include "model/recipeClass.h"

#include <QImage>

RecipeListModel::RecipeListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

RecipeListModel::~RecipeListModel() = default;

void RecipeListModel::fill(const std::shared_ptr<const recipeList> &book, const QString &courseFilter,
                           const QString &searchText, bool detailMode)
{
    beginResetModel();
    // Kept texts are filed by row number; left in place, an old one could appear under whatever
    // recipe now has that row.
    m_kept.clear();
    m_rowOfSlotMade = false;
    m_book = book;
    m_detail = detailMode;
    m_snapshot = false;
    m_pictures = true;
    if (book) {
        m_rows = m_query.run(*book, courseFilter, searchText, detailMode);
    } else {
        m_rows.clear();
        m_query.reset();
    }
    endResetModel();
}

void RecipeListModel::fillWithSlots(const std::shared_ptr<const recipeList> &book, const std::vector<qint32> &listed,
                                    bool detailMode, bool pictures)
{
    beginResetModel();
    m_kept.clear();
    m_rows.clear();
    m_rowOfSlotMade = false;
    m_book = book;
    m_detail = detailMode;
    // From here parts() reads m_kept alone, so later changes in the book do not alter these texts.
    // The flag also keeps rowOfTitle() and neighbourInBook() from asking the book.
    m_snapshot = true;
    m_pictures = pictures;
    if (book) {
        m_rows.reserve(listed.size());
        for (qint32 slot : listed) {
            const recipeClass *recipe = book->recipeAt(slot);
            if (!recipe)
                continue;
            // The row number counts the rows made so far, not the place in `listed`, since empty
            // slots are skipped: with slots 4, 9, 7 and nothing in 9, slot 7 becomes row 1.
            const int row = int(m_rows.size());
            m_rows.push_back({slot, recipe->serial()});
            const QString source = detailMode ? recipe->itsSource : QString();
            m_kept.insert(row, {recipe->itsTitle + source, int(recipe->itsTitle.size())});
        }
    }
    endResetModel();
}

int RecipeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecipeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

qint32 RecipeListModel::slotOf(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)].slot : -1;
}

// Finds the recipe a row was made for, or null when the row is out of range or the book is gone.
// The lock ends on return, so the pointer does not keep the recipe alive: use it at once and do
// not store it.
const recipeClass *RecipeListModel::recipeAt(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return nullptr;
    const std::shared_ptr<const recipeList> book = m_book.lock();
    if (!book)
        return nullptr;
    const RecipeListQuery::Row &listed = m_rows[size_t(row)];
    const recipeClass *recipe = book->recipeAt(listed.slot);
    // The slot alone is not enough, as it may hold another recipe by now. A row listed with serial
    // 12 whose slot now holds serial 15 yields null, not the newcomer.
    return recipe && recipe->serial() == listed.serial ? recipe : nullptr;
}

// Reads the live recipe first, unless the list is a snapshot, and falls back on the kept text when
// the recipe can't be found. When there is neither, it answers false and leaves both strings as
// they were.
bool RecipeListModel::parts(int row, QString *title, QString *source) const
{
    if (const recipeClass *recipe = m_snapshot ? nullptr : recipeAt(row)) {
        *title = recipe->itsTitle;
        *source = m_detail ? recipe->itsSource : QString();
        return true;
    }
    const auto kept = m_kept.constFind(row);
    if (kept == m_kept.constEnd())
        return false;
    *title = kept->text.left(kept->titleLength);
    *source = kept->text.mid(kept->titleLength);
    return true;
}

QString RecipeListModel::rowText(int row) const
{
    QString title, source;
    return parts(row, &title, &source) ? title + source : QString();
}

QString RecipeListModel::rowTitle(int row) const
{
    QString title, source;
    return parts(row, &title, &source) ? title : QString();
}

int RecipeListModel::titleLength(int row) const
{
    return int(rowTitle(row).size());
}

// Stores the row's present text for the time when its recipe can no longer be found. Call it while
// the recipe is still in the book: afterwards parts() has only an earlier kept text to offer, or
// nothing. While the recipe of a live row is found, the kept copy is not read.
void RecipeListModel::keepText(int row)
{
    QString title, source;
    if (parts(row, &title, &source))
        m_kept.insert(row, {title + source, int(title.size())});
}

// Puts the old row order[to] at place `to`; `order` must name every old row exactly once. With
// order {2, 0, 1} old row 2 comes first, and newPlace, the inverse, becomes {1, 2, 0}.
void RecipeListModel::reorderRows(const std::vector<int> &order)
{
    if (order.size() != m_rows.size())
        return;
    // A layout change, unlike a reset, lets views hold on to their selection and current row. It
    // is announced before m_rows changes, so that they can save their indexes against the old
    // order.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPlace(order.size());
    std::vector<RecipeListQuery::Row> rows;
    rows.reserve(order.size());
    for (size_t to = 0; to < order.size(); ++to) {
        newPlace[size_t(order[to])] = int(to);
        rows.push_back(m_rows[size_t(order[to])]);
    }
    m_rows = std::move(rows);
    m_rowOfSlotMade = false;

    QHash<int, Kept> kept;
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        kept.insert(newPlace[size_t(it.key())], it.value());
    m_kept = std::move(kept);

    // Asked for only after the announcement, because views may make persistent indexes in answer
    // to it. Each one follows its recipe: in the example above an index on row 2 moves to row 0.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? this->index(newPlace[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant RecipeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return rowText(index.row());
    case kTitleLengthRole:
        return titleLength(index.row());
    case kTitleRole:
        return rowTitle(index.row());
    case Qt::AccessibleTextRole: {
        // The row as a screen reader reads it: the title, then the source apart from it,
        // not run together as the row's text has them.
        QString title, source;
        if (!parts(index.row(), &title, &source))
            return {};
        return source.isEmpty() ? title : title + QStringLiteral(", ") + source;
    }
    case Qt::DecorationRole:
        // Pictures are never kept: they come from the book even for a snapshot. A row whose recipe
        // is gone can still show its kept text, but without a picture.
        if (m_detail && m_pictures) {
            if (const recipeClass *recipe = recipeAt(index.row()); recipe && !recipe->itsThumb.isNull())
                return recipe->itsThumb;
        }
        return {};
    default:
        return {};
    }
}

int RecipeListModel::rowOfTitle(const QString &title, Qt::CaseSensitivity cs) const
{
    if (title.isEmpty())
        return -1;
    const std::shared_ptr<const recipeList> book = m_book.lock();
    // A negative slot means that the book gives no answer, and the search falls through to the
    // row-by-row reading at the end.
    const qint64 slot = book && !m_snapshot ? book->findRecipe(title) : -1;
    if (slot >= 0) {
        // One pass over the rows makes the table, and later lookups read it directly until a fill
        // or a reorder marks it stale. -1 stands for a slot that is not listed; if a slot is
        // listed twice, its first row counts, as in a search from the top.
        if (!m_rowOfSlotMade) {
            m_rowOfSlot.assign(size_t(recipeList::kSlots), -1);
            for (size_t row = 0; row < m_rows.size(); ++row)
                if (const qint32 listed = m_rows[row].slot; listed >= 0 && listed < recipeList::kSlots
                    && m_rowOfSlot[size_t(listed)] < 0)
                    m_rowOfSlot[size_t(listed)] = int(row);
            m_rowOfSlotMade = true;
        }
        const int row = m_rowOfSlot[size_t(slot)];
        // The recipe of that title is not listed: no row reads its title, but one the
        // book changed under before this list was filled again.
        if (row < 0)
            return -1;
        // The row is trusted only if it still reads as the title asked for; otherwise the rows are
        // searched. If just the letter case differs, a case-sensitive request ends here with -1:
        // "apple pie" does not find "Apple Pie".
        if (const QString listed = rowTitle(row); listed.compare(title, Qt::CaseInsensitive) == 0)
            return listed.compare(title, cs) == 0 ? row : -1;
    }
    // A title the book does not hold (a recipe just deleted, a list of results kept as it
    // was made) is read row by row, as the rows read now.
    for (int row = 0; row < rowCount(); ++row)
        if (rowTitle(row).compare(title, cs) == 0)
            return row;
    return -1;
}

QString RecipeListModel::neighbourInBook(const QString &title, const QString &courseFilter) const
{
    const std::shared_ptr<const recipeList> book = m_book.lock();
    return book && !m_snapshot ? m_query.neighbourOf(*book, title, courseFilter, m_detail) : QString();
}

QModelIndexList RecipeListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                       Qt::MatchFlags flags) const
{
    // The mask strips the case, wrap and recursion flags, leaving the kind of match. Other kinds,
    // such as MatchExactly or MatchContains, go to Qt's own search below.
    const bool wholeText = (flags & Qt::MatchTypeMask) == Qt::MatchFixedString;
    const Qt::CaseSensitivity titleCase =
        flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // One hit counted from the top is just what rowOfTitle() gives. A later start or more hits
    // would need rows it does not report, so those title searches go to the base class.
    if (role == kTitleRole && wholeText && hits == 1 && start.row() == 0 && start.column() == 0
        && !start.parent().isValid()) {
        const int row = rowOfTitle(value.toString(), titleCase);
        return row >= 0 ? QModelIndexList{index(row, 0)} : QModelIndexList();
    }
    if (role != Qt::DisplayRole || !wholeText || start.column() != 0 || start.parent().isValid())
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const QString text = value.toString();
    const Qt::CaseSensitivity cs = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int rows = rowCount();
    const int from = std::max(0, start.row());
    // With wrapping, the second pass covers the rows before the start: from row 3 of 5 the order
    // is 3, 4, then 0, 1, 2. Both passes share the hit limit, where -1 means no limit.
    const int passes = flags.testFlag(Qt::MatchWrap) ? 2 : 1;
    QModelIndexList found;
    QString title, source;
    for (int pass = 0; pass < passes; ++pass) {
        const int first = pass == 0 ? from : 0;
        const int last = pass == 0 ? rows : from;
        for (int row = first; row < last && (hits == -1 || found.size() < hits); ++row) {
            // Comparing lengths first drops most rows cheaply. The text is then compared in two
            // pieces without joining title and source: "SoupMom" has 7 characters, as "Soup" and
            // "Mom" have 4 and 3, and each piece is checked against its part.
            if (!parts(row, &title, &source) || title.size() + source.size() != text.size())
                continue;
            const QStringView whole(text);
            if (whole.left(title.size()).compare(title, cs) == 0 && whole.mid(title.size()).compare(source, cs) == 0)
                found.append(index(row, 0));
        }
    }
    return found;
}
