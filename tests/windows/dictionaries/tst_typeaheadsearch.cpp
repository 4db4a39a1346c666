/*
 * Exercises the type-ahead search for dictionary lists without any window, passing tick values in
 * as plain numbers so that no test waits for real time. Two static functions are checked from
 * tables: one decides which keys count, the other finds the row for a typed word. The other tests
 * keep a search object, feed it with keyDown, report the key as done with keyHandled, and then
 * look at the word built so far. The pause between two words counts from the handled tick, not
 * from the key press.
 */
#include "windows/dictionaries/TypeAheadSearch.h"

#include <QtTest>

class TypeAheadSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void takesPart_data();
    void takesPart();
    void rowFor_data();
    void rowFor();
    void wordsFollowThePause_data();
    void wordsFollowThePause();
    void ignoredKeysNeitherExtendNorRestart();
    void emptyListDoesNothing();
    void restartBeginsANewWord();
};

void TypeAheadSearchTest::takesPart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("takes");
    QTest::newRow("lower") << "s" << true;
    QTest::newRow("upper") << "S" << true;
    QTest::newRow("a") << "a" << true;
    QTest::newRow("Z") << "Z" << true;
    QTest::newRow("digit 0") << "0" << true;
    QTest::newRow("digit 9") << "9" << true;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("comma") << "," << false;
    // The bracket's code is 91, between Z (90) and a (97), so a single range test from A to z
    // would let it in.
    QTest::newRow("bracket between Z and a") << "[" << false;
    QTest::newRow("underscore") << "_" << false;
    QTest::newRow("return") << "\r" << false;
    QTest::newRow("tab") << "\t" << false;
    QTest::newRow("delete") << QString(QChar(127)) << false;
    QTest::newRow("no text (arrow key)") << "" << false;
}

void TypeAheadSearchTest::takesPart()
{
    QFETCH(QString, key);
    QFETCH(bool, takes);
    QCOMPARE(TypeAheadSearch::takesPart(key), takes);
}

void TypeAheadSearchTest::rowFor_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // Sorted, because the expected rows for words that match nothing depend on the order.
    const QStringList spices{ "basil", "sage", "sal", "salt", "savory", "thyme", "yeast" };
    QTest::newRow("first beginning with s") << spices << "s" << 1;
    QTest::newRow("sa") << spices << "sa" << 1;
    // "sal" in row 2 is only the start of what was typed and sorts before it, so the search goes
    // on to row 3.
    QTest::newRow("shorter entry compared whole") << spices << "salt" << 3;
    QTest::newRow("upper case typed") << spices << "SAV" << 4;
    // "sc" sorts after "savory" and before "thyme", which gives row 5.
    QTest::newRow("no entry begins with it: next after") << spices << "sc" << 5;
    QTest::newRow("before every entry") << spices << "a" << 0;
    QTest::newRow("after every entry: last") << spices << "zzz" << 6;
    QTest::newRow("mixed case in the list") << QStringList{ "Apple", "banana", "Cherry" } << "c" << 2;
    QTest::newRow("digits") << QStringList{ "7-up", "apple" } << "7" << 0;
    QTest::newRow("empty list") << QStringList{} << "s" << -1;
}

void TypeAheadSearchTest::rowFor()
{
    QFETCH(QStringList, list);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QCOMPARE(TypeAheadSearch::rowFor(list, typed), row);
}

void TypeAheadSearchTest::wordsFollowThePause_data()
{
    QTest::addColumn<qint64>("pause");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("row");
    // "s" at tick 1000 handled by tick 1001, then "a" after the pause.
    QTest::newRow("within half a second") << qint64(10) << "sa" << 1;
    QTest::newRow("exactly 30 ticks continues") << qint64(30) << "sa" << 1;
    // The second key comes at tick 1032, 31 after the first was handled, so "a" stands alone and
    // finds "apple" in row 0.
    QTest::newRow("31 ticks starts anew") << qint64(31) << "a" << 0;
}

void TypeAheadSearchTest::wordsFollowThePause()
{
    QFETCH(qint64, pause);
    QFETCH(QString, word);
    QFETCH(int, row);
    const QStringList list{ "apple", "sage", "shallot" };
    TypeAheadSearch search;
    QCOMPARE(search.keyDown("s", 1000, list), 1);
    search.keyHandled(1001);
    QCOMPARE(search.keyDown("a", 1001 + pause, list), row);
    QCOMPARE(search.entryString(), word);
}

void TypeAheadSearchTest::ignoredKeysNeitherExtendNorRestart()
{
    const QStringList list{ "sage", "salt", "shallot" };
    TypeAheadSearch search;
    search.keyDown("s", 100, list);
    search.keyHandled(100);
    // The blank returns -1 and leaves the time at 100, so "h" at 125 still joins the "s".
    QCOMPARE(search.keyDown(" ", 120, list), -1);
    QCOMPARE(search.lastKeyTime(), qint64(100));
    QCOMPARE(search.keyDown("h", 125, list), 2);
    QCOMPARE(search.entryString(), QString("sh"));
}

void TypeAheadSearchTest::emptyListDoesNothing()
{
    TypeAheadSearch search;
    QCOMPARE(search.keyDown("s", 100, {}), -1);
    QCOMPARE(search.entryString(), QString());
}

void TypeAheadSearchTest::restartBeginsANewWord()
{
    const QStringList list{ "sage", "salt", "tarragon" };
    TypeAheadSearch search;
    search.keyDown("s", 100, list);
    search.keyHandled(100);
    search.restart();
    // The row alone would not show the restart: "st" would land on "tarragon" too, as the next
    // entry after it. The word has to be checked as well.
    QCOMPARE(search.keyDown("t", 105, list), 2);
    QCOMPARE(search.entryString(), QString("t"));
}

QTEST_GUILESS_MAIN(TypeAheadSearchTest)
#include "tst_typeaheadsearch.moc"
