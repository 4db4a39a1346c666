// The dictionaries' index keeps no keys: rows say which key they hold. Whatever the
// hashes (many keys on one hash, keys crowded into one run of the table) and whatever
// the order of additions and removals, it must answer what a plain map of each key to
// its rows answers: the lowest row holding the key, or none.
#include "model/EntryIndex.h"

#include <QRandomGenerator>
#include <QtTest>

#include <map>
#include <set>

namespace {

// Rows hold small numbered keys; the index is told each key's hash by `hashOf`.
struct Model
{
    std::vector<int> keyOfRow;
    std::map<int, std::set<quint32>> rowsOfKey;
};

} // namespace

class tst_entryindex : public QObject
{
    Q_OBJECT
private slots:
    void answersAsAMapOfKeysToRows_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("hashes"); // distinct hashes the keys share
        QTest::addColumn<int>("rows");
        QTest::newRow("one hash for all") << 40 << 1 << 60;
        QTest::newRow("three hashes") << 200 << 3 << 300;
        QTest::newRow("a hash each") << 500 << 0 << 0;
        QTest::newRow("few keys, many rows each") << 5 << 0 << 400;
        QTest::newRow("many keys, grown table") << 3000 << 0 << 3000;
    }
    void answersAsAMapOfKeysToRows()
    {
        QFETCH(int, keys);
        QFETCH(int, hashes);
        QFETCH(int, rows);
        if (rows == 0)
            rows = keys;
        const auto hashOf = [hashes](int key) {
            // Crowded hashes land next to each other; the rest are spread.
            return hashes > 0 ? quint32(key % hashes) * 0x9E3779B1u : quint32(key) * 0x9E3779B1u;
        };
        QRandomGenerator rng(4711);
        Model model;
        model.keyOfRow.assign(size_t(rows), -1);
        EntryIndex index;
        const auto holder = [&model](int key) {
            return [&model, key](qint64 row) { return model.keyOfRow[size_t(row)] == key; };
        };
        const auto check = [&]() {
            for (int key = 0; key < keys; ++key) {
                const auto found = model.rowsOfKey.find(key);
                const qint64 expected =
                    found == model.rowsOfKey.end() || found->second.empty() ? -1 : qint64(*found->second.begin());
                if (index.first(hashOf(key), holder(key)) != expected)
                    return false;
            }
            return true;
        };
        for (int step = 0; step < 4 * rows; ++step) {
            const quint32 row = quint32(rng.bounded(rows));
            const int old = model.keyOfRow[row];
            // A row changes its key as a rename does: out of the old key's rows first.
            if (old >= 0) {
                index.erase(hashOf(old), row, holder(old));
                model.rowsOfKey[old].erase(row);
            }
            const int key = rng.bounded(4) == 0 ? -1 : int(rng.bounded(keys));
            model.keyOfRow[row] = key;
            if (key >= 0) {
                index.insert(hashOf(key), row, holder(key));
                index.insert(hashOf(key), row, holder(key)); // held already: no change
                model.rowsOfKey[key].insert(row);
            }
            if (step % 97 == 0 || rows <= 100)
                QVERIFY2(check(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QVERIFY(check());
        // Every row given up: no key is found any more.
        for (quint32 row = 0; row < quint32(rows); ++row) {
            const int key = model.keyOfRow[row];
            if (key < 0)
                continue;
            index.erase(hashOf(key), row, holder(key));
            model.rowsOfKey[key].erase(row);
            model.keyOfRow[row] = -1;
        }
        QVERIFY(check());
        QCOMPARE(index.keyCount(), 0);
    }

    // A key no row holds is never found, even on the hash of one that is.
    void aKeyOnAnothersHashIsNotFound()
    {
        EntryIndex index;
        index.insert(7, 0, [](qint64 row) { return row == 0; });
        QCOMPARE(index.first(7, [](qint64 row) { return row == 0; }), 0);
        QCOMPARE(index.first(7, [](qint64) { return false; }), -1);
        QCOMPARE(index.first(8, [](qint64) { return true; }), -1);
        index.erase(7, 0, [](qint64) { return false; });
        QCOMPARE(index.keyCount(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_entryindex)
#include "tst_entryindex.moc"
