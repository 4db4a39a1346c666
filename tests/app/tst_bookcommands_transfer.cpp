/*
 * Runs the import and export commands of the recipe book from start to finish and checks what they
 * leave behind: the prompts shown, the book and dictionaries in memory, and the files on disk. The
 * commands act on global state, so each test gets a fresh fixture that supplies an empty book, a
 * scratch folder and a scripted prompt service. A test queues its answers first and then calls the
 * command, because the command asks its questions while it runs. Afterwards the recorded prompts
 * are compared in order, with file dialogs recorded by their title. Import tests start at the menu
 * command or go straight to doImport with a path; export tests first save a small book to a file
 * and open it, so that the selection refers to a real open book.
 */
#include "BookCommandsTestSupport.h"

#include "HangGuard.h"

#include "book/BookImport.h"
#include "commands/RecipeCommands.h"
#include "file/FileLock.h"
#include "file/FileTesting.h"
#include "file/SaveSteps.h"
#include "windows/shopping/confirmReference.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

using namespace globals;

namespace {
const QString kNotABook = QStringLiteral("Sorry, this file is not a valid recipe book.");
// Tests compare this text as a whole, and HandOverWhileAsked also takes it as the beginning of the
// prompt to wait for, so it has to match the application's wording exactly.
const QString kWarning = QStringLiteral(
    "Warning: the file you are opening is not in the current file format used by Cardovelle and "
    "may contain errors that the application cannot detect.");

// The prompts as the scripted service answers them, but while the one whose text (or,
// for a file dialog, title) begins with `at` is up, a later start hands a book over.
class HandOverWhileAsked : public PromptService
{
public:
    // Installing comes last among the initialisers, when the answers, the text to wait for and the
    // books are already set, so a prompt that arrives straight after it finds a complete object.
    // The answers are held by reference and have to outlive this object.
    HandOverWhileAsked(ScriptedPromptService &answers, QString at, QStringList books)
        : m_answers(answers)
        , m_at(std::move(at))
        , m_books(std::move(books))
        , m_previous(PromptService::install(this))
    {
    }
    // Puts the earlier service back. The object is a local of the test, so this happens before
    // cleanup() destroys the fixture that owns the answers.
    ~HandOverWhileAsked() override { PromptService::install(m_previous); }
    // Counts the prompts that matched, not the books: with two books and one matching prompt it
    // ends at 1, though openDocument ran twice.
    int handedOver = 0;

    PromptButton message(QWidget *parent, const PromptMessage &box) override
    {
        // The books are handed over before the answer is fetched, so openDocument runs while the
        // command is still waiting on this prompt. A message that openDocument itself raises comes
        // back through here and takes its answer from the queue first.
        handOverAt(box.text);
        return m_answers.message(parent, box);
    }
    QString openFile(QWidget *parent, const QString &title, const QList<FileTypeFilter> &filters,
                     const QString &startFolder) override
    {
        // File dialogs carry no message text, so their title is what is matched against `at`.
        handOverAt(title);
        return m_answers.openFile(parent, title, filters, startFolder);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &defaultName,
                     const QList<FileTypeFilter> &filters, const QString &startFolder) override
    {
        return m_answers.saveFile(parent, title, defaultName, filters, startFolder);
    }
    QString selectFolder(QWidget *parent, const QString &title, const QString &startFolder) override
    {
        return m_answers.selectFolder(parent, title, startFolder);
    }
    bool print(QWidget *parent, QPrinter &printer) override { return m_answers.print(parent, printer); }
    bool pageSetup(QWidget *parent, QPrinter &printer) override { return m_answers.pageSetup(parent, printer); }
    int runDialog(QDialog *dialog, bool sheet) override { return m_answers.runDialog(dialog, sheet); }

private:
    void handOverAt(const QString &text)
    {
        // The count goes up before the first book is handed over, so a matching prompt raised from
        // inside openDocument cannot start a second round. A text that does not match leaves the
        // count alone, because the second operand is then not evaluated.
        if (text.startsWith(m_at) && handedOver++ == 0)
            for (const QString &book : std::as_const(m_books))
                BookCommands::openDocument(book);
    }
    ScriptedPromptService &m_answers;
    QString m_at;
    QStringList m_books;
    PromptService *m_previous;
};

// An editor of a recipe that is not in the book yet.
class StandInEditor : public QWidget, public RecipeEditorAccess
{
public:
    // Null until a test sets it. getLocalRecipe() returns this same shared recipe, so the test and
    // whoever asks the editor see one object.
    std::shared_ptr<recipeClass> copy;
    std::shared_ptr<recipeClass> getLocalRecipe() override { return copy; }
    void updateEditWindow(bool) override {}
};
} // namespace

// Importing recipes into the open book, and exporting chosen recipes.
class tst_bookcommands_transfer : public QObject
{
    Q_OBJECT

    std::unique_ptr<BookCommandsFixture> f;
    // Besides the question texts, a note is added here when a dialog has the wrong captions. A
    // test that compares the list or its size therefore fails on captions as well.
    QStringList m_questions;

    // Answers the next ingredient-reference question, noting its text and captions.
    void answerReference(bool include)
    {
        // The lambda is only queued here and runs later, when the command shows its dialog. That
        // is why `include` is captured by value: this call has long returned by then. One call
        // answers one question, so a test needs as many calls as it expects questions.
        f->prompts->answerDialog([this, include](QDialog *dialog) {
            auto *question = qobject_cast<confirmReference *>(dialog);
            // Some other dialog is rejected without a note in m_questions, so it shows up as a
            // missing question in the test that counts them.
            if (!question)
                return int(QDialog::Rejected);
            m_questions << question->confirmText()->text();
            if (question->actionButton()->text() != QLatin1String("Export")
                || question->cancelButton()->text() != QLatin1String("Don't Export"))
                m_questions << QStringLiteral("wrong captions");
            (include ? question->actionButton() : question->cancelButton())->click();
            // The answer is read from the dialog after a real click on its button, so the tests
            // also cover the way the buttons are wired to the dialog's result.
            return question->result();
        });
    }

    // Queues the answer to the save dialog and so has to be called before the export command. The
    // path is returned so that the test can read the file afterwards.
    QString exportTo(const QString &name = QStringLiteral("Out.cvexport"))
    {
        const QString path = f->folders.scratchFile(name);
        f->prompts->answerSaveFile(path);
        return path;
    }

    // A book of the given recipes, its file, open.
    void openBookOf(const QList<std::shared_ptr<recipeClass>> &recipes)
    {
        // The base name matters: export_neverReplacesTheOpenBooksFiles builds the names of the
        // book and its backups from \"Open Book\".
        const QString path = f->folders.scratchFile(QStringLiteral("Open Book.cvbook"));
        auto book = std::make_unique<recipeList>();
        for (const auto &recipe : recipes)
            book->addRecipe(recipe);
        // Going through a file gives the open book a path and leaves it unchanged, which export
        // tests check afterwards. A failing QVERIFY returns from this helper only; the calling
        // test goes on.
        QVERIFY(book->save(path));
        f->openAtStart(path);
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row, so rows may reuse the same scratch
        // file names and start with an empty book.
        f = std::make_unique<BookCommandsFixture>();
        // The fixture's empty book stands for an open one, as a new book is.
        FileDisplayName = QStringLiteral("New Book.cvbook");
        // The test object lives through the whole run, so questions noted by an earlier test would
        // otherwise be counted again.
        m_questions.clear();
    }
    void cleanup() { f.reset(); }

    // Without an open book the recipes would have nowhere to go: refused, before any file
    // is chosen.
    void importWithoutABook_isRefused()
    {
        // Undoes what init() set: an empty display name is how the commands see that no book is
        // open. Two answers are queued because the refusal is provoked twice, once by the menu
        // command and once by doImport with a path.
        FileDisplayName.clear();
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        QVERIFY(BookCommands::_FileImportRecipes_Action());
        // The recorded texts would include the title of a file dialog, so a list of just the
        // refusal proves that no file was asked for.
        QCOMPARE(f->prompts->texts(), QStringList{RecipeCommands::noBookMessage()});
        BookCommands::doImport(fixturePath(QStringLiteral("open/three-recipes.cvexport")));
        QCOMPARE(f->prompts->texts().size(), 2);
        QCOMPARE(theRecipes->getNumRecipes(), qint64(0));
    }

    // --- Importing ------------------------------------------------------------------------------

    void importExportFile_addsItsRecipesAndCourses()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // A course is chosen in the filter beforehand, because the import rebuilds the filter's
        // rows and has to keep the choice.
        f->main->filter->setCurrentIndex(f->main->filter->findText(QStringLiteral("Dessert")));
        const qint64 mainTop = App::mainTop;
        // Reset so that the check further down shows whether the import itself touched the
        // preferences.
        thePreferences->itsChanged = false;

        // A recipe is cached on purpose: the import has to drop it, since the cache would
        // otherwise outlive a change of the book.
        App::instance()->cachedLocalRecipe = theRecipes->getRecipe(0);
        f->prompts->answerOpenFile(f->copy(QStringLiteral("three-recipes.cvexport")));
        QVERIFY(BookCommands::_FileImportRecipes_Action());
        QVERIFY(!App::instance()->cachedLocalRecipe);

        QCOMPARE(f->prompts->prompts().constFirst().nameFilters,
                 (QStringList{QStringLiteral("Recipe Books and Exported Recipes (*.cvbook *.cvexport)"), QStringLiteral("Text Files (*.txt)"),
                              QStringLiteral("All Files (*)")}));
        QCOMPARE(f->prompts->prompts().size(), 1);
        const QStringList titles = f->bookTitles();
        // The book brings two recipes and the file three, one of them a second Apple Pie: 2 + 3 =
        // 5, so the duplicate is added and does not replace the first.
        QCOMPARE(titles.size(), 5);
        QCOMPARE(titles.mid(0, 2), (QStringList{"Apple Pie", "Beef Stew"}));
        // The title the book already had arrives under another.
        QVERIFY(titles.at(2).startsWith(QStringLiteral("Apple Pie ")));
        QCOMPARE(titles.mid(3), (QStringList{"Picnic Rolls", "Plum Jam"}));
        QVERIFY(theRecipes->isChanged());
        QVERIFY(theCourses->contains(QStringLiteral("Picnic")));
        // The book keeps its file, its name and its window positions.
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QVERIFY(!thePreferences->itsChanged);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(App::mainTop, mainTop);
        // The filter still shows its course, with the new ones among its rows.
        QCOMPARE(f->main->filter->currentText(), QStringLiteral("Dessert"));
        QVERIFY(f->main->filter->findText(QStringLiteral("Picnic")) > 0);
        // Five recipes are in the book, but the list shows the two that fit the chosen course, so
        // the filter is still applied and not merely displayed.
        QCOMPARE(f->main->listed().size(), 2);
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("progressWindow")).isEmpty());
    }

    // The import lets events run between recipes (its progress window redraws); a book
    // handed over meanwhile waits until every recipe is in the book they were meant for.
    void documentHandedOverDuringAnImport_opensAfterIt()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        f->openAtStart(a);
        bool ranDuringImport = false;
        // A timer of 0 fires the first time events are processed, which is inside doImport. The
        // flag is read before openDocument is called, and it being true proves that the handover
        // came during the import and not after it.
        QTimer::singleShot(0, [b, &ranDuringImport] {
            ranDuringImport = AppBook::openInProgress;
            BookCommands::openDocument(b);
        });

        // The file imported is let go before the next book opens: another program may
        // save it meanwhile, and the open that follows saves the book first.
        const QString imported = f->copy(QStringLiteral("three-recipes.cvexport"));
        // Stays at -1 until a save creates its temporary file. From then on it holds the result of
        // taking the lock, where 0 means that the lock was granted and the import no longer holds
        // the file.
        int importedLockedAtTheSave = -1;
        FileTesting::setStepHook([&](SaveSteps::Step step) {
            // The second condition keeps the result of the first save only, which is the one that
            // writes book A before book B is opened.
            if (step == SaveSteps::Step::TempCreated && importedLockedAtTheSave < 0) {
                FileLock other;
                importedLockedAtTheSave = other.take(imported, O_RDONLY, FileLock::Mode::Exclusive, 0);
            }
            return 0;
        });
        // The hook refers to locals of this test but is installed globally. The guard removes it
        // on every way out, including the early return of a failing check, and being declared
        // after those locals it is destroyed before them.
        const auto noHook = qScopeGuard([] { FileTesting::setStepHook({}); });

        BookCommands::doImport(imported);

        QCOMPARE(importedLockedAtTheSave, 0);
        QVERIFY(ranDuringImport);
        QCOMPARE(thePreferences->RecipeBookFilename, b);
        QCOMPARE(f->bookTitles(), BookCommandsFixture::titlesInFile(b));
        // Read from A's file, not from memory, where B is open by now: its own two recipes plus
        // the three imported make 5.
        const QStringList inA = BookCommandsFixture::titlesInFile(a);
        QCOMPARE(inA.size(), 5);
        QVERIFY(inA.contains(QStringLiteral("Plum Jam")));
        QVERIFY(AppBook::nextFile2Open.isEmpty());
        QVERIFY(!AppBook::openInProgress);
    }

    // A later start hands a book over while File > Import asks its questions (the file
    // dialog, the warning about an old format) or tells how it went: the import goes
    // into the book the cook chose it for, whatever the answer, and the book handed over
    // opens only once the import has ended, its own file untouched by it.
    void aBookHandedOverWaitsForTheImportsQuestions_data()
    {
        // `askedAt` is the beginning of the prompt at which the book is handed over, and
        // `imported` lists the titles that A must gain. The Cancel row leaves that list empty, so
        // A's file has to keep exactly its old titles.
        QTest::addColumn<QString>("askedAt");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("imported");
        const QStringList plain{"Tomato Toast", "Basil Oil"};
        QTest::newRow("the file dialog") << "Import Recipe Book" << true << plain;
        QTest::newRow("the old format's warning, OK") << kWarning << true << plain;
        QTest::newRow("the old format's warning, Cancel") << kWarning << false << QStringList();
    }
    void aBookHandedOverWaitsForTheImportsQuestions()
    {
        QFETCH(QString, askedAt);
        QFETCH(bool, ok);
        QFETCH(QStringList, imported);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        // Read before the import, so that a recipe that strayed into B's file or into the opened B
        // shows up in the comparisons at the end.
        const QStringList inB = BookCommandsFixture::titlesInFile(b);
        f->openAtStart(a);
        const QStringList inA = f->bookTitles();

        f->prompts->answerOpenFile(f->copy(QStringLiteral("../book/legacy/plain-recipes.txt")));
        f->prompts->answerMessage(ok ? PromptButton::Action : PromptButton::Cancel);
        HandOverWhileAsked later(*f->prompts, askedAt, {b});
        QVERIFY(BookCommands::_FileImportRecipes_Action());

        QCOMPARE(later.handedOver, 1);
        // The same two prompts are expected in all rows: a single book handed over waits without a
        // message of its own.
        QCOMPARE(f->prompts->texts(), (QStringList{QStringLiteral("Import Recipe Book"), kWarning}));
        // The book the cook imported into has the recipes, saved before the other opened.
        QStringList expected = inA + imported;
        // Both lists are sorted before they are compared, so this test checks which titles are
        // there and leaves their order open.
        QStringList savedA = BookCommandsFixture::titlesInFile(a);
        savedA.sort();
        expected.sort();
        QCOMPARE(savedA, expected);
        // The book handed over is open now, as its file holds it.
        QCOMPARE(thePreferences->RecipeBookFilename, b);
        QCOMPARE(f->bookTitles(), inB);
        QCOMPARE(BookCommandsFixture::titlesInFile(b), inB);
        QVERIFY(AppBook::nextFile2Open.isEmpty());
    }

    // Two books handed over while the import asks, each after the other: one book is open
    // at a time, so the last opens once the import has ended, and the one it took the
    // place of is told, never dropped without a word, whether it is there or not.
    void twoBooksHandedOverDuringTheImport_data()
    {
        QTest::addColumn<bool>("firstIsThere");
        QTest::newRow("the first missing") << false;
        QTest::newRow("the first there") << true;
    }
    void twoBooksHandedOverDuringTheImport()
    {
        QFETCH(bool, firstIsThere);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        // The present book is a copy of book-b under another name, so the two handed over differ
        // by path and file name though not by content. The missing one is a path in the scratch
        // folder that was never created.
        const QString first = firstIsThere ? f->copy(QStringLiteral("book-b.cvbook"), QStringLiteral("Other.cvbook"))
                                           : f->folders.scratchFile(QStringLiteral("Gone.cvbook"));
        f->openAtStart(a);
        f->prompts->answerOpenFile(f->copy(QStringLiteral("../book/legacy/plain-recipes.txt")));
        // The second book is handed over as the warning comes up: the note on the first
        // comes before it.
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        HandOverWhileAsked later(*f->prompts, kWarning, {first, b});
        QVERIFY(BookCommands::_FileImportRecipes_Action());

        QCOMPARE(thePreferences->RecipeBookFilename, b);
        // The expected text comes from the application's own function. The check that it contains
        // the first file's name ties it to the book that was passed over, so an empty or general
        // text would not do.
        const QString told = BookCommands::passedOverText(first, b, QStringLiteral("handed over"));
        QVERIFY2(f->prompts->texts().contains(told), qPrintable(f->prompts->texts().join(QLatin1Char('|'))));
        QVERIFY(told.contains(QFileInfo(first).fileName()));
        QVERIFY(AppBook::nextFile2Open.isEmpty());
    }

    void importIntoFreedSlots_takesTheLowestFirst()
    {
        // Deleting Carrot Soup leaves slot 0 free below the recipes that remain. A recipe appended
        // at the end would leave getRecipe(0) without Picnic Rolls.
        const QString a = f->copy(QStringLiteral("book-b.cvbook"));
        f->openAtStart(a);
        theRecipes->deleteRecipe(QStringLiteral("Carrot Soup"));
        BookCommands::doImport(f->copy(QStringLiteral("export-type-line.cvexport")));
        QCOMPARE(theRecipes->getRecipe(0)->getTitle(), QStringLiteral("Picnic Rolls"));
    }

    void importMenuCommand_cancelledDoesNothing()
    {
        // Cancelling the dialog still counts as a handled command: it returns true and leaves the
        // book unmarked.
        f->prompts->answerOpenFile(QString());
        QVERIFY(BookCommands::_FileImportRecipes_Action());
        QVERIFY(!theRecipes->isChanged());
    }

    void refusedImport_addsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString prolog = AppBook::kProlog + u'\n';
        // Up to the Filetype key the text is that of a proper file, so a row built on it is
        // refused for what it adds after that point.
        const QString start = prolog + AppBook::kDoctype + QStringLiteral("\n<plist version=\"1.0\">\n<key>Filetype</key>\n");
        QTest::newRow("ends after its prolog") << prolog << kNotABook;
        QTest::newRow("another file type")
            << start + QStringLiteral("<string>Cardovelle Menus File</string>\n<key>Fileversion</key>\n<string>1.4</string>\n")
            << kNotABook;
        // The file type given is the recipe book's own, so the refusal comes from the document
        // type being spread over several lines.
        QTest::newRow("document type over three lines")
            << prolog + QStringLiteral("<!DOCTYPE plist\nPUBLIC \"x\"\n\"y\">\n<plist version=\"1.0\">\n<key>Filetype</key>\n")
                   + AppBook::kRecipeBookType + QStringLiteral("\n<key>Fileversion</key>\n<string>1.4</string>\n")
            << kNotABook;
        // The courses after the version are there on purpose: if the version were judged after
        // reading on, Late Course would already be in the dictionary, which the test rules out.
        QTest::newRow("newer version")
            << start + AppBook::kExportType + QStringLiteral("\n<key>Fileversion</key>\n<string>1.5</string>\n"
                                                              "<key>courses</key>\nLate Course\n<key>end courses</key>\n")
            << QStringLiteral("Sorry, this file is from a newer version of Cardovelle and cannot be "
                              "imported.\nVisit <https://www.cardovelle.example> for the latest version.");
    }

    void refusedImport_addsNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString path = f->folders.scratchFile(QStringLiteral("import.cvbook"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing writes out the buffered bytes; the import opens the file by its path and has to
        // find all of them.
        file.close();

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doImport(path);

        // An exact comparison with a list of one: the refusal comes alone, without the old
        // format's warning before it.
        QCOMPARE(f->prompts->texts(), QStringList{message});
        QVERIFY(f->bookTitles().isEmpty());
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(!theCourses->contains(QStringLiteral("Late Course")));
    }

    // A named pipe chosen to import is not waited on (the program would hang until
    // something wrote to it): it is refused with why.
    void importOfANamedPipe_isRefusedAtOnce()
    {
        const QString pipe = f->folders.scratchFile(QStringLiteral("import.cvbook"));
        // Mode 0600 gives the owner read and write access, so the refusal is not a matter of
        // permissions.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The import runs in a child with a time limit, so that waiting on the pipe would fail
        // this one test instead of blocking the whole run. What the prompts recorded is joined
        // into bytes and returned, since that result is all the checks below use; without a result
        // in time it is empty.
        const std::optional<QByteArray> told = hangguard::runInChild([&] {
            f->prompts->answerMessage(PromptButton::Action);
            BookCommands::doImport(pipe);
            return (f->prompts->texts().join(u'|') + u'|' + f->prompts->lastPrompt().explanation).toUtf8();
        }, 10000);
        QVERIFY2(told.has_value(), "the import waited on the pipe");
        QCOMPARE(QString::fromUtf8(*told), QStringLiteral("Sorry, the file 'import.cvbook' could not be read.|"
                                                          "It is a named pipe, not a file."));
    }

    void importMissingFile_saysNothing()
    {
        // No answer is queued, because a path that does not exist ends the import before any
        // prompt.
        BookCommands::doImport(f->folders.scratchFile(QStringLiteral("gone.cvexport")));
        QVERIFY(f->prompts->prompts().isEmpty());
        QVERIFY(!theRecipes->isChanged());
    }

    void importOfVersion12_mergesItsCourses()
    {
        // The fixture's book is empty, so the whole list of titles comes from the file.
        BookCommands::doImport(f->copy(QStringLiteral("version-1-2.cvbook")));
        QCOMPARE(f->bookTitles(), QStringList{QStringLiteral("Old Bread")});
        QVERIFY(theCourses->contains(QStringLiteral("Tapas")));
    }

    // The recipes before the damage stay in the book, and the message says how many
    // went in: the user must not take the damaged file for one that added nothing.
    void corruptBlock_keepsTheRecipesBeforeIt_andSaysHowMany_data()
    {
        // The two rows also cover the wording of the count: \"1 recipe ... was added\" and \"2
        // recipes ... were added\".
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("one before") << "corrupt-second.cvexport" << 1
                                    << "The 1 recipe before the damaged part was added to the recipe book.";
        QTest::newRow("two before") << "../book/corrupt-third-block.cvbook" << 2
                                    << "The 2 recipes before the damaged part were added to the recipe book.";
    }
    void corruptBlock_keepsTheRecipesBeforeIt_andSaysHowMany()
    {
        QFETCH(QString, fixture);
        QFETCH(int, added);
        QFETCH(QString, explanation);
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doImport(f->copy(fixture));
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Sorry, the input file cannot be read.")});
        QCOMPARE(f->prompts->lastPrompt().explanation, explanation);
        QCOMPARE(f->bookTitles().size(), added);
        // The list in the main window has to show the recipes that were kept, so it is refreshed
        // after a failed import too.
        QCOMPARE(f->main->listed().size(), added);
        if (added == 1)
            QCOMPARE(f->bookTitles(), QStringList{QStringLiteral("First Import")});
    }

    void fullBook_saysTheRestWasNotRead_data()
    {
        // An import fills slots up to 4998 and leaves 4999 alone. With 4996 recipes in slots 0 to
        // 4995, the slots 4996, 4997 and 4998 take all three. With 4998 recipes only slot 4998 is
        // left, so one goes in and the user is told. With 4999 nothing fits although one slot is
        // free. The last row fills all 5000 through addRecipe, which may use the highest slot.
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("told");
        QTest::newRow("room for all three") << 4996 << 3 << false;
        QTest::newRow("room for one") << 4998 << 1 << true;
        QTest::newRow("only the highest slot free") << 4999 << 0 << true;
        QTest::newRow("every slot taken") << 5000 << 0 << true;
    }

    void fullBook_saysTheRestWasNotRead()
    {
        QFETCH(int, held);
        QFETCH(int, added);
        QFETCH(bool, told);
        for (int i = 0; i < held; ++i)
            theRecipes->addRecipe(f->recipe(QStringLiteral("Recipe %1").arg(i)));
        // An answer is queued only for rows that expect the message, so the scripted answers match
        // the prompts one for one.
        if (told)
            f->prompts->answerMessage(PromptButton::Action);

        BookCommands::doImport(f->copy(QStringLiteral("three-recipes.cvexport")));

        // For the four rows this gives 4999, 4999, 4999 and 5000 recipes.
        QCOMPARE(theRecipes->getNumRecipes(), qint64(held + added));
        QCOMPARE(f->prompts->texts(),
                 told ? QStringList{QStringLiteral("Sorry, the recipe book is full. The rest of the file was not read.")}
                      : QStringList{});
        // An import never takes the highest slot.
        if (held < 5000)
            QVERIFY(!theRecipes->getRecipe(4999));
        // The courses of the file are merged all the same.
        QVERIFY(theCourses->contains(QStringLiteral("Picnic")));
    }

    void plainTextFile_isImportedAfterAWarning()
    {
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doImport(f->copy(QStringLiteral("plain-text.txt")));
        QCOMPARE(f->prompts->texts(), QStringList{kWarning});
        const PromptRecord warning = f->prompts->prompts().constFirst();
        QCOMPARE(warning.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        // The title is checked in the book and in the main window's list, as the import has to
        // update both.
        QCOMPARE(f->bookTitles(), QStringList{QStringLiteral("Tomato Toast")});
        QCOMPARE(f->main->listed(), QStringList{QStringLiteral("Tomato Toast")});
        QVERIFY(theRecipes->isChanged());
    }

    // Old recipe text damaged before its first recipe is said to be damaged, not to hold
    // no recipes; recipes read out of step are kept and named, so the cook can look at
    // them.
    void oldRecipeTextTellsDamageAndRecipesOutOfStep_data()
    {
        QTest::addColumn<QString>("fixture"); // empty: a line that never ends in the first recipe
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("added");
        // Taken from the import's own table of messages, so these rows check that damage is
        // reported as damage and leave the wording to that function.
        const QString damaged = BookImport::resultMessage(BookImport::kCorrupt);
        QTest::newRow("count beyond the first recipe's lines")
            << "count-beyond-first.txt" << QStringList{kWarning, damaged}
            << QStringLiteral("No recipe was added to the recipe book.") << 0;
        QTest::newRow("a line that never ends") << QString() << QStringList{kWarning, damaged}
                                                << QStringLiteral("No recipe was added to the recipe book.") << 0;
        // Out of step is not an error: both recipes stay in the book, and the explanation names
        // the one whose lines did not fit.
        QTest::newRow("notes marker missing")
            << "notes-marker-missing.txt" << QStringList{kWarning, BookImport::outOfStepText()}
            << QStringLiteral("Please check these recipes:\n\nCustard Tart") << 2;
        // The blank line is read where a title belongs, so the recipe that follows has none and is
        // named by the text for untitled recipes.
        QTest::newRow("a blank line between recipes")
            << "blank-between.txt" << QStringList{kWarning, BookImport::outOfStepText()}
            << QStringLiteral("Please check these recipes:\n\n") + AppBook::kUntitledTitle << 2;
        // Empty course lines and an empty count read as no course and no lines: in step.
        QTest::newRow("empty course and count lines")
            << "empty-course-lines.txt" << QStringList{kWarning} << QString() << 2;
    }

    void oldRecipeTextTellsDamageAndRecipesOutOfStep()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, told);
        QFETCH(QString, explanation);
        QFETCH(int, added);
        QString path;
        if (fixture.isEmpty()) {
            path = f->folders.scratchFile(QStringLiteral("Cut Off.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Custard Tart\n4\n0\n0\n45 min\n");
            // The last line is 10 characters longer than the longest text allowed and has no line
            // end, so the reader has to give up at its limit inside the first recipe, before
            // anything can be added.
            file.write(QByteArray(AppBook::kLongestText + 10, 'a'));
            file.close();
        } else {
            // Fixture names are taken relative to the folder of the open tests, hence the step up
            // to the book's legacy files.
            path = f->copy(QStringLiteral("../book/legacy/") + fixture);
        }
        f->prompts->answerOpenFile(path);
        // `told` lists the messages after the file dialog, so one answer is queued for the warning
        // and a second one only if the import has something to report.
        f->prompts->answerMessage(PromptButton::Action); // the warning of old text
        if (told.size() > 1)
            f->prompts->answerMessage(PromptButton::Action); // what the import tells
        QVERIFY(BookCommands::_FileImportRecipes_Action());
        // The first text is the title of the file dialog and is left out of the comparison.
        QCOMPARE(f->prompts->texts().mid(1), told);
        // The rows give only the beginning of the explanation, since more text may follow. In the
        // row without a report the last prompt is the warning, and an empty beginning fits
        // whatever it explains.
        QVERIFY2(f->prompts->lastPrompt().explanation.startsWith(explanation),
                 qPrintable(f->prompts->lastPrompt().explanation));
        QCOMPARE(f->bookTitles().size(), added);
    }

    // The import dialog offers text files, and the old recipe text in one comes in with
    // every kind of line, its new names joining the dictionaries.
    void importMenuCommand_readsOldRecipeText()
    {
        f->prompts->answerOpenFile(f->copy(QStringLiteral("../book/legacy/plain-recipes.txt")));
        f->prompts->answerMessage(PromptButton::Action);
        QVERIFY(BookCommands::_FileImportRecipes_Action());
        QCOMPARE(f->prompts->texts(), (QStringList{QStringLiteral("Import Recipe Book"), kWarning}));
        QVERIFY(f->prompts->prompts().constFirst().nameFilters.contains(QStringLiteral("Text Files (*.txt)")));
        QCOMPARE(f->bookTitles(), (QStringList{"Tomato Toast", "Basil Oil"}));
        const auto toast = theRecipes->getRecipe(0);
        QCOMPARE(toast->getNumIngredients(), 7);
        // Ingredient lines can stand for other recipes: this one has to arrive as a reference to
        // Basil Oil, imported from the same file, and not as a plain ingredient of that name.
        QCOMPARE(toast->getIngredient(5)->getIngredientType(), qint64(ingredientClass::Recipe));
        QCOMPARE(toast->getIngredient(5)->getLabel(), QStringLiteral("Basil Oil"));
        // For ingredients, contains() gives a position that is negative when the name is missing,
        // so it is compared with 0. Used as a bool like the one for courses, it would be false for
        // the first entry and true for a missing one.
        QVERIFY(theIngredients->contains(QStringLiteral("sourdough bread")) >= 0);
        QVERIFY(theIngredients->isChanged());
        // The window lists the titles alphabetically, while bookTitles() above gives them in the
        // order of the file.
        QCOMPARE(f->main->listed(), (QStringList{"Basil Oil", "Tomato Toast"}));
    }

    // Files reach an import with the line ends of every system they passed through: a
    // line feed, CR LF, CR alone as the oldest recipe text had, and CR CR LF from text
    // converted to CR LF twice. Each imports the same recipes, and no text of them keeps
    // a carriage return: the book saved afterwards opens again as it was.
    void everyLineEnd_importsTheSameRecipes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("lineEnd");
        // Two fixtures times four line ends make eight rows. One fixture is old recipe text and
        // the other a current export, so both readers are covered.
        for (const char *fixture : {"../book/legacy/plain-recipes.txt", "three-recipes.cvexport"})
            for (const auto &[name, end] : {std::pair{"LF", "\n"}, std::pair{"CR LF", "\r\n"},
                                            std::pair{"CR CR LF", "\r\r\n"}, std::pair{"CR", "\r"}})
                QTest::addRow("%s, %s", fixture, name) << QString::fromLatin1(fixture) << QByteArray(end);
    }

    void everyLineEnd_importsTheSameRecipes()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, lineEnd);
        const bool plain = fixture.endsWith(QLatin1String(".txt"));
        QFile source(fixturePath(QStringLiteral("open/") + fixture));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        // The replacement needs a source with bare line feeds: a CR LF already in it would become
        // CR CR LF in the CR LF row, and the row would test something other than its name says.
        QVERIFY(!bytes.contains('\r'));
        bytes.replace("\n", lineEnd);
        // The suffix is cut from the last dot, because the fixture path itself begins with two
        // dots: \"../book/legacy/plain-recipes.txt\" gives \"Import.txt\".
        const QString path = f->folders.scratchFile(QStringLiteral("Import") + fixture.mid(fixture.lastIndexOf(u'.')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        if (plain)
            f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doImport(path);
        QCOMPARE(f->prompts->texts(), plain ? QStringList{kWarning} : QStringList());
        const QStringList titles = f->bookTitles();
        QCOMPARE(titles, plain ? QStringList({"Tomato Toast", "Basil Oil"})
                               : QStringList({"Apple Pie", "Picnic Rolls", "Plum Jam"}));
        const auto first = theRecipes->getRecipe(0);
        if (plain) {
            QCOMPARE(first->getNumIngredients(), 7);
            // The blank line inside the notes shows that line ends are counted correctly. If CR CR
            // LF were read as more than one end, further blank lines would appear here; if CR
            // alone were not an end, the lines would run together.
            QCOMPARE(first->getNotes(),
                     QStringLiteral("Rub the toast with the garlic.\n\nThen with the tomato, cut side down."));
            QCOMPARE(first->getInstructions(),
                     QStringLiteral("Drizzle with the oil, scatter the salt and basil.\nEat at once."));
        } else {
            QCOMPARE(first->getInstructions(), QStringLiteral("Mix and cook."));
        }
        // Slots may be empty anywhere in the book, so all of them are visited and the empty ones
        // skipped, instead of counting up to the number of recipes.
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
            const auto r = theRecipes->getRecipe(slot);
            if (!r)
                continue;
            for (const QString &text : {r->getTitle(), r->getCourse1(), r->getCourse2(), r->getCourse3(),
                                        r->getCookTime(), r->getServes(), r->getSource(), r->getNotes(),
                                        r->getInstructions()})
                QVERIFY2(!text.contains(u'\r'), qPrintable(r->getTitle()));
            // Quantities stand on the ingredient lines, which are read apart from the longer texts
            // above, so they are checked separately.
            for (qint64 i = 0; i < r->getNumIngredients(); ++i)
                QVERIFY(!r->getIngredient(i)->getQty().contains(u'\r'));
        }

        const QString saved = f->folders.scratchFile(QStringLiteral("Saved.cvbook"));
        QVERIFY(theRecipes->save(saved));
        // The saved book is read into a list of its own, so the comparison is between the file and
        // the recipes in memory. isWholeBook has to accept the result first: a carriage return
        // kept in a text could make the file read differently or end early.
        recipeList again;
        QVERIFY(recipeList::isWholeBook(again.loadFile(saved)));
        QCOMPARE(again.getRecipe(0)->getNotes(), first->getNotes());
        QCOMPARE(again.getRecipe(0)->getInstructions(), first->getInstructions());
    }

    // Imported recipes of more ingredient lines than a recipe can hold come in with their
    // first 51; the user is told which, once, after the import.
    void recipesCutShort_areNamedAfterTheImport_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("a recipe book") << false;
        QTest::newRow("old recipe text") << true;
    }

    void recipesCutShort_areNamedAfterTheImport()
    {
        QFETCH(bool, plain);
        // Used as it is by the first row; the plain row replaces it with the path of a text
        // written below.
        QString path = f->copy(QStringLiteral("cut-ingredient-lists.cvbook"));
        if (plain) {
            // Eight lines come before the ingredients, and the last of them gives their number,
            // 55. The import keeps 51 and has to read past the other 4.
            QStringList lines{QStringLiteral("Long Curry"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"),
                              QString(), QString(), QString(), QStringLiteral("55")};
            for (int i = 1; i <= 55; ++i)
                lines << QStringLiteral("1:cup: cups:spice %1").arg(i);
            lines << QStringLiteral("(-----)(-----)") << QStringLiteral("Stir.") << QStringLiteral("(-----)@(-----)");
            // A second, short recipe follows the long one. If the 4 surplus lines were left unread
            // they would be taken for its beginning, so its arrival as the second of two titles
            // shows that reading stayed in step, and it must not be named in the message.
            lines << QStringLiteral("Short Rice") << QStringLiteral("5") << QStringLiteral("0") << QStringLiteral("0")
                  << QString() << QString() << QString() << QStringLiteral("1") << QStringLiteral("1:cup: cups:rice")
                  << QStringLiteral("(-----)(-----)") << QStringLiteral("(-----)@(-----)");
            path = f->folders.scratchFile(QStringLiteral("long.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file object ends with this block, which closes it and writes out its buffer
            // before doImport opens the path.
            file.write(lines.join(u'\n').toUtf8() + '\n');
            f->prompts->answerMessage(PromptButton::Action);
        }
        // Answers the message about shortened recipes. In the plain row it is the second answer,
        // after the one for the old format's warning.
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doImport(path);

        const PromptRecord told = f->prompts->lastPrompt();
        // However many recipes were cut, one message tells of them: the book names two in a single
        // prompt, and the plain row adds only the warning before it.
        QCOMPARE(f->prompts->prompts().size(), plain ? 2 : 1);
        QCOMPARE(told.text, QStringLiteral("Sorry, some of the imported recipes have more than 51 ingredient lines, "
                                           "more than a recipe can hold."));
        // One title contains markup and special characters. It has to appear in the explanation
        // character for character, neither interpreted nor escaped.
        QCOMPARE(told.explanation, plain ? QStringLiteral("Only their first 51 lines were imported:\n\nLong Curry")
                                         : QStringLiteral("Only their first 51 lines were imported:\n\nParty Punch\n"
                                                          "<b>Big</b> Salad & \"Co\""));
        QCOMPARE(told.icon, PromptMessage::Icon::Caution);
        QCOMPARE(f->bookTitles().size(), plain ? 2 : 4);
        QCOMPARE(theRecipes->getRecipe(0)->getNumIngredients(), qint64(51));
    }

    void plainTextWarning_cancelled_importsNothing()
    {
        // Cancelling has to stop the import before anything is read into memory, so the ingredient
        // dictionary is checked along with the book.
        f->prompts->answerMessage(PromptButton::Cancel);
        BookCommands::doImport(f->copy(QStringLiteral("plain-text.txt")));
        QCOMPARE(f->prompts->texts(), QStringList{kWarning});
        QVERIFY(f->bookTitles().isEmpty());
        QVERIFY(!theRecipes->isChanged());
        QCOMPARE(theIngredients->ingredientCount(), 0);
    }

    // A file that is neither a book nor old recipe text (here the program's own
    // dictionary) is not taken in silently as nothing.
    void fileWithoutRecipes_saysSo()
    {
        // The first answer accepts the warning, the second the message that nothing was found.
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);
        BookCommands::doImport(fixturePath(QStringLiteral("../../data/Cardovelle Support Files/Cardovelle Measurements.cvbook")));
        QCOMPARE(f->prompts->texts(),
                 (QStringList{kWarning, QStringLiteral("Sorry, this file holds no recipes that Cardovelle can import.")}));
        QVERIFY(f->bookTitles().isEmpty());
        // The file is full of dictionary entries. None of them may get into the dictionaries in
        // memory when the import finds no recipe.
        QCOMPARE(theIngredients->ingredientCount(), 0);
        QCOMPARE(theMeasurements->measurementCount(), 0);
    }

    void importOfOldestVersions_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("1.0") << "../book/legacy/v10-book.cvbook" << QStringList{"Shortbread", "Chocolate Fingers"};
        QTest::newRow("1.1") << "../book/legacy/v11-book.cvbook" << QStringList{"Lemon Tart", "Sweet Pastry"};
    }

    void importOfOldestVersions()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, titles);
        // The book already holds a recipe with the first title of the file, so that the import of
        // these versions also has to rename a duplicate.
        theRecipes->addRecipe(f->recipe(titles.constFirst()));
        BookCommands::doImport(f->copy(fixture));
        // These versions have a format that is recognised, so the warning for old text must not
        // come up.
        QVERIFY(f->prompts->texts().isEmpty());
        const QStringList read = f->bookTitles();
        // One recipe is already in the book. The 1.0 file adds three, of which the row names the
        // first two, giving 1 + 3 = 4; the 1.1 file adds two, giving 1 + 2 = 3.
        QVERIFY2(read.size() == (fixture.contains(QLatin1String("v10")) ? 4 : 3), qPrintable(read.join(u',')));
        QVERIFY(read.at(1).startsWith(titles.constFirst() + u' '));
        QCOMPARE(read.at(2), titles.at(1));
        // Brunch is a course in the 1.1 file and not in the 1.0 file, so the check runs in both
        // directions.
        QCOMPARE(theCourses->contains(QStringLiteral("Brunch")), fixture.contains(QLatin1String("v11")));
    }

    // --- Exporting ------------------------------------------------------------------------------

    void export_followsRecipesUsedAsIngredients()
    {
        auto c = f->recipe(QStringLiteral("Crust"));
        // The course is set on the last recipe of the chain, which is not selected. Finding it in
        // the file shows that courses are collected from the recipes added through references too.
        c->itsCourse1 = QStringLiteral("Baking");
        openBookOf({f->recipe(QStringLiteral("Tart"), {"Filling"}), f->recipe(QStringLiteral("Filling"), {"Crust"}), c,
                    f->recipe(QStringLiteral("Unused"))});
        f->main->selection = {QStringLiteral("Tart")};
        const QString path = exportTo();
        // Two answers are needed: accepting Filling brings up the question about Crust, which
        // Filling uses. The file then holds the selected recipe first and the accepted ones in the
        // order they were asked about.
        answerReference(true);
        answerReference(true);

        QVERIFY(BookCommands::_FileExportRecipes_Action());

        const PromptRecord dialog = f->prompts->prompts().constFirst();
        QCOMPARE(dialog.defaultName, QStringLiteral("Exported Recipes"));
        QCOMPARE(dialog.nameFilters, QStringList{QStringLiteral("Exported Recipes (*.cvexport)")});
        QCOMPARE(m_questions,
                 (QStringList{"The recipe 'Tart' includes the recipe 'Filling' as an ingredient. Do you want "
                              "to export that recipe also?",
                              "The recipe 'Filling' includes the recipe 'Crust' as an ingredient. Do you want "
                              "to export that recipe also?"}));
        QCOMPARE(f->titlesInFile(path), (QStringList{"Tart", "Filling", "Crust"}));
        const QByteArray text = f->contents(path);
        QVERIFY(text.contains("<string>Cardovelle Recipebook File</string>"));
        QVERIFY(text.contains("<key>courses</key>\nBaking\n<key>end courses</key>"));
        // Exporting reads the book without marking it as changed.
        QVERIFY(!theRecipes->isChanged());
    }

    void export_declinedReferenceIsAskedAgain()
    {
        // The second reference is written \"dough\" in lower case and still means the recipe
        // Dough. A refusal is not remembered, so Pie and Quiche each cause a question and need an
        // answer each.
        openBookOf({f->recipe(QStringLiteral("Pie"), {"Dough"}), f->recipe(QStringLiteral("Quiche"), {"dough"}),
                    f->recipe(QStringLiteral("Dough"))});
        f->main->selection = {QStringLiteral("Pie"), QStringLiteral("Quiche")};
        const QString path = exportTo();
        answerReference(false);
        answerReference(false);
        BookCommands::_FileExportRecipes_Action();
        QCOMPARE(m_questions.size(), 2);
        QCOMPARE(f->titlesInFile(path), (QStringList{"Pie", "Quiche"}));
    }

    void export_acceptedReferenceIsAskedOnce()
    {
        // Once Dough is accepted it is on the list to export, and the reference \"DOUGH\" finds it
        // there whatever the case. One answer is therefore enough, and Dough is written once,
        // under the title it has in the book.
        openBookOf({f->recipe(QStringLiteral("Pie"), {"Dough"}), f->recipe(QStringLiteral("Quiche"), {"DOUGH"}),
                    f->recipe(QStringLiteral("Dough"))});
        f->main->selection = {QStringLiteral("Pie"), QStringLiteral("Quiche")};
        const QString path = exportTo();
        answerReference(true);
        BookCommands::_FileExportRecipes_Action();
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(f->titlesInFile(path), (QStringList{"Pie", "Quiche", "Dough"}));
    }

    void export_listedRecipesCauseNoQuestion()
    {
        // Loop uses itself, and Ping and Pong use each other. As all three are selected already,
        // nothing is asked, and following the references comes to an end although they form
        // circles.
        openBookOf({f->recipe(QStringLiteral("Loop"), {"loop"}), f->recipe(QStringLiteral("Ping"), {"Pong"}),
                    f->recipe(QStringLiteral("Pong"), {"Ping"})});
        f->main->selection = {QStringLiteral("Loop"), QStringLiteral("Ping"), QStringLiteral("Pong")};
        const QString path = exportTo();
        BookCommands::_FileExportRecipes_Action();
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(f->titlesInFile(path), (QStringList{"Loop", "Ping", "Pong"}));
    }

    void export_namesTheTitlesItCannotWrite()
    {
        // Two ways for a title to be missing: Ghost Stock is used by Stew but was never in the
        // book, and Draft exists only as the recipe of an editor window.
        openBookOf({f->recipe(QStringLiteral("Stew"), {"Ghost Stock"})});
        auto *editor = f->openWindow<StandInEditor>(App::editorClass, QStringLiteral("Cardovelle: Draft"));
        editor->copy = f->recipe(QStringLiteral("Draft"));
        f->registry->bringToFront(f->main);
        f->main->selection = {QStringLiteral("Stew"), QStringLiteral("Draft")};
        const QString path = exportTo();
        // The question about Ghost Stock is asked although no such recipe exists. That it is
        // missing is reported later, by one of the two messages answered on the next line.
        answerReference(true);
        f->prompts->answerMessage(PromptButton::Action).answerMessage(PromptButton::Action);

        BookCommands::_FileExportRecipes_Action();

        // The recipe open only in an editor, then the used recipe the book lacks.
        const QStringList texts = f->prompts->texts();
        // Only the last two texts are compared, since the save dialog is recorded before them.
        QCOMPARE(texts.mid(texts.size() - 2),
                 (QStringList{"Recipe 'Draft' is not in this Recipe Book.",
                              "Recipe 'Ghost Stock' is not in this Recipe Book."}));
        QCOMPARE(f->titlesInFile(path), QStringList{QStringLiteral("Stew")});
    }

    void export_withNothingSelected_writesAnEmptyBook()
    {
        openBookOf({f->recipe(QStringLiteral("Stew"))});
        const QString path = exportTo();
        BookCommands::_FileExportRecipes_Action();
        qint64 result = 0;
        // The second argument receives the result of reading the file. An empty list of titles
        // could also come from a broken file, so the result has to say that the end of the book
        // was reached.
        QVERIFY(f->titlesInFile(path, &result).isEmpty());
        QCOMPARE(result, recipeList::kEndOfBook);
    }

    void export_cancelledWritesNothing()
    {
        openBookOf({f->recipe(QStringLiteral("Stew"))});
        f->main->selection = {QStringLiteral("Stew")};
        f->prompts->answerSaveFile(QString());
        QVERIFY(BookCommands::_FileExportRecipes_Action());
        // The save dialog is the one prompt: no question about references and no message follow
        // the cancelled choice.
        QCOMPARE(f->prompts->prompts().size(), 1);
    }

    void export_neverReplacesTheOpenBooksFiles_data()
    {
        QTest::addColumn<QString>("name");
        // These names belong to the book that openBookOf saves as \"Open Book.cvbook\"; the
        // backups put \" backup\" or \" old backup\" before the suffix.
        QTest::newRow("the book") << "Open Book.cvbook";
        QTest::newRow("its backup") << "Open Book backup.cvbook";
        QTest::newRow("its old backup") << "Open Book old backup.cvbook";
    }

    void export_neverReplacesTheOpenBooksFiles()
    {
        QFETCH(QString, name);
        openBookOf({f->recipe(QStringLiteral("Stew")), f->recipe(QStringLiteral("Soup"))});
        const QString target = f->folders.scratchFile(name);
        // A backup may not exist yet at this point. A copy of the book is put in its place, so
        // that the comparison at the end has content to protect in every row.
        if (!QFile::exists(target))
            QFile::copy(thePreferences->RecipeBookFilename, target);
        // The book holds two recipes and one is selected, so an export that went through would
        // change these bytes.
        const QByteArray before = f->contents(target);
        f->main->selection = {QStringLiteral("Stew")};
        f->prompts->answerSaveFile(target).answerMessage(PromptButton::Action);

        BookCommands::_FileExportRecipes_Action();

        QVERIFY(f->prompts->lastPrompt().text.startsWith(QStringLiteral("Sorry, recipes cannot be exported")));
        QCOMPARE(f->contents(target), before);
    }

    void export_failedWriteIsTold()
    {
        openBookOf({f->recipe(QStringLiteral("Stew"))});
        f->main->selection = {QStringLiteral("Stew")};
        f->prompts->answerSaveFile(f->unwritable(QStringLiteral("Out.cvexport"))).answerMessage(PromptButton::Action);
        BookCommands::_FileExportRecipes_Action();
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("Sorry, the recipes could not be exported."));
        // The reason depends on the system and is not compared; there only has to be one.
        QVERIFY(!f->prompts->lastPrompt().explanation.isEmpty());
    }

    void exportedFile_opensAsABookAndImports()
    {
        openBookOf({f->recipe(QStringLiteral("Stew")), f->recipe(QStringLiteral("Soup"))});
        f->main->selection = {QStringLiteral("Soup")};
        const QString path = exportTo();
        BookCommands::_FileExportRecipes_Action();

        BookCommands::doImport(path);
        // The book's two recipes plus the exported Soup make 3: it arrives as a further recipe
        // although the book has one of that name.
        QCOMPARE(f->bookTitles().size(), 3);
        BookCommands::doOpen(path, true);
        QCOMPARE(f->bookTitles(), QStringList{QStringLiteral("Soup")});
        // The save dialog remains the only prompt. The import changed the open book, yet opening
        // the exported file over it raises no question, and neither reading of the file gives a
        // warning.
        QVERIFY(f->prompts->prompts().size() == 1);
    }
};

// The test class is declared in a source file and has Q_OBJECT, so its generated meta-object code
// has to be included after it, as the last line does.
CV_APP_TEST_MAIN(tst_bookcommands_transfer)
#include "tst_bookcommands_transfer.moc"
