// Another book named while the program runs, in the program as main() assembles it:
// chosen in File > Open Recipe Book or handed over by a later start of the program,
// with a message on screen during the open (the book refused, or an editor asking
// whether to save its recipe) and answered as a cook answers it.

#include "HangGuard.h"
#include "StartupTestSupport.h"

#include "app/BookCommands.h"
#include "platform/QtPromptService.h"
#include "app/SingleInstance.h"
#include "commands/CommandRouter.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <sys/stat.h>

using namespace globals;

namespace {

// Messages shown in the program's own message boxes, which stay up until the cook has
// read them (until `readUntil` holds, and a moment longer) and is then answered with
// the scripted answer.
class ReadingPromptService : public ScriptedPromptService
{
public:
    std::function<bool()> readUntil;

    PromptButton message(QWidget *parent, const PromptMessage &box) override
    {
        std::unique_ptr<QMessageBox> shown = QtPromptService::buildMessageBox(parent, box);
        QElapsedTimer clock;
        clock.start();
        qint64 readSince = -1;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, shown.get(), [&] {
            if (readSince < 0 && (!readUntil || readUntil()))
                readSince = clock.elapsed();
            if ((readSince >= 0 && clock.elapsed() - readSince > 300) || clock.elapsed() > 10000)
                shown->defaultButton()->click();
        });
        look.start(20);
        shown->exec();
        shown.reset();
        return ScriptedPromptService::message(parent, box);
    }
};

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

    // A later start hands a book over while the program runs; a message comes up during
    // the open and stays while the later start ends and its connection goes. The
    // program lives on, the open ends as the answer says, and a recipe deleted before
    // is saved deleted.
    void aBookHandedOverWithAMessageOnScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("openAfter");
        const QString refused = QStringLiteral("Sorry, the recipe book 'Family.cvbook' could not be read.");
        QTest::newRow("a folder") << "folder" << refused << "book-a.cvbook";
        QTest::newRow("a named pipe") << "pipe" << refused << "book-a.cvbook";
        QTest::newRow("not a book") << "not a book" << "Sorry, this file is not a valid recipe book."
                                    << "book-a.cvbook";
        QTest::newRow("a book, an editor asking to save") << "book" << kSaveQuestion << "Family.cvbook";
    }
    void aBookHandedOverWithAMessageOnScreen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        QFETCH(QString, openAfter);
        const QString path = f->folders.scratchFile(QStringLiteral("Family.cvbook"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("not a book"))
            copyFixture(QStringLiteral("open/not-a-book.cvbook"), f->folders.scratch(), QStringLiteral("Family.cvbook"));
        else
            copyFixture(QStringLiteral("open/book-b.cvbook"), f->folders.scratch(), QStringLiteral("Family.cvbook"));
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        if (kind == QLatin1String("book"))
            QVERIFY(changedEditor());

        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            auto reading = std::make_unique<ReadingPromptService>();
            reading->answerMessage(PromptButton::Action);
            const QString name = QStringLiteral("cv-test-") + QUuid::createUuid().toString(QUuid::Id128);
            SingleInstance running(name);
            if (!ProgramSetup::listenForLaterStarts(running))
                return QByteArray("could not listen");
            std::atomic<bool> taken = false;
            std::unique_ptr<QThread> later(QThread::create([&] {
                taken = SingleInstance(name).handOver({path}, 5000) == SingleInstance::HandOver::Taken;
            }));
            reading->readUntil = [&later] { return later->isFinished(); };
            later->start();
            QElapsedTimer clock;
            clock.start();
            while (reading->prompts().isEmpty() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            later->wait(5000);
            // What the program does next: the autosave, or Quit.
            BookCommands::saveAll();
            const QByteArray book = StartupFixture::contents(m_book);
            const QByteArray out = reading->texts().join(u'|').toUtf8() + "\n=" + FileDisplayName.toUtf8()
                + "\n" + (taken ? "taken" : "not taken") + "\n"
                + (book.contains("<string>Apple Pie</string>") ? "Apple Pie back" : "Apple Pie deleted") + "\n"
                + (book.contains("Brown the beef first.") ? "recipe saved" : "recipe not saved");
            reading.reset();
            return out;
        }, 30000);
        QVERIFY2(result.has_value(), "the program died or hung");
        const QList<QByteArray> lines = result->split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(QString::fromUtf8(lines.at(0)), told);
        QCOMPARE(QString::fromUtf8(lines.at(1)), QStringLiteral("=") + openAfter);
        QCOMPARE(lines.at(2), QByteArray("taken"));
        QCOMPARE(lines.at(3), QByteArray("Apple Pie deleted"));
        if (kind == QLatin1String("book"))
            QCOMPARE(lines.at(4), QByteArray("recipe saved"));
    }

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

    // A book opened after another shows its list from the top, however far down the
    // list of the book before was scrolled, whichever door opened it.
    void anotherBookShowsItsListFromTheTop_data()
    {
        QTest::addColumn<QString>("door");
        QTest::newRow("File > Open Recipe Book") << "FileOpenRecipeBook";
        QTest::newRow("a later start") << "later start";
    }
    void anotherBookShowsItsListFromTheTop()
    {
        QFETCH(QString, door);
        const auto bookOf = [this](const QString &name, const QString &titled) {
            const QString path = f->folders.scratchFile(name);
            recipeList book;
            for (int i = 1; i <= 80; ++i) {
                auto recipe = std::make_shared<recipeClass>();
                recipe->setTitle(QStringLiteral("%1 %2").arg(titled).arg(i, 2, 10, QLatin1Char('0')));
                book.addRecipe(recipe);
            }
            return book.save(path) ? path : QString();
        };
        const QString first = bookOf(QStringLiteral("Soups.cvbook"), QStringLiteral("Soup"));
        const QString second = bookOf(QStringLiteral("Cakes.cvbook"), QStringLiteral("Cake"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main);
        main->show();
        RecipeListBox *list = main->recipeListBox();

        f->prompts->answerOpenFile(first);
        CommandRouter::instance().dispatch(QStringLiteral("FileOpenRecipeBook"));
        QCOMPARE(FileDisplayName, QStringLiteral("Soups.cvbook"));
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QVERIFY(list->indexAt(QPoint(1, 1)).row() > 0);

        if (door == QLatin1String("FileOpenRecipeBook")) {
            f->prompts->answerOpenFile(second);
            CommandRouter::instance().dispatch(door);
        } else {
            StartupSequence::openDocuments({second});
        }
        QCOMPARE(FileDisplayName, QStringLiteral("Cakes.cvbook"));
        QCoreApplication::processEvents();
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        QCOMPARE(top.row(), 0);
        QCOMPARE(list->rowTitle(top.row()), QStringLiteral("Cake 01"));
    }
};

CV_APP_TEST_MAIN(tst_anotherbookinprogram)
#include "tst_anotherbookinprogram.moc"
