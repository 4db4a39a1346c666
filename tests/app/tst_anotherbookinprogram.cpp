// Another book named while the program runs, in the program as main() assembles it:
// chosen in File > Open Recipe Book or handed over by a later start of the program,
// with an editor asking whether to save its recipe, answered as a cook answers it.

#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "commands/CommandRouter.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace globals;

namespace {

const QString kSaveQuestion = QStringLiteral("Do you want to save the recipe 'Beef and Barley Stew' before closing?");

} // namespace

class tst_anotherbookinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_book;

    // An editor on Beef Stew with changes not yet saved.
    static oneRecipeWindow *changedEditor()
    {
        App::instance()->openEditor(QStringLiteral("Beef Stew"));
        const QList<oneRecipeWindow *> editors = WindowRegistry::instance().windowsOf<oneRecipeWindow>();
        if (editors.isEmpty())
            return nullptr;
        editors.first()->titleField()->setText(QStringLiteral("Beef and Barley Stew"));
        editors.first()->notesEntry()->setPlainText(QStringLiteral("Brown the beef first."));
        return editors.first();
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    void cleanup() { f.reset(); }

    // An editor holds changes and another book is named: the question whether to save
    // the recipe, answered Save Recipe, puts the recipe into the book it belongs to,
    // saves that book, and then opens the other.
    void saveRecipeWhenAnotherBookOpens_data()
    {
        QTest::addColumn<QString>("door");
        QTest::newRow("File > Open Recipe Book") << "FileOpenRecipeBook";
        QTest::newRow("a later start") << "later start";
    }
    void saveRecipeWhenAnotherBookOpens()
    {
        QFETCH(QString, door);
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        QPointer<oneRecipeWindow> editor = changedEditor();
        QVERIFY(editor);

        f->prompts->clearPrompts();
        if (door == QLatin1String("FileOpenRecipeBook")) {
            f->prompts->answerOpenFile(other).answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(door);
        } else {
            f->prompts->answerMessage(PromptButton::Action);
            StartupSequence::openDocuments({other});
        }

        QStringList messages;
        for (const PromptRecord &prompt : f->prompts->prompts())
            if (prompt.kind == PromptService::Kind::Message)
                messages << prompt.text;
        QCOMPARE(messages, QStringList{kSaveQuestion});
        QVERIFY(!editor);
        const QByteArray saved = StartupFixture::contents(m_book);
        QVERIFY2(saved.contains("<string>Beef and Barley Stew</string>"), "the recipe was not saved");
        QVERIFY(saved.contains("Brown the beef first."));
        QCOMPARE(FileDisplayName, QStringLiteral("book-b.cvbook"));
        QCOMPARE(thePreferences->RecipeBookFilename, other);
        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
    }
};

CV_APP_TEST_MAIN(tst_anotherbookinprogram)
#include "tst_anotherbookinprogram.moc"
