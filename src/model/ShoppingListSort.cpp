#include "ShoppingListSort.h"

#include "globals.h"
#include "ingredientClass.h"
#include "ingredientList.h"

#include <utility>

namespace {

struct Range
{
    std::vector<std::shared_ptr<ingredientClass>> &lines;
    std::vector<QString> keys; // the lines' names, looked up once

    bool greater(qint64 a, qint64 b) const
    {
        return keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseInsensitive) > 0;
    }
    bool less(qint64 a, qint64 b) const
    {
        return keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseInsensitive) < 0;
    }
    void exchange(qint64 a, qint64 b)
    {
        std::swap(lines[size_t(a)], lines[size_t(b)]);
        std::swap(keys[size_t(a)], keys[size_t(b)]);
    }

    // The partition of lo..hi around the line at lo; answers where the pivot ends.
    qint64 partition(qint64 lo, qint64 hi)
    {
        qint64 up = lo;
        qint64 down = hi + 1;
        for (;;) {
            for (;;) {
                ++up;
                if (up > hi || greater(up, lo) || up >= down)
                    break;
            }
            for (;;) {
                --down;
                if (less(down, lo) || down <= up)
                    break;
            }
            if (down <= up)
                break;
            exchange(up, down);
        }
        exchange(lo, up - 1);
        return up - 1;
    }

    void sort(qint64 lo, qint64 hi)
    {
        // The smaller part is sorted by recursion and the larger one by the loop, so the
        // depth stays within the logarithm of the length even for a list already in
        // order; the parts are independent, so the order that results is the same.
        while (hi > lo + 1) {
            const qint64 pivot = partition(lo, hi);
            if (pivot - lo < hi - pivot) {
                sort(lo, pivot - 1);
                lo = pivot + 1;
            } else {
                sort(pivot + 1, hi);
                hi = pivot - 1;
            }
        }
        if (lo < hi && greater(lo, hi))
            exchange(lo, hi);
    }
};

} // namespace

QString ShoppingListSort::key(const ingredientClass *line)
{
    if (!line || !globals::theIngredients)
        return QString();
    return globals::theIngredients->getIngredient(line->getName());
}

void ShoppingListSort::QuickSort(qint64 lo, qint64 hi)
{
    QuickSort(globals::shoppingListIngredients, lo, hi);
}

void ShoppingListSort::QuickSort(Lines &lines, qint64 lo, qint64 hi)
{
    lo = std::max<qint64>(lo, 0);
    hi = std::min<qint64>(hi, qint64(lines.size()) - 1);
    if (hi <= lo)
        return;
    Range range{lines, {}};
    range.keys.resize(lines.size());
    for (qint64 i = lo; i <= hi; ++i)
        range.keys[size_t(i)] = key(lines[size_t(i)].get());
    range.sort(lo, hi);
}
