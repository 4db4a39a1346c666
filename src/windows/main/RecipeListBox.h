#pragma once

#include <QTableView>

#include <functional>
#include <memory>

class QMenu;
class RecipeListModel;
class RecipeRowDelegate;
class TypeAheadSearch;
class recipeList;

// A list of recipes: one column, no heading, several rows selectable, its rows those of
// a RecipeListModel painted by RecipeRowDelegate (the title over the source in detail
// mode). The main window's list and the recipe chooser are such lists.
//
// In the main window (keysGoToWindow) Qt's own keyboard search is off: letters,
// digits, Backspace, Delete and Return go on to the window, which does the type-ahead
// and the commands of those keys itself.
class RecipeListBox : public QTableView
{
    Q_OBJECT
public:
    // How tall a row is while the list shows sources (two lines beside the thumbnail).
    static constexpr int kDetailRowHeight = 38;

    explicit RecipeListBox(QWidget *parent = nullptr);
    // A list of more columns: its model derives from RecipeListModel and fills them, its
    // delegate from RecipeRowDelegate and paints them. The list takes both.
    RecipeListBox(RecipeListModel *model, RecipeRowDelegate *delegate, QWidget *parent);
    ~RecipeListBox() override;

    RecipeListModel *recipeModel() const { return m_model; }
    RecipeRowDelegate *rowDelegate() const { return m_delegate; }

    // Refills the list from the book (see RecipeListModel::fill): the rows are 38 pixels
    // high in detail mode and of the list's default height otherwise, the list stands
    // sorted on its column, ascending. A selection goes with the old rows, and
    // rowSelectionChanged() says so.
    void fill(const std::shared_ptr<const recipeList> &book, const QString &courseFilter, const QString &searchText,
              bool detailMode);
    // Shows the recipes of the given slots in that order, as a snapshot (see
    // RecipeListModel::fillWithSlots); rows as fill() makes them, but not sorted.
    void fillWithSlots(const std::shared_ptr<const recipeList> &book, const std::vector<qint32> &listed,
                       bool detailMode, bool pictures);
    // Fills `list` when it is such a list; any other list is left as it is.
    static void fillList(QAbstractItemView *list, const std::shared_ptr<const recipeList> &book,
                         const QString &courseFilter, const QString &searchText, bool detailMode);

    int rowCount() const;
    // The height of one row as the list lays it out; 0 while it has none.
    int measuredRowHeight() const;
    // The current row, -1 for none.
    int currentRow() const;
    // The rows with a selected cell, top to bottom.
    QList<int> selectedRowNumbers() const;
    int selectedRowCount() const;
    // The title of a row: its text cut to the title's length.
    QString rowTitle(int row) const;
    QString rowText(int row) const;
    // The titles of the selected rows, top to bottom.
    QStringList selectedTitles() const;
    // The text of every row, top to bottom.
    QStringList rowTexts() const;

    // Deselects every row.
    void clearSelectionOfRows();
    // Selects exactly that row and makes it current.
    void selectOnlyRow(int row);
    // One key of the list's type-ahead (TypeAheadSearch): the row found becomes the only
    // one selected and stands second from the top. A key that takes no part, and any key
    // on an empty list, changes nothing. Answers whether the key took part.
    bool typeAhead(TypeAheadSearch &search, const QString &key);
    // The index of the top visible row.
    void setScrollPosition(int topRow);
    int scrollPosition() const;

    // Whether typing keys go on to the window (the main window) instead of searching
    // the list the list's own way.
    void setKeysGoToWindow(bool toWindow) { m_keysToWindow = toWindow; }
    // Whether a key goes on to the window instead of being handled here.
    static bool passesToWindow(const QKeyEvent *event);

    // Fills the context menu; the chosen item's text then goes to onContextualMenuAction.
    // Without them the list has no context menu.
    std::function<void(QMenu &menu)> onConstructContextualMenu;
    std::function<void(const QString &itemText)> onContextualMenuAction;

signals:
    // Which rows are selected changed, by the user, the program or a refill.
    void rowSelectionChanged();
    // A row was double-clicked.
    void rowDoubleClicked();
    // Taking the focus with no current row, the list made its first row current on its
    // own (as every Qt list does): no choice of the cook's.
    void currentRowGivenOnFocus();

public slots:
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void selectionFollows();
    // Sets the row height for the mode, runs the fill and tells of a selection lost.
    void refill(bool detailMode, const std::function<void()> &fillModel);

    RecipeListModel *m_model;
    RecipeRowDelegate *m_delegate;
    bool m_keysToWindow = false;
};
