#pragma once

#include <QTableWidget>

#include <functional>

class QMenu;
class RecipeRowDelegate;

// The main window's recipe list: one column, no heading, several rows selectable, rows
// painted by RecipeRowDelegate. Qt's own keyboard search is off: letters, digits,
// Backspace, Delete and Return go on to the window, which does the type-ahead and the
// commands of those keys itself.
class RecipeListBox : public QTableWidget
{
    Q_OBJECT
public:
    explicit RecipeListBox(QWidget *parent = nullptr);

    RecipeRowDelegate *rowDelegate() const { return m_delegate; }

    // The rows with a selected cell, top to bottom.
    QList<int> selectedRowNumbers() const;
    int selectedRowCount() const;
    // The title of a row: its text cut to the length in the cell's tag.
    QString rowTitle(int row) const;
    QString rowText(int row) const;
    // The text of every row, top to bottom.
    QStringList rowTexts() const;

    // Deselects every row.
    void clearSelectionOfRows();
    // Selects exactly that row and makes it current.
    void selectOnlyRow(int row);
    // The index of the top visible row.
    void setScrollPosition(int topRow);
    int scrollPosition() const;

    // Whether a key goes on to the window instead of being handled here.
    static bool passesToWindow(const QKeyEvent *event);

    // Fills the context menu; the chosen item's text then goes to onContextualMenuAction.
    std::function<void(QMenu &menu)> onConstructContextualMenu;
    std::function<void(const QString &itemText)> onContextualMenuAction;

public slots:
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    RecipeRowDelegate *m_delegate;
};
