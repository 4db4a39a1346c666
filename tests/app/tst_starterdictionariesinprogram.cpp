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

    // Old recipe text of a Windows or Latin-1 program, and one whose first recipe has an
    // empty title, imported with File > Import Recipes: the recipes come in as written,
    // and what is saved (the book and the ingredients every later book inherits) holds
    // their letters, no replacement character.
    void oldRecipeText_comesInAsWritten()
    {
        QString book;
        start(QStringLiteral("open/book-a.cvbook"), &book);
        const QStringList before = f->bookTitles();
        for (const char *fixture : {"latin1-recipes.txt", "untitled-first.txt"}) {
            f->prompts->answerOpenFile(copyFixture(QStringLiteral("book/legacy/") + QLatin1String(fixture),
                                                   f->folders.scratch()));
            f->prompts->answerMessage(PromptButton::Action);
            QVERIFY(BookCommands::_FileImportRecipes_Action());
        }
        const QStringList added = QStringList(f->bookTitles().mid(before.size()));
        QCOMPARE(added.size(), 3);
        QCOMPARE(added.at(0), QStringLiteral("Crème Brûlée"));
        QVERIFY2(added.at(1).startsWith(QStringLiteral("Untitled Recipe ")), qPrintable(added.at(1)));
        QCOMPARE(added.at(2), QStringLiteral("Lemon Curd"));
        const auto untitled = theRecipes->getRecipe(theRecipes->findRecipe(added.at(1)));
        QCOMPARE(untitled->getSource(), QStringLiteral("Grandma"));
        QCOMPARE(untitled->getNumIngredients(), 2);

        // Nothing but the import's own questions was shown.
        QCOMPARE(f->prompts->texts().size(), 4);
        BookCommands::saveAll();
        QCOMPARE(f->prompts->texts().size(), 4);
        const QByteArray ingredients = StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(ingredients.contains("\ncr\xC3\xA8me fra\xC3\xAE" "che\n"));
        QVERIFY(ingredients.contains("\n\xC5\x93ufs\n"));
        const QByteArray saved = StartupFixture::contents(book);
        QVERIFY(saved.contains("<string>Tante Ir\xC3\xA8ne</string>"));
        for (const QByteArray &file : {ingredients, saved,
                                       StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Preparations")))})
            QVERIFY(!file.contains("\xEF\xBF\xBD"));
    }
};

CV_APP_TEST_MAIN(tst_starterdictionariesinprogram)
#include "tst_starterdictionariesinprogram.moc"
