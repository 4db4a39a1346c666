/*
 * Drives the book commands against real files in a scratch folder and checks what the user is
 * shown, what reaches the disk and what the program's globals hold afterwards. A typical test
 * copies fixture books, opens one with openAtStart, scripts the answers to the coming dialogs on
 * f->prompts, and then calls a menu action, doOpen, openDocument, doNew or saveAll. The answers
 * have to be queued first, because the commands ask their questions before they return.
 * theRecipes, thePreferences, FileDisplayName, the AppBook flags and the window registry are
 * shared by the commands and the checks, so a fixture is built anew for each test run. A function
 * whose name ends in _data supplies the rows for the test of the same name.
 */
#include "BookCommandsTestSupport.h"

#include "commands/CommandRouter.h"
#include "file/SupportPaths.h"
#include "model/applicationClipboardClass.h"
#include "platform/MenuHandlerTable.h"
#include "platform/MessageText.h"
#include "windows/auxiliary/cantOpenFileWindow.h"
#include "windows/auxiliary/progressWindow.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

using namespace globals;

namespace {
// Shown when a file fails the check of its header, which comes before the open book is touched.
// The tests compare it word for word, so a change to the wording has to be made here too.
const QString kNotABook = QStringLiteral("Sorry, this file is not a valid recipe book.");
// Shown when the header passes but the contents cannot be read. An open book has been saved and
// left by then, so the test that starts with one also checks that it comes back.
const QString kCorrupt = QStringLiteral(
    "Sorry, the recipe book file could not be opened because the data has become corrupted.");
} // namespace

// Opening and creating books, the open queue, and saving every changed file.
class tst_bookcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<BookCommandsFixture> f;

private slots:
    // Qt Test calls this before every test function and every data row, so a run does not inherit
    // the fixture of the run before.
    void init() { f = std::make_unique<BookCommandsFixture>(); }
    // Runs after a failed check as well, since QCOMPARE and QVERIFY merely return from the test
    // function. Whatever a test changes outside the fixture needs its own way of being put back.
    void cleanup() { f.reset(); }

    // --- Opening ----------------------------------------------------------------------------

    void openMenuCommand_opensTheChosenBookAndRemembersIt()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        f->openAtStart(a);
        QCOMPARE(f->main->listed(), (QStringList{"Apple Pie", "Beef Stew"}));
        // Traces of book a. The search has to be cleared and the viewer closed by the change of
        // book, while the palette is expected to stay open.
        f->main->search->setText(QStringLiteral("stew"));
        QWidget *viewer = f->openWindow(QStringLiteral("viewWindow"), QStringLiteral("Apple Pie"));
        QWidget *palette = f->openWindow(QStringLiteral("shortcutsWindow"), QStringLiteral("Shortcuts"));

        // A cached recipe of book a must not outlive that book, so the open has to clear it.
        App::instance()->cachedLocalRecipe = theRecipes->getRecipe(0);
        f->prompts->answerOpenFile(b);
        // The handler's true says that the command was dealt with, not that a book was opened: a
        // cancelled dialog gives true as well.
        QVERIFY(BookCommands::_FileOpenRecipeBook_Action());

        QCOMPARE(f->prompts->prompts().size(), 1);
        QCOMPARE(f->prompts->lastPrompt().nameFilters,
                 QStringList{QStringLiteral("Recipe Books and Text Files (*.cvbook *.txt)")});
        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
        QCOMPARE(f->main->listed(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
        QCOMPARE(thePreferences->RecipeBookFilename, b);
        // The new path is stored by a later saveAll, and that writes the preferences only when
        // they are marked as changed.
        QVERIFY(thePreferences->itsChanged);
        // The display name keeps the extension, while the window title drops it.
        QCOMPARE(FileDisplayName, QStringLiteral("book-b.cvbook"));
        QCOMPARE(WindowRegistry::instance().logicalTitle(f->main), QStringLiteral("book-b"));
        QCOMPARE(f->main->filter->currentIndex(), 0);
        QCOMPARE(f->main->filter->currentText(), QStringLiteral("All"));
        // Greater than 0 rather than just found: index 0 is "All", and findText gives -1 for a
        // text that is not there.
        QVERIFY(f->main->filter->findText(QStringLiteral("Brunch")) > 0);
        QVERIFY(f->main->search->text().isEmpty());
        QVERIFY(f->main->buttonUpdates > 0);
        QVERIFY(!f->isOpen(viewer));
        QVERIFY(f->isOpen(palette));
        QVERIFY(f->isOpen(f->main));
        QCOMPARE(App::mainTop, 10);
        QCOMPARE(App::mainDividerLocation, 150);
        // Reading recipes in must not count as a change, or the next saveAll would write back a
        // book that nobody edited.
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(!App::instance()->cachedLocalRecipe);
        // A flag left set would have lasting effects: openDocument would queue its file instead of
        // opening it, and saveAll would pass over the book.
        QVERIFY(!AppBook::openInProgress);
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("progressWindow")).isEmpty());
    }

    // Whatever Undo would put back belongs to the book that was open: opening a book,
    // the same file again too, empties the record at once, not at the next Undo.
    void openingABook_emptiesTheUndoRecordAtOnce()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The record of added and deleted recipes has to exist before a recipe can be put into it.
        App::instance()->createRecipeClipboards();
        App::instance()->addedOrDeletedRecipes->addRecipeToClipboard(theRecipes->getRecipe(0));
        f->openAtStart(a);
        QVERIFY(App::instance()->addedOrDeletedRecipes->isEmpty());
    }

    void openMenuCommand_cancelledDoesNothing()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // An empty path is how these tests play a user who cancels a file dialog.
        f->prompts->answerOpenFile(QString());
        QVERIFY(BookCommands::_FileOpenRecipeBook_Action());
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
    }

    void openingTheOpenBook_doesNothing()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The unsaved recipe gives away both kinds of mistake. Reading the file again would lose
        // it, and saving first would clear the changed mark and alter the bytes compared below.
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        const QByteArray before = f->contents(a);

        // The same file under another spelling of its path is the same book.
        BookCommands::doOpen(QFileInfo(a).absolutePath() + QStringLiteral("/./book-a.cvbook"), true);

        QVERIFY(f->prompts->prompts().isEmpty());
        QVERIFY(f->bookTitles().contains(QStringLiteral("Fresh Idea")));
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(f->contents(a), before);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    // A turn of the backups stopped after the book took its new name, with no record of
    // it kept, left the book's previous version under a name of the save's pattern beside
    // the backups. Opening the book keeps such a version as "<book> kept 1 backup.cvbook"
    // and tells where; a file of the pattern whose version the backup holds is no
    // version to keep, and is left to the next save's clean-up, untold.
    void openingABook_keepsAVersionAStoppedTurnLeftAndTellsIt_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<bool>("kept");
        // The backup holds "version B" in both rows. "version C" is therefore found nowhere else
        // and has to be kept, while a second "version B" adds nothing.
        QTest::newRow("a version no name holds") << QByteArray("version C") << true;
        QTest::newRow("the backup's version again") << QByteArray("version B") << false;
    }
    void openingABook_keepsAVersionAStoppedTurnLeftAndTellsIt()
    {
        QFETCH(QByteArray, left);
        QFETCH(bool, kept);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QDir folder = QFileInfo(a).dir();
        QFile backup(recipeList::backupPath(a));
        // The text "version B" is 9 bytes long, so a short write fails here instead of confusing
        // the checks further down.
        QVERIFY(backup.open(QIODevice::WriteOnly) && backup.write("version B") == 9);
        backup.close();
        // The name is built from the backup's own file name, then ".cvsave-" and a few more
        // characters. That is the pattern by which the open recognises a file left by a stopped
        // save.
        const QString stray = folder.filePath(QStringLiteral("book-a backup.cvbook.cvsave-Stop12"));
        QFile file(stray);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(left) == left.size());
        file.close();
        const QString keptAt = folder.filePath(QStringLiteral("book-a kept 1 backup.cvbook"));
        // An answer is queued only for the row that is told something; the other row must pass
        // without a prompt.
        if (kept)
            f->prompts->answerMessage(PromptButton::Action);

        globals::thePreferences->RecipeBookFilename = a;
        // In these tests the second argument of doOpen is true where a book is already open and
        // false for a start without one.
        BookCommands::doOpen(a, false);

        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QCOMPARE(QFile::exists(keptAt), kept);
        // The two names exclude each other. With "version C" the stray name is gone and the kept
        // name holds its bytes; with "version B" the stray file stays and no kept file appears.
        QCOMPARE(QFile::exists(stray), !kept);
        if (kept) {
            QCOMPARE(f->contents(keptAt), left);
            QCOMPARE(f->prompts->texts().size(), 1);
            QVERIFY2(f->prompts->texts().constFirst().contains(QStringLiteral("book-a kept 1 backup.cvbook")),
                     qPrintable(f->prompts->texts().constFirst()));
        } else {
            QVERIFY(f->prompts->prompts().isEmpty());
        }
    }

    void pathsDifferingInLetterCase_areDifferentBooks()
    {
        // The two copies can lie side by side only on a file system that tells upper from lower
        // case, so the scratch folder has to be on one.
        const QString lower = f->copy(QStringLiteral("book-a.cvbook"), QStringLiteral("family.cvbook"));
        const QString upper = f->copy(QStringLiteral("book-b.cvbook"), QStringLiteral("FAMILY.cvbook"));
        QVERIFY(!BookCommands::samePath(lower, upper));
        f->openAtStart(lower);
        BookCommands::doOpen(upper, true);
        QCOMPARE(thePreferences->RecipeBookFilename, upper);
        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
    }

    void refusedFile_leavesTheOpenBookAsItWas_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        // The first four rows are not recognised as books and share one message. The last is
        // recognised as a book of a later version, so the user gets a different message that says
        // what to do.
        QTest::newRow("no prolog") << "not-a-book.cvbook" << kNotABook;
        QTest::newRow("empty file") << "empty.cvbook" << kNotABook;
        QTest::newRow("prolog with a trailing blank") << "prolog-trailing-blank.cvbook" << kNotABook;
        QTest::newRow("export type line") << "export-type-line.cvexport" << kNotABook;
        QTest::newRow("newer version")
            << "newer-version.cvbook"
            << QStringLiteral("Sorry, this file is from a newer version of Cardovelle and cannot be "
                              "opened.\nVisit <https://www.cardovelle.example> for the latest version.");
    }

    void refusedFile_leavesTheOpenBookAsItWas()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // Two things an open would normally deal with are left pending: an unsaved recipe and an
        // open editor. A refusal must find both as they were.
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        QWidget *editor = f->openWindow(App::editorClass, QStringLiteral("Cardovelle: Apple Pie"));
        const QByteArray before = f->contents(a);

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doOpen(f->copy(fixture), true);

        QCOMPARE(f->prompts->texts(), QStringList{message});
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew", "Fresh Idea"}));
        // Checked before anything was touched: nothing closed, nothing saved.
        QVERIFY(f->isOpen(editor));
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(f->contents(a), before);
        QVERIFY(!AppBook::openInProgress);
    }


    // Books of the oldest versions open through File > Open Recipe Book like any other.
    void oldestVersionBooks_open_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("titles");
        // A title that ends in a blank is the beginning of a title, not a whole one. The third
        // recipe has to start with "Shortbread " and may go on from there, which tells it from the
        // first, plain "Shortbread".
        QTest::newRow("1.0") << "../book/legacy/v10-book.cvbook"
                             << QStringList{"Shortbread", "Chocolate Fingers", "Shortbread "};
        QTest::newRow("1.1") << "../book/legacy/v11-book.cvbook" << QStringList{"Lemon Tart", "Sweet Pastry"};
        // A book without recipes must open as an empty book and not be taken for a failure.
        QTest::newRow("1.1 without recipes") << "version-1-1.cvbook" << QStringList{};
    }

    void oldestVersionBooks_open()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, titles);
        f->openAtStart(f->copy(QStringLiteral("book-a.cvbook")));
        const QString old = f->copy(fixture, QStringLiteral("Old Book.cvbook"));
        f->prompts->answerOpenFile(old);
        QVERIFY(BookCommands::_FileOpenRecipeBook_Action());
        // The file dialog, recorded by its title, is the sole prompt: an old book opens without a
        // question or a warning about its age.
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Open Recipe Book")});
        QCOMPARE(thePreferences->RecipeBookFilename, old);
        QCOMPARE(FileDisplayName, QStringLiteral("Old Book.cvbook"));
        const QStringList read = f->bookTitles();
        // The counts are compared first because the loop uses the positions of titles to index
        // read.
        QCOMPARE(read.size(), titles.size());
        // A title without a blank at its end must match exactly. For example, "Shortbread 1" would
        // pass at index 2, where "Shortbread " is expected, and fail at index 0, where
        // "Shortbread" is.
        for (qsizetype i = 0; i < titles.size(); ++i)
            QVERIFY2(read.at(i) == titles.at(i) || (titles.at(i).endsWith(u' ') && read.at(i).startsWith(titles.at(i))),
                     qPrintable(read.at(i)));
        QCOMPARE(f->main->listed().size(), titles.size());
    }
    void multiLineDocumentType_opens()
    {
        QString text = QString::fromUtf8(f->contents(fixturePath(QStringLiteral("open/book-b.cvbook"))));
        // Puts the quoted identifier on a line of its own, which spreads the document type over
        // three lines. The rest of the book stays as it is, so the header check has to cope with
        // the line breaks alone.
        text.replace(QStringLiteral("\"-//Apple Computer//DTD PLIST 1.0//EN\" "),
                     QStringLiteral("\n\"-//Apple Computer//DTD PLIST 1.0//EN\"\n"));
        const QString path = f->folders.scratchFile(QStringLiteral("three-lines.cvbook"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        BookCommands::doOpen(path, false);
        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
    }

    void corruptBook_keepsTheOpenBookAfterSavingIt()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // Unsaved until doOpen runs. Finding it afterwards both in memory and in the file shows
        // that the open saved this book before leaving it, and then read it back from disk.
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        // Noted so that the failed open and the return to the old book can be shown to leave the
        // window's stored position alone.
        const qint64 mainTop = App::mainTop;

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doOpen(f->copy(QStringLiteral("corrupt.cvbook")), true);

        QCOMPARE(f->prompts->texts(), QStringList{kCorrupt});
        // The book open before is open again, as it stands on disk.
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew", "Fresh Idea"}));
        QCOMPARE(f->titlesInFile(a), (QStringList{"Apple Pie", "Beef Stew", "Fresh Idea"}));
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(App::mainTop, mainTop);
        // Going back to the old book must not leave a path in the queue, since a queued file is
        // opened next.
        QVERIFY(AppBook::nextFile2Open.isEmpty());
        QVERIFY(!AppBook::openInProgress);
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("progressWindow")).isEmpty());
    }

    void corruptBookAtStartUp_offersAnotherWayOnce()
    {
        const QString corrupt = f->copy(QStringLiteral("corrupt.cvbook"));
        thePreferences->RecipeBookFilename = corrupt;
        QString shown;
        // Two prompts follow each other here: the message about the corrupted data, then the
        // dialog that offers a way on. The handler notes the dialog's text and answers Quit.
        f->prompts->answerMessage(PromptButton::Action).answerDialog([&shown](QDialog *dialog) {
            // If a dialog of another class came up, shown would stay empty and the comparison
            // below would fail, instead of the test crashing on a null pointer.
            auto *window = qobject_cast<cantOpenFileWindow *>(dialog);
            shown = window ? window->msgText()->text() : QString();
            return int(cantOpenFileWindow::Quit);
        });

        BookCommands::doOpen(corrupt, false);

        QCOMPARE(f->prompts->texts(),
                 (QStringList{kCorrupt, QStringLiteral("Error Opening Recipe Book")}));
        // A file that is there but could not be read has its own wording; missingBookText is for a
        // file that cannot be found.
        QCOMPARE(shown, BookCommands::unopenedBookText(corrupt));
        QCOMPARE(f->quits, 1);
        // Nothing of the corrupt book stays behind, and the path is not queued again.
        QVERIFY(f->bookTitles().isEmpty());
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(FileDisplayName.isEmpty());
        QVERIFY(AppBook::nextFile2Open.isEmpty());
    }

    void cannotOpenDialog_waysOn_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("open another book") << int(cantOpenFileWindow::OpenBook);
        QTest::newRow("create a new book") << int(cantOpenFileWindow::NewBook);
    }

    void cannotOpenDialog_waysOn()
    {
        QFETCH(int, choice);
        // This path is not created, so the open fails at the very first step. The path in fresh
        // does not exist yet either, but it is the place for the new book.
        const QString missing = f->folders.scratchFile(QStringLiteral("Moved Away.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        const QString fresh = f->folders.scratchFile(QStringLiteral("Fresh.cvbook"));
        thePreferences->RecipeBookFilename = missing;
        QString shown;
        // Starts as true so that the check below fails if the dialog is not shown at all.
        bool inProgressWhileShown = true;
        // The flag is read while the dialog is up. The failed open has to be over by then, because
        // a document handed over while the flag is set waits in the queue.
        f->prompts->answerDialog([&](QDialog *dialog) {
            shown = qobject_cast<cantOpenFileWindow *>(dialog)->msgText()->text();
            inProgressWhileShown = AppBook::openInProgress;
            return choice;
        });
        // Only the file dialog that the choice leads to gets an answer: the open dialog an
        // existing book, the save dialog a name that is still free.
        if (choice == cantOpenFileWindow::OpenBook)
            f->prompts->answerOpenFile(b);
        else
            f->prompts->answerSaveFile(fresh);

        BookCommands::doOpen(missing, false);

        // The message is spelled out here instead of being taken from missingBookText, so this
        // check pins the wording itself.
        QCOMPARE(shown, QStringLiteral("Unable to locate the recipe book '") + missing
                            + QStringLiteral("'. Would you like to try opening another recipe book, "
                                             "create a new one, or quit?"));
        QVERIFY(!inProgressWhileShown);
        QCOMPARE(f->quits, 0);
        QVERIFY(BookCommands::bookIsOpen());
        // Whichever way was taken, the preferences must name the book that is open now and no
        // longer the missing one.
        QCOMPARE(thePreferences->RecipeBookFilename, choice == cantOpenFileWindow::OpenBook ? b : fresh);
    }

    // Escape or the close box on "Error Opening Recipe Book": with a book open (a missing
    // book asked for by a later start or from the recent books) it is a question declined,
    // and the open book stays as it was; at start-up, with no book, it ends the program as
    // Quit does.
    void cannotOpenDialog_dismissed_data()
    {
        QTest::addColumn<bool>("bookOpen");
        QTest::newRow("a book open") << true;
        QTest::newRow("at start-up") << false;
    }

    void cannotOpenDialog_dismissed()
    {
        QFETCH(bool, bookOpen);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        if (bookOpen)
            f->openAtStart(a);
        const QString missing = f->folders.scratchFile(QStringLiteral("Moved Away.cvbook"));
        // Escape ends a QDialog through reject(). Returning the dialog's own result hands the
        // command the same value that a real dismissal gives, not one of the dialog's three
        // choices.
        f->prompts->answerDialog([](QDialog *dialog) {
            dialog->reject();
            return dialog->result();
        });

        BookCommands::doOpen(missing, bookOpen);

        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Error Opening Recipe Book")});
        // The same dismissal has two meanings, told apart by whether there is a book to go back
        // to.
        QCOMPARE(f->quits, bookOpen ? 0 : 1);
        QCOMPARE(BookCommands::bookIsOpen(), bookOpen);
        if (bookOpen) {
            QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
            QCOMPARE(thePreferences->RecipeBookFilename, a);
            QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        }
    }

    // A new account may have no documents folder yet: the dialogs that open a file then
    // start in the home folder, where there is something to open, instead of in a
    // folder that does not exist (at the first start: the cannot-open dialog's Open).
    // The dialog that makes a new book makes the documents folder and starts there, as
    // the first start's message names it.
    void fileDialogsStartInTheDocumentsFolderOrHome_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("documentsThere");
        QTest::addColumn<bool>("makesABook");
        // Six commands, with the folder there and missing, give twelve rows. makesABook comes from
        // the command's name, by "Create" or "New" in it, so FileExportRecipes counts as false
        // although it asks for a place to save.
        for (const char *command : {"first start, Open", "first start, Create", "FileOpenRecipeBook",
                                    "FileNewRecipeBook", "FileImportRecipes", "FileExportRecipes"})
            for (bool there : {true, false})
                QTest::addRow("%s, documents folder %s", command, there ? "there" : "missing")
                    << QString::fromLatin1(command) << there
                    << (QByteArray(command).contains("Create") || QByteArray(command).contains("New"));
    }
    void fileDialogsStartInTheDocumentsFolderOrHome()
    {
        QFETCH(QString, command);
        QFETCH(bool, documentsThere);
        QFETCH(bool, makesABook);
        // The missing folder is just a path inside the scratch folder. It must not be created
        // here, since the end of the test checks whether the command created it.
        const QString documents = documentsThere ? f->folders.documents()
                                                 : f->folders.scratchFile(QStringLiteral("Documents"));
        SupportPaths::setDocumentsFolder(documents);
        // The guard puts the setting back on each way out of the function, including the early
        // return of a failed check.
        const auto restore = qScopeGuard([this] { SupportPaths::setDocumentsFolder(f->folders.documents()); });
        if (command.startsWith(QLatin1String("first start"))) {
            const QString missing = QDir(documents).filePath(QStringLiteral("My Recipes.cvbook"));
            // At a first start the preferences name a book that is not there yet, so the file
            // dialog is reached by way of the cannot-open dialog.
            thePreferences->RecipeBookFilename = missing;
            if (makesABook)
                f->prompts->answerDialog(int(cantOpenFileWindow::NewBook)).answerSaveFile(QString());
            else
                f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook)).answerOpenFile(QString());
            BookCommands::doOpen(missing, false);
        } else {
            f->openAtStart(f->copy(QStringLiteral("book-a.cvbook")));
            // New and Export ask with a save dialog, Open and Import with an open dialog. Both are
            // cancelled, because the test is about the folder they start in.
            if (command == QLatin1String("FileNewRecipeBook") || command == QLatin1String("FileExportRecipes"))
                f->prompts->answerSaveFile(QString());
            else
                f->prompts->answerOpenFile(QString());
            // The keys have to match the names in the data rows: value() gives a null pointer for
            // a key it does not hold, and the result is called straight away.
            const QHash<QString, bool (*)()> handlers = {
                {QStringLiteral("FileOpenRecipeBook"), BookCommands::_FileOpenRecipeBook_Action},
                {QStringLiteral("FileNewRecipeBook"), BookCommands::_FileNewRecipeBook_Action},
                {QStringLiteral("FileImportRecipes"), BookCommands::_FileImportRecipes_Action},
                {QStringLiteral("FileExportRecipes"), BookCommands::_FileExportRecipes_Action},
            };
            QVERIFY(handlers.value(command)());
        }
        QStringList folders;
        // The cannot-open dialog is recorded among the prompts too, so the file dialogs are picked
        // out by their kind.
        for (const PromptRecord &prompt : f->prompts->prompts())
            if (prompt.kind == PromptService::Kind::OpenFile || prompt.kind == PromptService::Kind::SaveFile)
                folders << prompt.startFolder;
        // A list of one folder also requires that exactly one file dialog came up. With the folder
        // missing, Export has to start in the home folder, while New has to start in the documents
        // folder.
        QCOMPARE(folders, QStringList{documentsThere || makesABook ? documents : QDir::homePath()});
        // Making a book creates the missing folder. Opening, importing and exporting must not
        // leave one behind.
        QCOMPARE(QFileInfo(documents).isDir(), documentsThere || makesABook);
    }

    void cannotOpenDialog_cancelledFileDialogEndsIt()
    {
        const QString missing = f->folders.scratchFile(QStringLiteral("Moved Away.cvbook"));
        thePreferences->RecipeBookFilename = missing;
        f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook)).answerOpenFile(QString());
        BookCommands::doOpen(missing, false);
        // The two prompts are the question and the file dialog. Cancelling the second neither
        // brings the question back nor ends the program.
        QCOMPARE(f->prompts->prompts().size(), 2);
        QVERIFY(!BookCommands::bookIsOpen());
        QCOMPARE(thePreferences->RecipeBookFilename, missing);
        QCOMPARE(f->quits, 0);
    }

    void cannotOpenDialog_comesBackWhileNoBookOpens()
    {
        const QString missing = f->folders.scratchFile(QStringLiteral("Moved Away.cvbook"));
        const QString corrupt = f->copy(QStringLiteral("corrupt.cvbook"));
        thePreferences->RecipeBookFilename = missing;
        QStringList shown;
        // Serves both showings of the dialog. The text is added before the size is read, so the
        // size is 1 the first time, which answers OpenBook, and 2 the second time, which answers
        // Quit. Both queued copies write to the same list through the reference.
        const auto record = [&shown](QDialog *dialog) {
            shown << qobject_cast<cantOpenFileWindow *>(dialog)->msgText()->text();
            return int(shown.size() == 1 ? cantOpenFileWindow::OpenBook : cantOpenFileWindow::Quit);
        };
        // The answers follow the path of the test: the question about the missing book, the file
        // dialog that picks the corrupt one, the message about its data, and the question again.
        f->prompts->answerDialog(record).answerOpenFile(corrupt).answerMessage(PromptButton::Action)
            .answerDialog(record);

        BookCommands::doOpen(missing, false);

        // The second question has to speak of the file the user has just picked, not of the
        // missing book that started it all.
        QCOMPARE(shown, (QStringList{BookCommands::missingBookText(missing),
                                     BookCommands::unopenedBookText(corrupt)}));
        QCOMPARE(f->quits, 1);
        QVERIFY(f->bookTitles().isEmpty());
    }

    // A missing book's path of any length: the question shows its long parts shortened
    // in the middle, the question itself and the buttons below it in the box, and the
    // whole message under Show Details. A path no file can have (a part past 255 bytes,
    // the whole past 4,095) is said to be one; a path at those lengths is only missing.
    void cannotOpenDialog_showsItsQuestionWhateverThePath_data()
    {
        QTest::addColumn<QString>("tail");     // after the scratch folder
        QTest::addColumn<QString>("tooLong");  // what the message says of its length
        QTest::addColumn<bool>("shortened");
        // An empty text in this column means that the message must say nothing about the length of
        // the path.
        const QString noFile = QStringLiteral("");
        // The opening words take 11 characters and the letters 189. At 200 bytes a part stays
        // below the limit of 255, so a path made of such parts is too long, if at all, only as a
        // whole.
        const QString part = QStringLiteral("Long name, ") + QString(189, QLatin1Char('d')); // 200 characters
        // Each folder adds 201 characters with its slash, so folders(15) gives 3,015 and
        // folders(20) gives 4,020.
        const auto folders = [&part](int count) {
            QString tail;
            for (int i = 0; i < count; ++i)
                tail += part + QLatin1Char('/');
            return tail;
        };
        const QString name = QStringLiteral(" Soup.cvbook");
        QTest::newRow("a short path") << "Moved Away.cvbook" << noFile << false;
        QTest::newRow("3,000 characters") << folders(15) + "Soup.cvbook" << noFile << true;
        // The tail has 4,020 + 50 + 7 = 4,077 characters, which is still within the limit. The
        // scratch folder's path and a slash take it past 4,095, so that path needs at least 18
        // characters.
        QTest::newRow("4,096 characters") << folders(20) + QString(50, QLatin1Char('s')) + ".cvbook"
                                          << "Its path is longer than 4,095 bytes" << true;
        // The fixed end of the name has 12 characters, so 243 letters in front make exactly 255
        // bytes, the longest part allowed. The next row has one letter more and is over the limit.
        QTest::newRow("a name of 255 bytes") << QString(255 - name.size(), QLatin1Char('n')) + name << noFile << true;
        QTest::newRow("a name of 256 bytes") << QString(256 - name.size(), QLatin1Char('n')) + name
                                             << "A part of its path is longer than 255 bytes" << true;
        // U+00E9 takes two bytes in UTF-8, so 128 letters make 256 bytes. A check that counted
        // characters instead of bytes would let this folder pass.
        QTest::newRow("a folder of 128 two-byte letters") << QString(128, QChar(0xE9)) + "/Soup.cvbook"
                                                          << "A part of its path is longer than 255 bytes" << true;
    }
    void cannotOpenDialog_showsItsQuestionWhateverThePath()
    {
        QFETCH(QString, tail);
        QFETCH(QString, tooLong);
        QFETCH(bool, shortened);
        const QString missing = QDir(f->folders.scratch()).filePath(tail);
        thePreferences->RecipeBookFilename = missing;
        // The message with its path uncut. The dialog may show a shorter form of it, but the
        // details have to give this text in full.
        const QString whole = BookCommands::missingBookText(missing);
        const QString question =
            QStringLiteral(" Would you like to try opening another recipe book, create a new one, or quit?");
        QString shown;
        QSize box, withDetails;
        bool fits = false;
        // The layout can be measured only while the dialog is up. The handler therefore notes
        // texts, sizes and the outcome of the geometry checks in variables, and the function
        // checks them after doOpen has returned.
        f->prompts->answerDialog([&](QDialog *dialog) {
            auto *window = qobject_cast<cantOpenFileWindow *>(dialog);
            QLabel *label = window->msgText();
            shown = label->text();
            // Every run of the text shown wraps within the label.
            bool runsOut = false;
            // The text wraps at blanks, so the widest stretch between two blanks decides. One that
            // is wider than the label would run past its edge.
            for (const QString &run : shown.split(QLatin1Char(' ')))
                runsOut = runsOut || label->fontMetrics().horizontalAdvance(run) > label->width();
            // Four conditions together: no run is too wide, the label is tall enough for its text
            // at this width, Quit starts below the label, and Open ends inside the window.
            fits = !runsOut && label->height() >= label->heightForWidth(label->width())
                && window->quitButton()->y() >= label->geometry().bottom()
                && window->openButton()->geometry().bottom() < window->height();
            box = window->size();
            // The button is offered when the text was shortened. Otherwise withDetails keeps the
            // invalid size of a new QSize, which the check against shortened relies on.
            if (!window->detailsButton()->isHidden()) {
                window->detailsButton()->click();
                withDetails = window->size();
                fits = fits && !window->details()->isHidden()
                    && window->details()->toPlainText() == whole
                    && window->details()->geometry().bottom() < window->height();
            }
            return int(cantOpenFileWindow::Quit);
        });
        BookCommands::doOpen(missing, false);

        // Shortening may cut into the path but not into the question, which has to stand whole at
        // the end.
        QVERIFY2(shown.endsWith(question), qPrintable(shown));
        QCOMPARE(shown != whole, shortened);
        QVERIFY(shown.size() <= MessageText::kLongestShown);
        if (tooLong.isEmpty())
            QVERIFY2(!whole.contains(QStringLiteral("longer than")), qPrintable(whole));
        else
            QVERIFY2(shown.contains(tooLong), qPrintable(shown));
        QVERIFY(fits);
        QCOMPARE(box.width(), 540);
        QVERIFY2(box.height() >= 128 && box.height() <= 200, qPrintable(QString::number(box.height())));
        // A valid size means that the details button was there and was pressed, so this ties the
        // button to the shortened rows.
        QCOMPARE(withDetails.isValid(), shortened);
        if (shortened)
            QVERIFY(withDetails.height() > box.height() && withDetails.height() <= 400);
        QCOMPARE(f->quits, 1);
    }

    // A book whose name is not UTF-8 ("caf" and the byte E9) comes to the program as
    // Qt reads the command line and names files, by text: the byte becomes U+FFFD, a name
    // no file has. The question says why it cannot be found and what to do, where a
    // missing book of a plain name is only missing.
    void aNameThatIsNotUtf8IsExplained_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("explained");
        // In UTF-8 the byte E9 announces two more bytes of a sequence, but a dot follows, so the
        // name cannot be decoded.
        QTest::newRow("a byte that is no UTF-8") << QByteArray("caf\xE9.cvbook") << true;
        // C3 A9 is the letter é in UTF-8. The name decodes well, and as the file is not created,
        // the book is simply missing.
        QTest::newRow("UTF-8, moved away") << QByteArray("caf\xC3\xA9.cvbook") << false;
    }
    void aNameThatIsNotUtf8IsExplained()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, explained);
        // The path is put together as bytes, because a QString could not carry the stray byte as
        // it is.
        const QByteArray folder = QFile::encodeName(f->folders.scratch());
        const QByteArray bytes = folder + '/' + name;
        // Made by its bytes, as another program would; the UTF-8 one is not there.
        if (explained) {
            // The POSIX call takes the name byte for byte. QFile would encode it from text and so
            // could not produce this name.
            const int fd = ::open(bytes.constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // Decoding replaces the stray byte with U+FFFD. Encoded again, that gives the bytes EF BF
        // BD, a different name, so the file just made is not found under this path.
        const QString path = QFile::decodeName(bytes);
        QStringList shown;
        f->prompts->answerDialog([&shown](QDialog *dialog) {
            shown << qobject_cast<cantOpenFileWindow *>(dialog)->msgText()->text();
            return int(cantOpenFileWindow::Quit);
        });
        thePreferences->RecipeBookFilename = path;
        BookCommands::doOpen(path, false);
        // Has to come before the checks below, since constFirst needs a list that is not empty.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.constFirst().startsWith(QStringLiteral("Unable to locate the recipe book '")),
                 qPrintable(shown.constFirst()));
        QCOMPARE(shown.constFirst().contains(QStringLiteral("not UTF-8")), explained);
        QVERIFY(shown.constFirst().endsWith(QStringLiteral("create a new one, or quit?")));
        ::unlink(bytes.constData());
    }

    void missingBookWhileABookIsOpen_keepsIt()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The user asks for another book and then cancels the file dialog. Both steps have to
        // leave the open book in place.
        f->prompts->answerDialog(int(cantOpenFileWindow::OpenBook)).answerOpenFile(QString());
        BookCommands::doOpen(f->folders.scratchFile(QStringLiteral("gone.cvbook")), true);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
    }

    void textBook_isRenamedAfterItsHeaderPassed()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The extension in capitals shows that a text book is recognised whatever the letter case,
        // and the expected new name shows that ".TXT" is replaced, not added to.
        const QString txt = f->copy(QStringLiteral("family.txt"), QStringLiteral("Old Book.TXT"));
        const QString renamed = f->folders.scratchFile(QStringLiteral("Old Book.cvbook"));

        BookCommands::doOpen(txt, true);

        // The renaming happens without a question, since the new name is free.
        QVERIFY(f->prompts->prompts().isEmpty());
        QVERIFY(!QFile::exists(txt));
        QVERIFY(QFile::exists(renamed));
        QCOMPARE(thePreferences->RecipeBookFilename, renamed);
        QCOMPARE(FileDisplayName, QStringLiteral("Old Book.cvbook"));
        QCOMPARE(WindowRegistry::instance().logicalTitle(f->main), QStringLiteral("Old Book"));
        QCOMPARE(f->bookTitles(), QStringList{QStringLiteral("Family Soup")});
    }

    void textBook_neverReplacesABookOfTheNewName()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        const QString txt = f->copy(QStringLiteral("family.txt"));
        // The name that the renaming would need is already taken, by a different book.
        const QString existing = f->copy(QStringLiteral("book-b.cvbook"), QStringLiteral("family.cvbook"));
        const QByteArray before = f->contents(existing);
        QWidget *viewer = f->openWindow(QStringLiteral("viewWindow"), QStringLiteral("Apple Pie"));

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doOpen(txt, true);

        QCOMPARE(f->prompts->texts(),
                 QStringList{QStringLiteral("Sorry, the recipe book 'family.txt' cannot be renamed to "
                                            "'family.cvbook'.")});
        QVERIFY(QFile::exists(txt));
        QCOMPARE(f->contents(existing), before);
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        // The viewer still being open shows that the refusal came before any window of the open
        // book was closed.
        QVERIFY(f->isOpen(viewer));
    }

    void textFileThatIsNoBook_keepsItsName()
    {
        // The name asks for a renaming, but the contents fail the header check. The check has to
        // come first, or a stranger's text file would end up with a book's extension.
        const QString txt = f->copy(QStringLiteral("not-a-book.cvbook"), QStringLiteral("notes.txt"));
        // With no book open the refusal is followed by the cannot-open dialog, so two answers are
        // needed.
        f->prompts->answerMessage(PromptButton::Action).answerDialog(int(cantOpenFileWindow::Quit));
        BookCommands::doOpen(txt, false);
        QCOMPARE(f->prompts->texts().constFirst(), kNotABook);
        QVERIFY(QFile::exists(txt));
        QVERIFY(!QFile::exists(f->folders.scratchFile(QStringLiteral("notes.cvbook"))));
    }

    void editorCancel_stopsTheOpenBeforeAnythingChanges()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        const QByteArray before = f->contents(a);
        auto *editor = f->openWindow(App::editorClass, QStringLiteral("Cardovelle: Apple Pie"));
        // Makes the window decline to close, as an editor does when its user answers Cancel.
        editor->refuse = true;

        BookCommands::doOpen(f->copy(QStringLiteral("book-b.cvbook")), true);

        // doOpen adds no message of its own: the user has just called the open off and knows why
        // it stopped.
        QVERIFY(f->prompts->prompts().isEmpty());
        QVERIFY(f->isOpen(editor));
        QCOMPARE(f->contents(a), before);
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    void editorSaveAnswer_reachesTheOldBookFile()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        auto *editor = f->openWindow(App::editorClass, QStringLiteral("Cardovelle: Beef Stew"));
        // The user answers Save: the editor puts its copy back into the book as it closes.
        editor->onClose = [] {
            auto copy = BookCommandsFixture::recipe(QStringLiteral("Beef Stew"));
            copy->itsNotes = QStringLiteral("Better with thyme.");
            theRecipes->replaceRecipe(theRecipes->findRecipe(QStringLiteral("Beef Stew")), copy);
        };

        BookCommands::doOpen(f->copy(QStringLiteral("book-b.cvbook")), true);

        QVERIFY(f->contents(a).contains("Better with thyme."));
        QCOMPARE(f->bookTitles(), (QStringList{"Carrot Soup", "Date Loaf", "Egg Salad"}));
    }

    void failedSaveOfTheOpenBook_stopsTheOpen()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The preferences now point to a place that cannot be written, so the save before the open
        // has to fail. The recipes in memory are still those of book a.
        const QString nowhere = f->unwritable(QStringLiteral("book-a.cvbook"));
        thePreferences->RecipeBookFilename = nowhere;
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doOpen(f->copy(QStringLiteral("book-b.cvbook")), true);

        QCOMPARE(f->prompts->texts(), QStringList{BookCommands::saveFailedText()});
        QVERIFY(!f->prompts->lastPrompt().explanation.isEmpty());
        // The failed save leaves the unsaved recipe in memory only, so going on with the open
        // would lose it for good.
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew", "Fresh Idea"}));
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(thePreferences->RecipeBookFilename, nowhere);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    // --- The queue ---------------------------------------------------------------------------

    void documentHandedOverDuringAnOpen_isOpenedNext()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        // The same recipes as book a under another name. The titles alone could not tell which of
        // the two is open, so the path and the display name are checked as well.
        const QString c = f->copy(QStringLiteral("book-a.cvbook"), QStringLiteral("book-c.cvbook"));
        f->openAtStart(a);
        // Runs while the first recipe of b has been read.
        QTimer::singleShot(0, [c] { BookCommands::openDocument(c); });

        // A timer of zero fires the next time events are processed, which happens inside doOpen
        // while it reads. openDocument then finds an open under way and queues c, and doOpen goes
        // on to c before it returns; no event loop runs between this call and the checks.
        BookCommands::doOpen(b, true);

        QCOMPARE(thePreferences->RecipeBookFilename, c);
        QCOMPARE(FileDisplayName, QStringLiteral("book-c.cvbook"));
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QVERIFY(AppBook::nextFile2Open.isEmpty());
        QVERIFY(!AppBook::openInProgress);
        QVERIFY(WindowRegistry::instance().windowsOfClass(QStringLiteral("progressWindow")).isEmpty());
    }

    void queuedBookThatFails_leavesThePreviousBookWhole()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        const QString corrupt = f->copy(QStringLiteral("corrupt.cvbook"));
        f->openAtStart(a);
        // Fires while b is being read, so the corrupt file is queued and takes the place of b as
        // the book to open.
        QTimer::singleShot(0, [corrupt] { BookCommands::openDocument(corrupt); });

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::doOpen(b, true);

        QCOMPARE(f->prompts->texts(), QStringList{kCorrupt});
        // The book to come back to is a, the last one fully open. The good book b gave way to the
        // queued file and does not count as the previous book.
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
        QCOMPARE(WindowRegistry::instance().logicalTitle(f->main), QStringLiteral("book-a"));
    }

    void documentHandedOverWhenIdle_opensAtOnce()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        const QString b = f->copy(QStringLiteral("book-b.cvbook"));
        // With no open under way the queue is not used: the book is open when the call returns,
        // and book a has been saved on the way.
        BookCommands::openDocument(b);
        QCOMPARE(thePreferences->RecipeBookFilename, b);
        QVERIFY(f->contents(a).contains("Fresh Idea"));
    }

    // --- Creating ------------------------------------------------------------------------------

    void newBook_savesTheOldOneAndStartsAnEmptyOne()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        QWidget *editor = f->openWindow(App::editorClass, QStringLiteral("Cardovelle: Apple Pie"));
        QWidget *palette = f->openWindow(QStringLiteral("shortcutsWindow"), QStringLiteral("Shortcuts"));
        // A filter and a search set for the old book. Both have to be reset, or recipes added to
        // the new book could stay out of the list.
        f->main->filter->setCurrentIndex(f->main->filter->findText(QStringLiteral("Dessert")));
        f->main->search->setText(QStringLiteral("pie"));
        const QString fresh = f->folders.scratchFile(QStringLiteral("Kitchen.cvbook"));

        App::instance()->cachedLocalRecipe = theRecipes->getRecipe(0);
        f->prompts->answerSaveFile(fresh);
        QVERIFY(BookCommands::_FileNewRecipeBook_Action());
        QVERIFY(!App::instance()->cachedLocalRecipe);

        const PromptRecord dialog = f->prompts->prompts().constFirst();
        QCOMPARE(dialog.defaultName, QStringLiteral("My Recipes.cvbook"));
        QCOMPARE(dialog.nameFilters, QStringList{QStringLiteral("Recipe Books (*.cvbook)")});
        QCOMPARE(f->prompts->prompts().size(), 1);
        QVERIFY(f->contents(a).contains("Fresh Idea"));
        QVERIFY(f->bookTitles().isEmpty());
        QCOMPARE(thePreferences->RecipeBookFilename, fresh);
        QCOMPARE(FileDisplayName, QStringLiteral("Kitchen.cvbook"));
        // Titled as when the book is opened: without its extension.
        QCOMPARE(WindowRegistry::instance().logicalTitle(f->main), QStringLiteral("Kitchen"));
        QCOMPARE(f->main->filter->currentIndex(), 0);
        // The category is still on offer although the new book has no recipe, so the filter's
        // entries do not depend on the recipes in the book.
        QVERIFY(f->main->filter->findText(QStringLiteral("Dessert")) > 0);
        QVERIFY(f->main->search->text().isEmpty());
        QVERIFY(f->main->listed().isEmpty());
        QVERIFY(!f->isOpen(editor));
        // The palette is closed too, which differs from opening another book, where it stays open.
        QVERIFY(!f->isOpen(palette));
        QVERIFY(f->isOpen(f->main));

        // The new file is a whole book without recipes, which opens again.
        qint64 result = 0;
        // titlesInFile tells through result how the reading ended. An empty list alone could also
        // come from a file that breaks off early, so the end of the book is checked for as well.
        QVERIFY(f->titlesInFile(fresh, &result).isEmpty());
        QCOMPARE(result, recipeList::kEndOfBook);
        // Book a is opened in between because the new book is the open one, and opening that again
        // would do nothing.
        BookCommands::doOpen(a, true);
        BookCommands::doOpen(fresh, true);
        // Still the one dialog that asked for the new book's name: neither of the two opens had
        // anything to ask or to report.
        QVERIFY(f->prompts->prompts().size() == 1);
        QCOMPARE(FileDisplayName, QStringLiteral("Kitchen.cvbook"));
        QCOMPARE(WindowRegistry::instance().logicalTitle(f->main), QStringLiteral("Kitchen"));
    }

    void newBook_cancelledChangesNothing()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        const QByteArray before = f->contents(a);
        QWidget *editor = f->openWindow(App::editorClass, QStringLiteral("Cardovelle: Apple Pie"));

        f->prompts->answerSaveFile(QString());
        BookCommands::doNew();

        // The name is asked for before editors are closed and the old book is saved, so a
        // cancelled dialog finds everything as it was.
        QVERIFY(f->isOpen(editor));
        QCOMPARE(f->contents(a), before);
        QVERIFY(theRecipes->isChanged());
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    void newBook_neverTakesTheOpenBooksFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the book") << "book-a.cvbook";
        QTest::newRow("its backup") << "book-a backup.cvbook";
        QTest::newRow("its old backup") << "book-a old backup.cvbook";
    }

    void newBook_neverTakesTheOpenBooksFiles()
    {
        QFETCH(QString, name);
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        const QString target = f->folders.scratchFile(name);
        // The book is there already, but its backups are not. A file is put in their place so that
        // overwriting it would show in the comparison below.
        if (!QFile::exists(target))
            QFile::copy(a, target);
        const QByteArray before = f->contents(target);

        f->prompts->answerSaveFile(target).answerMessage(PromptButton::Action);
        BookCommands::doNew();

        QVERIFY(f->prompts->lastPrompt().text.startsWith(QStringLiteral("Sorry, a new recipe book cannot")));
        QCOMPARE(f->contents(target), before);
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QCOMPARE(thePreferences->RecipeBookFilename, a);
    }

    void newBook_thatCannotBeCreated_keepsTheOpenBook()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // The file dialog is answered with a place that cannot be written, so the failure comes
        // only when the file is made, and a message follows.
        f->prompts->answerSaveFile(f->unwritable(QStringLiteral("New.cvbook"))).answerMessage(PromptButton::Action);
        BookCommands::doNew();
        QCOMPARE(f->prompts->lastPrompt().text, QStringLiteral("Sorry, the new recipe book could not be created."));
        QCOMPARE(f->bookTitles(), (QStringList{"Apple Pie", "Beef Stew"}));
        QCOMPARE(thePreferences->RecipeBookFilename, a);
        QCOMPARE(FileDisplayName, QStringLiteral("book-a.cvbook"));
    }

    // --- Saving everything ----------------------------------------------------------------------

    void saveAll_withNothingChangedWritesNothing()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        // Everything saveAll looks at is first brought to an unchanged state: the flag of the
        // preferences by hand, the three dictionaries by saving them.
        thePreferences->itsChanged = false;
        theIngredients->save(QStringLiteral("Cardovelle Ingredients"));
        theMeasurements->save(QStringLiteral("Cardovelle Measurements"));
        thePreparations->save(QStringLiteral("Cardovelle Preparations"));
        // Listed after the dictionaries were written, so that their files already belong to the
        // state to compare with.
        const QStringList before = QDir(f->folders.preferences()).entryList(QDir::Files);
        const QDateTime bookTime = QFileInfo(a).lastModified();
        int menuSaves = 0;
        // Takes the place of the saving of the meal menus. It returns true for success, and the
        // count shows that it was called.
        BookCommands::setMenusSaver([&menuSaves](QString *, bool *) { ++menuSaves; return true; });

        BookCommands::saveAll();

        QVERIFY(f->prompts->prompts().isEmpty());
        QCOMPARE(QDir(f->folders.preferences()).entryList(QDir::Files), before);
        QCOMPARE(QFileInfo(a).lastModified(), bookTime);
        // Saving a book over its earlier version leaves a backup, so its absence is a second sign
        // that the book was not written.
        QVERIFY(!QFile::exists(recipeList::backupPath(a)));
        QCOMPARE(menuSaves, 1); // asked; it writes only when its menus changed
    }

    void saveAll_writesInItsOrder()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        thePreferences->changed();
        theIngredients->add(QStringLiteral("saffron"));
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        const QString prefsFile = SupportPaths::supportFile(QStringLiteral("Cardovelle Preferences"));
        const QString ingredientsFile = SupportPaths::supportFile(QStringLiteral("Cardovelle Ingredients"));
        QStringList seenByMenus;
        // The saver is called in the middle of saveAll, so what it finds on disk shows the order:
        // the preferences come before the menus, the ingredients and the book after them.
        BookCommands::setMenusSaver([&](QString *, bool *) {
            seenByMenus << (QFile::exists(prefsFile) ? "preferences written" : "preferences not written")
                        << (QFile::exists(ingredientsFile) ? "ingredients written" : "ingredients not written")
                        << (f->contents(a).contains("Fresh Idea") ? "book written" : "book not written");
            return true;
        });

        BookCommands::saveAll();

        QCOMPARE(seenByMenus,
                 (QStringList{"preferences written", "ingredients not written", "book not written"}));
        QVERIFY(QFile::exists(ingredientsFile));
        QVERIFY(f->contents(a).contains("Fresh Idea"));
        QVERIFY(QFile::exists(recipeList::backupPath(a)));
        QVERIFY(!thePreferences->itsChanged);
        QVERIFY(!theIngredients->isChanged());
        QVERIFY(!theRecipes->isChanged());
        QVERIFY(f->prompts->prompts().isEmpty());
    }

    void saveAll_triesEveryFileAndTellsTheFailuresTogether()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        thePreferences->RecipeBookFilename = f->unwritable(QStringLiteral("book-a.cvbook"));
        // Keeps the preferences out of this save, so that the failures are those of the menus, the
        // ingredients and the book, and no others.
        thePreferences->itsChanged = false;
        // A folder where the ingredient file should be: its save must fail.
        QVERIFY(QDir().mkpath(SupportPaths::supportFile(QStringLiteral("Cardovelle Ingredients"))));
        theIngredients->add(QStringLiteral("saffron"));
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
        thePreparations->add(QStringLiteral("grated"));
        // The saver reports a failure by returning false and gives the reason through its first
        // argument. That reason has to appear in the message unchanged.
        BookCommands::setMenusSaver([](QString *reason, bool *) {
            *reason = QStringLiteral("disk full");
            return false;
        });

        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::saveAll();

        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Sorry, some files could not be saved.")});
        // The failures come in the order of saving, each on a line made of what could not be
        // saved, a colon and the reason. One more line follows them.
        const QStringList lines = f->prompts->lastPrompt().explanation.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("The meal menus: disk full"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("The ingredient dictionary: ")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("The recipe book: ")));
        // The files after the failures were written all the same.
        QVERIFY(QFile::exists(SupportPaths::supportFile(QStringLiteral("Cardovelle Measurements"))));
        QVERIFY(QFile::exists(SupportPaths::supportFile(QStringLiteral("Cardovelle Preparations"))));
        QVERIFY(!theMeasurements->isChanged());
        QVERIFY(!thePreparations->isChanged());
        // A file that could not be written keeps its changed mark, so the next save tries it
        // again.
        QVERIFY(theIngredients->isChanged());
        QVERIFY(theRecipes->isChanged());

        // Hands the failures back as a list instead of showing them. The three files that failed
        // are tried again and fail again, while the two dictionaries written before are no longer
        // changed and cannot appear. The book is the last of the three.
        const QList<BookCommands::SaveFailure> again = BookCommands::saveAllFiles();
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.at(2).what, QStringLiteral("the recipe book"));
    }

    // The backup of the previous version could not be made: the book is saved all the
    // same, and the user hears of it once.
    void saveAll_backupThatCannotBeMade_isToldOnce()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        thePreferences->itsChanged = false;
        // A folder with something in it lies where the backup should go, so a file cannot be moved
        // onto that name.
        QVERIFY(QDir().mkpath(recipeList::backupPath(a) + QStringLiteral("/kept")));
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::saveAll();
        QCOMPARE(f->prompts->texts(), QStringList{recipeList::backupProblemMessage()});
        QVERIFY(f->prompts->lastPrompt().explanation.contains(QStringLiteral("backup")));
        QVERIFY(f->contents(a).contains("Fresh Idea"));
        QVERIFY(!theRecipes->isChanged());

        // The next save meets the same obstacle. No answer is queued for it, and the number of
        // prompts must stay at one.
        theRecipes->addRecipe(f->recipe(QStringLiteral("Second Idea")));
        BookCommands::saveAll();
        QCOMPARE(f->prompts->texts().size(), 1);
        QVERIFY(f->contents(a).contains("Second Idea"));
    }

    void saveAll_bookAloneFailing_saysSo()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        thePreferences->RecipeBookFilename = f->unwritable(QStringLiteral("book-a.cvbook"));
        thePreferences->itsChanged = false;
        // Marks the book as changed without touching a recipe, which is enough for saveAll to try
        // to write it.
        theRecipes->hasBeenChanged();
        f->prompts->answerMessage(PromptButton::Action);
        BookCommands::saveAll();
        // A single failure is named in the message itself; the general "some files" is used when
        // there are several.
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Sorry, the recipe book could not be saved.")});
    }

    void saveAll_whileABookIsOpened_leavesTheBookForLater()
    {
        const QString a = f->copy(QStringLiteral("book-a.cvbook"));
        f->openAtStart(a);
        theRecipes->addRecipe(f->recipe(QStringLiteral("Fresh Idea")));
        // Set by hand to act as an open under way. It is cleared again before the checks, because
        // a failed check returns at once and would leave the flag set for the tests that follow.
        AppBook::openInProgress = true;
        BookCommands::saveAll();
        AppBook::openInProgress = false;
        QVERIFY(!f->contents(a).contains("Fresh Idea"));
        // The change is put off, not dropped: the mark stays, so a saveAll after the open still
        // writes it.
        QVERIFY(theRecipes->isChanged());
    }

    void menuItems_areBoundToTheBookCommands()
    {
        const MenuHandlerTable &table = CommandRouter::instance().applicationHandlers();
        // The items are bound by name, so a misspelt name would leave a menu item without its
        // command. The name is passed on as the failure message to show which one it was.
        for (const char *item : {"FileOpenRecipeBook", "FileNewRecipeBook", "FileImportRecipes",
                                 "FileExportRecipes"})
            QVERIFY2(table.isImplemented(QLatin1String(item)), item);
    }
};

// The include that follows brings in the generated meta-object code. It has to come after the
// class, since a class with Q_OBJECT declared in a source file is known only there.
CV_APP_TEST_MAIN(tst_bookcommands)
#include "tst_bookcommands.moc"
