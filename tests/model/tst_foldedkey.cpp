// The dictionaries find an entry by its case-folded form without keeping that form:
// a key made from what is looked up must match an entry kept as UTF-8 exactly when the
// two texts fold alike as QString::toCaseFolded folds them, letters that fold to
// several included, and two such keys must hash alike.
#include "model/FoldedKey.h"

#include <QtTest>

// Rows hold two texts each and no verdict. The expected answer comes from QString::toCaseFolded at
// run time, so a row stays right whatever folding the Qt in use applies.
class tst_foldedkey : public QObject
{
    Q_OBJECT
private slots:
    void keysAgreeWithTheStringsFolding_data()
    {
        QTest::addColumn<QString>("looked");
        QTest::addColumn<QString>("stored");
        const auto row = [](const char *name, const QString &a, const QString &b) {
            QTest::newRow(name) << a << b;
        };
        row("same", QStringLiteral("salt"), QStringLiteral("salt"));
        row("letter case", QStringLiteral("Sea SALT"), QStringLiteral("sea salt"));
        row("longer", QStringLiteral("salt"), QStringLiteral("salts"));
        row("shorter", QStringLiteral("salts"), QStringLiteral("salt"));
        row("other letter", QStringLiteral("salt"), QStringLiteral("malt"));
        row("empty both", QString(), QString());
        row("empty looked", QString(), QStringLiteral("a"));
        row("empty stored", QStringLiteral("a"), QString());
        row("accents folded", QStringLiteral("CRÈME FRAÎCHE"), QStringLiteral("crème fraîche"));
        row("accent kept apart", QStringLiteral("creme"), QStringLiteral("crème"));
        // The Kelvin sign folds to a plain k but takes three bytes in UTF-8, so two texts that
        // match can differ in byte length, and a comparison of lengths up front would be wrong.
        row("kelvin sign", QStringLiteral("\u212Aale"), QStringLiteral("kale"));
        row("kelvin sign stored", QStringLiteral("KALE"), QStringLiteral("\u212Aale"));
        row("long s", QStringLiteral("\u017Falt"), QStringLiteral("salt"));
        row("sharp s", QStringLiteral("STRASSE"), QStringLiteral("straße"));
        row("capital sharp s", QStringLiteral("STRA\u1E9EE"), QStringLiteral("straße"));
        row("ligature", QStringLiteral("\uFB03"), QStringLiteral("ffi"));
        row("final sigma", QStringLiteral("ΣΑΛΑΤΑΣ"), QStringLiteral("σαλατας"));
        row("final sigma stored", QStringLiteral("σαλατασ"), QStringLiteral("σαλατας"));
        row("dotted capital i", QStringLiteral("\u0130"), QStringLiteral("i\u0307"));
        row("dotless i", QStringLiteral("\u0131"), QStringLiteral("i"));
        // Cherokee small letters fold to the capitals, the reverse of most scripts, so lowering
        // both texts is no substitute for folding.
        row("cherokee", QStringLiteral("\u13A0"), QStringLiteral("\uAB70"));
        // These letters take two UTF-16 units in the looked-up text and four bytes in the stored
        // one, so both sides have to be read by whole characters.
        row("beyond the first plane", QStringLiteral("\U00010400"), QStringLiteral("\U00010428"));
        row("beyond, other letter", QStringLiteral("\U00010400"), QStringLiteral("\U00010429"));
        row("ascii then not", QStringLiteral("salt \u00C9"), QStringLiteral("SALT \u00E9"));
        // Here U+FFFD is a real character of the text, though decoders also put it in place of
        // broken bytes. It must still match itself.
        row("replacement", QStringLiteral("caf\uFFFD"), QStringLiteral("caf\uFFFD"));
        row("cjk", QStringLiteral("じゃがいも"), QStringLiteral("じゃがいも"));
    }
    void keysAgreeWithTheStringsFolding()
    {
        QFETCH(QString, looked);
        QFETCH(QString, stored);
        // One verdict serves the checks below: a key against bytes, two keys made from strings, a
        // key made from UTF-8 against one made from a string, and a key made from UTF-8 against
        // bytes.
        const bool alike = looked.toCaseFolded() == stored.toCaseFolded();
        const FoldedKey key(looked);
        QCOMPARE(key.matches(stored.toUtf8()), alike);
        QCOMPARE(key == FoldedKey(stored), alike);
        QCOMPARE(FoldedKey::fromUtf8(stored.toUtf8()) == key, alike);
        QCOMPARE(FoldedKey::fromUtf8(looked.toUtf8()).matches(stored.toUtf8()), alike);
        // Hashes are compared for matching texts alone, because different texts may share a hash
        // by chance.
        if (alike)
            QCOMPARE(FoldedKey::fromUtf8(stored.toUtf8()).hash(), key.hash());
    }
};

QTEST_GUILESS_MAIN(tst_foldedkey)
#include "tst_foldedkey.moc"
