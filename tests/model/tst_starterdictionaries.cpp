// The starter dictionaries shipped in "Cardovelle Support Files" must load with the
// dictionaries' own readers, one row per line, and every name and alternate written in
// them must lead back to its own row - otherwise a user typing "tbsp" or "scallion"
// would silently get another entry.
#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

// The lines of a shipped file, checked for the plain form every reader accepts.
QStringList shippedLines(const QString &baseName)
{
    QFile file(shippedSupportFile(baseName + QStringLiteral(".cvbook")));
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
    return QFile::copy(shippedSupportFile(name), folders.preferences() + QLatin1Char('/') + name);
}

QStringList pieces(const QString &alternates)
{
    return alternates.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Whether `many` is `one` in the plural by the rules of English spelling, the last
// word changing: -s and -es (the rule by which the editor proposes a unit's plural),
// -ies for -y, -ves for -f and -fe, and the irregular plurals a kitchen meets.
bool isPluralOf(const QString &oneText, const QString &manyText)
{
    const QString one = oneText.toCaseFolded();
    const QString many = manyText.toCaseFolded();
    static const QList<QPair<QString, QString>> endings = {
        {QString(), QStringLiteral("s")},   {QString(), QStringLiteral("es")},
        {QStringLiteral("y"), QStringLiteral("ies")}, {QStringLiteral("f"), QStringLiteral("ves")},
        {QStringLiteral("fe"), QStringLiteral("ves")}, {QStringLiteral("us"), QStringLiteral("i")},
        {QStringLiteral("tooth"), QStringLiteral("teeth")}, {QStringLiteral("foot"), QStringLiteral("feet")},
        {QStringLiteral("goose"), QStringLiteral("geese")}, {QStringLiteral("mouse"), QStringLiteral("mice")},
        {QStringLiteral("child"), QStringLiteral("children")}, {QStringLiteral("man"), QStringLiteral("men")},
    };
    for (const auto &[singular, plural] : endings)
        if (one.endsWith(singular) && many == one.chopped(singular.size()) + plural)
            return true;
    return false;
}

bool isOtherNumberOf(const QString &a, const QString &b)
{
    return isPluralOf(a, b) || isPluralOf(b, a);
}

// Loads a shipped dictionary into dict from the preferences folder it was put into,
// marks it changed and saves it there again: the bytes the program writes for it.
template<class Dictionary>
QByteArray savedAgain(const TempSupportFolders &folders, const QString &baseName)
{
    Dictionary dict;
    if (!dict.load(baseName))
        return QByteArray();
    dict.hasBeenChanged();
    if (!dict.save(baseName))
        return QByteArray();
    QFile file(folders.preferences() + QLatin1Char('/') + baseName + QStringLiteral(".cvbook"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        // "TB" is the tablespoon's own short form ("1 TB butter"): typed, it stays itself.
        QTest::newRow("tb") << "tb" << "TB";
        QTest::newRow("tbs") << "tbs" << "tbs";
        QTest::newRow("ts") << "ts" << "ts"; // the Scandinavian symbol of teaspoon
        QTest::newRow("tsp") << "tsp" << "tsp";
        QTest::newRow("p") << "p" << "pound";
        QTest::newRow("o") << "o" << "ounce";
        QTest::newRow("g") << "g" << "gram";
        QTest::newRow("ml") << "ml" << "ml";
        QTest::newRow("li") << "li" << "liter";
        // A symbol completes within its own unit, never to another unit it begins ("l" is
        // no leaf, "in" no other unit).
        QTest::newRow("l") << "l" << "liter";
        QTest::newRow("kg") << "kg" << "kg";
        QTest::newRow("in") << "in" << "inch";
        QTest::newRow("pkt") << "pkt" << "pkt";
        QTest::newRow("cc") << "cc" << "cc";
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
        QTest::newRow("flour") << "flour" << "flour"; // not flour tortillas, which comes after it
        QTest::newRow("tomato") << "tomato" << "tomato";
        QTest::newRow("chicken") << "chicken" << "chicken";
        QTest::newRow("apple") << "apple" << "apple";
        QTest::newRow("Apple") << "Apple" << "apple";
        QTest::newRow("sugar") << "sugar" << "sugar"; // not sugar snap peas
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

    // A name found among an entry's alternates is read as that entry: with "eggs" an
    // alternate of "egg", a book's "6 eggs" would be kept and shown as "6 egg". So no
    // alternate is its entry in the other number; where cooks write both, both are
    // entries.
    void noAlternateIsItsEntryInTheOtherNumber()
    {
        // The rule sees the plurals it is there to see, and only those.
        QVERIFY(isOtherNumberOf(QStringLiteral("eggs"), QStringLiteral("egg")));
        QVERIFY(isOtherNumberOf(QStringLiteral("cherry"), QStringLiteral("cherries")));
        QVERIFY(isOtherNumberOf(QStringLiteral("mango"), QStringLiteral("Mangoes")));
        QVERIFY(isOtherNumberOf(QStringLiteral("bay leaf"), QStringLiteral("bay leaves")));
        QVERIFY(!isOtherNumberOf(QStringLiteral("egg"), QStringLiteral("eggplant")));

        TempSupportFolders folders;
        QVERIFY(install(folders, QStringLiteral("Cardovelle Ingredients")));
        ingredientList dict;
        dict.init();
        QVERIFY(dict.load(QStringLiteral("Cardovelle Ingredients")));
        QStringList found;
        for (qint64 row = 0; row < dict.ingredientCount(); ++row)
            for (const QString &alternate : pieces(dict.getAlternates(row)))
                if (isOtherNumberOf(dict.getIngredient(row), alternate))
                    found << dict.getIngredient(row) + QStringLiteral(" <- ") + alternate;
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // Names of other products, or of a kind or form of the entry: a cook who writes one
    // means it, so it is an entry of its own or absent, never read as the entry.
    void otherProductsAreNotReadAsTheEntry_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("other");
        const QString ingredients = QStringLiteral("Cardovelle Ingredients");
        const char *const pairs[][2] = {
            {"almonds", "sliced almonds"},       {"black pepper", "peppercorns"},
            {"black pepper", "pepper"},          {"blue cheese", "Gorgonzola"},
            {"beer", "lager"},                   {"artichoke hearts", "artichokes"},
            {"cannellini beans", "navy beans"},  {"butter", "unsalted butter"},
            {"raisins", "sultanas"},             {"lentils", "red lentils"},
            {"canned tomatoes", "crushed tomatoes"}, {"all-purpose flour", "flour"},
            {"granulated sugar", "sugar"},       {"granulated sugar", "caster sugar"},
            {"heavy cream", "double cream"},     {"heavy cream", "whipping cream"},
            {"corn syrup", "golden syrup"},      {"molasses", "treacle"},
            {"jam", "jelly"},                    {"whipped cream", "whipped topping"},
            {"white fish", "whitefish"},         {"sweet potato", "yam"},
            {"ground cloves", "cloves"},         {"long-grain rice", "rice"},
            {"rolled oats", "oatmeal"},          {"tomato paste", "tomato purée"},
            {"graham crackers", "digestive biscuits"}, {"Swiss cheese", "Gruyère"},
            {"soy sauce", "tamari"},             {"shrimp", "prawns"},
            {"beef broth", "beef stock"},        {"active dry yeast", "yeast"},
            {"fresh basil", "basil"},            {"coffee", "espresso"},
        };
        for (const auto &pair : pairs)
            QTest::addRow("%s <- %s", pair[0], pair[1]) << ingredients << QString::fromUtf8(pair[0])
                                                        << QString::fromUtf8(pair[1]);
        const QString units = QStringLiteral("Cardovelle Measurements");
        QTest::newRow("package <- packet") << units << "package" << "packet";
        QTest::newRow("container <- tub") << units << "container" << "tub";
        QTest::newRow("stalk <- rib") << units << "stalk" << "rib"; // a rib of celery; a stalk may be the head
        QTest::newRow("shot <- jigger") << units << "shot" << "jigger";
    }
    void otherProductsAreNotReadAsTheEntry()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, entry);
        QFETCH(QString, other);
        TempSupportFolders folders;
        QVERIFY(install(folders, baseName));
        qint64 entryRow = -1;
        qint64 otherRow = -1;
        if (baseName.endsWith(QLatin1String("Ingredients"))) {
            ingredientList dict;
            dict.init();
            QVERIFY(dict.load(baseName));
            entryRow = dict.find(entry);
            otherRow = dict.contains(other);
        } else {
            measurementClass dict;
            QVERIFY(dict.load(baseName));
            entryRow = dict.find(entry);
            otherRow = dict.contains(other);
        }
        QVERIFY2(entryRow >= 0, qPrintable(entry));
        QVERIFY(otherRow != entryRow);
    }

    // A dictionary is written again whenever anything in it changes. The shipped files
    // are in the very form the program writes, so that first save changes only the
    // lines the user changed.
    void savingTheShippedFilesWritesThemUnchanged_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::newRow("ingredients") << "Cardovelle Ingredients";
        QTest::newRow("measurements") << "Cardovelle Measurements";
        QTest::newRow("preparations") << "Cardovelle Preparations";
    }
    void savingTheShippedFilesWritesThemUnchanged()
    {
        QFETCH(QString, baseName);
        TempSupportFolders folders;
        QVERIFY(install(folders, baseName));
        QFile shippedFile(shippedSupportFile(baseName + QStringLiteral(".cvbook")));
        QVERIFY(shippedFile.open(QIODevice::ReadOnly));
        const QByteArray shipped = shippedFile.readAll();
        QByteArray saved;
        if (baseName.endsWith(QLatin1String("Ingredients")))
            saved = savedAgain<ingredientList>(folders, baseName);
        else if (baseName.endsWith(QLatin1String("Measurements")))
            saved = savedAgain<measurementClass>(folders, baseName);
        else
            saved = savedAgain<prepClass>(folders, baseName);
        QCOMPARE(saved, shipped);
    }
};

QTEST_GUILESS_MAIN(tst_starterdictionaries)
#include "tst_starterdictionaries.moc"
