// The starter dictionaries shipped in "Cardovelle Support Files" must load with the
// dictionaries' own readers, one row per line, and every name and alternate written in
// them must lead back to its own row - otherwise a user typing "tbsp" or "scallion"
// would silently get another entry.
#include "TestSupport.h"

#include "model/SupportPaths.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

QString shipped(const QString &fileName)
{
    return fixturePath(QStringLiteral("../../data/Cardovelle Support Files/") + fileName);
}

// The lines of a shipped file, checked for the plain form every reader accepts.
QStringList shippedLines(const QString &baseName)
{
    QFile file(shipped(baseName + QStringLiteral(".cvbook")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cannot open %s", qPrintable(file.fileName()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\r') || !bytes.endsWith('\n')) {
        qWarning("%s is not plain UTF-8 text with line feeds", qPrintable(file.fileName()));
        return {};
    }
    return text.left(text.size() - 1).split(QLatin1Char('\n'));
}

// Puts the shipped file into the temporary preferences folder, where load looks.
bool install(const TempSupportFolders &folders, const QString &baseName)
{
    const QString name = baseName + QStringLiteral(".cvbook");
    return QFile::copy(shipped(name), folders.preferences() + QLatin1Char('/') + name);
}

QStringList pieces(const QString &alternates)
{
    return alternates.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

class tst_starterdictionaries : public QObject
{
    Q_OBJECT
private slots:
    void linesAreTidy_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<int>("maxFields");
        QTest::newRow("ingredients") << "Cardovelle Ingredients" << 2; // no notes shipped
        QTest::newRow("measurements") << "Cardovelle Measurements" << 3;
        QTest::newRow("preparations") << "Cardovelle Preparations" << 1;
    }
    void linesAreTidy()
    {
        QFETCH(QString, baseName);
        QFETCH(int, maxFields);
        const QStringList lines = shippedLines(baseName);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QVERIFY2(fields.size() <= maxFields, qPrintable(line));
            for (const QString &field : fields) {
                QVERIFY2(!field.isEmpty() && field == field.trimmed(), qPrintable(line));
                for (const QString &piece : field.split(QLatin1Char(',')))
                    QVERIFY2(!piece.isEmpty() && piece == piece.trimmed(), qPrintable(line));
            }
        }
    }

    void ingredientsLoadOneRowPerLineAndFindThemselves()
    {
        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Ingredients")));
        const QStringList lines = shippedLines(QStringLiteral("Cardovelle Ingredients"));
        ingredientList dict;
        dict.init();
        QVERIFY(dict.load(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(!dict.isChanged());
        QCOMPARE(dict.ingredientCount(), qint64(lines.size()));
        for (qint64 row = 0; row < dict.ingredientCount(); ++row) {
            const QStringList fields = lines.at(row).split(QLatin1Char('\t'));
            QCOMPARE(dict.getIngredient(row), fields.at(0));
            QCOMPARE(dict.getAlternates(row), fields.value(1));
            QVERIFY(dict.getNotes(row).isEmpty());
            QCOMPARE(dict.contains(fields.at(0).toUpper()), row);
            for (const QString &alternate : pieces(dict.getAlternates(row)))
                QVERIFY2(dict.contains(alternate) == row,
                         qPrintable(alternate + QStringLiteral(" does not lead to ") + fields.at(0)));
        }
    }

    void unitsLoadOneRowPerLineAndFindThemselves()
    {
        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Measurements")));
        const QStringList lines = shippedLines(QStringLiteral("Cardovelle Measurements"));
        // The reader takes its separator from the first line: it must be a tab.
        QVERIFY(lines.value(0).contains(QLatin1Char('\t')));
        measurementClass dict;
        QVERIFY(dict.load(QStringLiteral("Cardovelle Measurements")));
        QVERIFY(!dict.isChanged());
        QCOMPARE(dict.measurementCount(), qint64(lines.size()));
        QSet<QString> forms;
        for (qint64 row = 0; row < dict.measurementCount(); ++row) {
            const QStringList fields = lines.at(row).split(QLatin1Char('\t'));
            QVERIFY2(fields.size() >= 2, qPrintable(lines.at(row)));
            QCOMPARE(dict.getMeasure(row, QStringLiteral("1")), fields.at(0));
            QCOMPARE(dict.getMeasure(row, QStringLiteral("2")), fields.at(1));
            QCOMPARE(dict.getAlternates(row), fields.value(2));
            // No two units may differ only in letter case.
            for (const QString &form : QSet<QString>{fields.at(0).toCaseFolded(), fields.at(1).toCaseFolded()}) {
                QVERIFY2(!forms.contains(form), qPrintable(form));
                forms.insert(form);
            }
            for (const QString &name : QStringList{fields.at(0), fields.at(1)} + pieces(fields.value(2)))
                QVERIFY2(dict.contains(name) == row,
                         qPrintable(name + QStringLiteral(" does not lead to ") + fields.at(0)));
        }
    }

    void typedUnitsCompleteSensibly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completion");
        QTest::newRow("c") << "c" << "cup";
        QTest::newRow("t") << "t" << "teaspoon";
        QTest::newRow("ta") << "ta" << "tablespoon";
        QTest::newRow("tb") << "tb" << "tbsp";
        QTest::newRow("ts") << "ts" << "tsp";
        QTest::newRow("p") << "p" << "pound";
        QTest::newRow("o") << "o" << "ounce";
        QTest::newRow("g") << "g" << "gram";
        QTest::newRow("ml") << "ml" << "ml";
        QTest::newRow("li") << "li" << "liter";
    }
    void typedUnitsCompleteSensibly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completion);
        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Measurements")));
        measurementClass dict;
        QVERIFY(dict.load(QStringLiteral("Cardovelle Measurements")));
        QCOMPARE(dict.closestMatch(typed, false), completion);
    }

    // Listed by name, so a plain word comes before the longer names that begin with it:
    // typing "tom" offers "tomato" before "tomato paste". The units keep the order of
    // their use instead, so that a first letter completes to the common unit (above).
    void namesAreInOrder_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::newRow("ingredients") << "Cardovelle Ingredients";
        QTest::newRow("preparations") << "Cardovelle Preparations";
    }
    void namesAreInOrder()
    {
        QFETCH(QString, baseName);
        const QStringList lines = shippedLines(baseName);
        QVERIFY(!lines.isEmpty());
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString before = lines.at(i - 1).section(QLatin1Char('\t'), 0, 0);
            const QString name = lines.at(i).section(QLatin1Char('\t'), 0, 0);
            QVERIFY2(QString::compare(before, name, Qt::CaseInsensitive) < 0,
                     qPrintable(before + QStringLiteral(" stands before ") + name));
        }
    }

    // A typed word that is an entry (or an entry's alternate) completes to itself, never
    // to a longer entry that begins with it.
    void typedIngredientsStayThemselves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completion");
        QTest::newRow("flour") << "flour" << "flour"; // all-purpose flour, not flour tortillas
        QTest::newRow("tomato") << "tomato" << "tomato";
        QTest::newRow("chicken") << "chicken" << "chicken";
        QTest::newRow("apple") << "apple" << "apple";
        QTest::newRow("Apple") << "Apple" << "apple";
        QTest::newRow("sugar") << "sugar" << "sugar"; // granulated sugar
        QTest::newRow("tom") << "tom" << "tomato";
        QTest::newRow("chick") << "chick" << "chicken";
    }
    void typedIngredientsStayThemselves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completion);
        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Ingredients")));
        ingredientList dict;
        dict.init();
        QVERIFY(dict.load(QStringLiteral("Cardovelle Ingredients")));
        QCOMPARE(dict.closestMatch(typed), completion);
        // What it completes to leads back to the entry the typed word named.
        QCOMPARE(dict.contains(dict.closestMatch(typed)), dict.contains(completion));
    }

    void preparationsLoadOneEntryPerLine()
    {
        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Preparations")));
        const QStringList lines = shippedLines(QStringLiteral("Cardovelle Preparations"));
        prepClass dict;
        QVERIFY(dict.load(QStringLiteral("Cardovelle Preparations")));
        QVERIFY(!dict.isChanged());
        QCOMPARE(dict.preparationCount(), qint64(lines.size()));
        for (qint64 entry = 0; entry < dict.preparationCount(); ++entry) {
            QCOMPARE(dict.getPrep(entry), lines.at(entry));
            QCOMPARE(dict.contains(lines.at(entry).toUpper()), entry);
        }
    }
};

QTEST_GUILESS_MAIN(tst_starterdictionaries)
#include "tst_starterdictionaries.moc"
