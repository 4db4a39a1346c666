// The program at its first start, with the starter dictionaries it ships copied into
// the user's preferences: the sample books keep the names they were written with when
// the program saves them, and no alternate of the shipped ingredients is, by the
// editor's own rule for singular and plural, its entry in the other number.

#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "model/ingredientList.h"
#include "windows/editor/IngredientEntryRules.h"

using namespace globals;

namespace {

QString ingredientLine(const QString &name)
{
    return QStringLiteral("<key>ingredient name</key><string>%1</string>").arg(name);
}

} // namespace

class tst_starterdictionariesinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    // Starts the program on a copy of the fixture book, the shipped dictionaries beside it.
    void start(const QString &fixture, QString *book)
    {
        QVERIFY(installShippedDictionaries(f->folders.programSupport()));
        *book = f->book(fixture);
        f->writePreferences(*book);
        App::instance()->Event_Open();
        QCOMPARE(FileDisplayName, QFileInfo(*book).fileName());
        QVERIFY(theIngredients->find(QStringLiteral("baking soda")) >= 0); // the shipped set, not the test's own
    }

private slots:
    void init() { f = std::make_unique<StartupFixture>(); }
    void cleanup() { f.reset(); }

    // The book the README starts the program on, and the one the window gallery shows.
    // One title is changed, so the next save writes the book.
    void sampleBooksKeepTheirNames_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("notWritten");
        QTest::newRow("README's sample") << "open/book-a.cvbook" << QStringList{"apples", "flour"}
                                         << QStringList{"apple", "all-purpose flour"};
        QTest::newRow("window gallery's sample") << "book/v14-every-feature.cvbook" << QStringList{"flour", "lemons"}
                                                 << QStringList{"lemon", "all-purpose flour"};
    }
    void sampleBooksKeepTheirNames()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, notWritten);
        QString book;
        start(fixture, &book);
        const auto recipe = theRecipes->getRecipe(0);
        QVERIFY(recipe);
        recipe->setTitle(recipe->getTitle() + QStringLiteral(" for Sunday"));
        theRecipes->titleChanged(0);
        theRecipes->hasBeenChanged();
        BookCommands::saveAll();
        QVERIFY(f->prompts->texts().isEmpty());

        const QString saved = QString::fromUtf8(StartupFixture::contents(book));
        QVERIFY(saved.contains(QStringLiteral(" for Sunday</string>")));
        for (const QString &name : std::as_const(kept))
            QVERIFY2(saved.contains(ingredientLine(name)), qPrintable(name));
        for (const QString &name : std::as_const(notWritten))
            QVERIFY2(!saved.contains(ingredientLine(name)), qPrintable(name));
    }

    // The confirm-additions sheet proposes a unit's singular and plural by adding or
    // taking off "s" or "es". By that rule no shipped alternate is the singular or the
    // plural of its entry, which would turn the one the cook wrote into the other.
    void noShippedAlternateIsItsEntryInTheOtherNumber()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        QStringList found;
        for (qint64 row = 0; row < theIngredients->ingredientCount(); ++row) {
            const QString entry = theIngredients->getIngredient(row);
            for (const QString &alternate : theIngredients->getAlternates(row).split(u',', Qt::SkipEmptyParts)) {
                QString singular, plural;
                IngredientEntryRules::proposeUnitForms(alternate, QStringLiteral("2"), singular, plural);
                const bool alternateIsPlural = singular.compare(entry, Qt::CaseInsensitive) == 0;
                IngredientEntryRules::proposeUnitForms(alternate, QStringLiteral("1"), singular, plural);
                const bool alternateIsSingular = plural.compare(entry, Qt::CaseInsensitive) == 0;
                if (alternateIsPlural || alternateIsSingular)
                    found << entry + QStringLiteral(" <- ") + alternate;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

CV_APP_TEST_MAIN(tst_starterdictionariesinprogram)
#include "tst_starterdictionariesinprogram.moc"
