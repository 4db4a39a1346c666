// Saving books: a book read back equals the book written, the backups, failed saves,
// exporting one recipe and the autosave.

#include "FileSizeLimit.h"
#include "JpegPhoto.h"
#include "PermissionsEnforced.h"
#include "bookTestSupport.h"

#include "book/saveTimerClass.h"
#include "model/AppCore.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Cuts the Base64 text into lines of 76 characters joined by newlines, with none after the last. A
// text of 200 characters becomes lines of 76, 76 and 48, since mid() stops at the end of the
// string.
QString photoText()
{
    const QString base64 = jpegPhotoText(30, 18, QColor(200, 120, 40));
    QStringList lines;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        lines << base64.mid(i, 76);
    return lines.join(u'\n');
}

// A recipe that uses every part of the block.
std::shared_ptr<recipeClass> everyFeature()
{
    // The dictionary entries go in first because the ingredient lines below name them by row
    // number. Row 0 is used for an ingredient, a measure and a preparation, which assumes that the
    // dictionaries were empty on entry.
    globals::theIngredients->add(QStringLiteral("flour"));
    globals::theIngredients->add(QStringLiteral("butter"));
    globals::theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
    globals::thePreparations->add(QStringLiteral("softened"));

    // The leading spaces, ampersand, angle brackets and quotes must survive a file that itself
    // consists of tags, so the title needs both escaping and untouched white space.
    auto r = recipeTitled(QStringLiteral("  Pie & <Crumble> \"Deluxe\""));
    r->itsCourse1 = QStringLiteral("Dessert");
    r->itsCourse2 = QStringLiteral("Brunch");
    r->itsCookTime = QStringLiteral("45 min");
    r->itsPrepTime = QStringLiteral("1 hour");
    r->itsServes = QStringLiteral("6 to 8");
    r->itsSource = QStringLiteral("Café Élise, page 12");
    r->addLabel(QStringLiteral("Topping"), QString());
    r->addIngredient(0, QStringLiteral("1-1/2"), 0, -1);
    r->addIngredient(1, QStringLiteral("3 to 4"), -1, 0);
    r->addIngredient(-2, QStringLiteral("1"), -1, -1);
    r->addRecipe(QStringLiteral("Vanilla Custard"), QStringLiteral("1/2"));
    r->addIngredient(-1, QString(), -1, -1);
    r->itsMainIngredient = 2;
    // Indents, a tab, a blank line, trailing spaces and a letter outside the 16-bit range are all
    // kept as typed. The notes end without a newline and the instructions below end with one, so
    // both endings must come back as they were.
    r->itsNotes = QStringLiteral("First paragraph.   \n    Indented step.\n\n\tTabbed line  \n"
                                 "Crème brûlée 🍰 and ½ cup\nLast line  ");
    r->itsInstructions = QStringLiteral("Bake until golden.\n");
    r->itsDailyCalories = 2500;
    r->setNutrition(QStringLiteral("1 slice"), QStringLiteral("420"), QStringLiteral("180"),
                    QStringLiteral("20g"), QStringLiteral("11g"), QStringLiteral("45mg"),
                    QStringLiteral("210mg"), QStringLiteral("55g"), QStringLiteral("3g"),
                    QStringLiteral("30g"), QStringLiteral("5g"), QStringLiteral("8%"),
                    QStringLiteral("4%"), QStringLiteral("2%"), QStringLiteral("7%"),
                    QStringLiteral("Potassium 120mg\nZinc 1mg"));
    r->itsRating = 6;
    r->addPicture(photoText());
    return r;
}

// The first argument is the recipe as written, the second the one read back; QCOMPARE takes the
// actual value first, hence pair[1] before pair[0]. A failed check marks the test as failed but
// returns only from this helper, so the caller goes on to its next recipe.
void compareRecipes(const recipeClass &a, const recipeClass &b)
{
    const QString texts[][2] = {
        {a.itsTitle, b.itsTitle}, {a.itsCourse1, b.itsCourse1}, {a.itsCourse2, b.itsCourse2},
        {a.itsCourse3, b.itsCourse3}, {a.itsCookTime, b.itsCookTime}, {a.itsPrepTime, b.itsPrepTime},
        {a.itsServes, b.itsServes}, {a.itsSource, b.itsSource}, {a.itsNotes, b.itsNotes},
        {a.itsInstructions, b.itsInstructions}, {a.itsPhoto, b.itsPhoto},
        {a.itsServingSize, b.itsServingSize}, {a.itsCalories, b.itsCalories},
        {a.itsCaloriesFromFat, b.itsCaloriesFromFat}, {a.itsTotalFat, b.itsTotalFat},
        {a.itsSaturatedFat, b.itsSaturatedFat}, {a.itsCholesterol, b.itsCholesterol},
        {a.itsSodium, b.itsSodium}, {a.itsTotalCarbs, b.itsTotalCarbs},
        {a.itsDietaryFiber, b.itsDietaryFiber}, {a.itsSugars, b.itsSugars},
        {a.itsProtein, b.itsProtein}, {a.itsVitaminA, b.itsVitaminA}, {a.itsVitaminC, b.itsVitaminC},
        {a.itsCalcium, b.itsCalcium}, {a.itsIron, b.itsIron}, {a.itsOtherNutrients, b.itsOtherNutrients}};
    for (const auto &pair : texts)
        QCOMPARE(pair[1], pair[0]);
    QCOMPARE(b.itsMainIngredient, a.itsMainIngredient);
    QCOMPARE(b.itsDailyCalories, a.itsDailyCalories);
    QCOMPARE(b.itsRating, a.itsRating);
    // Only the size of the thumbnail is compared, while the photo text in the table above must
    // match letter for letter.
    QCOMPARE(b.itsThumb.size(), a.itsThumb.size());
    // The counts are compared before the loop, so a book that lost lines stops here rather than at
    // a missing line.
    QCOMPARE(b.getNumIngredients(), a.getNumIngredients());
    for (qint64 i = 0; i < a.getNumIngredients(); ++i) {
        const auto x = a.getIngredient(i);
        const auto y = b.getIngredient(i);
        QVERIFY(y);
        QCOMPARE(y->getIngredientType(), x->getIngredientType());
        QCOMPARE(y->getQty(), x->getQty());
        QCOMPARE(y->getLabel(), x->getLabel());
        // Name, measure and preparation are compared for lines of type Ingredient alone; other
        // lines are told apart by type, quantity and label.
        if (x->getIngredientType() == ingredientClass::Ingredient) {
            QCOMPARE(y->getName(), x->getName());
            QCOMPARE(y->getMeasure(), x->getMeasure());
            QCOMPARE(y->getPrep(), x->getPrep());
        }
    }
}

// The wording of a system error depends on the platform and its locale, so the expected reason is
// asked of the system instead of being spelled out in the tests.
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A book of a few hundred bytes per recipe.
void fillBook(recipeList &book, int recipes)
{
    // Titles count from 0, so the last one of a book of three is "Recipe 2". Tests look for that
    // last title to know that the whole book was written.
    for (int i = 0; i < recipes; ++i) {
        auto r = recipeTitled(QStringLiteral("Recipe %1").arg(i));
        r->itsNotes = QStringLiteral("Stir well.");
        book.addRecipe(r);
    }
}

} // namespace

// The book and the dictionaries are globals shared by the slots, so a slot that uses them first
// declares a freshProgramState and relies on starting from an empty book. A slot ending in _data
// supplies the rows for the slot of the same name, which runs once per row.
class tst_booksave : public QObject
{
    Q_OBJECT

private slots:
    // Writes three recipes, reads them into a second recipeList and compares the two lists, then
    // saves the second list as well and compares the files byte for byte. The second comparison
    // catches differences that the field checks do not look at.
    void bookReadsBackFieldByField()
    {
        freshProgramState state;
        // This call has to come before the full recipe is built: the lines of that recipe refer to
        // row 0 of the dictionaries that everyFeature() fills.
        auto first = everyFeature();
        auto plain = recipeTitled(QString()); // an empty title and no lines
        auto full = recipeTitled(QStringLiteral("Fifty-one"));
        // Fills the recipe up to the limit, with the line's number as its quantity, so a lost or
        // swapped line shows up in the comparison.
        for (int i = 0; i < recipeClass::kMaxIngredients; ++i)
            full->addIngredient(0, QString::number(i), 0, 0);
        full->itsMainIngredient = 50;
        for (const auto &r : {first, plain, full})
            QVERIFY(globals::theRecipes->addRecipe(r));
        // A window may stand partly above the screen, so a negative position has to keep its sign
        // in the file.
        AppBook::mainTop = -20;
        AppBook::indexWidth = 640;
        AppBook::mainDividerLocation = 180;
        const QString path = state.folders.scratchFile(QStringLiteral("Round Trip.cvbook"));
        QString reason;
        QVERIFY2(globals::theRecipes->save(path, &reason), qPrintable(reason));
        QVERIFY(!globals::theRecipes->isChanged());

        // The second list reads into the same global dictionary. Names already known there must be
        // found again and not added twice, so the count has to be the same after loading.
        const qint64 ingredientRows = globals::theIngredients->ingredientCount();
        // Without this reset the checks on the window values would pass on what is still in
        // memory, even if the file held none of them.
        resetWindowBounds();
        recipeList reread;
        QCOMPARE(reread.loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(reread.getNumRecipes(), 3);
        for (int i = 0; i < 3; ++i)
            compareRecipes(*globals::theRecipes->getRecipe(i), *reread.getRecipe(i));
        QCOMPARE(globals::theIngredients->ingredientCount(), ingredientRows);
        QCOMPARE(AppBook::mainTop, -20);
        QCOMPARE(AppBook::indexWidth, 640);
        QCOMPARE(AppBook::mainDividerLocation, 180);

        // Written again, the book is the same file.
        const QString again = state.folders.scratchFile(QStringLiteral("Again.cvbook"));
        // A book that is not marked changed is not written by save(), so without this mark there
        // would be no second file to compare.
        reread.hasBeenChanged();
        QVERIFY(reread.save(again));
        QCOMPARE(readAll(again), readAll(path));
    }

    // A photo of the largest picture the program reads (some 64 million pixels, Qt's
    // image allocation limit) may come to 45 million characters of Base64: the book
    // that holds it must open again as it was saved.
    void aBookWithTheLargestPhotoOpensAgain()
    {
        freshProgramState state;
        auto r = recipeTitled(QStringLiteral("Panorama"));
        const QString line = QStringLiteral("/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDhAOEBQVFBQQERIR");
        QString photo;
        // The line has 72 characters, 73 with its newline, so 45,000,000 / 73 gives 616,438 whole
        // lines. The finished text has 44,999,973 characters, as the last line has no newline.
        const qsizetype lines = qsizetype(45) * 1000 * 1000 / (line.size() + 1);
        // Reserving the full length up front keeps the string from being moved and copied again
        // and again while it grows to 45 million characters.
        photo.reserve(lines * (line.size() + 1));
        for (qsizetype i = 0; i < lines; ++i) {
            if (i > 0)
                photo += QLatin1Char('\n');
            photo += line;
        }
        // The text is put straight into the field, since only its length matters here: one line
        // repeated is no picture that could be decoded.
        r->itsPhoto = photo;
        QVERIFY(globals::theRecipes->addRecipe(r));
        const QString path = state.folders.scratchFile(QStringLiteral("Large Photo.cvbook"));
        QString reason;
        QVERIFY2(globals::theRecipes->save(path, &reason), qPrintable(reason));
        recipeList reread;
        QCOMPARE(reread.loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(reread.getNumRecipes(), 1);
        // A plain comparison inside QVERIFY, so that a failure does not try to format two texts of
        // this length for the log.
        QVERIFY(reread.getRecipe(0)->itsPhoto == photo);
    }

    // Plain ASCII is written sixteen letters at a time: any other letter, wherever it
    // stands against those runs, is written as UTF-8 and reads back as itself.
    void textIsWrittenAsUtf8WhereverItsLettersStand_data()
    {
        QTest::addColumn<QString>("value");
        const QString run = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        QTest::newRow("ASCII only, 62 letters") << run;
        // The positions lie at the start, around the multiples of sixteen and just before the last
        // letter. At 15 the letter is the last of the first sixteen, at 16 it opens the next
        // sixteen.
        for (const int at : {0, 1, 15, 16, 17, 31, 32, 47, 61}) {
            // U+0080 is the first letter beyond ASCII, U+00FF the last of Latin-1 and U+0100 the
            // first after it. The cake takes two UTF-16 units, so inserted at 15 it fills places
            // 15 and 16 and straddles two runs.
            for (const auto &[name, letter] : {std::pair{"e acute", QStringLiteral("\u00E9")},
                                               std::pair{"y diaeresis", QStringLiteral("\u00FF")},
                                               std::pair{"U+0080", QStringLiteral("\u0080")},
                                               std::pair{"U+0100", QStringLiteral("\u0100")},
                                               std::pair{"a cake", QStringLiteral("\U0001F370")}}) {
                QString value = run;
                value.insert(at, letter);
                QTest::addRow("%s at %d", name, at) << value;
            }
        }
    }

    void textIsWrittenAsUtf8WhereverItsLettersStand()
    {
        QFETCH(QString, value);
        freshProgramState state;
        auto r = recipeTitled(value);
        // The second copy starts at another offset than the first: at 63 for the bare 62 letters,
        // at 65 when the cake is in the text. The same letter is thus tried against the runs in a
        // second position.
        r->itsNotes = value + u'\n' + value;
        QVERIFY(globals::theRecipes->addRecipe(r));
        const QString path = state.folders.scratchFile(QStringLiteral("Letters.cvbook"));
        QVERIFY(globals::theRecipes->save(path));
        // The raw bytes can be searched for because none of these letters is one that the tags
        // would force to be escaped.
        QVERIFY(readAll(path).contains("<string>" + value.toUtf8() + "</string>"));
        recipeList reread;
        QCOMPARE(reread.loadFile(path), recipeList::kEndOfBook);
        QCOMPARE(reread.getRecipe(0)->itsTitle, value);
        QCOMPARE(reread.getRecipe(0)->itsNotes, r->itsNotes);
    }

    void slotsGiveTheOrderOfTheFile()
    {
        freshProgramState state;
        for (int i = 0; i < 10; ++i)
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("R%1").arg(i)));
        // Deleting R3 leaves its slot empty without moving the others up, and the next recipe
        // added takes that slot. The file follows the slots, so New stands between R2 and R4 and
        // not at the end.
        globals::theRecipes->deleteRecipe(QStringLiteral("R3"));
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("New")));
        const QString path = state.folders.scratchFile(QStringLiteral("Order.cvbook"));
        QVERIFY(globals::theRecipes->save(path));
        const QString text = QString::fromUtf8(readAll(path));
        QStringList titles;
        // The dot does not match a newline, so a match stays within one line of the file and the
        // greedy star cannot run on into the next recipe's title.
        for (const auto &m : QRegularExpression(QStringLiteral("<key>recipe title</key> <string>(.*)</string>"))
                                 .globalMatch(text))
            titles << m.captured(1);
        QCOMPARE(titles, (QStringList{"R0", "R1", "R2", "New", "R4", "R5", "R6", "R7", "R8", "R9"}));
    }

    // An ingredient line holds the row of its measure, not the words. Renaming the unit in the
    // dictionary therefore changes what the next save writes, though the recipe itself was not
    // touched.
    void unitNamesAreTheDictionarysAtEachSave()
    {
        freshProgramState state;
        globals::theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        auto recipe = recipeTitled(QStringLiteral("Tea"));
        recipe->addIngredient(-1, QStringLiteral("1"), 0, -1);
        globals::theRecipes->addRecipe(recipe);
        const QString path = state.folders.scratchFile(QStringLiteral("Tea.cvbook"));
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(readAll(path).contains("<key>plural measure</key><string>cups</string>"));
        globals::theMeasurements->update(0, QStringLiteral("mug"), QStringLiteral("mugs"));
        // The dictionary was changed, not the book, so the book has to be marked by hand; a save
        // of an unchanged book would leave "cup" in the file.
        globals::theRecipes->hasBeenChanged();
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(readAll(path).contains("<key>singular measure</key><string>mug</string>"));
        QVERIFY(readAll(path).contains("<key>plural measure</key><string>mugs</string>"));
    }

    // Saving an unchanged book to the file it came from counts as a success, yet it neither
    // touches the file nor makes a backup.
    void unchangedBookWritesNothing()
    {
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("My Recipes.cvbook"));
        QFile::copy(fixturePath(QStringLiteral("book/v13-book.cvbook")), path);
        QCOMPARE(globals::theRecipes->loadFile(path), recipeList::kEndOfBook);
        const QByteArray before = readAll(path);
        QVERIFY(globals::theRecipes->save(path));
        QCOMPARE(readAll(path), before);
        QVERIFY(!QFile::exists(recipeList::backupPath(path)));
    }

    void backupsRotateAtTheFirstSave_data()
    {
        QTest::addColumn<bool>("backupThere");
        QTest::addColumn<bool>("oldBackupThere");
        QTest::newRow("no backups yet") << false << false;
        QTest::newRow("both backups there") << true << true;
        QTest::newRow("only the backup there") << true << false;
    }

    // At the first save after opening, the file on disk becomes the backup and the former backup
    // becomes the old backup, whose previous contents are dropped. Later saves leave both alone,
    // so the backup keeps the book as it was when it was opened.
    void backupsRotateAtTheFirstSave()
    {
        QFETCH(bool, backupThere);
        QFETCH(bool, oldBackupThere);
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("My Recipes.cvbook"));
        const QString backup = state.folders.scratchFile(QStringLiteral("My Recipes backup.cvbook"));
        const QString older = state.folders.scratchFile(QStringLiteral("My Recipes old backup.cvbook"));
        QCOMPARE(recipeList::backupPath(path), backup);
        QCOMPARE(recipeList::oldBackupPath(path), older);
        QFile::copy(fixturePath(QStringLiteral("book/v13-book.cvbook")), path);
        const QByteArray original = readAll(path);
        if (backupThere)
            writeFile(backup, "previous backup");
        if (oldBackupThere)
            writeFile(older, "oldest backup");

        QCOMPARE(globals::theRecipes->loadFile(path), recipeList::kEndOfBook);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added")));
        QVERIFY(globals::theRecipes->save(path));
        QCOMPARE(readAll(backup), original);
        // With both backups there, "previous backup" has replaced "oldest backup". With no backup
        // to pass on, no old backup may appear.
        if (backupThere)
            QCOMPARE(readAll(older), QByteArray("previous backup"));
        else
            QVERIFY(!QFile::exists(older));
        QVERIFY(readAll(path).contains("Added"));

        // A second save while the book stays open only writes the book.
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Second")));
        QVERIFY(globals::theRecipes->save(path));
        QCOMPARE(readAll(backup), original);
        QVERIFY(readAll(path).contains("Second"));
    }

    // The backup takes its name and folder from the link, but its contents from the book the link
    // points to. The new text goes into that book, and the link has to remain a link: replacing it
    // with a file would leave the real book at its old version.
    void backupOfABookReachedThroughALink()
    {
        freshProgramState state;
        const QString real = state.folders.scratchFile(QStringLiteral("Real.cvbook"));
        const QString link = state.folders.scratchFile(QStringLiteral("Linked.cvbook"));
        QFile::copy(fixturePath(QStringLiteral("book/v13-book.cvbook")), real);
        QVERIFY(QFile::link(real, link));
        const QByteArray original = readAll(real);
        QCOMPARE(globals::theRecipes->loadFile(link), recipeList::kEndOfBook);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added")));
        QVERIFY(globals::theRecipes->save(link));
        QCOMPARE(readAll(recipeList::backupPath(link)), original);
        QVERIFY(readAll(real).contains("Added"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A link to a book on another file system: the backup beside the link cannot be a
    // second name of the book there, so it is a copy.
    void backupOfABookOnAnotherFileSystem()
    {
        freshProgramState state;
        // A shared memory folder is usually a file system of its own. QTemporaryDir fills in the X
        // letters with a unique name and removes the folder when it goes out of scope.
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/cardovelle-XXXXXX"));
        struct stat there {};
        struct stat here {};
        // The device numbers decide whether the two folders really are on different file systems.
        // If the folder cannot be made, cannot be examined or lies on the same device, there is
        // nothing to try here and the test is skipped.
        if (!elsewhere.isValid() || ::stat(QFile::encodeName(elsewhere.path()).constData(), &there) != 0
            || ::stat(QFile::encodeName(state.folders.scratch()).constData(), &here) != 0 || there.st_dev == here.st_dev)
            QSKIP("no other file system to keep the book on");
        const QString real = QDir(elsewhere.path()).filePath(QStringLiteral("Real.cvbook"));
        const QString link = state.folders.scratchFile(QStringLiteral("Linked.cvbook"));
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("book/v13-book.cvbook")), real));
        QVERIFY(QFile::link(real, link));
        const QByteArray original = readAll(real);
        QCOMPARE(globals::theRecipes->loadFile(link), recipeList::kEndOfBook);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Added")));
        QString reason;
        QVERIFY2(globals::theRecipes->save(link, &reason), qPrintable(reason));
        // A successful save does not prove that the backup was made, as that problem is reported
        // apart from the result of save().
        QCOMPARE(globals::theRecipes->takeBackupProblem(), QString());
        QCOMPARE(readAll(recipeList::backupPath(link)), original);
        QVERIFY(readAll(real).contains("Added"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void backupNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backup");   // empty: none made
        // Only a dot in the file's own name starts an extension. In "My.Books/Family" the addition
        // goes at the very end, while "Family.cvbook" gets it before the dot.
        QTest::newRow("dot in the folder, none in the name") << "My.Books" << "Family" << "Family backup";
        QTest::newRow("dot in the folder and the name") << "My.Books" << "Family.cvbook" << "Family backup.cvbook";
        // A name that already ends in "Backup", in whatever case, gets no backup of its own, so
        // backups of backups do not pile up.
        QTest::newRow("a backup itself") << "Books" << "My Recipes Backup.CVBOOK" << "";
    }

    void backupNames()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, backup);
        freshProgramState state;
        QDir(state.folders.scratch()).mkpath(folder);
        const QString dir = state.folders.scratchFile(folder);
        const QString path = dir + u'/' + name;
        // The file is on disk but was never loaded; the first save over it must still put its old
        // contents aside.
        writeFile(path, "old contents");
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Soup")));
        QVERIFY(globals::theRecipes->save(path));
        QStringList expected{name};
        if (!backup.isEmpty()) {
            expected << backup;
            QCOMPARE(readAll(dir + u'/' + backup), QByteArray("old contents"));
        }
        // Both lists have to be in the same order to compare equal: the space in "Family
        // backup.cvbook" sorts before the dot in "Family.cvbook". Comparing the whole listing also
        // shows any temporary file left behind.
        expected.sort();
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);
        QCOMPARE(QDir(state.folders.scratch()).entryList(QDir::Files), QStringList());
    }

    void failedSaveKeepsTheChangedFlag_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder missing") << "missing/Book.cvbook";
        QTest::newRow("path is a folder") << "AFolder";
    }

    void failedSaveKeepsTheChangedFlag()
    {
        QFETCH(QString, where);
        freshProgramState state;
        QDir(state.folders.scratch()).mkpath(QStringLiteral("AFolder"));
        // The count of failed assertions is kept in AppCore across tests, so it is set to zero
        // here for the check below to speak of this save alone.
        AppCore::resetAssertions();
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Soup")));
        QString reason;
        QVERIFY(!globals::theRecipes->save(state.folders.scratchFile(where), &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(recipeList::saveFailureMessage(reason),
                 QStringLiteral("Sorry, the recipe book could not be saved.\n") + reason);
        QVERIFY(globals::theRecipes->isChanged());
        QCOMPARE(AppCore::failedAssertions(), 0); // an I/O failure is no internal fault
        // The folder must still be a folder: a save aimed at it may not replace it with a file.
        QVERIFY(QFileInfo(state.folders.scratchFile(QStringLiteral("AFolder"))).isDir());
    }

    // The backup of the previous version cannot be made: the book is still saved, and
    // the reason is kept for the user, once.
    void backupThatCannotBeMadeIsToldOnce_data()
    {
        QTest::addColumn<QString>("folderAt"); // "backup" or "old backup"
        QTest::newRow("a folder where the old backup goes") << "old backup";
        QTest::newRow("a folder of the backup's name") << "backup";
    }
    void backupThatCannotBeMadeIsToldOnce()
    {
        QFETCH(QString, folderAt);
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        const QString backup = recipeList::backupPath(path);
        const QString older = recipeList::oldBackupPath(path);
        writeFile(path, "previous version");
        // The subfolder "kept" makes the obstacle a folder that is not empty, which can be neither
        // replaced by renaming a file onto it nor removed by a plain rmdir. The row decides which
        // of the two steps of the rotation is blocked.
        if (folderAt == QLatin1String("old backup")) {
            writeFile(backup, "older version");
            QVERIFY(QDir().mkpath(older + QStringLiteral("/kept")));
        } else {
            QVERIFY(QDir().mkpath(backup + QStringLiteral("/kept")));
        }
        fillBook(*globals::theRecipes, 2);
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(readAll(path).contains("Recipe 1"));
        const QString problem = globals::theRecipes->takeBackupProblem();
        QVERIFY2(!problem.isEmpty(), "the backup was not made and nobody is told");
        // takeBackupProblem() hands the problem over and forgets it, so a second call right after
        // the first gives an empty string.
        QVERIFY(globals::theRecipes->takeBackupProblem().isEmpty());
        QVERIFY(QFileInfo(older + QStringLiteral("/kept")).isDir() || QFileInfo(backup + QStringLiteral("/kept")).isDir());
        // The existing backup could not be moved on to the old backup's name, so it must be kept
        // rather than overwritten with the newer version.
        if (folderAt == QLatin1String("old backup"))
            QCOMPARE(readAll(backup), QByteArray("older version"));
        QVERIFY(recipeList::backupProblemMessage().contains(QStringLiteral("the backup could not be made")));

        // The next save has no backup to make and nothing to tell.
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Later")));
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(globals::theRecipes->takeBackupProblem().isEmpty());
    }

    // The problem is told only once the book file was replaced: a save that failed
    // left the previous version in place.
    void backupProblemWaitsForTheSaveThatReplacesTheFile()
    {
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("Family.cvbook"));
        writeFile(path, "previous version");
        QVERIFY(QDir().mkpath(recipeList::backupPath(path) + QStringLiteral("/kept")));
        fillBook(*globals::theRecipes, 2);
        {
            // Two recipes need far more than 64 bytes, so the write fails. The limit lasts until
            // the closing brace, which lets the second save succeed.
            fileSizeLimit limit(64);
            QVERIFY(!globals::theRecipes->save(path));
        }
        QCOMPARE(readAll(path), QByteArray("previous version"));
        QVERIFY(globals::theRecipes->takeBackupProblem().isEmpty());
        // The failed save did not use up the first-save backup: this one tries it again, meets the
        // folder in its way and now has a problem to tell.
        QVERIFY(globals::theRecipes->save(path));
        QVERIFY(!globals::theRecipes->takeBackupProblem().isEmpty());
    }

    // A disk that takes only part of the book: the save fails with the system's reason
    // (not "Unknown error"), and the old file stays whole. The book is small enough to
    // sit in the file's buffer until the end, where QSaveFile::commit would not look.
    void diskFullGivesTheSystemsReasonAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("recipes");
        // Six recipes of a few hundred bytes pass the limit of 1500 and still fit one buffer, so
        // the error appears only when that buffer is written out. With 400 recipes it appears
        // while the book is still being written.
        QTest::newRow("all in the last write") << 6;
        QTest::newRow("many writes") << 400;
    }
    void diskFullGivesTheSystemsReasonAndKeepsTheOldFile()
    {
        QFETCH(int, recipes);
        freshProgramState state;
        const QString path = state.folders.scratchFile(QStringLiteral("Family Recipes.cvbook"));
        writeFile(path, "previous version");
        fillBook(*globals::theRecipes, recipes);
        QString reason;
        bool saved = false;
        {
            // A limit on the file size stands in for a full disk: the system refuses to write
            // beyond it with EFBIG. The result is carried out of the block so that the limit is
            // gone before any check runs.
            fileSizeLimit limit(1500);
            saved = globals::theRecipes->save(path, &reason);
        }
        QVERIFY2(!saved, "a book cut short was taken for saved");
        QCOMPARE(reason, systemText(EFBIG));
        QCOMPARE(readAll(path), QByteArray("previous version"));
        QVERIFY(globals::theRecipes->isChanged());
        const QStringList left = QDir(state.folders.scratch()).entryList(QDir::Files);
        // The book alone: a save that fails turns no backup.
        QVERIFY2(left.size() == 1, qPrintable(left.join(u',')));
    }

    // A name longer than any the file system takes (256 bytes) cannot be saved: the
    // save fails with the system's reason and the book stays marked changed. (Names up
    // to 255 bytes are saved: the book safety tests.)
    void nameTooLongGivesTheSystemsReason()
    {
        freshProgramState state;
        // The extension has 7 characters, so 249 letters and ".cvbook" make 256. The limit counts
        // bytes, and these letters take one byte each in UTF-8; the next check guards that sum.
        const QString path = state.folders.scratchFile(QString(256 - 7, u'n') + QStringLiteral(".cvbook"));
        QCOMPARE(QFileInfo(path).fileName().toUtf8().size(), 256);
        fillBook(*globals::theRecipes, 2);
        QString reason;
        QVERIFY2(!globals::theRecipes->save(path, &reason), "a name the file system cannot hold was taken for saved");
        QCOMPARE(reason, systemText(ENAMETOOLONG));
        QVERIFY(globals::theRecipes->isChanged());
    }

    // The user may write the book but not its folder: the book is written in place.
    void folderThatRefusesTheTemporaryFile()
    {
        freshProgramState state;
        const QString folder = state.folders.scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Family.cvbook");
        writeFile(path, "previous version");
        // The folder may be read and entered but not written, so no new file can be made in it,
        // neither a temporary one nor a backup. Writing into a file that already exists does not
        // need that right.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        fillBook(*globals::theRecipes, 3);
        QString reason;
        bool saved = false;
        QString problem;
        {
            PermissionsEnforced enforced;
            QFile probe(folder + QStringLiteral("/probe"));
            // A privileged process can write here whatever the permissions say, and then the case
            // cannot be set up. The rights are given back before skipping, so that the scratch
            // folder can be cleaned away.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("permissions are not enforced for this process");
            }
            saved = globals::theRecipes->save(path, &reason);
            problem = globals::theRecipes->takeBackupProblem();
        }
        // The folder is made writable again before the checks, because a check that fails returns
        // at once and would leave a folder whose contents cannot be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(saved, qPrintable(reason));
        QVERIFY(readAll(path).contains("Recipe 2"));
        QVERIFY(!globals::theRecipes->isChanged());
        QVERIFY2(!problem.isEmpty(), "the backup cannot be made in that folder, and nobody is told");
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Family.cvbook")});
    }

    // A book without a file cannot be saved: that is a failure its caller reports, never
    // a crash report.
    void saveWithoutAPathFailsWithAReason()
    {
        freshProgramState state;
        AppCore::resetAssertions();
        // An empty handler takes the place of whatever a failed assertion would set off; the count
        // checked below still has to be zero.
        AppCore::setAssertHandler([](int, int) {});
        globals::theRecipes->hasBeenChanged();
        QString reason;
        QVERIFY(!globals::theRecipes->save(QString(), &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(globals::theRecipes->isChanged());
        QCOMPARE(AppCore::failedAssertions(), 0);
        // The handler and the count belong to AppCore and outlive this test, so both are put back
        // for the tests that follow.
        AppCore::setAssertHandler({});
        AppCore::resetAssertions();
    }

    void exportsOneRecipe_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<bool>("written");
        // The slots run from 0 to 4999, so 4999 is the last valid index and 5000 the first one
        // beyond. An index without a recipe must write nothing and do no harm.
        QTest::newRow("last slot") << qint64(4999) << true;
        QTest::newRow("deleted title") << qint64(-1) << false;
        QTest::newRow("beyond the slots") << qint64(5000) << false;
        QTest::newRow("empty slot") << qint64(12) << false;
    }

    void exportsOneRecipe()
    {
        QFETCH(qint64, index);
        freshProgramState state;
        globals::theRecipes->replaceRecipe(4999, recipeTitled(QStringLiteral("Last")));
        // This save clears the changed mark that placing the recipe set, so the last check can
        // show that an export does not set it again.
        globals::theRecipes->save(state.folders.scratchFile(QStringLiteral("x.cvbook")));
        QByteArray bytes;
        QTextStream out(&bytes);
        globals::theRecipes->exportRecipe(index, &out);
        // A null stream has to be accepted quietly, even for a slot that holds a recipe.
        globals::theRecipes->exportRecipe(4999, nullptr);
        // The text stream keeps its output in a buffer of its own, so the bytes are complete only
        // after the flush.
        out.flush();
        QTEST(bytes.contains("<key>recipe title</key> <string>Last</string>"), "written");
        QVERIFY(!globals::theRecipes->isChanged());
    }

    void autosaveTimer()
    {
        saveTimerClass timer;
        // The interval is in milliseconds: 300,000 are five minutes. The timer has to repeat, or
        // the autosave would run only once. The action is then called directly instead of waiting
        // that long.
        QCOMPARE(timer.interval(), 300000);
        QVERIFY(!timer.isSingleShot());
        int calls = 0;
        timer.setAction([&] { ++calls; });
        timer.Action();
        QCOMPARE(calls, 1);
    }

    // While the probe holds it the autosave does nothing but wait, tried again each
    // second; the first try the probe lets through runs it once and the waiting ends.
    void autosaveWaitsWhileTheProbeHoldsIt()
    {
        saveTimerClass timer;
        int calls = 0;
        bool asking = true;
        timer.setAction([&] { ++calls; });
        // The probe reads the variable by reference, so setting it to false below is seen at the
        // next try.
        timer.setWaitWhile([&] { return asking; });
        // Two calls while the probe holds must leave one pending run, not two; the count of 1
        // further down shows it.
        timer.Action();
        timer.Action();
        QCOMPARE(calls, 0);
        QVERIFY(timer.isWaiting());
        asking = false;
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10 * saveTimerClass::kRetryInterval);
        QVERIFY(!timer.isWaiting());
        // Waiting two more intervals gives a retry that was not stopped the time to run a second
        // time and be noticed.
        QTest::qWait(2 * saveTimerClass::kRetryInterval);
        QCOMPARE(calls, 1);
        timer.Action();
        QCOMPARE(calls, 2);
    }

    void autosaveSavesTheChangedBook_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<bool>("written");
        QTest::newRow("changed") << true << false << true;
        QTest::newRow("unchanged") << false << false << false;
        QTest::newRow("an open in progress") << true << true << false;
    }

    void autosaveSavesTheChangedBook()
    {
        QFETCH(bool, changed);
        QFETCH(bool, opening);
        freshProgramState state;
        saveTimerClass timer;
        const QString path = state.folders.scratchFile(QStringLiteral("Auto.cvbook"));
        // No action is set here, so Action() does the timer's own work: it saves the global book
        // to this path if the book has changed and no open is in progress.
        timer.setBookPath(path);
        if (changed)
            globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Soup")));
        {
            // The optional lets the scope object exist only in rows that ask for it, while the
            // closing brace still ends it in either case. The mark must be gone after that brace.
            std::optional<AppBook::openInProgressScope> scope;
            if (opening)
                scope.emplace();
            timer.Action();
        }
        QVERIFY(!AppBook::openInProgress);
        QTEST(QFile::exists(path), "written");
    }

    // The folder of the path does not exist, so the save fails. The failure must be signalled
    // exactly once with a reason that is not empty, and the book stays marked changed so that a
    // later save can still write it.
    void autosaveReportsAFailure()
    {
        freshProgramState state;
        saveTimerClass timer;
        timer.setBookPath(state.folders.scratchFile(QStringLiteral("missing/Auto.cvbook")));
        QSignalSpy failed(&timer, &saveTimerClass::saveFailed);
        globals::theRecipes->addRecipe(recipeTitled(QStringLiteral("Soup")));
        timer.Action();
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(globals::theRecipes->isChanged());
    }

    void openMarkClearedOnEveryWayOut()
    {
        try {
            AppBook::openInProgressScope scope;
            QVERIFY(AppBook::openInProgress);
            // Leaving through an exception destroys the scope object before the handler is
            // entered, and its destructor has to clear the mark. A mark left standing would keep
            // the autosave from writing.
            throw std::runtime_error("interrupted");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!AppBook::openInProgress);
    }
};

// Runs the slots under a QCoreApplication, which supplies the event loop that the timer tests wait
// in and needs no display.
QTEST_GUILESS_MAIN(tst_booksave)
#include "tst_booksave.moc"
