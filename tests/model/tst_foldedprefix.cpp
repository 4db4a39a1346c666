// Completion runs through every entry with what was typed: an entry kept as UTF-8 must
// begin with it, and hold it, exactly when the entry as a string does so ignoring
// letter case (QString::startsWith and QString::contains with Qt::CaseInsensitive).
#include "model/FoldedPrefix.h"

#include <QtTest>

class tst_foldedprefix : public QObject
{
    Q_OBJECT
private slots:
    // Expected answers are not in the rows. They come from QString itself, asked with the same
    // entry and typed text, so a new row needs just the two texts.
    void matchesAsTheStringDoes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        const auto row = [](const char *name, const QString &a, const QString &b) { QTest::newRow(name) << a << b; };
        row("begins", QStringLiteral("garlic"), QStringLiteral("gar"));
        row("begins, other case", QStringLiteral("Garlic"), QStringLiteral("gAR"));
        row("whole", QStringLiteral("garlic"), QStringLiteral("GARLIC"));
        row("inside only", QStringLiteral("green onion"), QStringLiteral("onion"));
        row("longer than the entry", QStringLiteral("gar"), QStringLiteral("garlic"));
        row("absent", QStringLiteral("garlic"), QStringLiteral("xyz"));
        row("at the very end", QStringLiteral("spring onion"), QStringLiteral("N"));
        // A blank is matched like any other character: it does not begin this entry but is held
        // inside it. Trimming what was typed would break this row and the next.
        row("blank typed", QStringLiteral("spring onion"), QStringLiteral(" "));
        row("trailing blank", QStringLiteral("flour"), QStringLiteral("flour "));
        row("empty entry", QString(), QStringLiteral("a"));
        row("accented", QStringLiteral("Crème fraîche"), QStringLiteral("CRÈ"));
        row("accent typed plain", QStringLiteral("crème"), QStringLiteral("cre"));
        row("accented inside", QStringLiteral("la crème"), QStringLiteral("ÈME"));
        // One typed character of three bytes stands against a single byte in the entry. The row
        // after it turns this round, so neither side's byte count may limit the match.
        row("kelvin sign typed", QStringLiteral("kale"), QStringLiteral("\u212A"));
        row("kelvin sign kept", QStringLiteral("\u212Aale"), QStringLiteral("ka"));
        row("long s", QStringLiteral("\u017Falt"), QStringLiteral("SA"));
        // Whether the one letter equals the two is left to Qt's own comparison. What matters is
        // that the prefix gives the same answer here and in the opposite direction below.
        row("sharp s against ss", QStringLiteral("straße"), QStringLiteral("strass"));
        row("sharp s", QStringLiteral("STRASSE"), QStringLiteral("straß"));
        row("final sigma", QStringLiteral("ΣΑΛΑΤΑΣ"), QStringLiteral("σαλατας"));
        row("beyond the first plane", QStringLiteral("\U00010400x"), QStringLiteral("\U00010428"));
        // The match starts after a one-byte letter and runs across a four-byte one, so a search
        // inside has to step by whole characters.
        row("beyond, inside", QStringLiteral("a\U00010400b"), QStringLiteral("\U00010428B"));
        row("beyond, other letter", QStringLiteral("\U00010400"), QStringLiteral("\U00010429"));
        row("cjk", QStringLiteral("じゃがいも 3個"), QStringLiteral("がいも"));
        row("replacement", QStringLiteral("caf\uFFFD au lait"), QStringLiteral("\uFFFD a"));
    }
    void matchesAsTheStringDoes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        const FoldedPrefix prefix(typed);
        const QByteArray kept = entry.toUtf8();
        QCOMPARE(prefix.begins(kept), entry.startsWith(typed, Qt::CaseInsensitive));
        QCOMPARE(prefix.within(kept), entry.contains(typed, Qt::CaseInsensitive));
    }

    // Bytes that are no UTF-8 are passed over as one character each, never read past.
    void brokenBytesAreNeverReadPast()
    {
        const FoldedPrefix prefix(QStringLiteral("ab"));
        // The first byte announces a three-byte character, but the view ends after two. The length
        // is passed so that the view stops there.
        QVERIFY(!prefix.begins(QByteArrayView("\xE2\x80", 2)));
        QVERIFY(!prefix.within(QByteArrayView("\xF0\x9F\x98", 3)));
        // FF cannot continue what C3 begins, yet the search must go on and find "ab" behind both.
        // The literal is split because a and b are hex digits and would otherwise join the \xFF
        // escape.
        QVERIFY(prefix.within(QByteArrayView("\xC3\xFF" "ab")));
        // The stray C3 counts as a character between a and b, so the two letters are not
        // neighbours. Dropping the byte would make them match.
        QVERIFY(!prefix.within(QByteArrayView("a\xC3" "b")));
    }
};

QTEST_GUILESS_MAIN(tst_foldedprefix)
#include "tst_foldedprefix.moc"
