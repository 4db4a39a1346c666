/*
 * Exercises ingredientList, a dictionary of names, alternates and notes addressed by row number,
 * first in memory and then through the file it is loaded from and saved to. Removing a row blanks
 * it in place, so the numbers of the others hold until the list is saved and loaded again. Lookups
 * are answered from indexes that must follow each edit, and random edits are therefore checked
 * against plain scans. In the file tests the order of calls matters: a save with no change pending
 * leaves the file alone, and a list whose load failed refuses to save over the file.
 */
#include "ModelTestHelpers.h"
#include "file/SupportPaths.h"
#include "model/SupportFile.h"
#include "model/ingredientList.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

using namespace modeltest;

namespace {
// The name is given without its extension. On disk the file is called Cardovelle
// Ingredients.cvbook, as the test of the unreadable file expects to see in the error.
const QString kBase = QStringLiteral("Cardovelle Ingredients");

// Builds a list whose rows are numbered in the order given. It goes through add, which refuses a
// name already known as a name or an alternate, so a repeated name here would shift the rows after
// it. Tests that need two rows of one name make them afterwards with update.
ingredientList withRows(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    ingredientList list;
    list.init();
    for (const auto &[name, alternates] : rows) {
        list.add(QLatin1String(name));
        // Alternates are set once the row exists, through the name just added. updateAlternate
        // does not refuse a text another row already has, so two rows can share an alternate.
        if (*alternates)
            list.updateAlternate(list.find(QLatin1String(name)), QLatin1String(alternates));
    }
    return list;
}
} // namespace

class tst_ingredientlist : public QObject
{
    Q_OBJECT
private slots:
    // The marker text and row -2 stand for each other: contains turns the text into -2 in any
    // letter case, and getIngredient turns -2 back into the text. find knows real rows alone and
    // answers -1.
    void deletedMarker()
    {
        ingredientList empty;
        empty.init();
        // A list without rows answers -1 even for the marker; the check for emptiness comes first.
        QCOMPARE(empty.contains(QStringLiteral("<ingredient deleted>")), -1);

        ingredientList list = withRows({{"salt", ""}});
        QCOMPARE(list.contains(QStringLiteral("<ingredient deleted>")), -2);
        QCOMPARE(list.contains(QStringLiteral("<INGREDIENT DELETED>")), -2);
        QCOMPARE(list.getIngredient(-2), QStringLiteral("<ingredient deleted>"));
        // Row numbers outside the list give an empty name instead of failing: -1 is what a failed
        // lookup returns, and the count is one past the last row.
        QVERIFY(list.getIngredient(-1).isEmpty());
        QVERIFY(list.getIngredient(list.ingredientCount()).isEmpty());
        QCOMPARE(list.find(QStringLiteral("<ingredient deleted>")), -1);
    }

    // An alternate matches only as one whole comma-separated alternate.
    void alternatesMatchWhole_data()
    {
        QTest::addColumn<QString>("alternates");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("whole alternate") << "eggplant,aubergine" << "eggplant" << true;
        QTest::newRow("ignores case") << "eggplant,aubergine" << "EggPlant" << true;
        QTest::newRow("part of an alternate") << "eggplant,aubergine" << "egg" << false;
        // The stored text does contain "onion,green", so a plain substring search would wrongly
        // report a match.
        QTest::newRow("across the comma") << "spring onion,green onion" << "onion,green" << false;
        QTest::newRow("blank after comma") << "spring onion, green onion" << "green onion" << true;
        QTest::newRow("name with blanks around") << "eggplant" << " eggplant " << true;
        // The doubled comma leaves an empty piece between its neighbours. An empty name must not
        // match that piece, or a line without an ingredient would turn into this one.
        QTest::newRow("empty name") << "eggplant,,x" << "" << false;
        QTest::newRow("blank name") << "eggplant, ,x" << " " << false;
    }
    void alternatesMatchWhole()
    {
        QFETCH(QString, alternates);
        QFETCH(QString, name);
        QFETCH(bool, found);
        // Row 0 is there so that a match has to name row 1, and a default answer of 0 cannot pass.
        ingredientList list = withRows({{"salt", ""}, {"main", ""}});
        list.updateAlternate(1, alternates);
        QCOMPARE(list.contains(name), found ? 1 : -1);
    }

    void addRefusesKnownNamesAndAlternates()
    {
        ingredientList list = withRows({{"salt", ""}, {"aubergine", "eggplant"}});
        QCOMPARE(list.find(QStringLiteral("SALT")), 0);
        // All three additions are refused without an error: the first is a known name in another
        // letter case, the second an alternate of aubergine, the third empty. The count therefore
        // stays at 2.
        list.add(QStringLiteral("Salt"));
        list.add(QStringLiteral("Eggplant"));
        list.add(QString());
        QCOMPARE(list.ingredientCount(), 2);
        // "egg" is not an alternate of aubergine, so it becomes an entry of its own.
        QCOMPARE(list.find(QStringLiteral("egg")), -1);
        list.add(QStringLiteral("egg"));
        QCOMPARE(list.contains(QStringLiteral("egg")), 2);
    }

    // Candidates are tried in this order: a name or alternate equal to the whole text, then the
    // first name beginning with it, then the alternates. Text that leads nowhere gives an empty
    // string.
    void closestMatch()
    {
        ingredientList list = withRows({{"scallion", "spring onion,green onion"}, {"garlic", ""}});
        // The answer is the alternate that begins with the text, not the name of its row. Scallion
        // would not continue what the user typed.
        QCOMPARE(list.closestMatch(QStringLiteral("gre")), QStringLiteral("green onion"));
        QCOMPARE(list.closestMatch(QStringLiteral("GAR")), QStringLiteral("garlic"));
        QCOMPARE(list.closestMatch(QStringLiteral("xyz")), QString());
        QCOMPARE(list.closestMatch(QString()), QString());

        // The first row whose alternates hold the text decides, even without a piece
        // that begins with it.
        ingredientList blocked = withRows({{"pine", "evergreen"}, {"scallion", "spring onion,green onion"}});
        QCOMPARE(blocked.closestMatch(QStringLiteral("gre")), QString());

        // Any name beginning with the text beats any alternate beginning with it.
        ingredientList names = withRows({{"pea", "garden pea,grn"}, {"grape", ""}});
        // Row 0 offers the alternate "grn", yet "grape" in row 1 wins, so the names of all rows
        // have to be tried before any alternate.
        QCOMPARE(names.closestMatch(QStringLiteral("gr")), QStringLiteral("grape"));

        // An entry that is the text itself beats longer names listed before it: the
        // user who typed a whole name means that ingredient.
        ingredientList exact = withRows({{"tomato paste", ""},
                                         {"flour tortillas", ""},
                                         {"tomato", "tomatoes"},
                                         {"all-purpose flour", "flour,plain flour"}});
        QCOMPARE(exact.closestMatch(QStringLiteral("tomato")), QStringLiteral("tomato"));
        QCOMPARE(exact.closestMatch(QStringLiteral("TOMATO")), QStringLiteral("tomato"));
        // "flour" is a whole alternate of row 3, while "flour tortillas" in row 1 merely begins
        // with it. The alternate is returned as text, and the next check shows that looking it up
        // leads to row 3.
        QCOMPARE(exact.closestMatch(QStringLiteral("flour")), QStringLiteral("flour"));
        QCOMPARE(exact.contains(exact.closestMatch(QStringLiteral("flour"))), 3);
        // No entry equals "toma", so the first row that begins with it decides. That is "tomato
        // paste" in row 0, although "tomato" in row 2 is shorter.
        QCOMPARE(exact.closestMatch(QStringLiteral("toma")), QStringLiteral("tomato paste"));
        // A blank after a whole name is the way to a longer one, never back to the name.
        QCOMPARE(exact.closestMatch(QStringLiteral("flour ")), QStringLiteral("flour tortillas"));
        // The blank counts as typed text. No entry goes on after "plain flour ", so nothing is
        // offered, not even the alternate without the blank.
        QCOMPARE(exact.closestMatch(QStringLiteral("plain flour ")), QString());

        ingredientList empty;
        QCOMPARE(empty.closestMatch(QStringLiteral("a")), QString());
    }

    void editingRows()
    {
        ingredientList list = withRows({{"salt", ""}, {"pepper", "black pepper"}});
        list.updateNotes(1, QStringLiteral("freshly ground"));
        // Removing empties the name, alternates and notes but keeps the row, so the count stays at
        // 2. Both the name and the alternate have to leave the indexes, as the two failed lookups
        // below show.
        list.remove(1);
        QCOMPARE(list.ingredientCount(), 2);
        QVERIFY(list.getIngredient(1).isEmpty());
        QVERIFY(list.getAlternates(1).isEmpty());
        QVERIFY(list.getNotes(1).isEmpty());
        QCOMPARE(list.contains(QStringLiteral("black pepper")), -1);
        QCOMPARE(list.contains(QStringLiteral("pepper")), -1);
        QCOMPARE(list.contains(QString()), 1); // a blank row is found by the empty name

        list.update(1, QString());
        QVERIFY(list.getIngredient(1).isEmpty());
        // A blanked row can be given a name again, and the index must pick it up.
        list.update(1, QStringLiteral("Pepper"));
        QCOMPARE(list.contains(QStringLiteral("pepper")), 1);
        // Rows 7, -1 and 9 do not exist in a list of two. Such calls are ignored and must not make
        // the list grow.
        list.update(7, QStringLiteral("x"));
        list.remove(-1);
        list.updateNotes(9, QStringLiteral("x"));
        QCOMPARE(list.ingredientCount(), 2);

        list.updateAlternate(0, QStringLiteral("sea salt"));
        // Setting empty alternates has to withdraw the old ones from the index too, or "sea salt"
        // would still lead to row 0.
        list.updateAlternate(0, QString());
        QCOMPARE(list.contains(QStringLiteral("sea salt")), -1);

        list.removeByName(QStringLiteral("SALT"));
        QVERIFY(list.getIngredient(0).isEmpty());
    }

    // Two rows can carry the same name after update; every lookup gives the lower row,
    // and the higher one takes over when the lower is removed.
    void duplicateNamesResolveToTheLowerRow()
    {
        ingredientList list = withRows({{"a", ""}, {"b", ""}, {"c", "x"}, {"d", "x"}});
        // update accepts a name another row already has, unlike add. Rows 1 and 3 now both answer
        // to b and find gives 1; once row 1 is removed it gives 3, and after row 0 is renamed it
        // gives 0. The alternate x moves from row 2 to row 3 in the same way.
        list.update(3, QStringLiteral("B"));
        QCOMPARE(list.find(QStringLiteral("b")), 1);
        list.remove(1);
        QCOMPARE(list.find(QStringLiteral("b")), 3);
        QCOMPARE(list.contains(QStringLiteral("x")), 2);
        list.updateAlternate(2, QStringLiteral("y"));
        QCOMPARE(list.contains(QStringLiteral("x")), 3);
        list.update(0, QStringLiteral("b"));
        QCOMPARE(list.find(QStringLiteral("b")), 0);
    }

    // The indexed lookups answer exactly what a scan in row order answers, through any
    // mix of additions, renames, new alternates and removals.
    void indexesAgreeWithAScan()
    {
        // A small set of words makes collisions frequent. Some differ only in letter case, one is
        // the beginning of another, and the empty one tests blank rows and refused edits.
        const QStringList words = {"salt", "Salt", "egg", "eggplant", "pepper", "oil", "OIL", "",
                                   "basil", "x", "y"};
        // The fixed seed gives the same run of edits each time, so a failing step can be repeated.
        QRandomGenerator rng(12345);
        auto pick = [&] { return words.at(int(rng.bounded(int(words.size())))); };

        ingredientList list;
        list.init();
        struct Row { QString name, alternates; };
        std::vector<Row> mirror;
        // The first hit in row order is the lowest row. An empty text finds a blanked row, just as
        // the list does.
        auto scanFind = [&](const QString &n) -> qint64 {
            for (size_t i = 0; i < mirror.size(); ++i)
                if (mirror[i].name.compare(n, Qt::CaseInsensitive) == 0)
                    return qint64(i);
            return -1;
        };
        // Names of all rows are tried before any alternate, so a name in row 9 beats an alternate
        // in row 2. A blank text ends after the names, because blank pieces between commas do not
        // count.
        auto scanContains = [&](const QString &n) -> qint64 {
            if (mirror.empty())
                return -1;
            const qint64 byName = scanFind(n);
            if (byName >= 0 || n.trimmed().isEmpty())
                return byName;
            for (size_t i = 0; i < mirror.size(); ++i)
                for (const QString &piece : mirror[i].alternates.split(QLatin1Char(',')))
                    if (piece.trimmed().compare(n.trimmed(), Qt::CaseInsensitive) == 0)
                        return qint64(i);
            return -1;
        };

        for (int step = 0; step < 3000; ++step) {
            const int op = int(rng.bounded(4));
            // The row is drawn from the mirror, which has as many rows as the list. With no rows
            // yet it is 0, and the branches that use it are skipped.
            const qint64 row = mirror.empty() ? 0 : qint64(rng.bounded(int(mirror.size())));
            if (op == 0) {
                const QString n = pick();
                // The mirror has to apply the rules of add on its own: an empty name and one
                // already known, as a name or an alternate, are refused.
                if (!n.isEmpty() && scanContains(n) < 0)
                    mirror.push_back({n, QString()});
                list.add(n);
            } else if (op == 1 && !mirror.empty()) {
                const QString n = pick();
                // Renaming to an empty text leaves the old name in place; blanking a row is the
                // work of remove.
                if (!n.isEmpty())
                    mirror[size_t(row)].name = n;
                list.update(row, n);
            } else if (op == 2 && !mirror.empty()) {
                // Two words are joined with a comma and a blank, so pieces need trimming, and when
                // the empty word is drawn one of the pieces is blank.
                const QString a = pick() + QStringLiteral(", ") + pick();
                mirror[size_t(row)].alternates = a;
                list.updateAlternate(row, a);
            } else if (!mirror.empty()) {
                // The row is blanked and not erased, which keeps the row numbers of mirror and
                // list in step.
                mirror[size_t(row)] = Row();
                list.remove(row);
            }
            QCOMPARE(list.ingredientCount(), qint64(mirror.size()));
            // Asking for all words after each step catches an index entry left behind by an edit
            // of some other word. That makes 3000 steps times 11 words, each looked up in two
            // ways.
            for (const QString &w : words) {
                QCOMPARE(list.find(w), scanFind(w));
                QCOMPARE(list.contains(w), scanContains(w));
            }
        }
    }

    // Whether a name holds a word whole, asked of the index, answers as a search of every
    // name does: read from a file and after rows are added, renamed and blanked.
    void wordsAgreeWithAScan()
    {
        // The names are chosen for the places where words are hard to tell: hyphens, digits,
        // commas, repeated blanks, and letters whose folding changes their kind or length. U+0345,
        // for instance, is a combining mark that folds to the letter U+03B9.
        const QStringList pieces = {"salt", "Salt", "pie", "pumpkin pie spice", "half-and-half", "7 Up", "Eier",
                                    "stra\u00DFe", "STRASSE", "Stra\u00DFe Kren", "cr\u00E8me fra\u00EEche",
                                    "CR\u00C8ME", "\u0345x", "y\u0345", "\u01C4ip", "\u01C6ip sauce", "a", "A b",
                                    "oil", "oil, olive", "100 Grand bars", "  spaced  out "};
        // Among the questions are some that are not single words, such as "half-and-half" and "pie
        // spice", the empty text, and "zz", which occurs in no name. The index has to agree on
        // these too.
        const QStringList words = {"salt", "SALT", "pie", "spice", "pumpkin", "half", "and", "up", "Up", "eier",
                                   "stra\u00DFe", "strasse", "STRA\u00DFE", "kren", "cr\u00E8me", "fra\u00EEche",
                                   "\u03B9x", "x", "y\u03B9", "y", "\u01C5ip", "\u01C6ip", "a", "b", "oil",
                                   "olive", "grand", "bars", "spaced", "out", "7", "", "half-and-half", "pie spice",
                                   "zz"};
        // The reference: every name searched, one by one.
        const auto scan = [](const QStringList &names, const QString &word) {
            // An empty word is held by no name. The test for a single name is nameHoldsWord, so
            // this reference checks the index against that function, not the function itself.
            if (word.isEmpty())
                return false;
            for (const QString &name : names)
                if (ingredientList::nameHoldsWord(name, word))
                    return true;
            return false;
        };
        const auto names = [](const ingredientList &list) {
            QStringList out;
            // Blanked rows come along as empty strings, so the result has one entry for each row.
            for (qint64 row = 0; row < list.ingredientCount(); ++row)
                out << list.getIngredient(row);
            return out;
        };

        // Read from a file, as the program starts.
        TempSupportFolders folders;
        QStringList lines;
        for (const QString &piece : pieces)
            lines << piece + QStringLiteral("\talt ") + piece;
        // "Salt" repeats a name from the pieces, so loading leaves a blank row for it, and the
        // index has to cope with that as well.
        lines << QStringLiteral("plain") << QStringLiteral("Salt");
        QVERIFY(installText((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        for (const QString &w : words)
            QVERIFY2(list.holdsWord(w) == scan(names(list), w), qPrintable(w));
        // Letter case is ignored, but the word must be whole: "Pumpkin" is held by "pumpkin pie
        // spice" and "pump" is not.
        QVERIFY(list.holdsWord(QStringLiteral("Pumpkin")));
        QVERIFY(!list.holdsWord(QStringLiteral("pump")));

        // Rows added, renamed and blanked.
        QRandomGenerator rng(4321);
        auto pick = [&] { return pieces.at(int(rng.bounded(int(pieces.size())))); };
        for (int step = 0; step < 1500; ++step) {
            const int op = int(rng.bounded(3));
            // The count cannot fall to zero here, since remove keeps the row. The bound passed to
            // the generator is therefore positive.
            const qint64 row = qint64(rng.bounded(int(list.ingredientCount())));
            if (op == 0)
                list.add(pick() + (rng.bounded(2) ? QStringLiteral(" ") + pick() : QString()));
            else if (op == 1)
                list.update(row, pick());
            else
                list.remove(row);
            // The names are read afresh after the edit, and one copy then serves all words of the
            // step.
            const QStringList now = names(list);
            for (const QString &w : words)
                QVERIFY2(list.holdsWord(w) == scan(now, w), qPrintable(QStringLiteral("%1 at %2").arg(w).arg(step)));
        }

        // Edited before the first question: the words are those of the rows as they are
        // then, not as they were read.
        ingredientList edited;
        edited.init();
        QVERIFY(edited.load(kBase));
        for (int step = 0; step < 200; ++step) {
            const qint64 row = qint64(rng.bounded(int(edited.ingredientCount())));
            if (step % 3 == 0)
                edited.add(pick() + QStringLiteral(" ") + pick());
            else if (step % 3 == 1)
                edited.update(row, pick());
            else
                edited.remove(row);
        }
        // Up to here holdsWord has not been called on this list, so its first answer has to take
        // in all 200 edits.
        const QStringList editedNames = names(edited);
        for (const QString &w : words)
            QVERIFY2(edited.holdsWord(w) == scan(editedNames, w), qPrintable(w));
    }

    void loadMergesRepeatedNames()
    {
        TempSupportFolders folders;
        QVERIFY(installFixture(QStringLiteral("dictionaries/ingredients-repeated-name.cvbook"), kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        // Merging a repeated name while loading does not count as a change, so opening such a file
        // does not cause it to be rewritten.
        QVERIFY(!list.isChanged());
        QCOMPARE(list.ingredientCount(), 5); // the repeated "basil" left a blank row
        QCOMPARE(list.getIngredient(0), QStringLiteral("basil"));
        QCOMPARE(list.getAlternates(0), QStringLiteral("sweet basil"));
        QCOMPARE(list.getNotes(0), QStringLiteral("tear the leaves"));
        QCOMPARE(list.getIngredient(1), QStringLiteral("flour"));
        QVERIFY(list.getAlternates(1).isEmpty());
        // The repeated line's details fill what the first line left empty. The first row keeps its
        // place and the repeat's row turns blank, so later lines keep their row numbers.
        QCOMPARE(list.getNotes(1), QStringLiteral("sift first"));
        QVERIFY(list.getIngredient(2).isEmpty());
        QCOMPARE(list.contains(QStringLiteral("eggplant")), 3);

        // The addition marks the list as changed; without that the save below would write nothing.
        list.add(QStringLiteral("sugar"));
        QVERIFY(list.save(kBase));
        QVERIFY(!list.isChanged());
        // The blank row is left out. Flour has notes but no alternates, so both tabs are written
        // to keep the notes in the third field, while empty fields at the end of a line are
        // dropped.
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)),
                 QByteArray("basil\tsweet basil\ttear the leaves\nflour\t\tsift first\n"
                            "aubergine\teggplant\nsalt\nsugar\n"));

        // Removed rows are not written; the next load numbers the rest afresh.
        list.remove(1);
        QVERIFY(list.save(kBase));
        ingredientList again;
        again.init();
        QVERIFY(again.load(kBase));
        // In memory the rows were basil, two blanks, aubergine, salt and sugar. Four names reach
        // the file, so aubergine moves from row 3 to row 1.
        QCOMPARE(again.ingredientCount(), 4);
        QCOMPARE(again.find(QStringLiteral("aubergine")), 1);
    }

    // Each line reads as the row it has always read as, however it is written, and the
    // save writes that row back: a name, alternates and notes as the file gives them,
    // cleaned only where they must be.
    void linesReadAsTheirRows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("first"); // the first row: name, alternates, notes
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("saved");
        // Fields that are left out become empty strings, so the list has the three entries the
        // test reads by position.
        const auto fields = [](const QString &n, const QString &a = QString(), const QString &x = QString()) {
            return QStringList{n, a, x};
        };
        QTest::newRow("name") << QByteArray("salt\n") << fields("salt") << qint64(1) << QByteArray("salt\n");
        QTest::newRow("all three") << QByteArray("salt\tsea salt, fleur de sel\tkeep dry\n")
                                   << fields("salt", "sea salt, fleur de sel", "keep dry") << qint64(1)
                                   << QByteArray("salt\tsea salt, fleur de sel\tkeep dry\n");
        QTest::newRow("notes without alternates") << QByteArray("salt\t\tkeep dry") << fields("salt", "", "keep dry")
                                                  << qint64(1) << QByteArray("salt\t\tkeep dry\n");
        QTest::newRow("empty fields after") << QByteArray("salt\tsea salt\t\nsugar\t\t\n")
                                            << fields("salt", "sea salt") << qint64(2)
                                            << QByteArray("salt\tsea salt\nsugar\n");
        // A line has three fields; what follows the third tab is dropped on loading and does not
        // come back on saving.
        QTest::newRow("a fourth field") << QByteArray("salt\ta\tb\tc\n") << fields("salt", "a", "b") << qint64(1)
                                        << QByteArray("salt\ta\tb\n");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFsalt\nsugar\n") << fields("salt") << qint64(2)
                                         << QByteArray("salt\nsugar\n");
        // U+FEFF is taken out of the name and the alternates, where it would spoil lookups unseen,
        // but stays in the notes. The literal is split before the a because that letter is a hex
        // digit and would join the escape.
        QTest::newRow("U+FEFF inside") << QByteArray("sa\xEF\xBB\xBFlt\tse\xEF\xBB\xBF" "a\tn\xEF\xBB\xBFo\n")
                                       << fields("salt", "sea", QStringLiteral("n\uFEFFo")) << qint64(1)
                                       << QByteArray("salt\tsea\tn\xEF\xBB\xBFo\n");
        // A lone E9 byte is not valid UTF-8. It is read as U+FFFD, and the save writes that
        // character's three bytes, so the original byte is gone from the file.
        QTest::newRow("not UTF-8") << QByteArray("caf\xE9\tx\n") << fields(QStringLiteral("caf\uFFFD"), "x")
                                   << qint64(1) << QByteArray("caf\xEF\xBF\xBD\tx\n");
        QTest::newRow("accented") << QByteArray("Crème fraîche\tcreme fraiche\n")
                                  << fields(QStringLiteral("Crème fraîche"), "creme fraiche") << qint64(1)
                                  << QByteArray("Crème fraîche\tcreme fraiche\n");
        // The second line fills the empty alternates and notes of the first. The third finds both
        // taken and changes nothing, yet both repeats keep a blank row, which makes the count 3.
        QTest::newRow("repeated name fills the first")
            << QByteArray("salt\nSALT\tsea salt\tkeep dry\nSalt\tother\tother\n")
            << fields("salt", "sea salt", "keep dry") << qint64(3) << QByteArray("salt\tsea salt\tkeep dry\n");
        // Fields are filled one by one: the first line keeps its own alternate c and takes just
        // the missing note.
        QTest::newRow("repeated, accented") << QByteArray("Crème\tc\nCRÈME\td\tnote\n")
                                            << fields(QStringLiteral("Crème"), "c", "note") << qint64(2)
                                            << QByteArray("Crème\tc\tnote\n");
        // The final sigma folds to the same letter as the ordinary one, so the capitals repeat the
        // first name although lowering them letter by letter could give another ending.
        QTest::newRow("repeated through a folded letter") << QByteArray("σαλατας\nΣΑΛΑΤΑΣ\tx\n")
                                                          << fields(QStringLiteral("σαλατας"), "x") << qint64(2)
                                                          << QByteArray("σαλατας\tx\n");
        QTest::newRow("a letter folded alone is no repeat") << QByteArray("straße\nSTRASSE\tx\n")
                                                            << fields(QStringLiteral("straße")) << qint64(2)
                                                            << QByteArray("straße\nSTRASSE\tx\n");
        // Blank lines take up rows 0 and 1 and salt becomes row 2. The save leaves them out.
        QTest::newRow("blank lines") << QByteArray("\n\nsalt\n") << fields("") << qint64(3)
                                     << QByteArray("salt\n");
        QTest::newRow("empty file") << QByteArray() << fields("") << qint64(0) << QByteArray();
    }
    void linesReadAsTheirRows()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, first);
        QFETCH(qint64, count);
        QFETCH(QByteArray, saved);
        TempSupportFolders folders;
        QVERIFY(installText(file, kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        QCOMPARE(list.ingredientCount(), count);
        if (count > 0) {
            QCOMPARE(list.getIngredient(0), first.at(0));
            QCOMPARE(list.getAlternates(0), first.at(1));
            QCOMPARE(list.getNotes(0), first.at(2));
        }
        // Every name read is found again, as written and in capitals.
        for (qint64 row = 0; row < count; ++row) {
            const QString name = list.getIngredient(row);
            if (name.isEmpty())
                continue;
            QCOMPARE(list.find(name), row);
            // Capitals can fold to another text than the name does. In capitals straße becomes
            // STRASSE, which one data row uses as the name of its second line, so the lookup would
            // rightly lead elsewhere.
            if (name.toUpper().toCaseFolded() == name.toCaseFolded())
                QCOMPARE(list.contains(name.toUpper()), row);
            for (const QString &a : list.getAlternates(row).split(QLatin1Char(','), Qt::SkipEmptyParts))
                QCOMPARE(list.contains(a.trimmed()), row);
        }
        // Loading leaves the list unchanged and the save would then skip the file. Marking it
        // forces the write, so the cleaned text can be compared.
        list.hasBeenChanged();
        QVERIFY(list.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), saved);
    }

    // Rows changed after the file was read, again and again, keep their texts, and the
    // file then written holds each row's last text.
    void rowsChangedManyTimesKeepTheirLastText()
    {
        TempSupportFolders folders;
        QVERIFY(installText("salt\npepper\tblack pepper\nsugar\n", kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        // Long notes written 60000 times add up to over 18 million characters for a single row, so
        // texts that have been replaced pile up unless the list copes with them.
        const QString notes = QString(300, QLatin1Char('n'));
        for (int i = 0; i < 60000; ++i) {
            list.update(1, QStringLiteral("pepper %1").arg(i));
            list.updateNotes(1, notes + QString::number(i));
            list.updateAlternate(2, QStringLiteral("white sugar %1").arg(i));
        }
        QCOMPARE(list.getIngredient(0), QStringLiteral("salt"));
        QCOMPARE(list.getIngredient(1), QStringLiteral("pepper 59999"));
        // These alternates came from the file and were not edited. They must survive the changes
        // to the name and notes of the same row.
        QCOMPARE(list.getAlternates(1), QStringLiteral("black pepper"));
        QCOMPARE(list.getNotes(1), notes + QStringLiteral("59999"));
        QCOMPARE(list.contains(QStringLiteral("white sugar 59999")), 2);
        // The alternate from the round before last must be out of the index, not merely hidden
        // behind the newer one.
        QCOMPARE(list.contains(QStringLiteral("white sugar 59998")), -1);
        QCOMPARE(list.find(QStringLiteral("pepper 100")), -1);
        QVERIFY(list.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)),
                 QByteArray("salt\npepper 59999\tblack pepper\t") + notes.toUtf8()
                     + QByteArray("59999\nsugar\twhite sugar 59999\n"));
    }

    void missingFileStartsEmptyAndChanged()
    {
        TempSupportFolders folders;
        ingredientList list;
        // A missing file is no error: the load succeeds with no rows. The list counts as changed,
        // so the next save creates the file, empty as it is.
        QVERIFY(list.load(kBase));
        QCOMPARE(list.ingredientCount(), 0);
        QVERIFY(list.isChanged());
        QVERIFY(list.save(kBase));
        QVERIFY(QFile::exists(SupportPaths::supportFile(kBase)));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray());
    }

    void unchangedDictionaryLeavesTheFileAlone()
    {
        TempSupportFolders folders;
        QVERIFY(installText("salt\n", kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        // The file is altered behind the list's back. Had the save written without a change
        // pending, it would have replaced this text with the "salt" still in memory.
        QVERIFY(writeAll(SupportPaths::supportFile(kBase), "edited elsewhere\n"));
        QVERIFY(list.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("edited elsewhere\n"));
    }

    // Text fields give tabs and line feeds; the file must keep one entry per line.
    void writerNeverSplitsALine()
    {
        TempSupportFolders folders;
        ingredientList list;
        list.init();
        list.add(QStringLiteral("green\tbeans"));
        list.updateAlternate(0, QStringLiteral("snap\nbeans"));
        list.updateNotes(0, QStringLiteral("first line\nsecond\r\nthird\tend"));
        QVERIFY(list.save(kBase));
        // In the name and alternates a tab or line feed becomes a blank. Notes keep their line
        // breaks as the byte 01, one for a line feed and one for the pair CR LF, while their tab
        // becomes a blank.
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)),
                 QByteArray("green beans\tsnap beans\tfirst line\x01second\x01third end\n"));
        ingredientList again;
        again.init();
        QVERIFY(again.load(kBase));
        QCOMPARE(again.ingredientCount(), 1);
        // Loading does not turn the byte 01 back into a line feed; notes come out of the list with
        // it still inside.
        QCOMPARE(again.getNotes(0), QStringLiteral("first line\x01second\x01third end"));
    }

    void unreadableFileIsKeptAndNeverSavedOver()
    {
        TempSupportFolders folders;
        // A folder in place of the file: it exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(SupportPaths::supportFile(kBase)));
        ingredientList list;
        list.init();
        QString error;
        QVERIFY(!list.load(kBase, &error));
        QVERIFY(error.contains(QStringLiteral("Cardovelle Ingredients.cvbook")));
        // The failed load leaves the list protected, and this state, not the missing rows, is what
        // makes the save below refuse. Otherwise an empty list could replace a file that merely
        // could not be read this time.
        QVERIFY(list.isFileProtected());
        QCOMPARE(list.ingredientCount(), 0);

        list.add(QStringLiteral("salt")); // work goes on without the file
        QCOMPARE(list.contains(QStringLiteral("salt")), 0);
        // The addition is not saved, and the save says so rather than succeeding.
        error.clear();
        QVERIFY(!list.save(kBase, &error));
        QCOMPARE(error, SupportFile::notSavedOverMessage(SupportPaths::supportFile(kBase)));
        // The refused save must leave the changed flag set, because the addition exists in memory
        // alone.
        QVERIFY(list.isChanged());
        QVERIFY(QFileInfo(SupportPaths::supportFile(kBase)).isDir());
    }

    void failedWriteKeepsTheOldFileAndTheChangedFlag()
    {
        TempSupportFolders folders;
        QVERIFY(installText("salt\n", kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        list.add(QStringLiteral("pepper"));

        // A preferences folder under a plain file cannot be written.
        const QString blocker = folders.scratchFile(QStringLiteral("plain-file"));
        QVERIFY(writeAll(blocker, "x"));
        // supportFile builds its path from the preferences folder, so the good one is kept and has
        // to be put back before the old file can be read.
        const QString good = SupportPaths::preferencesFolder();
        SupportPaths::setPreferencesFolder(blocker + QStringLiteral("/prefs"));
        QString error;
        QVERIFY(!list.save(kBase, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(list.isChanged());

        SupportPaths::setPreferencesFolder(good);
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("salt\n"));
        // This second save writes because the failed one left the list marked as changed. Had the
        // flag been cleared, pepper would be lost without notice.
        QVERIFY(list.save(kBase));
        QCOMPARE(readAll(SupportPaths::supportFile(kBase)), QByteArray("salt\npepper\n"));
    }

    void emptyNameLinesAndLineEnds()
    {
        TempSupportFolders folders;
        // CR LF ends one line, not two, a lone CR ends a line as well, and the last line needs no
        // ending. The text therefore gives four rows, the second with alternates and notes but no
        // name.
        QVERIFY(installText("salt\r\n\tsea salt\tx\r\npepper\rsugar", kBase));
        ingredientList list;
        list.init();
        QVERIFY(list.load(kBase));
        QCOMPARE(list.getIngredient(0), QStringLiteral("salt"));
        QVERIFY(list.getIngredient(1).isEmpty());
        QCOMPARE(list.getIngredient(2), QStringLiteral("pepper"));
        QCOMPARE(list.getIngredient(3), QStringLiteral("sugar"));
        // An ingredient line without an ingredient comes back without one.
        QCOMPARE(list.contains(QString()), 1);
        // Nothing was edited, so the save succeeds without having to write, and the list stays
        // unchanged.
        QVERIFY(list.save(kBase) && !list.isChanged());
    }

    // A book of thousands of lines looks up tens of thousands of names.
    void lookupsStayFastOnABigDictionary()
    {
        ingredientList list;
        list.init();
        for (int i = 0; i < 20000; ++i) {
            list.add(QStringLiteral("ingredient %1").arg(i));
            list.updateAlternate(i, QStringLiteral("alt %1,other %1").arg(i));
        }
        // The clock starts after the list is built, so only lookups are timed.
        QElapsedTimer timer;
        timer.start();
        qint64 sum = 0;
        // The capitals force folding, and "other" occurs in alternates alone, so each lookup first
        // misses among the names. A scan would need up to 20000 rows for each of 50000 lookups.
        for (int i = 0; i < 50000; ++i)
            sum += list.contains(QStringLiteral("OTHER %1").arg(i % 20000));
        // A miss adds -1, so with no matches at all the sum would be -50000. The check shows that
        // the quick answers are also real ones.
        QVERIFY(sum > 0);
        // Two seconds for 50000 lookups allow 40 microseconds each, which leaves an indexed lookup
        // ample room on a slow machine.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(tst_ingredientlist)
#include "tst_ingredientlist.moc"
