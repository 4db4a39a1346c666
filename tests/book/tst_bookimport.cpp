// Taking the recipes of another book or export file into the open book.

#include "bookTestSupport.h"

#include "book/AppBook.h"
#include "book/BookImport.h"
#include "book/bookProgress.h"

#include <QBuffer>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What an import shows while it reads.
class recordingProgress : public bookProgress
{
public:
    QStringList titles;
    QList<double> values;
    int ends = 0;
    // Runs inside end(), so a test can look at the state at the moment the progress is closed. It
    // may stay unset; calling an empty std::function would throw, hence the check there.
    std::function<void()> onEnd;
    void begin(const QString &title) override { titles << title; }
    void setValue(double percent) override { values << percent; }
    void end() override
    {
        ++ends;
        if (onEnd)
            onEnd();
    }
};

// The rest of a version 1.4 file after its courses block: the window positions, then
// recipe blocks of these titles, then the closing line.
QByteArray body(const QStringList &titles, bool positions = true)
{
    QString text;
    if (positions)
        text += QStringLiteral("<key>window positions</key>\n<key>main</key><string>99,98,97,96,95</string>\n"
                               "<key>end positions</key>\n\n");
    for (const QString &title : titles) {
        booktext::block14 block;
        block.title = title;
        text += block.text();
    }
    return (text + QStringLiteral("</plist>\n")).toUtf8();
}

// bytes is a copy because QBuffer needs an array it can point to while the stream reads. Declared
// in this order, the stream is destroyed first, then the buffer, then the array.
qint64 importBytes(QByteArray bytes, bookProgress *progress = nullptr,
                   const QString &version = QStringLiteral("1.4"))
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    return BookImport::import(*globals::theRecipes, in, version, bytes.size(), progress);
}

// In an empty book the number in the title is also the slot, so a test can free a chosen slot by
// deleting its title.
void fill(qint64 count)
{
    for (qint64 i = 0; i < count; ++i)
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Held %1").arg(i)));
}

} // namespace

class tst_bookimport : public QObject
{
    Q_OBJECT

    std::unique_ptr<freshProgramState> m_state;

private slots:
    // Qt Test calls init and cleanup around each test and each data row, so each starts with its
    // own program state. cleanup destroys the old state first; assigning a new one over it would
    // build the second while the first still exists.
    void init() { m_state = std::make_unique<freshProgramState>(); }
    void cleanup() { m_state.reset(); }

    void recipesTakeTheFreeSlotsLowestFirst()
    {
        // Slots 0 to 9 are taken, and deleting Held 4 opens a gap. The first import fills slot 4,
        // the other two go behind the last one, at 10 and 11.
        fill(10);
        globals::theRecipes->deleteRecipe(QStringLiteral("Held 4"));
        QCOMPARE(importBytes(body({"One", "Two", "Three"})), 0);
        QCOMPARE(globals::theRecipes->getRecipe(4)->getTitle(), QStringLiteral("One"));
        QCOMPARE(globals::theRecipes->getRecipe(10)->getTitle(), QStringLiteral("Two"));
        QCOMPARE(globals::theRecipes->getRecipe(11)->getTitle(), QStringLiteral("Three"));
        QVERIFY(globals::theRecipes->isChanged());
    }

    void takenTitlesBecomeUnique()
    {
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Lemon Tart")));
        // Lemon Tart collides with a held recipe, the second Scone with one added just before by
        // the same import, so recipes already imported count as taken titles too.
        importBytes(body({"Lemon Tart", "Scone", "Scone"}));
        QCOMPARE(globals::theRecipes->getNumRecipes(), 4);
        QCOMPARE(globals::theRecipes->getRecipe(2)->getTitle(), QStringLiteral("Scone"));
        QVERIFY(globals::theRecipes->getRecipe(1)->getTitle().startsWith(QStringLiteral("Lemon Tart ")));
        QVERIFY(globals::theRecipes->getRecipe(3)->getTitle().startsWith(QStringLiteral("Scone ")));
    }

    void windowPositionsAreReadPastNotApplied()
    {
        // The file gives 99 as the first number of the main window. The 5 must stay, and the
        // recipe after the block must still be found.
        AppBook::mainTop = 5;
        importBytes(body({"One"}));
        QCOMPARE(AppBook::mainTop, 5);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
    }

    void fileWithoutRecipes_stillMarksTheBookChanged()
    {
        // A result of 0 with nothing added still counts as a change to the book.
        QCOMPARE(importBytes(body({})), 0);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 0);
        QVERIFY(globals::theRecipes->isChanged());
    }

    void fileWithoutPositionsBlock_addsNothing()
    {
        // In a 1.4 file the positions block has to come before the recipes: without it they are
        // not taken in, and yet the result is 0.
        QCOMPARE(importBytes(body({"One", "Two"}, false)), 0);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 0);
    }

    void corruptBlock_endsTheImport()
    {
        QByteArray bytes = body({"One", "Two", "Three"});
        // Swaps the five characters of the opening key tag for five others, so the length stays
        // the same and only the title line of Two is broken. One stays in the book, and Three is
        // not added.
        bytes.replace(bytes.indexOf("<key>recipe title</key> <string>Two"), 5, "<bad>");
        QCOMPARE(importBytes(bytes), BookImport::kCorrupt);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
        QCOMPARE(BookImport::resultMessage(BookImport::kCorrupt), QStringLiteral("Sorry, the input file cannot be read."));
    }

    // A line that never ends (a file cut off and filled with one character) is no end of
    // the file: the import says the file cannot be read, and keeps the recipes before it.
    void aLineThatNeverEnds_isReportedAsDamage_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("kept");
        QTest::newRow("in the window positions") << QByteArray("<key>window positions</key>\n<key>main</key><string>") << 0;
        // The closing line is cut off, so the endless line follows directly after a whole recipe
        // block.
        QTest::newRow("after a recipe") << body({"One"}, true).chopped(int(qstrlen("</plist>\n"))) << 1;
    }
    void aLineThatNeverEnds_isReportedAsDamage()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, kept);
        const QByteArray bytes = before + QByteArray(AppBook::kLongestText + 10, 'a');
        QCOMPARE(importBytes(bytes), BookImport::kCorrupt);
        QCOMPARE(globals::theRecipes->getNumRecipes(), kept);
    }

    void fullBook_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("added");
        QTest::addColumn<qint64>("result");
        // A book takes at most 4999 recipes, and slot 4999 stays empty. With 4997 held, two more
        // fit; with 4998, one is added before kBookFull comes back. The last row shows that a full
        // book is no failure until a recipe needs a place.
        QTest::newRow("just enough room") << 4997 << 2 << 2 << qint64(0);
        QTest::newRow("room for one") << 4998 << 2 << 1 << BookImport::kBookFull;
        QTest::newRow("highest slot only") << 4999 << 2 << 0 << BookImport::kBookFull;
        QTest::newRow("full book, empty file") << 4999 << 0 << 0 << qint64(0);
    }

    void fullBook()
    {
        QFETCH(int, held);
        QFETCH(int, inFile);
        QFETCH(int, added);
        QFETCH(qint64, result);
        fill(held);
        QStringList titles;
        for (int i = 0; i < inFile; ++i)
            titles << QStringLiteral("New %1").arg(i);
        QCOMPARE(importBytes(body(titles)), result);
        QCOMPARE(globals::theRecipes->getNumRecipes(), qint64(held + added));
        QVERIFY(!globals::theRecipes->getRecipe(4999));
    }

    void progressMovesToTheEnd()
    {
        recordingProgress progress;
        importBytes(body({"One", "Two", "Three"}), &progress);
        QCOMPARE(progress.titles, QStringList{QStringLiteral("Importing Recipes")});
        QCOMPARE(progress.ends, 1);
        // At least as many values as recipes, never going back, and 100 at the end.
        QVERIFY(progress.values.size() >= 3);
        QVERIFY(std::is_sorted(progress.values.cbegin(), progress.values.cend()));
        QCOMPARE(progress.values.constLast(), 100.0);
    }

    // The progress window redraws only when events run: the import lets them run between
    // recipes, as the load does, before it closes the window.
    void eventsRunWhileTheImportReads()
    {
        bool timerRan = false;
        // A timer of 0 fires only when events are processed, and this test processes none itself,
        // so timerRan can turn true during the import only through the import. onEnd copies it at
        // the closing call, so events run later do not count.
        QTimer::singleShot(0, [&] { timerRan = true; });
        recordingProgress progress;
        bool ranBeforeEnd = false;
        progress.onEnd = [&] { ranBeforeEnd = timerRan; };
        QCOMPARE(importBytes(body({"One", "Two", "Three"}), &progress), 0);
        QVERIFY(ranBeforeEnd);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 3);
    }

    // Blocks of the oldest versions come in through their own readers, with the same
    // free slots, unique titles and progress as the current ones.
    void oldestVersions_importTheirBlocks_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("block");
        // These blocks give the course as a number, 4 here, which has to come in as Dessert. The
        // line of type recipe gets its name, Pastry, as its label. Unlike in 1.4, no positions
        // block is needed before them.
        const QString head = QStringLiteral("<recipe>\n<key>recipe title</key> <string>Lemon Tart</string>\n"
                                            "<key>course</key> <string>4</string>\n<key>course</key> <string></string>\n"
                                            "<key>course</key> <string></string>\n<key>cook time</key> <string></string>\n"
                                            "<key>serves</key> <string></string>\n<key>source</key> <string></string>\n"
                                            "<key>num ingredients</key> <string>1</string>\n<key>ingredients</key>\n"
                                            "<key>ingredient type</key> <string>recipe</string>\n"
                                            "<key>recipe name</key> <string>Pastry</string>\n");
        const QString tail = QStringLiteral("<key>notes</key> <string></string>\n"
                                            "<key>instructions</key> <string>Bake.</string>\n</recipe>\n");
        QTest::newRow("1.0") << "1.0" << head + tail;
        QTest::newRow("1.1") << "1.1" << head + tail;
    }
    void oldestVersions_importTheirBlocks()
    {
        QFETCH(QString, version);
        QFETCH(QString, block);
        fill(2);
        globals::theRecipes->deleteRecipe(QStringLiteral("Held 0"));
        // The held Lemon Tart takes slot 0, freed just before, and Held 1 keeps slot 1. The two
        // blocks therefore land in 2 and 3, and each needs a title that also differs from the
        // other's.
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Lemon Tart")));
        recordingProgress progress;
        QCOMPARE(importBytes((block + block + QStringLiteral("</plist>\n")).toUtf8(), &progress, version), 0);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 4);
        QVERIFY(globals::theRecipes->getRecipe(2)->getTitle().startsWith(QStringLiteral("Lemon Tart ")));
        QVERIFY(globals::theRecipes->getRecipe(3)->getTitle().startsWith(QStringLiteral("Lemon Tart ")));
        QVERIFY(globals::theRecipes->getRecipe(2)->getTitle() != globals::theRecipes->getRecipe(3)->getTitle());
        QCOMPARE(globals::theRecipes->getRecipe(3)->getCourse1(), QStringLiteral("Dessert"));
        QCOMPARE(globals::theRecipes->getRecipe(3)->getIngredient(0)->getLabel(), QStringLiteral("Pastry"));
        QCOMPARE(progress.titles, QStringList{QStringLiteral("Importing Recipes")});
        QVERIFY(globals::theRecipes->isChanged());
    }

    void plainText_isReadRecipeByRecipe()
    {
        // This text has no tags and no header: the stream starts at the first title, each recipe
        // takes ten lines, and Second begins on the eleventh.
        QByteArray bytes("First\n0\n0\n0\n\n\n\n0\n(-----)(-----)\n(-----)@(-----)\n"
                         "Second\n0\n0\n0\n\n\n\n0\n(-----)(-----)\n(-----)@(-----)\n\n");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        QCOMPARE(BookImport::legacyimport(*globals::theRecipes, in), 0);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 2);
        QCOMPARE(globals::theRecipes->getRecipe(1)->getTitle(), QStringLiteral("Second"));
        QVERIFY(globals::theRecipes->isChanged());
    }

    // Old recipe text cut off by a line that never ends: the recipe before it is kept
    // and the file is said to be damaged, not read to its end.
    void plainTextWithALineThatNeverEnds_isReportedAsDamage()
    {
        QByteArray bytes("First\n0\n0\n0\n\n\n\n0\n(-----)(-----)\n(-----)@(-----)\n");
        bytes += QByteArray(AppBook::kLongestText + 10, 'a');
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        // legacyimport is not given the size of the input, so the limit is put on the stream here,
        // before the call, and lasts until the end of the test.
        const AppBook::lineLimit limit(in, bytes.size());
        QCOMPARE(BookImport::legacyimport(*globals::theRecipes, in), BookImport::kCorrupt);
        QCOMPARE(globals::theRecipes->getNumRecipes(), 1);
    }
};

QTEST_MAIN(tst_bookimport)
#include "tst_bookimport.moc"
