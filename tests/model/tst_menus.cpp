// Meal menus in memory and in their file "Cardovelle Menus.cvbook": the slots of a menu
// and of the list, the changed flag, reading every form of file the writer makes and the
// damaged ones it does not, and a file that must never be saved over.

#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/SupportFile.h"
#include "model/menuClass.h"
#include "model/menuList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// The path is worked out at each call, so it follows whichever preferences folder is set at that
// moment.
QString menusPath()
{
    return SupportPaths::supportFile(menuList::kFileName);
}

// A failed check in a helper is recorded but returns from the helper alone, so the calling test
// runs on. The file is closed on return, which puts the bytes on disk before a list loads them.
void writeFile(const QByteArray &bytes)
{
    QFile file(menusPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A missing or unreadable file gives the same empty array as an empty one; a test that must tell
// them apart asks QFileInfo as well.
QByteArray readFile()
{
    QFile file(menusPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The menus as "name: title|title" lines, slot by slot; a free title slot shows as "_"
// up to the last used one.
QStringList describe(const menuList &menus)
{
    QStringList out;
    for (qint64 i = 0; i < menus.count(); ++i) {
        const auto menu = menus.menuAt(i);
        // Stays -1 for a menu without titles, so no cell is added and the line is just the name,
        // colon and blank, as in "A: ". With Pie in slot 1 alone the line is "A: _|Pie".
        int last = -1;
        for (int slot = 0; slot < menuClass::kSlots; ++slot)
            if (!menu->getRecipe(slot).isEmpty())
                last = slot;
        QStringList cells;
        for (int slot = 0; slot <= last; ++slot)
            cells << (menu->getRecipe(slot).isEmpty() ? QStringLiteral("_") : menu->getRecipe(slot));
        out << menu->getName() + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
    }
    return out;
}

// The menus as "name: title|title", the used slots only.
QStringList packed(const menuList &menus)
{
    // Unlike describe, this hides free slots, so a menu with gaps compares equal to its packed
    // copy read back from a file.
    QStringList out;
    for (qint64 i = 0; i < menus.count(); ++i)
        out << menus.menuAt(i)->getName() + QStringLiteral(": ") + menus.menuAt(i)->titles().join(QLatin1Char('|'));
    return out;
}

QStringList names(const menuList &menus)
{
    QStringList out;
    for (qint64 i = 0; i < menus.count(); ++i)
        out << menus.menuAt(i)->getName();
    return out;
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so a menus file
// written by one row is not there for the next.
class tst_menus : public QObject
{
    Q_OBJECT

    TempSupportFolders *m_folders = nullptr;

private slots:
    void init() { m_folders = new TempSupportFolders; }
    void cleanup()
    {
        // Runs after a failed test too, because a failed QVERIFY merely returns from the test
        // function.
        delete m_folders;
        m_folders = nullptr;
    }

    // --- One menu --------------------------------------------------------------------------

    void aMenuFillsItsLowestFreeSlotAndHoldsAtMost101Titles()
    {
        menuClass menu;
        // The three titles take slots 0, 1 and 2; a title already in the menu is accepted again.
        QVERIFY(menu.add(QStringLiteral("Pie")));
        QVERIFY(menu.add(QStringLiteral("Soup")));
        QVERIFY(menu.add(QStringLiteral("Pie")));
        // Removing frees the lowest equal slot only, letter case ignored; nothing moves.
        menu.remove(QStringLiteral("pie"));
        // Slot 0 is cleared although slot 2 holds the same title. Bread then fills slot 0, which
        // gives Bread, Soup, Pie.
        QCOMPARE(menu.getRecipe(0), QString());
        QCOMPARE(menu.getRecipe(1), QStringLiteral("Soup"));
        QCOMPARE(menu.getRecipe(2), QStringLiteral("Pie"));
        QVERIFY(menu.add(QStringLiteral("Bread")));
        QCOMPARE(menu.getRecipe(0), QStringLiteral("Bread"));
        menu.remove(QStringLiteral("Cake")); // not held: nothing
        QCOMPARE(menu.titles(), QStringList({"Bread", "Soup", "Pie"}));

        // An empty title changes nothing.
        QVERIFY(menu.add(QString()));
        // Adding the empty title returned true although nothing was stored, so true does not prove
        // that a slot was taken; false is the answer of a full menu.
        QCOMPARE(menu.titles().size(), 3);

        // Slots 0 to 2 are in use, so counting from 3 makes each title's number equal its slot,
        // and T100 lands in slot 100, the last of the 101.
        for (int i = 3; i < menuClass::kSlots; ++i)
            QVERIFY(menu.add(QStringLiteral("T%1").arg(i)));
        QVERIFY(menu.isFull());
        QVERIFY(!menu.add(QStringLiteral("One too many")));
        QCOMPARE(menu.getRecipe(100), QStringLiteral("T100"));
        // An index outside the slots, on either side, reads as an empty title, just as a free slot
        // does.
        QCOMPARE(menu.getRecipe(101), QString());
        QCOMPARE(menu.getRecipe(-1), QString());
    }

    void updateRecipeListPacksTheTitlesAndDropsTheSurplus()
    {
        // Before the update slot 0 is free and B and C stand in 1 and 2. The new list is shorter
        // than that, so slot 2 must be emptied as well or C would survive.
        menuClass menu;
        menu.add(QStringLiteral("A"));
        menu.add(QStringLiteral("B"));
        menu.add(QStringLiteral("C"));
        menu.remove(QStringLiteral("A"));
        menu.updateRecipeList({QStringLiteral("Pie"), QStringLiteral("Zucchini Bread")});
        QCOMPARE(menu.getRecipe(0), QStringLiteral("Pie"));
        QCOMPARE(menu.getRecipe(1), QStringLiteral("Zucchini Bread"));
        QCOMPARE(menu.getRecipe(2), QString());

        QStringList many;
        for (int i = 0; i < 150; ++i)
            many << QStringLiteral("R%1").arg(i);
        // Of R0 to R149 the first 101 are kept, so R100 is the last and the other 49 are dropped
        // without an error.
        menu.updateRecipeList(many);
        QCOMPARE(menu.titles().size(), 101);
        QCOMPARE(menu.getRecipe(100), QStringLiteral("R100"));
    }

    void namesAndTitlesAreKeptToOneLine()
    {
        menuClass menu;
        // The carriage return and line feed together become one blank, the tab becomes another,
        // and the control character at the end vanishes. The file holds one entry per line, so a
        // line break left in a name would split it.
        menu.setName(QStringLiteral("Week\r\none\ttwo\x01"));
        QCOMPARE(menu.getName(), QStringLiteral("Week one two"));
        // U+2028 is the Unicode line separator; it becomes a blank as a line feed does.
        menu.add(QStringLiteral("Pie\nCrust") + QChar(0x2028) + QStringLiteral("x"));
        QCOMPARE(menu.getRecipe(0), QStringLiteral("Pie Crust x"));
    }

    // --- The list of menus ----------------------------------------------------------------------

    void theListAddsRemovesAndMovesMenusAndMarksEveryChange()
    {
        menuList menus;
        QVERIFY(!menus.isChanged());
        // An empty name does nothing, the flag included.
        QVERIFY(!menus.add(QString()));
        QVERIFY(!menus.isChanged());
        menus.remove(QString());
        QVERIFY(!menus.isChanged());

        // The returned pointer is kept to show further down that a lookup by name gives this same
        // menu object. A refused add returns null.
        const auto a = menus.add(QStringLiteral("A"));
        menus.add(QStringLiteral("B"));
        menus.add(QStringLiteral("C"));
        menus.add(QStringLiteral("D"));
        QVERIFY(a && menus.isChanged());

        // Moving keeps the menus packed; every move is a change to save.
        struct Move { qint64 from, to; QStringList after; };
        // The rows build on one another: each starts from the order the row before left. The
        // target is the menu's index after the move, so 0 to 2 turns A B C D into B C A D. Equal
        // indexes, -1 and 4 (one past the last index, 3) leave the order alone.
        const QList<Move> moves = {
            {0, 2, {"B", "C", "A", "D"}},
            {3, 1, {"B", "D", "C", "A"}},
            {2, 2, {"B", "D", "C", "A"}},
            {-1, 2, {"B", "D", "C", "A"}},
            {1, 4, {"B", "D", "C", "A"}},
        };
        for (const Move &move : moves) {
            // Saving clears the flag, so what is read after the move comes from that move alone.
            // The scratch name keeps the real menus file out of it.
            menus.save(QStringLiteral("Scratch Menus"));
            QVERIFY(!menus.isChanged());
            const QStringList before = names(menus);
            menus.moveMenu(move.from, move.to);
            QCOMPARE(names(menus), move.after);
            // The flag must be set exactly when the order changed, so a refused move leaves
            // nothing to save.
            QCOMPARE(menus.isChanged(), before != move.after);
        }

        // Found by name ignoring letter case; removal by name moves the later ones up.
        QCOMPARE(menus.getMenu(QStringLiteral("a")), a);
        menus.remove(QStringLiteral("b"));
        QCOMPARE(names(menus), QStringList({"D", "C", "A"}));
        menus.save(QStringLiteral("Scratch Menus"));
        // Removing a name that is not in the list still sets the changed flag, while the empty
        // name above leaves it alone.
        menus.remove(QStringLiteral("nobody"));
        QVERIFY(menus.isChanged());
        QCOMPARE(menus.count(), 3);
    }

    void menusOfTheSameNameAreTold()
    {
        menuList menus;
        // Names differing in letter case alone are both admitted, and a lookup by name gives the
        // earlier one.
        const auto first = menus.add(QStringLiteral("Party"));
        const auto second = menus.add(QStringLiteral("party"));
        QCOMPARE(menus.getMenu(QStringLiteral("PARTY")), first);
        // The planner acts on the menu of its row: the second goes, the first stays.
        QVERIFY(menus.removeMenu(second.get()));
        QCOMPARE(menus.count(), 1);
        QCOMPARE(menus.menuAt(0), first);
        // removeMenu and indexOf go by the object and not by its name: the second menu is not
        // found although "Party" would match its name.
        QVERIFY(!menus.removeMenu(second.get()));
        QCOMPARE(menus.indexOf(second.get()), -1);
        QCOMPARE(menus.indexOf(first.get()), 0);
    }

    void theListHoldsAtMost101Menus()
    {
        menuList menus;
        for (int i = 0; i < menuList::kSlots; ++i)
            QVERIFY(menus.add(QStringLiteral("M%1").arg(i)));
        QVERIFY(menus.isFull());
        menus.save(QStringLiteral("Scratch Menus"));
        QVERIFY(!menus.add(QStringLiteral("One too many")));
        QCOMPARE(menus.count(), 101);
        // Valid indexes run from 0 to 100; one past the end gives null.
        QCOMPARE(menus.menuAt(101), nullptr);
    }

    // --- The file ---------------------------------------------------------------------------

    void withoutAFileTheListIsEmptyAndTheFirstSaveWritesTheHeader()
    {
        menuList menus;
        // A missing file is no error: load returns true, and the list is marked changed so that
        // the next save creates the file.
        QVERIFY(menus.load(menuList::kFileName));
        QCOMPARE(menus.count(), 0);
        QVERIFY(menus.isChanged());
        QVERIFY(!menus.isFileProtected());
        QVERIFY(menus.save(menuList::kFileName));
        QCOMPARE(readFile(), QByteArray("Cardovelle Menus version 1.0\n"));
        // Two saves in a row write once: the first clears the flag.
        QFile::remove(menusPath());
        // The file was deleted first, so a second write would show by bringing it back. With the
        // flag clear, save reports success without touching the disk.
        QVERIFY(menus.save(menuList::kFileName));
        QVERIFY(!QFileInfo::exists(menusPath()));
    }

    void whatTheWriterWritesComesBackWhole()
    {
        menuList menus;
        menus.load(menuList::kFileName);
        const auto week = menus.add(QStringLiteral("Week"));
        week->add(QStringLiteral("gap"));
        week->add(QStringLiteral("Pie"));
        week->add(QStringLiteral("gap2"));
        // The title contains the closing tag itself and is written without escaping, so reading
        // must not end the title at the first closing tag it meets.
        week->add(QStringLiteral("A </string> & <b>"));
        week->remove(QStringLiteral("gap"));
        week->remove(QStringLiteral("gap2"));
        menus.add(QStringLiteral("  ")); // blanks are a name
        // add refuses an empty name, so a nameless menu is made by renaming one that is already in
        // the list.
        const auto nameless = menus.add(QStringLiteral("x"));
        nameless->setName(QString());
        nameless->add(QStringLiteral("Soup"));
        // Week, the blank name and the nameless menu make three; 98 more fill all 101 places. The
        // accented letter checks that text beyond ASCII survives the file.
        for (int i = 0; i < 98; ++i)
            menus.add(QStringLiteral("Filler %1").arg(i))->add(QStringLiteral("\u00C9clair %1").arg(i));
        QCOMPARE(menus.count(), 101);
        QVERIFY(menus.save(menuList::kFileName));

        const QByteArray bytes = readFile();
        QVERIFY(bytes.startsWith("Cardovelle Menus version 1.0\n<key>menu</key><string>Week</string>\n"
                                 "<string>Pie</string>\n<string>A </string> & <b></string>\n<key>end menu</key>\n"
                                 "<key>menu</key><string>  </string>\n<key>end menu</key>\n"
                                 "<key>menu</key><string></string>\n<string>Soup</string>\n<key>end menu</key>\n"));

        menuList again;
        QVERIFY(again.load(menuList::kFileName));
        QVERIFY(!again.isChanged());
        // packed is used because the gaps are not written: describe would give "_|Pie|_|…" for the
        // first list and "Pie|…" for the second.
        QCOMPARE(packed(again), packed(menus));
        // Titles that stood in slots 1 and 3 come back packed.
        QCOMPARE(again.menuAt(0)->getRecipe(0), QStringLiteral("Pie"));
        QCOMPARE(again.menuAt(0)->getRecipe(1), QStringLiteral("A </string> & <b>"));
    }

    // Whatever a file held, what the writer makes of it is written the same way again: a
    // title or name is cleaned to one line before it is known to be empty. A title of
    // control characters only used to be written as an empty title once (taking its
    // slot), and left out the next time.
    void whatIsReadIsWrittenTheSameTwice_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("menus"); // as written the first time, read back
        // Cleaning leaves nothing of the title and a free slot is not written, so Pie is in slot 0
        // when read back: "A: Pie" and not "A: _|Pie".
        QTest::newRow("a title of control characters only")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<string>\x01\x1B</string>\n"
                          "<string>Pie</string>\n<key>end menu</key>\n")
            << QStringList{"A: Pie"};
        QTest::newRow("a name of control characters only")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>\x02</string>\n<string>Pie</string>\n"
                          "<key>end menu</key>\n")
            << QStringList{": Pie"};
        // The two literals have no comma between them and form one entry. Its two blanks after the
        // colon are the separator and the tab that began the title.
        QTest::newRow("tabs and control characters inside")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>Week\tend\x7F</string>\n"
                          "<string>\tPie\x03 crust</string>\n<key>end menu</key>\n")
            << QStringList{"Week end: " " Pie crust"};
        // The tab is turned into a blank, and a blank is not empty, so the title keeps its slot
        // and is written.
        QTest::newRow("a tab alone is a blank title")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<string>\t</string>\n"
                          "<key>end menu</key>\n")
            << QStringList{"A:  "};
    }

    void whatIsReadIsWrittenTheSameTwice()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, menus);
        writeFile(file);
        menuList first;
        QVERIFY(first.load(menuList::kFileName));
        // A freshly loaded list is unchanged and save would write nothing; without this the test
        // would compare the input file with itself.
        first.hasBeenChanged();
        QVERIFY(first.save(menuList::kFileName));
        const QByteArray once = readFile();

        menuList second;
        QVERIFY(second.load(menuList::kFileName));
        // describe shows free slots, so an empty title written in the first round would appear
        // here as "_".
        QCOMPARE(describe(second), menus);
        second.hasBeenChanged();
        QVERIFY(second.save(menuList::kFileName));
        QCOMPARE(readFile(), once);
    }

    void filesTheWriterDoesNotMakeAreReadSafely_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("menus");

        QTest::newRow("header in other letter case, tags too, CR LF ends")
            << QByteArray("CARDOVELLE MENUS VERSION 1.0\r\n<KEY>MENU</KEY><STRING>Sunday</STRING>\r\n"
                          "<STRING>Roast</STRING>\r\n<Key>End Menu</Key>\r\n")
            << QStringList{"Sunday: Roast"};
        QTest::newRow("old Mac line ends")
            << QByteArray("Cardovelle Menus version 1.0\r<key>menu</key><string>A</string>\r<string>x</string>\r"
                          "<key>end menu</key>")
            << QStringList{"A: x"};
        // An empty title read from a file does take a slot, unlike one passed to add, so Pie
        // stands in slot 1.
        QTest::newRow("empty title keeps its slot")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<string></string>\n"
                          "<string>Pie</string>\n<key>end menu</key>\n")
            << QStringList{"A: _|Pie"};
        // Outside a block the blank line counts as a menu of its own without name or titles, and
        // the start line after it still opens B.
        QTest::newRow("blank line between blocks is a nameless menu")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<key>end menu</key>\n\n"
                          "<key>menu</key><string>B</string>\n<key>end menu</key>\n")
            << QStringList{"A: ", ": ", "B: "};
        // While A's block is open, B's start line is neither a title nor a new menu: the name B is
        // lost and its title 2 joins A.
        QTest::newRow("missing end line runs on into the next menu")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<string>1</string>\n"
                          "<key>menu</key><string>B</string>\n<string>2</string>\n<key>end menu</key>\n")
            << QStringList{"A: 1|2"};
        // In these lines the text after the opening tag is shorter than a closing tag, and it
        // reads as empty. The two such titles still take slots 0 and 1, which puts Pie in slot 2.
        QTest::newRow("short start and title lines give empty texts")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key>\n<string>\n<string>x\n<string>Pie</string>\n"
                          "<key>end menu</key>\n<key>menu</key><string>ab\n<key>end menu</key>\n")
            << QStringList{": _|_|Pie", ": "};
        QTest::newRow("other lines inside a block are skipped")
            << QByteArray("Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n<note>hi</note>\n"
                          "<string>Pie</string>\n<key>end menu</key>\n")
            << QStringList{"A: Pie"};
        // No bytes at all is accepted without a header, whereas a file whose first line is blank
        // is refused.
        QTest::newRow("a file that is empty holds no menus")
            << QByteArray() << QStringList{};
        // The literal is split after the mark because C is a hexadecimal digit and would otherwise
        // be read as part of the \xBF escape.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF" "Cardovelle Menus version 1.0\n<key>menu</key><string>A</string>\n"
                          "<key>end menu</key>\n")
            << QStringList{"A: "};
    }

    void filesTheWriterDoesNotMakeAreReadSafely()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, menus);
        writeFile(file);
        menuList list;
        QString error;
        QVERIFY(list.load(menuList::kFileName, &error));
        QCOMPARE(error, QString());
        // Although the writer would lay these files out differently, loading does not mark the
        // list changed, so merely opening one does not rewrite it.
        QVERIFY(!list.isChanged());
        QVERIFY(!list.isFileProtected());
        QCOMPARE(describe(list), menus);
    }

    void moreThan101TitlesOrMenusInAFileAreCutToTheSlots()
    {
        QByteArray bytes("Cardovelle Menus version 1.0\n<key>menu</key><string>Big</string>\n");
        for (int i = 0; i < 130; ++i)
            bytes += "<string>T" + QByteArray::number(i) + "</string>\n";
        bytes += "<key>end menu</key>\n";
        // With Big in front these make 111 menus, ten more than fit: Big takes index 0, M0 to M99
        // take 1 to 100, and M100 to M109 are dropped.
        for (int i = 0; i < 110; ++i)
            bytes += "<key>menu</key><string>M" + QByteArray::number(i) + "</string>\n<key>end menu</key>\n";
        writeFile(bytes);
        menuList list;
        QVERIFY(list.load(menuList::kFileName));
        QCOMPARE(list.count(), 101);
        QCOMPARE(list.menuAt(0)->titles().size(), 101);
        QCOMPARE(list.menuAt(0)->getRecipe(100), QStringLiteral("T100"));
        // The block's end is still found: the next menu is the next block.
        QCOMPARE(list.menuAt(1)->getName(), QStringLiteral("M0"));
        QCOMPARE(list.menuAt(100)->getName(), QStringLiteral("M99"));
    }

    void aFileOfAnotherKindIsKeptAndNeverSavedOver_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("another version") << QByteArray("Cardovelle Menus version 2.0\n<key>menu</key>\n");
        QTest::newRow("another program's file") << QByteArray("<?xml version=\"1.0\"?>\n<plist>\n");
        // The header must be the very first line; the right text one line further down does not
        // count.
        QTest::newRow("a blank first line") << QByteArray("\nCardovelle Menus version 1.0\n");
    }

    void aFileOfAnotherKindIsKeptAndNeverSavedOver()
    {
        QFETCH(QByteArray, file);
        writeFile(file);
        menuList menus;
        QString error;
        QVERIFY(!menus.load(menuList::kFileName, &error));
        QCOMPARE(menus.count(), 0);
        QVERIFY(menus.isFileProtected());
        QCOMPARE(error, QStringLiteral("The file \"Cardovelle Menus.cvbook\" could not be read (its first line is "
                                       "not \"Cardovelle Menus version 1.0\"). It is kept as it is and will not be "
                                       "saved over; the list of meal menus starts empty for now."));
        // The user keeps working with menus; the file stays as it was.
        menus.add(QStringLiteral("New"));
        // For a protected file save returns true and writes nothing, so its result does not tell
        // whether the new menu reached the disk; the comparison of the bytes does.
        QVERIFY(menus.save(menuList::kFileName));
        QCOMPARE(readFile(), file);
    }

    void aFileThatCannotBeReadIsKeptAndNeverSavedOver()
    {
        // A folder in the file's place cannot be read (running as root, permissions would not stop it).
        QVERIFY(QDir().mkpath(menusPath()));
        menuList menus;
        QString error;
        QVERIFY(!menus.load(menuList::kFileName, &error));
        QVERIFY(menus.isFileProtected());
        QVERIFY(error.startsWith(QStringLiteral("The file \"Cardovelle Menus.cvbook\" could not be read (it is a folder")));
        menus.add(QStringLiteral("New"));
        QVERIFY(menus.save(menuList::kFileName));
        // Still a folder, so save neither removed nor replaced what stood in the file's place.
        QVERIFY(QFileInfo(menusPath()).isDir());
    }

    void aFailedWriteKeepsTheOldFileAndTheChangedFlag()
    {
        const QByteArray old("Cardovelle Menus version 1.0\n<key>menu</key><string>Old</string>\n<key>end menu</key>\n");
        writeFile(old);
        menuList menus;
        QVERIFY(menus.load(menuList::kFileName));
        menus.add(QStringLiteral("New"));
        // A folder below a plain file cannot be made, so nothing can be written there.
        const QString blocker = m_folders->scratchFile(QStringLiteral("plain file"));
        {
            // Opening for writing creates the plain file, and the inner block closes it before its
            // path is used as if it were a folder.
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Taken before the switch, since menusPath follows the preferences folder; the folder part
        // of this path is what restores it below.
        const QString kept = menusPath();
        SupportPaths::setPreferencesFolder(blocker + QStringLiteral("/prefs"));
        QString error;
        // The result is held back and checked after the folder is restored: a QVERIFY failing here
        // would return at once and leave the preferences folder pointing below the plain file.
        const bool saved = menus.save(menuList::kFileName, &error);
        SupportPaths::setPreferencesFolder(QFileInfo(kept).path());
        QVERIFY(!saved);
        QVERIFY(error.startsWith(QStringLiteral("Could not save")));
        // The flag must outlive the failure, or the save that follows would take the list as
        // already stored and skip the write.
        QVERIFY(menus.isChanged());
        QCOMPARE(readFile(), old);
        // The next save, where the file can be written, goes through.
        QVERIFY(menus.save(menuList::kFileName));
        QVERIFY(!menus.isChanged());
        QVERIFY(readFile().contains("<string>New</string>"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_menus)
#include "tst_menus.moc"
