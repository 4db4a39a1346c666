#include "TypeAheadSearch.h"

namespace {
bool between(const QString &key, const char *low, const char *high)
{
    return QString::compare(key, QLatin1String(low), Qt::CaseInsensitive) >= 0
        && QString::compare(key, QLatin1String(high), Qt::CaseInsensitive) <= 0;
}
}

bool TypeAheadSearch::takesPart(const QString &key)
{
    if (key.isEmpty())
        return false;
    return between(key, "A", "Z") || between(key, "a", "z") || between(key, "0", "9");
}

int TypeAheadSearch::rowFor(const QStringList &column0, const QString &typed)
{
    if (column0.isEmpty())
        return -1;
    const qsizetype n = typed.size();
    for (qsizetype row = 0; row < column0.size(); ++row) {
        // A shorter entry is compared whole: "sal" sorts before "salt".
        if (QString::compare(column0.at(row).left(n), typed, Qt::CaseInsensitive) >= 0)
            return int(row);
    }
    return int(column0.size() - 1);
}

int TypeAheadSearch::keyDown(const QString &key, qint64 now, const QStringList &column0)
{
    if (!takesPart(key) || column0.isEmpty())
        return -1;
    if (now - m_lastKeyTime > wordPauseTicks)
        m_entryString.clear();
    m_entryString += key;
    return rowFor(column0, m_entryString);
}
