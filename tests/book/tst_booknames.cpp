// A book keeps the ingredient names its cook wrote. Its lines are read into dictionary
// rows by name or alternate and written back as the row's name, so a starter
// dictionary with "eggs" an alternate of "egg" or "red lentils" one of "lentils"
// would rewrite every such line of every book at its next save. The fixture books and
// a book of names as cooks write them are opened with the starter dictionaries the
// program ships and saved again.

#include "bookTestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The value of a "<key>key</key><string>value</string>" line as the writer puts it
// (a blank after the key on some keys), or a null text when the line holds another key.
QString valueOf(QStringView line, QLatin1String key)
{
    const QString keyTag = QStringLiteral("<key>") + key + QStringLiteral("</key>");
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(keyTag))
        return QString();
    const QStringView value = trimmed.mid(keyTag.size()).trimmed();
    if (!value.startsWith(QLatin1String("<string>")) || !value.endsWith(QLatin1String("</string>")))
        return QString();
    return value.mid(8, value.size() - 8 - 9).toString();
}

// The ingredient lines of a book in the writer's form, one text each: the recipe's
// title, then the unit's singular and plural, the ingredient and the preparation.
// With names only, the title and the ingredient.
QStringList ingredientLines(const QByteArray &book, bool namesOnly)
{
    QStringList out;
    QString title;
    QStringList parts;
    for (const QByteArray &bytes : book.split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        if (const QString value = valueOf(line, QLatin1String("recipe title")); !value.isNull())
            title = value;
        for (const char *key : {"singular measure", "plural measure", "ingredient name", "prep"}) {
            const QString value = valueOf(line, QLatin1String(key));
            if (value.isNull())
                continue;
            if (!namesOnly || qstrcmp(key, "ingredient name") == 0)
                parts << value;
            if (qstrcmp(key, "prep") == 0) {
                out << title + QStringLiteral(": ") + parts.join(u'|');
                parts.clear();
            }
        }
    }
    return out;
}

bool loadShippedDictionaries(const TempSupportFolders &folders)
{
    return installShippedDictionaries(folders.preferences())
        && globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients"))
        && globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
        && globals::thePreparations->load(QStringLiteral("Cardovelle Preparations"));
}

// Opens the book with empty dictionaries or with the shipped ones, as a fresh program
// does, and saves it again; the saved file's bytes.
QByteArray openedAndSaved(const QString &book, bool withStarterDictionaries)
{
    freshProgramState state;
    if (withStarterDictionaries && !loadShippedDictionaries(state.folders))
        return QByteArrayLiteral("the starter dictionaries did not load");
    globals::theRecipes->loadFile(book);
    globals::theRecipes->hasBeenChanged();
    const QString saved = state.folders.scratchFile(QStringLiteral("saved.cvbook"));
    QString reason;
    if (!globals::theRecipes->save(saved, &reason))
        return reason.toUtf8();
    return readAll(saved);
}

} // namespace

class tst_booknames : public QObject
{
    Q_OBJECT

private slots:
    // Every book among the fixtures. With empty dictionaries a book keeps its names as
    // written (a name met again in other letter case takes the first one's); the
    // starter dictionaries must not change any of them. Books of version 1.0 are left
    // out: their lines hold row numbers of the dictionaries of their day, not names.
    void fixtureBooksKeepTheirNames_data()
    {
        QTest::addColumn<QString>("book");
        const QDir fixtures(fixturePath(QStringLiteral(".")));
        const QRegularExpression version10(QStringLiteral("<key>Fileversion</key>\\s*<string>1\\.0</string>"),
                                           QRegularExpression::CaseInsensitiveOption);
        QDirIterator files(fixtures.path(), {QStringLiteral("*.cvbook")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList books;
        while (files.hasNext()) {
            const QString head = QString::fromUtf8(readAll(files.next()).left(400));
            if (head.contains(QLatin1String("<string>Cardovelle Recipebook File</string>"))
                && !head.contains(version10))
                books << fixtures.relativeFilePath(files.filePath());
        }
        books.sort();
        // The search found the books: the sample book and the one of common names.
        QVERIFY(books.contains(QStringLiteral("open/book-a.cvbook")));
        QVERIFY(books.contains(QStringLiteral("book/common-ingredient-names.cvbook")));
        for (const QString &book : std::as_const(books))
            QTest::newRow(qPrintable(book)) << fixtures.filePath(book);
    }
    void fixtureBooksKeepTheirNames()
    {
        QFETCH(QString, book);
        const QStringList asWritten = ingredientLines(openedAndSaved(book, false), true);
        QCOMPARE(ingredientLines(openedAndSaved(book, true), true), asWritten);
    }

    // Two hundred names as cooks write them, in the singular and the plural, general
    // and particular, with their units and preparations: each comes back as written.
    void commonNamesComeBackAsWritten()
    {
        const QString book = fixturePath(QStringLiteral("book/common-ingredient-names.cvbook"));
        const QStringList written = ingredientLines(readAll(book), false);
        QCOMPARE(written.size(), 202);
        QCOMPARE(ingredientLines(openedAndSaved(book, true), false), written);
    }
};

QTEST_GUILESS_MAIN(tst_booknames)
#include "tst_booknames.moc"
