// Reading damaged dictionary files: the shipped dictionaries and the reader fixtures cut
// short, with lines lost, doubled and swapped, broken encodings, NUL bytes, odd line
// ends, endless fields and very long lines. Every read must end quickly, answer that it
// read the file, and leave a dictionary whose every row can be looked up again. The
// mutations are systematic, so every run reads the same files.

#include "FileMutations.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "file/InPlaceWrite.h"
#include "file/SafeReadFile.h"
#include "file/SupportPaths.h"
#include "model/SupportFile.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <type_traits>

using namespace filemutations;

namespace {

enum class Kind { Ingredients, Measurements, Preparations };

QString baseNameOf(Kind kind)
{
    switch (kind) {
    case Kind::Ingredients:
        return QStringLiteral("Cardovelle Ingredients");
    case Kind::Measurements:
        return QStringLiteral("Cardovelle Measurements");
    case Kind::Preparations:
        break;
    }
    return QStringLiteral("Cardovelle Preparations");
}

// Reads the bytes as the dictionary's file into a fresh dictionary and checks that
// every row leads back to a row through the lookups. Answers what went wrong, if
// anything.
QString readAndCheck(Kind kind, const QByteArray &bytes)
{
    const QString base = baseNameOf(kind);
    {
        QFile file(SupportPaths::supportFile(base));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the case");
    }
    QString error;
    QElapsedTimer clock;
    // Only the read is timed; the lookups of every row below are the test's own.
    const auto took = [&clock] { return overCaseLimit(clock); };
    clock.start();
    switch (kind) {
    case Kind::Ingredients: {
        ingredientList d;
        if (!d.load(base, &error))
            return QStringLiteral("refused: ") + error;
        if (!took().isEmpty())
            return took();
        for (qint64 row = 0; row < d.ingredientCount(); ++row) {
            const QString name = d.getIngredient(row);
            const qint64 found = d.contains(name);
            if (!name.isEmpty() && (found < 0 || found >= d.ingredientCount()))
                return QStringLiteral("row %1 '%2' found at %3").arg(row).arg(name).arg(found);
            d.getAlternates(row);
            d.getNotes(row);
        }
        d.closestMatch(QStringLiteral("a"));
        d.getIngredient(-7);
        d.getIngredient(d.ingredientCount());
        break;
    }
    case Kind::Measurements: {
        measurementClass d;
        if (!d.load(base, &error))
            return QStringLiteral("refused: ") + error;
        if (!took().isEmpty())
            return took();
        for (qint64 row = 0; row < d.measurementCount(); ++row) {
            const QString singular = d.getMeasure(row, QStringLiteral("1"));
            const qint64 found = d.contains(singular);
            if (!singular.isEmpty() && (found < 0 || found >= d.measurementCount()))
                return QStringLiteral("row %1 '%2' found at %3").arg(row).arg(singular).arg(found);
            d.getMeasure(row, QStringLiteral("2"));
            d.getAlternates(row);
        }
        d.closestMatch(QStringLiteral("c"), true);
        d.getMeasure(-7, QStringLiteral("1"));
        d.getMeasure(d.measurementCount(), QStringLiteral("1"));
        break;
    }
    case Kind::Preparations: {
        prepClass d;
        if (!d.load(base, &error))
            return QStringLiteral("refused: ") + error;
        if (!took().isEmpty())
            return took();
        for (qint64 row = 0; row < d.preparationCount(); ++row) {
            const QString name = d.getPrep(row);
            const qint64 found = d.contains(name);
            if (found < 0 || found >= d.preparationCount())
                return QStringLiteral("entry %1 '%2' found at %3").arg(row).arg(name).arg(found);
        }
        d.closestMatch(QStringLiteral("c"));
        d.getPrep(-7);
        d.getPrep(d.preparationCount());
        break;
    }
    }
    return QString();
}

} // namespace

class tst_supportfilerobustness : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup() { m_folders.reset(); }

    void damagedFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("everyLine"); // lines deleted, doubled and swapped one at a time
        const QString shipped = QStringLiteral("../../data/Cardovelle Support Files/");
        QTest::newRow("shipped ingredients") << int(Kind::Ingredients)
                                             << shipped + QStringLiteral("Cardovelle Ingredients.cvbook") << false;
        QTest::newRow("shipped measurements") << int(Kind::Measurements)
                                              << shipped + QStringLiteral("Cardovelle Measurements.cvbook") << true;
        QTest::newRow("shipped preparations") << int(Kind::Preparations)
                                              << shipped + QStringLiteral("Cardovelle Preparations.cvbook") << true;
        QTest::newRow("ingredients repeated name")
            << int(Kind::Ingredients) << QStringLiteral("dictionaries/ingredients-repeated-name.cvbook") << true;
        QTest::newRow("measurements blank separated")
            << int(Kind::Measurements) << QStringLiteral("dictionaries/measurements-blank-separated.cvbook") << true;
        QTest::newRow("measurements tab separated")
            << int(Kind::Measurements) << QStringLiteral("dictionaries/measurements-tab-separated.cvbook") << true;
        QTest::newRow("preparations CR") << int(Kind::Preparations)
                                         << QStringLiteral("dictionaries/preparations-cr.cvbook") << true;
        QTest::newRow("preparations CR LF") << int(Kind::Preparations)
                                            << QStringLiteral("dictionaries/preparations-crlf.cvbook") << true;
    }

    void damagedFiles()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(bool, everyLine);
        const Kind k = Kind(kind);
        const QByteArray bytes = readBytes(fixturePath(file));
        QVERIFY(!bytes.isEmpty());
        const QList<QByteArray> lines = linesOf(bytes);

        const auto check = [&](const QByteArray &data, const QString &what) {
            const QString wrong = readAndCheck(k, data);
            QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));
        };
        // check for the mutation loops: answers whether to go on.
        const auto checker = [&](const QByteArray &data, const QString &what) {
            check(data, what);
            return !QTest::currentTestFailed();
        };
#define CHECK(data, what)                                                                          \
    do {                                                                                           \
        check((data), (what));                                                                     \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

        CHECK(bytes, QStringLiteral("whole file"));
        CHECK(QByteArray(), QStringLiteral("empty file"));

        if (!cutInEveryLine(bytes, Cuts::StartMiddleEnd, checker))
            return;
        if (everyLine && !deleteDoubleAndSwapEveryLine(lines, checker))
            return;

        const QList<QByteArray> bad = {QByteArray("\xFF", 1), QByteArray("\0", 1), QByteArray("\xC0\xAF", 2),
                                       QByteArray("\xED\xA0\x80", 3), QByteArray("\xE2\x82", 2),
                                       QByteArray("\t", 1), QByteArray("\t\t\t\t", 4), QByteArray(",", 1),
                                       QByteArray(",,,", 3), QByteArray("\r", 1), QByteArray(" ", 1)};
        if (!badBytesInLines(lines, bad, everyLine ? 1 : 17, checker))
            return;

        CHECK(withCrLineEnds(bytes), QStringLiteral("CR line ends"));
        QByteArray mixed = bytes;
        mixed.replace("\n", "\r\r\n\n");
        CHECK(mixed, QStringLiteral("blank lines of every kind"));
        CHECK(withNulBeforeLineEnds(bytes), QStringLiteral("NUL before every line end"));
        CHECK(QByteArray("\xEF\xBB\xBF") + bytes, QStringLiteral("byte order mark"));
        CHECK(QByteArray("\xFF\xFE", 2) + bytes, QStringLiteral("UTF-16 byte order mark"));
    }

    void hugeLinesAndFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("ingredients") << int(Kind::Ingredients);
        QTest::newRow("measurements") << int(Kind::Measurements);
        QTest::newRow("preparations") << int(Kind::Preparations);
    }
    void hugeLinesAndFields()
    {
        QFETCH(int, kind);
        const Kind k = Kind(kind);
        const qsizetype mb4 = 4 * 1024 * 1024;
        const QList<std::pair<QString, QByteArray>> cases = {
            {QStringLiteral("one 4 MB line"), QByteArray(mb4, 'a')},
            {QStringLiteral("4 MB line between rows"), "cup\tcups\n" + QByteArray(mb4, 'b') + "\nspoon\tspoons\n"},
            {QStringLiteral("4 MB of tabs"), "cup" + QByteArray(mb4, '\t') + '\n'},
            {QStringLiteral("4 MB of commas in the alternates"), "cup\tcups\t" + QByteArray(mb4, ',') + '\n'},
            {QStringLiteral("500000 different alternates"),
             [] {
                 QByteArray line = "cup\tcups\t";
                 for (int n = 0; n < 500000; ++n)
                     line += QByteArray::number(n) + ',';
                 return line + '\n';
             }()},
            // A row a line: a million of them.
            {QStringLiteral("1 MB of line ends"), QByteArray(mb4 / 4, '\n')},
            {QStringLiteral("1 MB of CR"), QByteArray(mb4 / 4, '\r')},
            {QStringLiteral("4 MB of NUL"), QByteArray(mb4, '\0')},
            {QStringLiteral("4 MB of invalid UTF-8"), QByteArray(mb4, '\xFF')},
            {QStringLiteral("100000 short rows"),
             [] {
                 QByteArray text;
                 for (int n = 0; n < 100000; ++n)
                     text += "row " + QByteArray::number(n) + "\trows " + QByteArray::number(n) + '\n';
                 return text;
             }()},
            {QStringLiteral("100000 copies of one row"), QByteArray("salt\tsalts\n").repeated(100000)},
        };
        for (const auto &[what, data] : cases) {
            const QString wrong = readAndCheck(k, data);
            QVERIFY2(wrong.isEmpty(), qPrintable(what + QStringLiteral(": ") + wrong));
        }
    }

    // What a dictionary writes reads back as the same entries: an entry that began with
    // U+FEFF and was written first read back as the file's byte-order mark; a tab in a
    // preparation was written as a blank and merged two entries; an entry that begins as
    // the mark a save stopped half way leaves, read from the second line (the first was
    // blank) or typed as the first entry, was written first, and every later read refused
    // the whole file as half written. Such a file begins with a byte-order mark, and only
    // such a file.
    void writtenEntriesReadBackTheSame_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fixture"); // "" for none: the dictionary starts empty
        QTest::addColumn<QString>("added");   // "" for nothing added before the save
        QTest::addColumn<QString>("entry");   // to be found after the round trip
        QTest::addColumn<int>("rows");        // rows written
        QTest::addColumn<bool>("bom");        // the file written begins with a byte-order mark
        const QString mark = QStringLiteral("<?cardovelle unfinished save");
        QTest::newRow("ingredient after U+FEFF") << int(Kind::Ingredients)
                                                 << "fuzz/ingredients/bom-first-entry.cvbook" << "" << "flour" << 2
                                                 << false;
        QTest::newRow("unit after U+FEFF") << int(Kind::Measurements)
                                           << "fuzz/measurements/bom-first-entry.cvbook" << "" << "cup" << 2 << false;
        QTest::newRow("tab in a preparation") << int(Kind::Preparations)
                                              << "fuzz/preparations/tab-in-entry.cvbook" << "" << "finely chopped"
                                              << 2 << false;
        QTest::newRow("ingredient like the mark, on line two")
            << int(Kind::Ingredients) << "fuzz/ingredients/entry-like-the-half-written-mark-on-line-two.cvbook" << ""
            << mark + QStringLiteral(" uid=4242 user=cook?>") << 3 << true;
        QTest::newRow("unit like the mark, on line two")
            << int(Kind::Measurements) << "fuzz/measurements/entry-like-the-half-written-mark-on-line-two.cvbook"
            << "" << mark << 2 << true;
        QTest::newRow("preparation like the mark, on line two")
            << int(Kind::Preparations) << "fuzz/preparations/entry-like-the-half-written-mark-on-line-two.cvbook"
            << "" << mark << 2 << true;
        QTest::newRow("ingredient like the mark, typed first")
            << int(Kind::Ingredients) << "" << mark + QStringLiteral(" of the week") << mark + QStringLiteral(" of the week")
            << 1 << true;
        QTest::newRow("preparation like the mark, typed first")
            << int(Kind::Preparations) << "" << mark << mark << 1 << true;
        // Only the very words at the very start: letter case and a blank before them
        // are another text, and the file is written as it always was.
        QTest::newRow("ingredient like the mark in capitals, typed first")
            << int(Kind::Ingredients) << "" << mark.toUpper() << mark.toUpper() << 1 << false;
        QTest::newRow("preparation like the mark after a blank, typed first")
            << int(Kind::Preparations) << "" << u' ' + mark << u' ' + mark << 1 << false;
    }
    void writtenEntriesReadBackTheSame()
    {
        QFETCH(int, kind);
        QFETCH(QString, fixture);
        QFETCH(QString, added);
        QFETCH(QString, entry);
        QFETCH(int, rows);
        QFETCH(bool, bom);
        const QString base = baseNameOf(Kind(kind));
        const QString path = SupportPaths::supportFile(base);
        if (!fixture.isEmpty()) {
            QVERIFY(QFile::copy(fixturePath(fixture), path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        QByteArray written[2];
        for (QByteArray &bytes : written) {
            const auto roundTrip = [&](auto &d) {
                QString error;
                QVERIFY2(d.load(base, &error), qPrintable(error));
                if (!added.isEmpty()) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, measurementClass>)
                        d.add(added, added);
                    else
                        d.add(added);
                }
                d.hasBeenChanged();
                QVERIFY(d.save(base));
                QVERIFY2(d.contains(entry) >= 0, qPrintable(entry));
            };
            if (Kind(kind) == Kind::Ingredients) {
                ingredientList d;
                roundTrip(d);
            } else if (Kind(kind) == Kind::Measurements) {
                measurementClass d;
                roundTrip(d);
                QCOMPARE(d.getMeasure(d.contains(entry), QStringLiteral("1")), entry);
            } else {
                prepClass d;
                roundTrip(d);
            }
            if (QTest::currentTestFailed())
                return;
            bytes = readBytes(path);
        }
        QCOMPARE(written[1], written[0]);
        QCOMPARE(written[0].count('\n'), rows);
        QCOMPARE(written[0].startsWith("\xEF\xBB\xBF"), bom);
        QVERIFY(!InPlaceWrite::beginsAsMark(written[0]));
        QByteArray read;
        SafeReadFile::HalfWritten half;
        QCOMPARE(SafeReadFile::readAll(path, &read, nullptr, &half), 0);
        QVERIFY(!half.refused);
    }

    // What the reader would refuse as larger than a support file may be is never
    // written: the save says why and the file saved before stays. A file of just that
    // size is written and read back.
    void noFileIsWrittenLargerThanItsReaderTakes_data()
    {
        QTest::addColumn<qint64>("entry"); // bytes of the one entry, its line end besides
        QTest::addColumn<bool>("written");
        QTest::newRow("as large as a support file may be") << SafeReadFile::kLargestSupportFile - 1 << true;
        QTest::newRow("one byte larger") << SafeReadFile::kLargestSupportFile << false;
    }
    void noFileIsWrittenLargerThanItsReaderTakes()
    {
        QFETCH(qint64, entry);
        QFETCH(bool, written);
        const QString base = baseNameOf(Kind::Preparations);
        const QString path = SupportPaths::supportFile(base);
        {
            prepClass before;
            before.add(QStringLiteral("diced"));
            QVERIFY(before.save(base));
        }
        const QByteArray old = readBytes(path);
        prepClass d;
        QVERIFY(d.load(base));
        d.remove(0);
        d.add(QString(qsizetype(entry), QLatin1Char('x')));
        QString error;
        QCOMPARE(d.save(base, &error), written);
        if (!written) {
            QVERIFY2(error.endsWith(QStringLiteral("it would be larger than 64 MB, the most a support file of "
                                                   "Cardovelle can hold.")),
                     qPrintable(error));
            QCOMPARE(readBytes(path), old);
            return;
        }
        QCOMPARE(QFileInfo(path).size(), SafeReadFile::kLargestSupportFile);
        prepClass again;
        QVERIFY(again.load(base, &error));
        QCOMPARE(again.getPrep(0).size(), qsizetype(entry));
    }

    // A disk that takes only part of the file: the save fails with the system's reason,
    // and the dictionary written before stays whole. The whole file sat in the write
    // buffer until the commit, which did not look at that last write and put the cut
    // file in place of the old one.
    void diskFullKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("ingredients") << int(Kind::Ingredients);
        QTest::newRow("measurements") << int(Kind::Measurements);
        QTest::newRow("preparations") << int(Kind::Preparations);
    }
    void diskFullKeepsTheOldFile()
    {
        QFETCH(int, kind);
        const QString base = baseNameOf(Kind(kind));
        const auto fill = [](auto &d, int from, int to) {
            for (int i = from; i < to; ++i) {
                if constexpr (std::is_same_v<std::decay_t<decltype(d)>, measurementClass>)
                    d.add(QStringLiteral("unit %1").arg(i), QStringLiteral("units %1").arg(i));
                else
                    d.add(QStringLiteral("entry %1").arg(i));
            }
        };
        const auto saveGrown = [&](auto &d) {
            fill(d, 0, 3);
            d.hasBeenChanged();
            QString error;
            QVERIFY2(d.save(base, &error), qPrintable(error));
            const QByteArray before = readBytes(SupportPaths::supportFile(base));
            fill(d, 3, 40);
            d.hasBeenChanged();
            bool saved = false;
            {
                fileSizeLimit limit(before.size() + 20);
                saved = d.save(base, &error);
            }
            QVERIFY2(!saved, "a file cut short was taken for saved");
            QVERIFY2(error.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
            QCOMPARE(readBytes(SupportPaths::supportFile(base)), before);
            QCOMPARE(QDir(SupportPaths::preferencesFolder()).entryList(QDir::Files),
                     QStringList{base + QStringLiteral(".cvbook")});
        };
        if (Kind(kind) == Kind::Ingredients) {
            ingredientList d;
            saveGrown(d);
        } else if (Kind(kind) == Kind::Measurements) {
            measurementClass d;
            saveGrown(d);
        } else {
            prepClass d;
            saveGrown(d);
        }
    }

    // Entries are kept as they are written wherever they are made: no tab, line break
    // or U+FEFF; the text as typed still finds its entry.
    // Lines are decoded one by one as they are read, not from a copy of the whole text:
    // each reads as it does within the whole text, whatever bytes stand next to a line
    // end (a character cut short, a byte that is no UTF-8, a NUL) and whichever line
    // ends the file uses.
    void linesReadAsWithinTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF, CR LF and CR") << QByteArray("flour\nsugar\r\nsalt\rpepper");
        QTest::newRow("empty lines and a last line end") << QByteArray("\n\r\n\rflour\n\n");
        QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF" "cr\xC3\xA8me\n");
        QTest::newRow("a character cut short before LF") << QByteArray("caf\xC3\nth\xE2\x82\r\nend\xF0\x9F");
        QTest::newRow("bytes that are no UTF-8") << QByteArray("caf\xE9\r\xFF\xFE\n\x80");
        QTest::newRow("a NUL") << QByteArray("fl\0our\nsugar", 13);
        QTest::newRow("a character outside the basic plane") << QByteArray("\xF0\x9F\x8D\xB2 stew\r\n");
    }
    void linesReadAsWithinTheWholeText()
    {
        QFETCH(QByteArray, bytes);
        const QString path = SupportPaths::supportFile(QStringLiteral("Lines"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList expected = text.split(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')))
            expected.removeLast();

        QStringList lines;
        QString error;
        QCOMPARE(SupportFile::readLines(path, &lines, &error), SupportFile::ReadResult::Read);
        QCOMPARE(lines, expected);
    }

    void entriesAreMadeAsTheyAreWritten()
    {
        prepClass preps;
        preps.add(QStringLiteral("finely\tchopped"));
        preps.add(QStringLiteral("finely chopped"));
        QCOMPARE(preps.preparationCount(), 1);
        QCOMPARE(preps.getPrep(0), QStringLiteral("finely chopped"));
        QCOMPARE(preps.contains(QStringLiteral("finely\tchopped")), 0);
        preps.update(0, QStringLiteral("\uFEFFdiced\n"));
        QCOMPARE(preps.getPrep(0), QStringLiteral("diced "));

        measurementClass units;
        units.add(QStringLiteral("\uFEFFcup"), QStringLiteral("cu\tps"));
        QCOMPARE(units.getMeasure(0, QStringLiteral("1")), QStringLiteral("cup"));
        QCOMPARE(units.getMeasure(0, QStringLiteral("2")), QStringLiteral("cu ps"));
        QCOMPARE(units.contains(QStringLiteral("\uFEFFcup")), 0);
        units.updateAlternate(0, QStringLiteral("c,\tC"));
        QCOMPARE(units.getAlternates(0), QStringLiteral("c, C"));

        ingredientList names;
        names.add(QStringLiteral("\uFEFFflour"));
        QCOMPARE(names.getIngredient(0), QStringLiteral("flour"));
        QCOMPARE(names.contains(QStringLiteral("\uFEFFflour")), 0);
        names.update(0, QStringLiteral("bread\tflour"));
        QCOMPARE(names.getIngredient(0), QStringLiteral("bread flour"));
        names.updateNotes(0, QStringLiteral("sift\tfirst\nthen weigh"));
        QCOMPARE(names.getNotes(0), QStringLiteral("sift first\nthen weigh"));
    }
};

QTEST_GUILESS_MAIN(tst_supportfilerobustness)
#include "tst_supportfilerobustness.moc"
