/*
 * Exercises prepClass, a list of preparation texts: adding, looking up, completing, removing, and
 * the round trip to a support file. The tests that touch the disk create a TempSupportFolders
 * first, put a file under kBase, load it, check the entries by index and compare the bytes after
 * save. Two rules run through them: an entry keeps its index when another is removed, and save
 * writes only a list that counts as changed.
 */
#include "ModelTestHelpers.h"
#include "file/SupportPaths.h"
#include "model/prepClass.h"

#include <QDir>
#include <QtTest>

using namespace modeltest;

namespace {
// The name goes without its extension; the unreadable-file test expects the error text to name it
// with ".cvbook" added.
const QString kBase = QStringLiteral("Cardovelle Preparations");
}

class tst_preparations : public QObject
{
    Q_OBJECT
private slots:
    void lookupsIgnoreCase()
    {
        prepClass p;
        p.add(QStringLiteral("chopped"));
        // contains answers with the zero-based index, or -1 when nothing matches, so 0 is a hit
        // here.
        QCOMPARE(p.contains(QStringLiteral("CHOPPED")), 0);
        // Neither a second spelling nor an empty text adds an entry: three calls to add leave a
        // count of 1.
        p.add(QStringLiteral("Chopped"));
        p.add(QString());
        QCOMPARE(p.preparationCount(), 1);
        QCOMPARE(p.contains(QStringLiteral("chop")), -1);
        QCOMPARE(p.getPrep(-1), QString());
        QCOMPARE(p.getPrep(-2), QString());
        QCOMPARE(p.getPrep(1), QString());
    }

    void closestMatch()
    {
        prepClass p;
        p.add(QStringLiteral("diced"));
        p.add(QStringLiteral("dried"));
        // "d" begins both entries, so the one listed first wins; "DR" fits only "dried".
        QCOMPARE(p.closestMatch(QStringLiteral("d")), QStringLiteral("diced"));
        QCOMPARE(p.closestMatch(QStringLiteral("DR")), QStringLiteral("dried"));
        QCOMPARE(p.closestMatch(QStringLiteral("x")), QString());
        QCOMPARE(p.closestMatch(QString()), QString());
        // An entry that is the text itself beats a longer one listed before it.
        p.add(QStringLiteral("sliced thin"));
        p.add(QStringLiteral("sliced"));
        QCOMPARE(p.closestMatch(QStringLiteral("Sliced")), QStringLiteral("sliced"));
        // "slic" equals no entry, so list order decides and the longer text comes back.
        QCOMPARE(p.closestMatch(QStringLiteral("slic")), QStringLiteral("sliced thin"));
        prepClass empty;
        QCOMPARE(empty.closestMatch(QStringLiteral("d")), QString());
    }

    void removeAndUpdate()
    {
        prepClass p;
        p.add(QStringLiteral("diced"));
        p.add(QStringLiteral("sliced"));
        // remove blanks the slot instead of closing the gap: the count stays 2 and "sliced" keeps
        // index 1.
        p.remove(0);
        QCOMPARE(p.preparationCount(), 2);
        QVERIFY(p.getPrep(0).isEmpty());
        QCOMPARE(p.contains(QStringLiteral("diced")), -1);
        p.update(0, QString());
        QVERIFY(p.getPrep(0).isEmpty());
        p.update(0, QStringLiteral("Sliced")); // no duplicate test; the lower entry wins
        QCOMPARE(p.contains(QStringLiteral("sliced")), 0);
        p.remove(0);
        // With entry 0 blank again, the lookup reaches the same word at index 1.
        QCOMPARE(p.contains(QStringLiteral("sliced")), 1);
        // Index 5 lies past the two entries; neither call may grow or shrink the list.
        p.update(5, QStringLiteral("x"));
        p.remove(5);
        QCOMPARE(p.preparationCount(), 2);
    }

    void loadKeepsFirstSpellingAndWholeLines()
    {
        TempSupportFolders folders;
        QVERIFY(installFixture(QStringLiteral("dictionaries/preparations-crlf.cvbook"), kBase));
        prepClass p;
        QVERIFY(p.load(kBase));
        QVERIFY(!p.isChanged());
        // sliced, minced, one blank entry, the whole comma line, diced (no line end)
        QCOMPARE(p.preparationCount(), 5);
        QCOMPARE(p.getPrep(0), QStringLiteral("sliced"));
        QCOMPARE(p.getPrep(1), QStringLiteral("minced"));
        QVERIFY(p.getPrep(2).isEmpty());
        QCOMPARE(p.getPrep(3), QStringLiteral("finely chopped, divided"));
        QCOMPARE(p.getPrep(4), QStringLiteral("diced"));

        // The load left the list unchanged, and this add is what makes save write. The file then
        // has plain line feeds, one after the last entry too, and no line for the blank entry at
        // index 2.
        p.add(QStringLiteral("grated"));
        QVERIFY(p.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)),
                 QByteArray("sliced\nminced\nfinely chopped, divided\ndiced\ngrated\n"));

        QVERIFY(installFixture(QStringLiteral("dictionaries/preparations-cr.cvbook"), kBase));
        prepClass cr;
        QVERIFY(cr.load(kBase));
        QCOMPARE(cr.preparationCount(), 2);
        QCOMPARE(cr.getPrep(1), QStringLiteral("minced"));
    }

    // Each line reads as the entry it has always read as, however it is written, and
    // the save writes the entries back cleaned only where they must be.
    void linesReadAsTheirEntries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("plain") << QByteArray("minced\nsliced\n") << QStringList{"minced", "sliced"}
                               << QByteArray("minced\nsliced\n");
        QTest::newRow("repeated in other letters") << QByteArray("minced\nMINCED\nMinced\n")
                                                   << QStringList{"minced"} << QByteArray("minced\n");
        // The tab is replaced before duplicates are looked for, so both lines become one entry.
        QTest::newRow("a tab becomes a blank") << QByteArray("cut\tin halves\ncut in halves\n")
                                               << QStringList{"cut in halves"} << QByteArray("cut in halves\n");
        // U+FEFF is dropped inside a word as well as at the start, which makes the first line
        // equal to the second.
        QTest::newRow("byte-order mark and U+FEFF") << QByteArray("\xEF\xBB\xBFgra\xEF\xBB\xBFted\ngrated\n")
                                                    << QStringList{"grated"} << QByteArray("grated\n");
        // Each stray byte becomes U+FFFD, and saving writes that character's three bytes, not the
        // byte that was read.
        QTest::newRow("not UTF-8") << QByteArray("r\xE2p\xE9\n") << QStringList{QStringLiteral("r\uFFFDp\uFFFD")}
                                   << QByteArray("r\xEF\xBF\xBDp\xEF\xBF\xBD\n");
        // Case is folded but accents count: "RÂPÉ" repeats the first entry, while "râpe" without
        // the last accent is an entry of its own.
        QTest::newRow("accented, folded") << QByteArray("Râpé\nRÂPÉ\nrâpe\n")
                                          << QStringList{QStringLiteral("Râpé"), QStringLiteral("râpe")}
                                          << QByteArray("Râpé\nrâpe\n");
        // The first empty line is an empty entry, found by the empty name; no more follow.
        QTest::newRow("empty lines") << QByteArray("\nsliced\n\n") << QStringList{"", "sliced"}
                                     << QByteArray("sliced\n");
    }
    void linesReadAsTheirEntries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, saved);
        TempSupportFolders folders;
        QVERIFY(installText(file, kBase));
        prepClass p;
        p.init();
        QVERIFY(p.load(kBase));
        QCOMPARE(p.preparationCount(), qint64(entries.size()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QCOMPARE(p.getPrep(i), entries.at(i));
            QCOMPARE(p.contains(entries.at(i).toUpper()), qint64(i));
            // Completion from the first letters gives the first entry they begin.
            const QString typed = entries.at(i).left(2).toUpper();
            if (typed.isEmpty())
                continue;
            const auto begun = std::find_if(entries.cbegin(), entries.cend(), [&typed](const QString &e) {
                return e.startsWith(typed, Qt::CaseInsensitive);
            });
            // The search cannot come up empty, because the entry itself begins with its own first
            // two letters.
            QCOMPARE(p.closestMatch(typed), *begun);
        }
        // A loaded list counts as unchanged and would not be written; this makes save rewrite the
        // file from the entries.
        p.hasBeenChanged();
        QVERIFY(p.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), saved);
    }

    void saveOnlyWhenChanged()
    {
        TempSupportFolders folders;
        prepClass p;
        QVERIFY(p.load(kBase)); // missing: empty and changed
        QVERIFY(p.isChanged());
        QVERIFY(p.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray());
        // The file is altered behind the list's back. The save before this cleared the changed
        // flag, so the next one succeeds without touching "kept".
        QVERIFY(writeAll(SupportPaths::supportFile(kBase), "kept\n"));
        QVERIFY(p.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("kept\n"));

        // A line end inside an entry would read back as two entries, so it is written as a blank,
        // like the tab.
        p.add(QStringLiteral("cut\tin\nhalves"));
        QVERIFY(p.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("cut in halves\n"));
    }

    void unreadableFileIsKept()
    {
        TempSupportFolders folders;
        // A folder at the file's own path can be neither read as a file nor overwritten by one.
        QVERIFY(QDir().mkpath(SupportPaths::supportFile(kBase)));
        prepClass p;
        QString error;
        QVERIFY(!p.load(kBase, &error));
        QVERIFY(error.contains(QStringLiteral("Cardovelle Preparations.cvbook")));
        QVERIFY(!p.isChanged());
        // After the failed load there is nothing to write, so this save succeeds; the add below
        // gives it something to write, and then it must fail.
        QVERIFY(p.save(kBase));
        p.add(QStringLiteral("diced"));
        QVERIFY(!p.save(kBase)); // not saved, and not reported as saved
        QVERIFY(QFileInfo(SupportPaths::supportFile(kBase)).isDir());
    }

    void failedWriteKeepsChangedFlag()
    {
        TempSupportFolders folders;
        QVERIFY(installText("diced\n", kBase));
        prepClass p;
        QVERIFY(p.load(kBase));
        p.add(QStringLiteral("sliced"));
        const QString blocker = folders.scratchFile(QStringLiteral("plain-file"));
        QVERIFY(writeAll(blocker, "x"));
        const QString good = SupportPaths::preferencesFolder();
        // A plain file cannot be a parent folder, so nothing can be written below this path.
        SupportPaths::setPreferencesFolder(blocker + QStringLiteral("/prefs"));
        QVERIFY(!p.save(kBase));
        // The flag has to survive the failure, or a later save would skip the entry that never
        // reached the disk.
        QVERIFY(p.isChanged());
        SupportPaths::setPreferencesFolder(good);
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("diced\n"));
    }
};

// The class is declared in a .cpp file, so its moc output must be included after it for Q_OBJECT
// to link.
QTEST_GUILESS_MAIN(tst_preparations)
#include "tst_preparations.moc"
