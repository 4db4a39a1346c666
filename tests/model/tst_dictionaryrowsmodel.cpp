// A dictionary window lists the entries in the order a list box sorting its strings
// would give them (QString::compare ignoring letter case, equal texts in row order),
// without a string made for each entry; type-ahead finds the row that reading the
// list from the top finds; a removal or a rename changes one row and leaves the others.
#include "TestSupport.h"

#include "model/DictionaryRows.h"
#include "model/DictionaryRowsModel.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

std::shared_ptr<DictionaryRows> rowsOf(const QList<QStringList> &entries)
{
    auto rows = std::make_shared<DictionaryRows>();
    for (const QStringList &fields : entries)
        rows->append(fields);
    return rows;
}

QList<QStringList> oneField(const QStringList &names)
{
    QList<QStringList> entries;
    for (const QString &name : names)
        entries.append(QStringList{name});
    return entries;
}

// What a list box of strings shows: the rows with text in a shown field, sorted stably
// by the first field with QString::compare ignoring letter case.
QList<qint64> listedAsStrings(const QList<QStringList> &entries, int shownFields)
{
    QList<qint64> rows;
    for (qint64 row = 0; row < entries.size(); ++row) {
        bool shown = false;
        for (int field = 0; field < shownFields; ++field)
            shown = shown || !entries[row].value(field).isEmpty();
        if (shown)
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](qint64 a, qint64 b) {
        return QString::compare(entries[a].value(0), entries[b].value(0), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QList<qint64> listed(const DictionaryRowsModel &model)
{
    QList<qint64> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.dictionaryRow(row));
    return rows;
}

// Type-ahead read from the top: the first row whose text, cut to the typed length, is
// not below the typed text; else the last row.
int firstReaching(const DictionaryRowsModel &model, const QString &typed)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (QStringView(model.text(row, 0)).left(typed.size()).compare(typed, Qt::CaseInsensitive) >= 0)
            return row;
    return model.rowCount() - 1;
}

} // namespace

class tst_dictionaryrowsmodel : public QObject
{
    Q_OBJECT
private slots:
    void listsAsSortedStrings_data()
    {
        QTest::addColumn<QStringList>("names");
        const auto row = [](const char *name, const QStringList &names) { QTest::newRow(name) << names; };
        row("letter case ignored", {"salt", "Pepper", "basil", "Apple", "apricot"});
        row("equal texts in row order", {"Salt", "salt", "SALT", "basil", "sAlt"});
        row("a shorter entry first", {"salt", "sal", "salted", "sa", "s"});
        row("punctuation between the cases", {"a", "[x", "A", "_y", "Z", "z", "`", "0", "9"});
        row("nine characters and more", {"abcdefghi", "abcdefghij", "abcdefgh", "abcdefghiA", "ABCDEFGHI"});
        row("long shared beginnings", {"ingredient number 0000012", "ingredient number 0000002",
                                       "Ingredient number 000001", "ingredient number 00000020",
                                       "ingredient number 0000012 b", "ingredient number"});
        row("accents among plain letters", {"creme", "crème", "Crème", "cremf", "crema", "CRÈME", "crÉme"});
        row("letters that fold to ASCII", {"kale", "\u212Aale", "Kale", "kalf", "\u017Falt", "salt", "Salt"});
        row("beyond the first plane", {"\U00010428x", "\U00010400x", "x", "\uFFFD", "\uE000", "a\U00010400"});
        row("other scripts", {"じゃがいも", "にんじん", "Ωmega", "ωmega", "σαλάτα", "Σαλάτα"});
        row("blanks listed, empty names not", {"b", "", " ", "a", "", "  a"});
        row("nothing named", {"", ""});
        const QString nul(QChar(0));
        row("a NUL within", {"é" + nul, "é", "é" + nul + "a", "a" + nul, "a", "é" + nul + nul + nul + "b", "éa"});
    }
    void listsAsSortedStrings()
    {
        QFETCH(QStringList, names);
        const QList<QStringList> entries = oneField(names);
        DictionaryRowsModel model(1);
        model.fill(rowsOf(entries));
        QCOMPARE(listed(model), listedAsStrings(entries, 1));
        for (int row = 0; row < model.rowCount(); ++row) {
            QCOMPARE(model.text(row, 0), names[model.dictionaryRow(row)]);
            QCOMPARE(model.text(row, 1), QString::number(model.dictionaryRow(row)));
        }
    }

    // Many entries made of random pieces, against the sort of their strings: long common
    // beginnings, letters of both cases, accented letters and letters that fold to ASCII
    // among the plain ones, enough entries of one beginning to be put in order by passes.
    void manyEntriesAsSortedStrings_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mostPieces");
        const QStringList mixed{"a", "A", "b", "B", "z", " ", "-", "é", "É", "ß", "\u212A", "k", "K",
                                "ingredient ", "Ingredient ", "0", "1", "\U00010400", "\U00010428", "ü"};
        QTest::newRow("mixed pieces") << mixed << 20000 << 8;
        const QStringList accents{"a", "A", "à", "À", "e", "E", "é", "É", "è", "ê", "o", "O", "ö", "Ö",
                                  "c", "C", "ç", "Ç", "n", "ñ", "Ñ", "s", "S", "ß", "ẞ", "i", "İ", "ı", "I"};
        QTest::newRow("accents and case, 100 000") << accents << 100000 << 12;
        QStringList letters;
        for (char c = 'a'; c <= 'z'; ++c)
            letters << QString(QChar(c)) << QString(QChar(c)).toUpper();
        QTest::newRow("plain letters, 100 000") << letters << 100000 << 12;
        QTest::newRow("plain, few letters, long") << QStringList{"a", "B", "b", "ab", " "} << 100000 << 30;
    }
    void manyEntriesAsSortedStrings()
    {
        QFETCH(QStringList, pieces);
        QFETCH(int, count);
        QFETCH(int, mostPieces);
        QRandomGenerator random(74);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QString name;
            const int parts = int(random.bounded(0, mostPieces + 1));
            for (int p = 0; p < parts; ++p)
                name += pieces[random.bounded(int(pieces.size()))];
            names << name;
        }
        const QList<QStringList> entries = oneField(names);
        DictionaryRowsModel model(1);
        model.fill(rowsOf(entries));
        QCOMPARE(listed(model), listedAsStrings(entries, 1));
    }

    // The starter dictionaries as shipped (in order already) and shuffled (put in order).
    void shippedDictionariesAsSortedStrings_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<int>("shownFields");
        QTest::addColumn<bool>("shuffled");
        for (const bool shuffled : {false, true}) {
            const char *how = shuffled ? ", shuffled" : "";
            QTest::addRow("ingredients%s", how) << "Cardovelle Ingredients" << 1 << shuffled;
            QTest::addRow("measurements%s", how) << "Cardovelle Measurements" << 2 << shuffled;
            QTest::addRow("preparations%s", how) << "Cardovelle Preparations" << 1 << shuffled;
        }
    }
    void shippedDictionariesAsSortedStrings()
    {
        QFETCH(QString, baseName);
        QFETCH(int, shownFields);
        QFETCH(bool, shuffled);
        QFile file(shippedSupportFile(baseName + QStringLiteral(".cvbook")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QStringList> entries;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            entries.append(line.split(QLatin1Char('\t')));
        QVERIFY(entries.size() > 50);
        if (shuffled) {
            QRandomGenerator random(7);
            std::shuffle(entries.begin(), entries.end(), random);
        }
        DictionaryRowsModel model(shownFields);
        model.fill(rowsOf(entries));
        QCOMPARE(listed(model), listedAsStrings(entries, shownFields));
    }

    // Units of measure: listed when either form has text, in order of the singular.
    void unitsListedByEitherForm()
    {
        const QList<QStringList> entries{{"cup", "cups"}, {"", ""}, {"", "dashes"}, {"Bunch", ""}, {"bowl", "bowls"}};
        DictionaryRowsModel model(2);
        model.fill(rowsOf(entries));
        QCOMPARE(listed(model), (QList<qint64>{2, 4, 3, 0}));
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.text(0, 1), QString("dashes"));
        QCOMPARE(model.text(3, 2), QString("0"));
    }

    void typeAheadFindsWhatReadingFindsFromTheTop_data()
    {
        QTest::addColumn<QString>("typed");
        for (const char *typed : {"s", "sa", "SAL", "salt", "salty", "a", "A", "0", "zzz", "é", "crè", "k", "q"})
            QTest::newRow(typed) << QString::fromUtf8(typed);
    }
    void typeAheadFindsWhatReadingFindsFromTheTop()
    {
        QFETCH(QString, typed);
        const QStringList names{"salt", "sal", "Salted", "basil", "crème", "creme", "kale", "\u212Aale", "7up",
                                "pepper", "Tarragon", "yeast", "", "apple"};
        DictionaryRowsModel model(1);
        model.fill(rowsOf(oneField(names)));
        QCOMPARE(model.rowAtOrAfter(typed), firstReaching(model, typed));
        // A renamed row stays where it stood and is found by its new text, not its old.
        const int pepper = model.listRowOf(names.indexOf("pepper"));
        QVERIFY(model.setData(model.index(pepper, 0), QStringLiteral("aaa")));
        const int yeast = model.listRowOf(names.indexOf("yeast"));
        QVERIFY(model.setData(model.index(yeast, 0), QStringLiteral("Salz")));
        QCOMPARE(model.listRowOf(names.indexOf("pepper")), pepper);
        QCOMPARE(model.rowAtOrAfter(typed), firstReaching(model, typed));
    }

    void typeAheadInAnEmptyList()
    {
        DictionaryRowsModel model(1);
        QCOMPARE(model.rowAtOrAfter("a"), -1);
        model.fill(rowsOf(oneField({"", ""})));
        QCOMPARE(model.rowAtOrAfter("a"), -1);
    }

    // An edited cell shows what was typed, the empty text too, until the list is filled
    // again; the dictionary's rows are not touched by the list.
    void editedCellShowsItsTextUntilFilledAgain()
    {
        auto rows = rowsOf(oneField({"flour", "egg", "milk"}));
        DictionaryRowsModel model(1);
        model.fill(rows);
        const int egg = model.listRowOf(1);
        QVERIFY(model.setData(model.index(egg, 0), QString()));
        QCOMPARE(model.text(egg, 0), QString());
        QVERIFY(!model.setData(model.index(egg, 1), QStringLiteral("7")));
        QCOMPARE(model.dictionaryRow(egg), qint64(1));
        QCOMPARE(rows->text(1, 0), QString("egg"));
        model.fill(rows);
        QCOMPARE(model.text(model.listRowOf(1), 0), QString("egg"));
    }

    // A removal takes out one list row; the others keep their entries and order.
    void removalTakesOutOneRow()
    {
        auto rows = rowsOf(oneField({"flour", "egg", "milk", "butter"}));
        DictionaryRowsModel model(1);
        model.fill(rows);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(model.removeRows(model.listRowOf(1), 1));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(listed(model), (QList<qint64>{3, 0, 2}));
        QCOMPARE(model.listRowOf(1), -1);
        QVERIFY(!model.removeRows(3, 1));
        QVERIFY(!model.rowsAddedSinceFill());
        rows->append({"yeast"});
        QVERIFY(model.rowsAddedSinceFill());
    }
};

QTEST_GUILESS_MAIN(tst_dictionaryrowsmodel)
#include "tst_dictionaryrowsmodel.moc"
