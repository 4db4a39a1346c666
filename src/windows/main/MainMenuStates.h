#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Which menu items the main window and the shortcuts window enable while they are in
// front. Each row names an item and the one condition its state follows, so the tables
// can be read and checked as a whole; resolve() turns them into states for the menus.
class MainMenuStates
{
public:
    enum class Condition {
        On,
        Off,
        Selection,          // at least one recipe row is selected
        Room,               // the book can take one more recipe
        PasteRoom,          // the recipe clipboard holds a recipe and the book has room
        UndoRecord,         // the undo record holds recipes
        FindAgain,          // a one-at-a-time search with a text is stored
        SeveralWindows,     // more than one window is open
        SelectionOrExtras,  // a selection, or extra shopping-list items exist
        Extras,             // extra shopping-list items exist
        ListRows,           // the window's list has rows, selected or not
    };

    struct Row {
        const char *item;
        Condition condition;
    };

    // What the conditions are made of; read once per menu update.
    struct Inputs {
        bool selection = false;
        bool bookExists = false;          // a book is open (globals::bookIsOpen)
        qint64 numRecipes = 0;
        qint64 listSize = 4999;           // the book's highest slot
        qint64 clipboardRecipes = 0;      // recipes in the program's recipe clipboard
        bool undoRecordEmpty = true;
        bool searchAllAtOnce = true;
        QString searchString;
        int openWindows = 1;
        qint64 shoppingListExtras = 0;
        int listRows = 0;                 // rows of the front window's list
    };

    // The 42 items the main window sets, in the order it sets them.
    static const QList<Row> &mainWindowTable();
    // The 41 items the shortcuts window sets, in the order it sets them.
    static const QList<Row> &shortcutsWindowTable();

    // Room for one more recipe: a book exists and holds no more than its highest slot
    // number of recipes, that is, fewer than 5000.
    static bool hasRoom(const Inputs &in);
    static bool holds(Condition condition, const Inputs &in);

    static QHash<QString, bool> resolve(const QList<Row> &table, const Inputs &in);

    // One window's column of a table that gives each item a condition per window
    // (`condition` names the column), as a table of its own.
    template<typename WideRow>
    static QList<Row> column(const QList<WideRow> &table, Condition WideRow::*condition)
    {
        QList<Row> rows;
        rows.reserve(table.size());
        for (const WideRow &row : table)
            rows.append({row.item, row.*condition});
        return rows;
    }

    // The inputs as the program stands now: the globals, the application's clipboards
    // and the open windows; `selectedRows` and `listRows` from the window in front.
    static Inputs current(int selectedRows, int listRows = 0);
};
