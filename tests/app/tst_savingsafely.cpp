// The program saving a book whose folder refuses new files, as the user meets it: the
// book is written over in place after a safe copy was kept, and the user is told where,
// once; without a safe copy the save fails and says how to save elsewhere; a program
// killed while it wrote over the book finds it put back at its next start. A book that
// another program is writing over at the moment is opened, imported or started on only
// once that save is over, and is otherwise told to be busy.

#include "ChildProcess.h"
#include "RefusingFolder.h"
#include "StartupTestSupport.h"
#include "StoppedSaves.h"

#include "app/BookCommands.h"
#include "commands/CommandRouter.h"
#include "file/FileTesting.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"

#include <QDirIterator>
#include <QThread>

#include <cerrno>
#include <optional>
#include <csignal>
#include <cstring>

using namespace globals;

class tst_savingsafely : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_folder;
    QString m_book;
    QByteArray m_previous;

    std::optional<RefusingFolder> m_refusing;

    // The book's folder refuses new files from here on; false where that cannot be had.
    bool refuseNewFiles()
    {
        m_refusing.emplace(m_folder);
        return m_refusing->works();
    }

    // A recipe added, and everything saved.
    void addAndSaveAll(const QString &title)
    {
        auto added = std::make_shared<recipeClass>();
        added->setTitle(title);
        QVERIFY(theRecipes->addRecipe(added));
        App::instance()->saveAll();
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_folder = f->folders.scratchFile(QStringLiteral("Shared"));
        QVERIFY(QDir().mkpath(m_folder));
        m_book = copyFixture(QStringLiteral("open/book-a.cvbook"), m_folder, QStringLiteral("Family.cvbook"));
        m_previous = StartupFixture::contents(m_book);
        f->writePreferences(m_book);
        App::instance()->Event_Open();
        QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
        App::instance()->saveAll(); // what start-up itself changed
        thePreferences->itsChanged = false;
    }

    void cleanup()
    {
        stoppedsaves::letSavesRunAsUsual();
        m_refusing.reset();
        f.reset();
    }

    void bookInAFolderThatRefusesNewFiles_isSavedInPlace_andTheUserToldOnce()
    {
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        f->prompts->answerMessage(PromptButton::Action);
        addAndSaveAll(QStringLiteral("Quince Paste"));

        QVERIFY(StartupFixture::contents(m_book).contains("Quince Paste"));
        const QString copy = SafeSaveFile::safeCopyPathFor(m_book);
        QCOMPARE(StartupFixture::contents(copy), m_previous);
        QCOMPARE(f->prompts->prompts().size(), 1);
        const PromptRecord told = f->prompts->lastPrompt();
        QVERIFY2(told.text.contains(copy), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("does not let Cardovelle add files")), qPrintable(told.text));
        // The backup that could not be made beside the book is told with it: that it was
        // not made, with the folder's reason.
        QVERIFY2(told.explanation.startsWith(BookCommands::backupNotMadeText(QString())), qPrintable(told.explanation));
        QVERIFY2(told.explanation.contains(QString::fromLocal8Bit(std::strerror(EACCES))), qPrintable(told.explanation));

        addAndSaveAll(QStringLiteral("Damson Cheese"));
        QVERIFY(StartupFixture::contents(m_book).contains("Damson Cheese"));
        QCOMPARE(f->prompts->prompts().size(), 1);
    }

    void withoutASafeCopy_theSaveFailsAndSaysHowToSaveElsewhere()
    {
        const QString notAFolder = f->folders.scratchFile(QStringLiteral("data file"));
        StartupFixture::writeFile(notAFolder, "a file where the data folder should be");
        SupportPaths::setDataFolder(notAFolder);
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        f->prompts->answerMessage(PromptButton::Action);
        addAndSaveAll(QStringLiteral("Quince Paste"));

        QCOMPARE(StartupFixture::contents(m_book), m_previous);
        QCOMPARE(f->prompts->texts(), QStringList{BookCommands::saveFailedText()});
        const QString explanation = f->prompts->lastPrompt().explanation;
        QVERIFY2(explanation.contains(QStringLiteral("does not let Cardovelle add files")), qPrintable(explanation));
        QVERIFY2(explanation.contains(QStringLiteral("Export Selected Recipes")), qPrintable(explanation));
        QVERIFY(theRecipes->isChanged());
    }

    // Killed half way through writing over the book: the next start puts the book back
    // from its safe copy before it opens it, and says so.
    void theStartAfterAKilledSave_putsTheBookBack()
    {
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        // The book loses a recipe, so the half-written file is cut inside a recipe.
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        const int status = childprocess::run([] {
            stoppedsaves::killAt(SafeSaveFile::Step::HalfOverwritten);
            App::instance()->saveAll();
            return 0;
        });
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never wrote over the book");
        QVERIFY(StartupFixture::contents(m_book) != m_previous);

        f->prompts->answerMessage(PromptButton::Action);
        f->startAgain();
        QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
        QCOMPARE(StartupFixture::contents(m_book), m_previous);
        QVERIFY(f->bookTitles().contains(QStringLiteral("Apple Pie")));
        QCOMPARE(f->prompts->prompts().size(), 1);
        QVERIFY2(f->prompts->lastPrompt().text.contains(QStringLiteral("put back")),
                 qPrintable(f->prompts->lastPrompt().text));
    }
    // Another program (another user's Cardovelle) is half way through writing a book
    // over in place when this one opens it, imports it or starts on it. While that save
    // goes on, the book is busy: the user is told so and nothing changes. A save killed
    // on the way leaves a book that is put back before it is read, and the user hears of
    // it. The half-written book is never taken.
    void aBookAnotherProgramIsWritingOver_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<bool>("killed");
        for (const char *door : {"File > Open", "File > Import"}) {
            QTest::addRow("%s, that save goes on", door) << door << false;
            QTest::addRow("%s, that save is killed", door) << door << true;
        }
        QTest::newRow("the next start, that save is killed") << "start" << true;
    }
    void aBookAnotherProgramIsWritingOver()
    {
        QFETCH(QString, door);
        QFETCH(bool, killed);
        const QString other = QDir(m_folder).filePath(QStringLiteral("Other.cvbook"));
        {
            recipeList book;
            for (int i = 0; i < 300; ++i) {
                auto recipe = std::make_shared<recipeClass>();
                recipe->setTitle(QStringLiteral("Recipe %1").arg(i));
                recipe->itsNotes = QStringLiteral("Stir well. ").repeated(20);
                book.addRecipe(recipe);
            }
            QVERIFY(book.save(other));
        }
        const QByteArray previous = StartupFixture::contents(other);
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        FileTesting::setLockWait(killed ? 20000 : 300);
        childprocess::Paused writer([&other, killed](const std::function<void()> &pause) {
            stoppedsaves::pauseHalfWay(pause, killed);
            recipeList book;
            if (!recipeList::isWholeBook(book.loadFile(other)))
                return 4;
            for (int i = 0; i < 300; i += 7)
                book.deleteRecipe(QStringLiteral("Recipe %1").arg(i));
            auto added = std::make_shared<recipeClass>();
            added->setTitle(QStringLiteral("Added by the other program"));
            book.addRecipe(added);
            return book.save(other) ? 0 : 3;
        });
        QVERIFY2(writer.reached(), "the other program's save never got half way");
        std::unique_ptr<QThread> later;
        if (killed)
            later = stoppedsaves::finishLater(writer);
        const qint64 recipesBefore = theRecipes->getNumRecipes();
        f->prompts->clearPrompts();
        if (door == QLatin1String("start")) {
            f->writePreferences(other);
            f->prompts->answerMessage(PromptButton::Action);
            f->startAgain();
        } else {
            f->prompts->answerOpenFile(other);
            f->prompts->answerMessage(PromptButton::Action);
            CommandRouter::instance().dispatch(door == QLatin1String("File > Open") ? QStringLiteral("FileOpenRecipeBook")
                                                                                  : QStringLiteral("FileImportRecipes"));
        }
        if (later)
            later->wait();
        else
            QVERIFY(childprocess::exitedWith(writer.finish(), 0));

        const PromptRecord told = f->prompts->lastPrompt();
        if (!killed) {
            QCOMPARE(f->prompts->prompts().size(), 2);
            QVERIFY2(told.text.contains(QStringLiteral("'Other.cvbook' could not be read")), qPrintable(told.text));
            QCOMPARE(told.explanation, FileLock::busyReading(other));
            QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
            QCOMPARE(theRecipes->getNumRecipes(), recipesBefore);
            QVERIFY(StartupFixture::contents(other).contains("Added by the other program"));
            return;
        }
        QVERIFY(childprocess::killedBy(writer.status(), SIGKILL));
        QVERIFY2(told.text.contains(QStringLiteral("put back")), qPrintable(told.text));
        QCOMPARE(StartupFixture::contents(other), previous);
        if (door == QLatin1String("File > Import")) {
            QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
            QCOMPARE(theRecipes->getNumRecipes(), recipesBefore + 300);
        } else {
            QCOMPARE(FileDisplayName, QStringLiteral("Other.cvbook"));
            QCOMPARE(theRecipes->getNumRecipes(), 300);
            QVERIFY(theRecipes->findRecipe(QStringLiteral("Recipe 7")) >= 0);
        }
    }

    // Killed half way through writing over the book; before the next start its owner
    // puts a newer version of the book in place by other means. That start opens the
    // newer book as it is, and says where the version from before the killed save is
    // kept.
    void theStartAfterAKilledSave_leavesANewerBookAlone()
    {
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        theRecipes->deleteRecipe(QStringLiteral("Apple Pie"));
        const int status = childprocess::run([] {
            stoppedsaves::killAt(SafeSaveFile::Step::HalfOverwritten);
            App::instance()->saveAll();
            return 0;
        });
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never wrote over the book");
        m_refusing.reset();
        const QString newer = copyFixture(QStringLiteral("open/book-b.cvbook"), f->folders.scratch(),
                                          QStringLiteral("Newer.cvbook"));
        const QByteArray newerBytes = StartupFixture::contents(newer);
        QCOMPARE(::rename(QFile::encodeName(newer).constData(), QFile::encodeName(m_book).constData()), 0);

        f->prompts->answerMessage(PromptButton::Action);
        f->startAgain();
        QCOMPARE(FileDisplayName, QStringLiteral("Family.cvbook"));
        QCOMPARE(StartupFixture::contents(m_book), newerBytes);
        QCOMPARE(f->prompts->prompts().size(), 1);
        const QString told = f->prompts->lastPrompt().text;
        QVERIFY2(told.contains(QStringLiteral("not the one that save left")), qPrintable(told));
        QDirIterator it(SupportPaths::safeCopiesFolder(), {QStringLiteral("*before a save that was stopped*")},
                        QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        const QString kept = it.next();
        QVERIFY2(told.contains(kept), qPrintable(told));
        QCOMPARE(StartupFixture::contents(kept), m_previous);
    }
};

CV_APP_TEST_MAIN(tst_savingsafely)
#include "tst_savingsafely.moc"
