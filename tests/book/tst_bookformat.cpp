// The pieces of the book format: the key/string pair reader, the header check and
// the header and block writers.

#include "bookTestSupport.h"

#include <QtTest>

// Checks the text a book is stored as from both sides: pairs and headers are read from text held
// in memory, while saved recipes and books are compared with the expected lines or loaded again.
// Qt Test runs a slot ending in _data first, then the test of the same name once for each row, so
// the names fetched must match the columns added. Tests that save work with global lists shared by
// the whole program, so they create a freshProgramState before anything else.
class tst_bookformat : public QObject
{
    Q_OBJECT

private slots:
    // The word NEXT after a pair shows where the reader stops: it must use up the lines of one
    // pair and no more. Only the row without a closing tag has nothing left over.
    void readsPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("nextLine");

        QTest::newRow("one line, blanks around it")
            << "   <key>serves</key> <string>4 to 6</string>   \nNEXT" << "serves" << "4 to 6" << "NEXT";
        QTest::newRow("tags in capitals")
            << "<KEY>Cook Time</KEY><STRING>1 hour</STRING>\nNEXT" << "Cook Time" << "1 hour" << "NEXT";
        QTest::newRow("value keeps its edges on one line")
            << "<key>recipe title</key> <string>  Soup  </string>\nNEXT" << "recipe title" << "  Soup  " << "NEXT";
        // A line without a pair is no failure. The key comes back empty and the value holds the
        // line without its outer blanks, so a caller can recognise a lone tag.
        QTest::newRow("no pair: the trimmed line")
            << "   </recipe>  \nNEXT" << "" << "</recipe>" << "NEXT";
        QTest::newRow("key without string tag is no pair")
            << "  <key>ingredients</key>\nNEXT" << "" << "<key>ingredients</key>" << "NEXT";
        QTest::newRow("lines of a value kept as written")
            << "  <key>notes</key><string>First.   \n    Indented.\n\nLast.</string>\nNEXT"
            << "notes" << "First.   \n    Indented.\n\nLast." << "NEXT";
        QTest::newRow("value ending with a line break")
            << "<key>notes</key><string>Line\n</string>\nNEXT" << "notes" << "Line\n" << "NEXT";
        // Of the three carriage returns, two stand inside the value and are dropped there; the
        // third follows the closing tag and must not disturb the next line.
        QTest::newRow("carriage returns before line ends dropped")
            << "<key>notes</key><string>a\r\n  b\r\nc</string>\r\nNEXT" << "notes" << "a\n  b\nc" << "NEXT";
        QTest::newRow("closing tag in any case, cut there")
            << "<key>notes</key><string>a\nb</STRING>  \nNEXT" << "notes" << "a\nb" << "NEXT";
        // Without a closing tag the end of the input ends the value, and the reader still returns
        // 0.
        QTest::newRow("value running to the end")
            << "<key>notes</key><string>a\nb" << "notes" << "a\nb" << "";
        QTest::newRow("Base64 lines")
            << "<key>photo</key><string>QUJD\nREVG\nR0g=</string>\nNEXT" << "photo" << "QUJD\nREVG\nR0g=" << "NEXT";
    }

    void readsPairs()
    {
        QFETCH(QString, text);
        QByteArray bytes = text.toUtf8();
        QTextStream in(&bytes);
        // Both start with old text so that rows expecting an empty key prove that the reader
        // clears it.
        QString key = QStringLiteral("old"), value = QStringLiteral("old");
        QCOMPARE(AppBook::readKeyStringPair(in, key, value), 0);
        QTEST(key, "key");
        QTEST(value, "value");
        QTEST(in.readLine(), "nextLine");
    }

    void failedReadKeepsKeyAndValue()
    {
        failingDevice device(QByteArrayLiteral("<key>a</key><string>b</string>\n"), 0);
        QTextStream in(&device);
        device.setStream(&in);
        QString key = QStringLiteral("old key"), value = QStringLiteral("old value");
        QVERIFY(AppBook::readKeyStringPair(in, key, value) != 0);
        QCOMPARE(key, QStringLiteral("old key"));
        QCOMPARE(value, QStringLiteral("old value"));
        // After the failure the stream also counts as ended, so a loop that reads until atEnd
        // stops instead of trying again.
        QVERIFY(AppBook::atEnd(in));
    }

    // Several rows change one detail of the valid 1.4 header by text replacement. A replacement
    // that finds nothing leaves the header valid, so the replaced strings must match what
    // booktext::header writes. The version stays empty wherever the result is not HeaderOk, even
    // for 1.5.
    void checksHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asImport");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("version");

        const QString v14 = booktext::header(QStringLiteral("1.4"));
        QTest::newRow("current book") << v14 << false << int(AppBook::HeaderOk) << "1.4";
        for (const char *v : {"1.0", "1.1", "1.2", "1.3"})
            QTest::newRow(v) << booktext::header(QLatin1String(v)) << false << int(AppBook::HeaderOk) << v;
        QString spread = v14;
        spread.replace(QStringLiteral("\"-//Apple"), QStringLiteral("\n  \"-//Apple"));
        QTest::newRow("declaration over two lines") << spread << false << int(AppBook::HeaderOk) << "1.4";
        QString upper = v14;
        upper.replace(QStringLiteral("Filetype"), QStringLiteral("FILETYPE"));
        QTest::newRow("keys in capitals") << upper << false << int(AppBook::HeaderOk) << "1.4";
        QTest::newRow("empty file") << QString() << false << int(AppBook::HeaderNotABook) << "";
        QString blank = v14;
        // The declaration may wrap, but the prolog gets no such freedom: one trailing blank is
        // enough for refusal.
        blank.replace(QStringLiteral("?>\n"), QStringLiteral("?> \n"));
        QTest::newRow("prolog with a trailing blank") << blank << false << int(AppBook::HeaderNotABook) << "";
        QString exported = v14;
        // The same text is read twice below, as the export type is accepted only when asImport is
        // true.
        exported.replace(AppBook::kRecipeBookType, AppBook::kExportType);
        QTest::newRow("export type opened") << exported << false << int(AppBook::HeaderNotABook) << "";
        QTest::newRow("export type imported") << exported << true << int(AppBook::HeaderOk) << "1.4";
        QTest::newRow("newer version")
            << booktext::header(QStringLiteral("1.5")) << false << int(AppBook::HeaderNewerVersion) << "";
        QString noVersion = v14;
        // A header without its version key is treated like one from a newer program, not like a
        // foreign file.
        noVersion.replace(QStringLiteral("<key>Fileversion</key>"), QStringLiteral("<key>Version</key>"));
        QTest::newRow("version key missing") << noVersion << false << int(AppBook::HeaderNewerVersion) << "";
    }

    void checksHeader()
    {
        QFETCH(QString, text);
        QFETCH(bool, asImport);
        QByteArray bytes = text.toUtf8();
        QTextStream in(&bytes);
        QString version;
        QTEST(int(AppBook::readFileHeader(in, &version, asImport)), "result");
        QTEST(version, "version");
    }

    void headerMessages()
    {
        QCOMPARE(AppBook::headerMessage(AppBook::HeaderNotABook),
                 QStringLiteral("Sorry, this file is not a valid recipe book."));
        const QString newer = AppBook::headerMessage(AppBook::HeaderNewerVersion);
        QVERIFY(newer.startsWith(QStringLiteral(
            "Sorry, this file is from a newer version of Cardovelle and cannot be opened.\nVisit <")));
        QVERIFY(newer.endsWith(QStringLiteral("> for the latest version.")));
        QVERIFY(AppBook::headerMessage(AppBook::HeaderNewerVersion, true).contains(QStringLiteral("cannot be imported.")));
    }

    void emptyBookIsTwentyLines()
    {
        freshProgramState state;
        // Only these three are set; the other positions are expected as 0. The negative top shows
        // that the sign is written.
        AppBook::mainTop = -40;
        AppBook::mainDividerLocation = 250;
        AppBook::searchResultsWidth = 321;
        const QString path = state.folders.scratchFile(QStringLiteral("Empty.cvbook"));
        globals::theRecipes->hasBeenChanged();
        QVERIFY(globals::theRecipes->save(path));
        const QString expected = booktext::header(QStringLiteral("1.4"))
            + QStringLiteral("<key>courses</key>\n\n<key>end courses</key>\n\n"
                             "<key>window positions</key>\n"
                             "<key>main</key><string>-40,0,0,0,250</string>\n"
                             "<key>index</key><string>0,0,0,0</string>\n"
                             "<key>menu</key><string>0,0,0,0</string>\n"
                             "<key>search results</key><string>0,0,0,321</string>\n"
                             "<key>end positions</key>\n\n</plist>\n");
        QCOMPARE(QString::fromUtf8(readAll(path)), expected);
        // The part from the courses key to the closing tag has 12 line breaks, empty lines
        // included, which leaves 8 for the header.
        QCOMPARE(expected.count(u'\n'), 20);
    }

    void courseList_data()
    {
        QTest::addColumn<QStringList>("courses"); // three per recipe
        QTest::addColumn<QString>("expected");
        // Three recipes: Dessert; dessert and Soup; Dessert again as third course. Empty courses
        // are skipped and spellings that differ only in case count as one, so two names remain, in
        // the order first met.
        QTest::newRow("first spelling kept, each once")
            << QStringList{"Dessert", "", "", "dessert", "Soup", "", "", "", "Dessert"} << "Dessert\nSoup";
        QTest::newRow("no courses") << QStringList{"", "", ""} << "";
        QTest::newRow("leading blanks of the whole list")
            << QStringList{"  Brunch", "Salad", ""} << "Brunch\nSalad";
    }

    void courseList()
    {
        QFETCH(QStringList, courses);
        recipeList book;
        // Steps through the list in threes; the bound i + 2 leaves out a last group that is
        // incomplete. The titles become 0, 3, 6 and so differ.
        for (int i = 0; i + 2 < courses.size(); i += 3) {
            auto recipe = recipeTitled(QString::number(i));
            recipe->itsCourse1 = courses[i];
            recipe->itsCourse2 = courses[i + 1];
            recipe->itsCourse3 = courses[i + 2];
            book.addRecipe(recipe);
        }
        QTEST(book.getCourseList(), "expected");
    }

    void writesEveryLineHeld()
    {
        freshProgramState state;
        auto recipe = recipeTitled(QStringLiteral("Long List"));
        // Fills the recipe to its limit. The checks below use 51 as a plain number, so changing
        // kMaxIngredients makes this test fail.
        for (int i = 0; i < recipeClass::kMaxIngredients; ++i)
            QVERIFY(recipe->addLabel(QStringLiteral("Line %1").arg(i), QString()));
        QByteArray bytes;
        {
            // The stream buffers its text and writes the rest when destroyed, so bytes is complete
            // only after this scope ends.
            QTextStream out(&bytes);
            QCOMPARE(recipe->save(out), 0);
        }
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.contains(QStringLiteral("<key>num ingredients</key> <string>51</string>")));
        QCOMPARE(text.count(QStringLiteral("<key>ingredient type</key>")), 51);

        QTextStream in(&bytes);
        recipeClass back;
        QCOMPARE(back.load14(in), 0);
        QCOMPARE(back.getNumIngredients(), 51);
        QCOMPARE(back.getIngredient(50)->getLabel(), QStringLiteral("Line 50"));
    }

    void stringTagInAValueKeepsTheBookReadable()
    {
        freshProgramState state;
        // The reader ends a value at the first closing string tag, in capitals or not, as
        // readsPairs shows. Such a tag written unchanged would cut the value short, and its
        // remaining lines could be taken for lines of the recipe.
        auto recipe = recipeTitled(QStringLiteral("Tags </String> everywhere"));
        recipe->itsNotes = QStringLiteral("A note with </string> inside\nand </STRING>");
        recipe->itsSource = QStringLiteral("</string>");
        recipe->addLabel(QStringLiteral("x</string>y"), QString());
        auto other = recipeTitled(QStringLiteral("After"));
        globals::theRecipes->addRecipe(recipe);
        globals::theRecipes->addRecipe(other);
        const QString path = state.folders.scratchFile(QStringLiteral("Tags.cvbook"));
        QVERIFY(globals::theRecipes->save(path));

        recipeList reread;
        // The checks look at what comes after the tagged texts, the label count and the second
        // recipe, and leave open how those texts themselves read back.
        QCOMPARE(reread.loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(reread.getNumRecipes(), 2);
        QCOMPARE(reread.getRecipe(1)->getTitle(), QStringLiteral("After"));
        QCOMPARE(reread.getRecipe(0)->getNumIngredients(), 1);
    }

    void writesToAnyTextStream()
    {
        freshProgramState state;
        auto recipe = recipeTitled(QStringLiteral("Crème 🍰"));
        // A stream on a QString involves no bytes, so the accent and the emoji must come out as
        // they are. The line written first shows that save adds at the current position.
        QString text;
        {
            QTextStream out(&text);
            out << "before\n";
            QCOMPARE(recipe->save(out), 0);
        }
        QVERIFY(text.startsWith(QStringLiteral("before\n<recipe>\n  <key>recipe title</key> <string>Crème 🍰</string>\n")));
        QVERIFY(text.endsWith(QStringLiteral("</recipe>\n\n")));
    }

    void writesNamesOfRows()
    {
        freshProgramState state;
        globals::theIngredients->add(QStringLiteral("flour"));
        globals::theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        globals::thePreparations->add(QStringLiteral("sifted"));
        auto recipe = recipeTitled(QStringLiteral("Rows"));
        // Row 0 of each list is written by name, not by number. Negative numbers give no name from
        // the lists: -2 as the ingredient writes the deleted text, while -1 leaves the measures
        // and the preparation empty with their keys still written.
        recipe->addIngredient(0, QStringLiteral("2"), 0, 0);
        recipe->addIngredient(-2, QStringLiteral("1"), -1, -1);
        QByteArray bytes;
        {
            QTextStream out(&bytes);
            recipe->save(out);
        }
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.contains(QStringLiteral(
            "  <key>qty</key><string>2</string>\n"
            "  <key>singular measure</key><string>cup</string>\n"
            "  <key>plural measure</key><string>cups</string>\n"
            "  <key>ingredient name</key><string>flour</string>\n"
            "  <key>prep</key><string>sifted</string>\n")));
        QVERIFY(text.contains(QStringLiteral(
            "  <key>singular measure</key><string></string>\n"
            "  <key>plural measure</key><string></string>\n"
            "  <key>ingredient name</key><string><ingredient deleted></string>\n"
            "  <key>prep</key><string></string>\n")));
        // A missing photo, in contrast, leaves out its key altogether.
        QVERIFY(!text.contains(QStringLiteral("<key>photo</key>")));
    }
};

QTEST_GUILESS_MAIN(tst_bookformat)
#include "tst_bookformat.moc"
