// Books stored before read the same: every amount of the books in the source tree (the
// fixture books of the tests and the books shipped in data/) reads as the quantity it
// read as when tests/fixtures/book/stored-amount-readings.txt was written from the
// amount rule of that day. The amounts are taken from the files as they are stored
// (their text, the unit's plural and the name, which tell a count of packages from a
// thousand), without reading the books, so the file format is what is tested against.
//
// The record is written again with CV_WRITE_AMOUNT_READINGS=1; a change to it is a
// change in how stored books read, to be read line by line.

#include "TestSupport.h"

#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/measurementClass.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Every ingredient amount of the books under the folders: "amount<TAB>words", words
// being the unit's plural and the name as a line's outputs hand them to the rule.
QStringList storedAmounts()
{
    static const QRegularExpression key(QStringLiteral("<key>([^<]*)</key>\\s*<string>([^<]*)</string>"));
    QStringList amounts;
    const QString root = fixturePath(QString());
    for (const QString &folder : {root, root + QStringLiteral("../../data")}) {
        QDirIterator it(folder, {QStringLiteral("*.cvbook"), QStringLiteral("*.cvexport")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            QString qty, measure, name;
            bool open = false;
            auto flush = [&] {
                if (open && !qty.isEmpty())
                    amounts << qty + QLatin1Char('\t') + (measure + QLatin1Char(' ') + name).trimmed();
                open = false;
                qty.clear();
                measure.clear();
                name.clear();
            };
            for (QRegularExpressionMatchIterator m = key.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch k = m.next();
                const QString what = k.captured(1);
                if (what == QLatin1String("qty")) {
                    flush();
                    open = true;
                    qty = unescaped(k.captured(2));
                } else if (what == QLatin1String("plural measure")) {
                    measure = unescaped(k.captured(2));
                } else if (what == QLatin1String("ingredient name")) {
                    name = unescaped(k.captured(2));
                    flush();
                }
            }
            flush();
        }
    }
    amounts.removeDuplicates();
    return amounts;
}

// How the rule reads a stored amount: its number (or the ends of a range), whether it
// may be scaled, what joins the ends.
QString reading(const QString &amount, const QString &words)
{
    const RecipeScaling::AmountParts parts =
        RecipeScaling::amountParts(RecipeScaling::countedSizeAmount(amount, words));
    return QStringList{parts.lowNumber, parts.highNumber, parts.join.trimmed(),
                       parts.scalable() ? QStringLiteral("scaled") : QStringLiteral("as written")}
        .join(QLatin1Char('|'));
}

QString recordPath() { return fixturePath(QStringLiteral("book/stored-amount-readings.txt")); }

} // namespace

class tst_storedamounts : public QObject
{
    Q_OBJECT
private slots:
    void writeRecordWhenAsked()
    {
        if (qEnvironmentVariableIntValue("CV_WRITE_AMOUNT_READINGS") != 1)
            QSKIP("the record is written only when asked");
        QFile file(recordPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &stored : storedAmounts()) {
            const QString amount = stored.section(QLatin1Char('\t'), 0, 0);
            const QString words = stored.section(QLatin1Char('\t'), 1);
            file.write((stored + QLatin1Char('\t') + reading(amount, words) + QLatin1Char('\n')).toUtf8());
        }
    }

    // The books hold amounts of every form (a sanity check that the files were read).
    void theBooksHoldAmounts()
    {
        const QStringList amounts = storedAmounts();
        QVERIFY(amounts.contains(QStringLiteral("1-1/2\tcups flour")));
        QVERIFY(std::any_of(amounts.cbegin(), amounts.cend(),
                            [](const QString &a) { return a.startsWith(QStringLiteral("2 to 3\t")); }));
    }

    void everyStoredAmountReadsAsBefore_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("before");
        QFile file(recordPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char('\t'));
            QVERIFY(f.size() == 3);
            QTest::newRow(qPrintable(f.at(0) + QLatin1Char(' ') + f.at(1))) << f.at(0) << f.at(1) << f.at(2);
        }
    }
    void everyStoredAmountReadsAsBefore()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(QString, before);
        QCOMPARE(reading(amount, words), before);
    }

    // A count of one package of a size as books stored it: its amount, the unit's
    // plural and the name, read and written at the scales a cook picks. One of a size
    // stays one package of that size, never a thousand; a plural after it, or no
    // package word, keeps the thousand.
    void aStoredPackageReadsAsOneOfItsSize_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("written"); // at 2, 1/2, 3/2, 7/2
        QTest::newRow("block") << "1 500" << "grams block cheddar cheese"
                               << QStringList{"2 x 500", "1/2 x 500", "1-1/2 x 500", "3-1/2 x 500"};
        QTest::newRow("bottle") << "1 250" << "ml bottle cream"
                                << QStringList{"2 x 250", "1/2 x 250", "1-1/2 x 250", "3-1/2 x 250"};
        QTest::newRow("piece") << "1 200" << "grams piece ham"
                               << QStringList{"2 x 200", "1/2 x 200", "1-1/2 x 200", "3-1/2 x 200"};
        // The thousand keeps its blank where it reads back as the thousand, a plural
        // after a count of one; "2 400" would read as two breasts of 400 g.
        QTest::newRow("pieces: a thousand") << "1 200" << "grams chicken breasts"
                                            << QStringList{"2400", "600", "1 800", "4200"};
        QTest::newRow("no package: a thousand") << "1 200" << "grams flour"
                                                << QStringList{"2 400", "600", "1 800", "4 200"};
        QTest::newRow("a size of 000: a thousand") << "1 000" << "grams bag cornmeal"
                                                   << QStringList{"2000", "500", "1500", "3500"};
        // A count of a size with decimals as the editor and the import store it, and a
        // line the import stored as one thing with the size in the recipe's note: each
        // reads as it was stored. Three digits before the decimal mark are a thousand's.
        QTest::newRow("one of a decimal size") << "1 x 1,5" << "kilograms chicken"
                                               << QStringList{"2 x 1,5", "1/2 x 1,5", "1-1/2 x 1,5", "3-1/2 x 1,5"};
        QTest::newRow("cans of a decimal size") << "2 x 14,5 oz" << "cans tomatoes"
                                                << QStringList{"4 x 14,5 oz", "1 x 14,5 oz", "3 x 14,5 oz", "7 x 14,5 oz"};
        QTest::newRow("one thing, its size in the note") << "1" << "chicken"
                                                         << QStringList{"2", "1/2", "1-1/2", "3-1/2"};
        QTest::newRow("a decimal thousand") << "6 172,5" << "grams flour"
                                            << QStringList{"12 345", "3 086,25", "9 258,75", "21 603,75"};
    }
    void aStoredPackageReadsAsOneOfItsSize()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(QStringList, written);
        // With the units the program ships, which tell the size's unit in the words.
        TempSupportFolders folders;
        QVERIFY(installShippedDictionaries(folders.preferences()));
        globals::theMeasurements = std::make_shared<measurementClass>();
        QVERIFY(globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements")));
        QStringList got;
        for (const auto &[num, den] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{7, 2}}) {
            fractionClass scale;
            scale.set(num, den);
            got << RecipeScaling::scaled(RecipeScaling::countedSizeAmount(amount, words), scale, words).written;
        }
        globals::theMeasurements.reset();
        QCOMPARE(got, written);
    }

    // No amount of the books is left out of the record.
    void theRecordHoldsEveryStoredAmount()
    {
        QFile file(recordPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString record = QString::fromUtf8(file.readAll());
        for (const QString &stored : storedAmounts())
            QVERIFY2(record.contains(stored + QLatin1Char('\t')), qPrintable(stored));
    }
};

QTEST_MAIN(tst_storedamounts)
#include "tst_storedamounts.moc"
