// The shopping-list commands in the assembled program: Create and Export Shopping List
// from the main window's selection, Copy and Print with the list window in front,
// closing the list, the menu states of the shopping windows, and the extra-items window
// opened from its menu item.

#include "../../app/StartupTestSupport.h"
#include "FakeClipboardService.h"
#include "FileSizeLimit.h"
#include "MainListSelection.h"
#include "ShoppingTestBook.h"

#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/shopping/ShoppingListProduction.h"
#include "windows/shopping/ShoppingListWindow.h"
#include "windows/shopping/ShoppingMenuStates.h"
#include "windows/shopping/confirmReference.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>

#include <cerrno>
#include <cstring>

using Route = CommandRouter::Route;
using namespace globals;

class tst_shoppingcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;
    QString m_book;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }
    static Route run(const char *item) { return CommandRouter::instance().dispatch(QString::fromLatin1(item)); }
    static QWidget *front() { return WindowRegistry::instance().frontWindow(); }

    static void select(const QStringList &titles) { selectInMainList(titles); }

    static ShoppingListWindow *listWindow()
    {
        return qobject_cast<ShoppingListWindow *>(WindowRegistry::instance().instanceOf<ShoppingListWindow>());
    }

    static QHash<QString, bool> statesNow()
    {
        CommandRouter::instance().updateMenus();
        return theMenuBar::instance().enabledStates();
    }

    static int pdfPages(const QString &path)
    {
        QFile pdf(path);
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(pdf.readAll()).count(page));
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        m_book = f->openSampleBook();
        QVERIFY(mainWindow());
        shopbook::fillBook();
        App::instance()->doUpdateRecipeWindowList();
        clipboard = std::make_unique<FakeClipboardService>();
    }
    void cleanup()
    {
        clipboard.reset();
        f.reset();
    }

    void createShowsTheListOfTheSelection()
    {
        select({QStringLiteral("Bread"), QStringLiteral("Muffins")});
        QCOMPARE(run("ShoppingListsCreateShoppingList"), Route::Application);
        ShoppingListWindow *list = listWindow();
        QVERIFY(list);
        QCOMPARE(front(), list);
        QCOMPARE(theShoppingListWindow.data(), list);
        QVERIFY(shoppingListOpen);
        QCOMPARE(list->windowTitle(), QStringLiteral("Shopping List"));
        QCOMPARE(shopbook::listTitles(), (QStringList{"Bread@1", "Muffins@1"}));
        // 1/2 cup and 1/3 cup of flour: a sum a cook measures as it is.
        QCOMPARE(shopbook::listLines().at(1), QStringLiteral("5/6 cup|flour"));

        // Its first activation fits it to the list: at least its minimum, no taller
        // than the room on its screen.
        QTRY_VERIFY(!list->resizeWindowNeeded);
        QVERIFY(list->height() >= list->minimumHeight());

        // Copy with the list in front: the list as text.
        QCOMPARE(run("EditCopy"), Route::Application);
        QCOMPARE(clipboard->text(), ShoppingListText::convertShoppingListToString());
        QVERIFY(clipboard->text().startsWith(QStringLiteral("Shopping list for recipes:\n  Bread\n  Muffins\n\n")));

        // Menu states while it is in front.
        const QHash<QString, bool> states = statesNow();
        for (const char *on : {"FilePrint", "EditCopy", "FileClose", "FilePageSetup", "RecipesRecipeIndex"})
            QVERIFY2(states.value(QString::fromLatin1(on)), on);
        for (const char *off : {"FileExportRecipes", "ShoppingListsCreateShoppingList",
                                "ShoppingListsExportShoppingList", "ShoppingListsAddItemstoList", "EditPaste",
                                "EditSelectAll", "RecipesEditRecipe", "EditFindAgain"})
            QVERIFY2(!states.value(QString::fromLatin1(off)), off);

        // Closing it empties the list and, as the last window of the program apart from
        // the main window behind, leaves the main window in front.
        QCOMPARE(run("FileClose"), Route::Application);
        QVERIFY(!shoppingListOpen);
        QVERIFY(shoppingListRecipes.isEmpty());
        QVERIFY(shoppingListIngredients.empty());
        QCOMPARE(front(), mainWindow());
    }

    void createAgainReplacesTheOpenList()
    {
        select({QStringLiteral("Bread")});
        run("ShoppingListsCreateShoppingList");
        QPointer<ShoppingListWindow> first = listWindow();
        QVERIFY(first);
        select({QStringLiteral("Tart")});
        run("ShoppingListsCreateShoppingList");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first || !first->isVisible());
        QVERIFY(listWindow() && listWindow() != first);
        QCOMPARE(front(), listWindow());
        QCOMPARE(shopbook::listTitles(), QStringList{"Tart@1"});
        QVERIFY(shoppingListOpen);
    }

    // With nothing chosen the window opens all the same, on the extra items alone; an
    // empty list copies nothing.
    void nothingChosen()
    {
        mainWindow()->recipeListBox()->clearSelectionOfRows();
        WindowRegistry::instance().bringToFront(mainWindow());
        run("ShoppingListsCreateShoppingList");
        QVERIFY(listWindow());
        QVERIFY(shoppingListRecipes.isEmpty());
        clipboard->setText(QStringLiteral("kept"));
        QCOMPARE(run("EditCopy"), Route::Application);
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    }

    // Print prints the list as shown: nothing is produced again and nothing is asked.
    void printPrintsTheListShown()
    {
        select({QStringLiteral("Pancakes")});
        f->prompts->answerDialog([](QDialog *d) {
            auto *q = qobject_cast<confirmReference *>(d);
            q->actionButton()->click();
            return q->result();
        });
        run("ShoppingListsCreateShoppingList");
        QCOMPARE(shopbook::listTitles(), (QStringList{"Pancakes@1", "Syrup@1"}));
        const QStringList lines = shopbook::listLines();
        const QString pdf = f->folders.scratchFile(QStringLiteral("list.pdf"));
        f->prompts->answerPrint(true, pdf);
        QCOMPARE(run("FilePrint"), Route::Application);
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(f->prompts->pendingAnswers(), 0);
        QVERIFY(listWindow() && listWindow()->isVisible());
        QCOMPARE(shopbook::listLines(), lines);
    }

    void exportWritesTheFile()
    {
        select({QStringLiteral("Bread")});
        const QString path = f->folders.scratchFile(QStringLiteral("Shopping List.shop"));
        f->prompts->answerSaveFile(path);
        QCOMPARE(run("ShoppingListsExportShoppingList"), Route::Application);
        const PromptRecord dialog = f->prompts->lastPrompt();
        QCOMPARE(dialog.defaultName, QStringLiteral("Shopping List"));
        QCOMPARE(dialog.nameFilters, QStringList{QStringLiteral("Shopping Lists (*.shop)")});
        QCOMPARE(QString::fromUtf8(StartupFixture::contents(path)),
                 QStringLiteral("The Cardovelle\n"
                                "Shopping list for recipes:\n"
                                "  Bread\n"
                                "--------------------\n"
                                "        1/2 cup flour\n"
                                "         2 cups milk\n"
                                "     1 teaspoon salt\n"
                                "\n"
                                "Additional items\n"
                                "--------------------\n"));
        // No list window: the list stays produced for the window, the printout, the text.
        QVERIFY(!listWindow() || !listWindow()->isVisible());
        QCOMPARE(shopbook::listTitles(), QStringList{"Bread@1"});
    }

    void exportCancelledWritesNothing()
    {
        select({QStringLiteral("Bread")});
        f->prompts->answerSaveFile(QString());
        run("ShoppingListsExportShoppingList");
        QCOMPARE(QDir(f->folders.scratch()).entryList(QDir::Files), QStringList{});
        QCOMPARE(shopbook::listTitles(), QStringList{"Bread@1"});
    }

    // The open book and its backups are never written over; a failed write says so and
    // leaves what was there.
    void exportRefusesTheBookAndReportsFailures()
    {
        select({QStringLiteral("Bread")});
        const QByteArray book = StartupFixture::contents(m_book);
        f->prompts->answerSaveFile(m_book).answerMessage(PromptButton::Action);
        run("ShoppingListsExportShoppingList");
        QCOMPARE(f->prompts->lastPrompt().text, ShoppingListProduction::protectedFileText());
        QCOMPARE(StartupFixture::contents(m_book), book);

        select({QStringLiteral("Bread")});
        const QString nowhere = QDir(f->folders.scratch()).filePath(QStringLiteral("missing/list.shop"));
        f->prompts->answerSaveFile(nowhere).answerMessage(PromptButton::Action);
        run("ShoppingListsExportShoppingList");
        QCOMPARE(f->prompts->lastPrompt().text, ShoppingListProduction::exportFailedText());
        QVERIFY(!QFile::exists(nowhere));

        // A name that is taken by a folder cannot be written; the folder stays.
        const QString folder = f->folders.scratchFile(QStringLiteral("taken.shop"));
        QVERIFY(QDir().mkpath(folder));
        select({QStringLiteral("Bread")});
        f->prompts->answerSaveFile(folder).answerMessage(PromptButton::Action);
        run("ShoppingListsExportShoppingList");
        QCOMPARE(f->prompts->lastPrompt().text, ShoppingListProduction::exportFailedText());
        QVERIFY(QFileInfo(folder).isDir());

        // A file in a folder that takes no writes keeps its old contents (not testable
        // where the tests run with the rights to write anywhere).
        const QString locked = f->folders.scratchFile(QStringLiteral("locked.shop"));
        StartupFixture::writeFile(locked, "old list\n");
        QFile::setPermissions(f->folders.scratch(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto restore = qScopeGuard([this] {
            QFile::setPermissions(f->folders.scratch(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (QFileInfo(f->folders.scratch()).isWritable())
            return;
        select({QStringLiteral("Bread")});
        f->prompts->answerSaveFile(locked).answerMessage(PromptButton::Action);
        run("ShoppingListsExportShoppingList");
        QCOMPARE(f->prompts->lastPrompt().text, ShoppingListProduction::exportFailedText());
        QCOMPARE(StartupFixture::contents(locked), QByteArray("old list\n"));
    }

    // A disk that takes only part of the list: the user hears the system's reason, as
    // for every other file the program saves, and no part of a list is left behind.
    void exportOnAFullDiskGivesTheSystemsReason()
    {
        select({QStringLiteral("Bread")});
        const QString path = f->folders.scratchFile(QStringLiteral("list.shop"));
        f->prompts->answerSaveFile(path).answerMessage(PromptButton::Action);
        {
            fileSizeLimit limit(16);
            run("ShoppingListsExportShoppingList");
        }
        QCOMPARE(f->prompts->lastPrompt().text, ShoppingListProduction::exportFailedText());
        QCOMPARE(f->prompts->lastPrompt().explanation, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(QDir(f->folders.scratch()).entryList(QDir::Files), QStringList{});
    }

    void extraItemsWindowFromItsMenuItem()
    {
        QVERIFY(ShoppingListExtras::store({{QStringLiteral("2"), QStringLiteral("bread")}}));
        QCOMPARE(run("ShoppingListsAddItemstoList"), Route::Application);
        auto *extras = qobject_cast<shoppingListAddWindow *>(front());
        QVERIFY(extras);
        QCOMPARE(extras->rows(), (QList<ShoppingListExtras::Item>{{"2", "bread"}}));
        const QHash<QString, bool> states = statesNow();
        for (const char *on : {"EditSelectAll", "EditCopy", "EditPaste", "FileClose", "RecipesNewRecipe"})
            QVERIFY2(states.value(QString::fromLatin1(on)), on);
        for (const char *off : {"FilePrint", "FileExportRecipes", "ShoppingListsCreateShoppingList",
                                "ShoppingListsExportShoppingList", "ShoppingListsAddItemstoList"})
            QVERIFY2(!states.value(QString::fromLatin1(off)), off);
        // Asked again, the open window comes forward with its rows as they are.
        extras->qtyEntry()->setText(QStringLiteral("1"));
        extras->ingredientEntry()->setText(QStringLiteral("jam"));
        extras->addButton_Action();
        WindowRegistry::instance().bringToFront(mainWindow());
        run("ShoppingListsAddItemstoList");
        QCOMPARE(front(), extras);
        QCOMPARE(extras->rows().size(), 2);
        QCOMPARE(shoppingListNumExtras, 1);

        // The main window offers the list commands for the extra items alone.
        WindowRegistry::instance().bringToFront(mainWindow());
        mainWindow()->recipeListBox()->clearSelectionOfRows();
        QVERIFY(statesNow().value(QStringLiteral("ShoppingListsCreateShoppingList")));
    }

    void theQuestionTurnsEveryItemOff()
    {
        confirmReference question;
        question.enableMenuItems();
        const QHash<QString, bool> states = theMenuBar::instance().enabledStates();
        for (const ShoppingMenuStates::Row &row : ShoppingMenuStates::table())
            QVERIFY2(!states.value(QString::fromLatin1(row.item)), row.item);
        QCOMPARE(ShoppingMenuStates::table().size(), 41);
    }
};

CV_APP_TEST_MAIN(tst_shoppingcommands)
#include "tst_shoppingcommands.moc"
