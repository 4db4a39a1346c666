// Reading a book ahead of its opening: what is taken is the book the open would have
// read, nothing the program shares changes before it is taken, and anything but a whole
// book read from the file as it still is gets left to the open.

#include "bookTestSupport.h"

#include "book/BookReadAhead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Everything a book read puts where the program shares it, and the book itself.
struct readResult
{
    QStringList blocks; // each slot's block as a book file holds it
    QStringList courses;
    QList<qint64> bounds;
    qint64 ingredients = 0, measurements = 0, preparations = 0;

    static readResult of(const recipeList *book)
    {
        readResult r;
        if (book) {
            for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
                QString text;
                QTextStream out(&text);
                book->exportRecipe(slot, &out);
                out.flush();
                if (!text.isEmpty())
                    r.blocks << QString::number(slot) + u' ' + text;
            }
        }
        r.courses = globals::theCourses->courseNames();
        r.bounds = {AppBook::mainTop, AppBook::mainLeft, AppBook::mainHeight, AppBook::mainWidth,
                    AppBook::mainDividerLocation, AppBook::indexTop, AppBook::indexWidth,
                    AppBook::menuLeft, AppBook::searchResultsHeight};
        r.ingredients = globals::theIngredients->ingredientCount();
        r.measurements = globals::theMeasurements->measurementCount();
        r.preparations = globals::thePreparations->preparationCount();
        return r;
    }
};

// What a program that has never read a book shares.
void forgetWhatReadsShare()
{
    globals::theCourses->init();
    resetWindowBounds();
}

// Reads the book as an open would, so that the dictionaries know its names.
void learnNamesOf(const QString &path)
{
    recipeList scratch;
    QVERIFY(recipeList::isWholeBook(scratch.loadFile(path)));
}

} // namespace

class tst_bookreadahead : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { BookReadAhead::drop(); }

    void takesTheBookTheOpenWouldRead_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("1.4, courses and window bounds") << "open/book-a.cvbook";
        QTest::newRow("1.4, every feature") << "book/v14-every-feature.cvbook";
        QTest::newRow("1.3") << "book/v13-book.cvbook";
        QTest::newRow("1.3 with CR LF") << "book/crlf-v13.cvbook";
        QTest::newRow("1.2") << "book/v12-book.cvbook";
        QTest::newRow("1.1") << "book/legacy/v11-book.cvbook";
        QTest::newRow("1.0") << "book/legacy/v10-book.cvbook";
        QTest::newRow("no closing line") << "book/no-closing-tag.cvbook";
    }

    void takesTheBookTheOpenWouldRead()
    {
        QFETCH(QString, fixture);
        // A title that clashes is made unique with the time to the minute: both reads
        // must fall in one minute for their titles to agree.
        while (QTime::currentTime().second() >= 55)
            QTest::qWait(200);
        freshProgramState state;
        const QString path = copyFixture(fixture, state.folders.documents());

        learnNamesOf(path);
        forgetWhatReadsShare();
        recipeList opened;
        const qint64 openResult = opened.loadFile(path);
        QVERIFY(recipeList::isWholeBook(openResult));
        const readResult expected = readResult::of(&opened);
        QVERIFY(!expected.blocks.isEmpty());

        forgetWhatReadsShare();
        const readResult before = readResult::of(nullptr);
        BookReadAhead::read(path, {});
        QVERIFY(BookReadAhead::holdsBook());
        // Not opened yet: the course list, the window bounds and the dictionaries are
        // as they were.
        const readResult waiting = readResult::of(nullptr);
        QCOMPARE(waiting.courses, before.courses);
        QCOMPARE(waiting.bounds, before.bounds);
        QCOMPARE(waiting.ingredients, before.ingredients);

        qint64 result = 1;
        const std::unique_ptr<recipeList> taken = BookReadAhead::take(path, &result);
        QVERIFY(taken);
        QVERIFY(!BookReadAhead::holdsBook());
        QCOMPARE(result, openResult);
        const readResult got = readResult::of(taken.get());
        QCOMPARE(got.blocks, expected.blocks);
        QCOMPARE(got.courses, expected.courses);
        QCOMPARE(got.bounds, expected.bounds);
        QCOMPARE(got.ingredients, expected.ingredients);
        QCOMPARE(got.measurements, expected.measurements);
        QCOMPARE(got.preparations, expected.preparations);
        QVERIFY(!taken->isChanged());
    }

    // Whatever stops a read ahead, the program is left as if it had not been made, and
    // the open reads the file itself (and tells what is wrong with it).
    void aReadThatIsNotWholeKeepsNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("namesKnown");
        QTest::addColumn<int>("stopAfter"); // checks answered "go on"; -1: never stop

        QTest::newRow("a name the dictionaries lack") << "open/book-a.cvbook" << false << -1;
        QTest::newRow("stopped at once") << "open/book-a.cvbook" << true << 0;
        QTest::newRow("stopped after a recipe") << "open/book-a.cvbook" << true << 1;
        QTest::newRow("corrupt") << "book/corrupt-third-block.cvbook" << true << -1;
        QTest::newRow("truncated") << "book/truncated-mid-block.cvbook" << true << -1;
        QTest::newRow("not a book") << "open/not-a-book.cvbook" << true << -1;
        QTest::newRow("a newer version") << "open/newer-version.cvbook" << true << -1;
        QTest::newRow("missing") << "" << true << -1;
    }

    void aReadThatIsNotWholeKeepsNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, namesKnown);
        QFETCH(int, stopAfter);
        freshProgramState state;
        const QString path = fixture.isEmpty() ? QDir(state.folders.documents()).filePath("gone.cvbook")
                                               : copyFixture(fixture, state.folders.documents());
        if (namesKnown && fixture.startsWith(QLatin1String("open/book")))
            learnNamesOf(path);
        forgetWhatReadsShare();
        const readResult before = readResult::of(nullptr);

        int checks = 0;
        BookReadAhead::read(path, [&] { return stopAfter >= 0 && checks++ >= stopAfter; });

        QVERIFY(!BookReadAhead::holdsBook());
        const readResult after = readResult::of(nullptr);
        QCOMPARE(after.courses, before.courses);
        QCOMPARE(after.bounds, before.bounds);
        QCOMPARE(after.ingredients, before.ingredients);
        QCOMPARE(after.measurements, before.measurements);
        QCOMPARE(after.preparations, before.preparations);
        qint64 result = 1;
        QVERIFY(!BookReadAhead::take(path, &result));
        QCOMPARE(result, qint64(1));
    }

    // The file is the truth: a book read ahead from a file that changed since is given
    // up, and nothing of it reaches the program.
    void aFileChangedSinceIsReadAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("written again, same text") << "rewrite";
        QTest::newRow("another recipe added") << "append";
        QTest::newRow("replaced by another file") << "replace";
        QTest::newRow("its date moved") << "touch";
        QTest::newRow("removed") << "remove";
    }

    void aFileChangedSinceIsReadAgain()
    {
        QFETCH(QString, change);
        freshProgramState state;
        const QString path = copyFixture("open/book-a.cvbook", state.folders.documents());
        learnNamesOf(path);
        forgetWhatReadsShare();
        const readResult before = readResult::of(nullptr);
        BookReadAhead::read(path, {});
        QVERIFY(BookReadAhead::holdsBook());

        QFile file(path);
        if (change == QLatin1String("rewrite") || change == QLatin1String("append")) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            if (change == QLatin1String("append"))
                text.replace("</plist>", booktext::block14().text().toUtf8() + "</plist>");
            QTest::qWait(20); // a later time than the read's, however fine the clock
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
        } else if (change == QLatin1String("replace")) {
            const QString other = copyFixture("open/book-a.cvbook", state.folders.documents(), "other.cvbook");
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else if (change == QLatin1String("touch")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            file.close();
        } else {
            QVERIFY(QFile::remove(path));
        }

        qint64 result = 1;
        QVERIFY(!BookReadAhead::take(path, &result));
        QVERIFY(!BookReadAhead::holdsBook());
        const readResult after = readResult::of(nullptr);
        QCOMPARE(after.courses, before.courses);
        QCOMPARE(after.bounds, before.bounds);
    }

    void anotherBookTakesNothing()
    {
        freshProgramState state;
        const QString a = copyFixture("open/book-a.cvbook", state.folders.documents());
        const QString b = copyFixture("open/book-b.cvbook", state.folders.documents());
        learnNamesOf(a);
        forgetWhatReadsShare();
        const readResult before = readResult::of(nullptr);

        BookReadAhead::read(a, {});
        QVERIFY(BookReadAhead::holdsBook());
        qint64 result = 1;
        QVERIFY(!BookReadAhead::take(b, &result));
        // Given up: asking for the right book afterwards finds nothing either.
        QVERIFY(!BookReadAhead::take(a, &result));
        QCOMPARE(readResult::of(nullptr).courses, before.courses);
        QCOMPARE(readResult::of(nullptr).bounds, before.bounds);

        // The same file named another way is the same book.
        BookReadAhead::read(a, {});
        const QString roundabout = QFileInfo(a).absolutePath() + QStringLiteral("/../")
            + QFileInfo(QFileInfo(a).absolutePath()).fileName() + u'/' + QFileInfo(a).fileName();
        QVERIFY(BookReadAhead::take(roundabout, &result));
    }
};

QTEST_GUILESS_MAIN(tst_bookreadahead)
#include "tst_bookreadahead.moc"
