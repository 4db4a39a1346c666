/*
 * Checks how a sourceList collects source texts and proposes one for what a user has typed. Each
 * test makes its own list and calls init first, then fills it through add, or through makeList,
 * which asks a callback for the recipes slot by slot. Texts are kept in the order they were added,
 * and that order decides which proposal closestMatch returns.
 */
#include "model/recipeClass.h"
#include "model/sourceList.h"

#include <QtTest>

class tst_sources : public QObject
{
    Q_OBJECT
private slots:
    void emptyTexts()
    {
        sourceList s;
        s.init();
        QVERIFY(s.contains(QString()));
        s.add(QString());
        QCOMPARE(s.count(), 0);
        QCOMPARE(s.closestMatch(QStringLiteral("a")), QString());
    }

    void addIgnoresCase()
    {
        sourceList s;
        s.init();
        s.add(QStringLiteral("Sunday Times"));
        s.add(QStringLiteral("SUNDAY TIMES"));
        QCOMPARE(s.count(), 1);
        QVERIFY(s.contains(QStringLiteral("sunday times")));
    }

    void closestMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("prefix") << "sun" << "Sunday Times";
        QTest::newRow("equal in other case") << "sunset" << "sunset";
        // Slot order beats an exact match: "Sunday Times" was added before "Sunday" and also
        // begins with the typed text, so it is proposed.
        QTest::newRow("equal later, longer earlier") << "sunday" << "Sunday Times";
        QTest::newRow("longer than every source") << "Sunday Times Magazine" << "";
        QTest::newRow("nothing begins so") << "moon" << "";
    }
    void closestMatch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, proposal);
        sourceList s;
        s.init();
        s.add(QStringLiteral("Sunday Times"));
        s.add(QStringLiteral("Sunset"));
        s.add(QStringLiteral("Sunday"));
        QCOMPARE(s.closestMatch(typed), proposal);
    }

    void lastSlotIsFilledButNeverSeen()
    {
        sourceList s;
        s.init();
        for (int i = 0; i < 4999; ++i)
            s.add(QStringLiteral("source %1").arg(i));
        QCOMPARE(s.count(), 4999);
        // With slots 0 to 4998 filled, no searched slot is empty any more, so the empty text,
        // found in a fresh list, is no longer found.
        QVERIFY(!s.contains(QString()));
        s.add(QStringLiteral("extra"));
        QCOMPARE(s.getSource(4999), QStringLiteral("extra"));
        QVERIFY(!s.contains(QStringLiteral("extra")));
        QCOMPARE(s.closestMatch(QStringLiteral("ext")), QString());
        // Slot 4999 is already taken, so this text is not stored over "extra".
        s.add(QStringLiteral("another"));
        QVERIFY(!s.contains(QStringLiteral("another")));
        QCOMPARE(s.getSource(4999), QStringLiteral("extra"));

        // init empties the searched slots only; new texts fill them from slot 0 again.
        s.init();
        QCOMPARE(s.count(), 0);
        s.add(QStringLiteral("fresh"));
        QCOMPARE(s.getSource(0), QStringLiteral("fresh"));
        QCOMPARE(s.closestMatch(QStringLiteral("fr")), QStringLiteral("fresh"));
    }

    void makeListTakesEachDistinctSource()
    {
        std::vector<std::shared_ptr<recipeClass>> book(6);
        // Six slots give two sources: "grandma" repeats "Grandma" in another case, the empty text
        // is skipped, slot 4 holds no recipe and the last entry is a duplicate.
        const char *sources[] = {"Grandma", "", "grandma", "Weekly Herald", nullptr, "Weekly Herald"};
        for (size_t i = 0; i < book.size(); ++i) {
            if (!sources[i])
                continue; // a free slot
            book[i] = std::make_shared<recipeClass>();
            book[i]->itsSource = QLatin1String(sources[i]);
        }
        sourceList s;
        s.init();
        s.makeList([&](qint64 slot) { return slot < qint64(book.size()) ? book[size_t(slot)] : nullptr; });
        QCOMPARE(s.count(), 2);
        QCOMPARE(s.getSource(0), QStringLiteral("Grandma"));
        QCOMPARE(s.getSource(1), QStringLiteral("Weekly Herald"));
        QCOMPARE(s.closestMatch(QStringLiteral("we")), QStringLiteral("Weekly Herald"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(tst_sources)
#include "tst_sources.moc"
