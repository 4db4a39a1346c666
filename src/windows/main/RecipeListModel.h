#pragma once

#include "book/RecipeListQuery.h"
#include "platform/SearchPlace.h"

#include <QAbstractTableModel>
#include <QHash>

#include <memory>
#include <vector>

class recipeClass;
class recipeList;

// The rows of a recipe list, for any view: the main window's list, the recipe index,
// the search results and the recipe chooser. It holds no item per row, only the listed
// slots of the book in list order (found by RecipeListQuery), and reads each recipe
// when a row is shown.
//
// Column 0 of a row reads as the list rows always have: Qt::DisplayRole is the
// recipe's title, followed directly by its source in detail mode (Qt::AccessibleTextRole,
// what a screen reader reads, puts ", " between them); kTitleLengthRole is
// the number of characters of the title, so the first that many characters of the
// text are the title; in detail mode Qt::DecorationRole is the recipe's thumbnail when
// it has one; kTitleRole is the title alone. A list with more columns derives from
// this model and fills them.
//
// A row is found by its title (match() on kTitleRole, the whole title) through the
// book's index of titles and the row each listed slot has, without reading the rows:
// a search keystroke that keeps the cook's chosen rows costs the same in a book of
// five thousand recipes as in one of fifty.
//
// The list is only ever refilled whole (fill), right after every change of the book.
// A row whose recipe has left its slot since (deleted, or replaced by the editor's copy)
// no longer reads its recipe; it reads as it did when it was kept (keepText), else as
// nothing. The list keeps the text of its one selected row, so that the refill after a
// change finds that row's text as it was shown.
class RecipeListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kTitleLengthRole = Qt::UserRole;
    static constexpr int kTitleRole = SearchPlace::kTitleRole;

    explicit RecipeListModel(QObject *parent = nullptr);
    ~RecipeListModel() override;

    // Refills the rows from the book with the recipes that pass the course filter and
    // every word of the search text, in list order. The rows before go, and with them
    // any selection of a view. A null book leaves the list empty.
    void fill(const std::shared_ptr<const recipeList> &book, const QString &courseFilter, const QString &searchText,
              bool detailMode);
    // Shows the recipes of the given slots of the book, in that order, as they read
    // now, and keeps those texts however the book changes later: a list of search
    // results is a snapshot. With `pictures`, a row in detail mode shows its recipe's
    // thumbnail while the slot still holds that recipe.
    void fillWithSlots(const std::shared_ptr<const recipeList> &book, const std::vector<qint32> &listed,
                       bool detailMode, bool pictures);
    bool detailMode() const { return m_detail; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Looking a row up by its whole text (Qt::MatchFixedString, the case ignored unless
    // Qt::MatchCaseSensitive) compares the rows without making their texts.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    // The row that reads `title` (the first such, letter case as `cs` says), -1 when none.
    int rowOfTitle(const QString &title, Qt::CaseSensitivity cs) const;
    // The title of the recipe that stood next to the recipe `title` in this list's order
    // of the whole book (its course filter, no search words) as the list was last filled,
    // and is still in the book: the one after it, else the one before. Asked after that
    // recipe left the book, before the list is filled again; empty when it cannot tell.
    QString neighbourInBook(const QString &title, const QString &courseFilter) const;

    // A row's text, its title (the text cut to the title's length) and the length.
    QString rowText(int row) const;
    QString rowTitle(int row) const;
    int titleLength(int row) const;
    // The book slot a row lists, and its recipe while the slot still holds it.
    qint32 slotOf(int row) const;
    const recipeClass *recipeAt(int row) const;

    // Remembers how a row reads now, for as long as the list shows it.
    void keepText(int row);

protected:
    // Puts the rows in another order: `order` lists the present row numbers in their new
    // order. Views keep their selected and current rows (their persistent indexes follow
    // the rows), and a kept text stays with its row.
    void reorderRows(const std::vector<int> &order);

private:
    struct Kept
    {
        QString text;
        int titleLength = 0;
    };
    // The title and the source a row reads as; false for a row that reads as nothing.
    bool parts(int row, QString *title, QString *source) const;

    RecipeListQuery m_query;
    std::weak_ptr<const recipeList> m_book;
    std::vector<RecipeListQuery::Row> m_rows;
    bool m_detail = false;
    bool m_snapshot = false; // rows read only as they were kept
    bool m_pictures = true;
    QHash<int, Kept> m_kept;
    // The row of each listed slot (-1: not listed), made when a row is first looked up
    // after a fill or a reordering.
    mutable std::vector<int> m_rowOfSlot;
    mutable bool m_rowOfSlotMade = false;
};
