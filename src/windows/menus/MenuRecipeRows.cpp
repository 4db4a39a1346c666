/*
 * Turns a menu's titles into sorted display rows, and cuts the title back out of a row by its
 * stored length, so brackets inside a title do no harm.
 */
#include "MenuRecipeRows.h"

#include "model/menuClass.h"
#include "model/recipeClass.h"

#include <algorithm>

QList<MenuRecipeRows::Row> MenuRecipeRows::rowsOf(const menuClass &menu, const Lookup &lookup, bool showSource)
{
    QList<Row> rows;
    for (const QString &title : menu.titles()) {
        const std::shared_ptr<recipeClass> recipe = lookup ? lookup(title) : nullptr;
        if (!recipe) {
            rows.append({title, -1});
            continue;
        }
        const QString source = recipe->getSource();
        const QString text = showSource && !source.isEmpty()
                                 ? title + QStringLiteral("  (") + source + QLatin1Char(')')
                                 : title;
        // The title "Soup" with the source "Mum" becomes "Soup  (Mum)" with tag 4, and titleOf
        // takes the first 4 characters back.
        rows.append({text, int(title.size())});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QString MenuRecipeRows::titleOf(const QString &text, int tag)
{
    return tag < 0 ? text : text.left(tag);
}
