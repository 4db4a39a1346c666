#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class menuClass;
class recipeClass;

// The rows the menu planner shows for the recipes of a menu. A row's text begins with
// the title; its tag is the title's length, so the first tag characters of the text are
// the title even when "  (source)" follows. A title that neither the book nor an open
// editor holds gets the tag -1 and is its whole text; the planner shows it grey.
class MenuRecipeRows
{
public:
    struct Row {
        QString text;
        int tag = -1;
        bool operator==(const Row &other) const { return text == other.text && tag == other.tag; }
    };

    // The recipe a title names, or nullptr (the application's lookup by title).
    using Lookup = std::function<std::shared_ptr<recipeClass>(const QString &title)>;

    // One row per title of the menu, sorted ascending by text (letter case ignored,
    // equal texts in slot order).
    static QList<Row> rowsOf(const menuClass &menu, const Lookup &lookup, bool showSource);
    // The title a row stands for.
    static QString titleOf(const QString &text, int tag);
};
