/*
 * Narrows a window from the front, then the back; text made only of `leading` characters comes out
 * empty.
 */
#include "TextEdges.h"

QString TextEdges::without(const QString &text, QStringView leading, QStringView trailing)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && leading.contains(text.at(from)))
        ++from;
    while (to > from && trailing.contains(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}
