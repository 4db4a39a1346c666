// The import assistant in the program as it is assembled and started: reached from the
// menu and the shortcuts window, filling a new recipe that the editor's Done puts into
// the book, and closed with everything else when another book is opened in the middle
// of a block of ingredients.

#include "FakeClipboardService.h"
#include "../windows/importer/ImportTestSupport.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/ingredientList.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/main/shortcutsWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace globals;

class tst_importinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    std::unique_ptr<FakeClipboardService> clipboard;

    static importAssistant *openAssistant()
    {
        const QList<importAssistant *> open = WindowRegistry::instance().windowsOf<importAssistant>();
        return open.isEmpty() ? nullptr : open.first();
    }

    static void select(importAssistant *a, const QString &piece)
    {
        QVERIFY2(selectPiece(a->recipeText(), piece), qPrintable(piece));
    }

    // The recipe as the clipboard holds it, pasted into the assistant.
    importAssistant *pasteRecipe()
    {
        importAssistant *a = openAssistant();
        if (!a)
            return nullptr;
        clipboard->setText(QStringLiteral("Shortbread\nServes 12\n\n2 cups flour\n3 eggs\n1 teaspoon vanilla\n\n"
                                          "Rub, roll and bake."));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        return a;
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        clipboard = std::make_unique<FakeClipboardService>();
        f->openSampleBook();
    }

    void cleanup()
    {
        f.reset();
        clipboard.reset();
    }

    void theMenuItemAndTheShortcutsButtonOpenIt()
    {
        QCOMPARE(CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant")),
                 CommandRouter::Route::Application);
        importAssistant *a = openAssistant();
        QVERIFY(a);
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(a));

        a->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openAssistant());
        shortcutsWindow::instance()->importRecipesButton()->click();
        QVERIFY(openAssistant());
        QCOMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(openAssistant()));
    }

    // A selection longer than the title's field holds: the field keeps what it holds, and
    // the user is told how much of the text that is.
    void aTitleTooLongForItsField_isCutWithAWord()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        const QString title = QString(40000, u'x');
        clipboard->setText(title + QStringLiteral("\nServes 12"));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        select(a, title);
        f->prompts->answerMessage(PromptButton::Action);
        a->titleButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text().size(), qsizetype(32767));
        const QLocale locale;
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Only the first %1 of the %2 characters of the text were kept.")
                                                      .arg(locale.toString(32767), locale.toString(40000))});
    }

    // Text a word processor put on the clipboard: its line breaks are lines in the text
    // area, and no control character comes in.
    void pastedTextKeepsItsLinesAndNoControlCharacter()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = openAssistant();
        QVERIFY(a);
        clipboard->setText(QStringLiteral("Pea Soup\x07\vServes 4\f2 cups peas") + QChar(0x2028)
                           + QStringLiteral("1 onion\x1B\r\nSimmer."));
        a->importTabs()->setCurrentIndex(2);
        a->pasteButton()->click();
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Pea Soup\nServes 4\n2 cups peas\n1 onion\nSimmer."));
    }

    void aRecipeFromPastedTextReachesTheBook()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = pasteRecipe();
        QVERIFY(a);
        select(a, QStringLiteral("Shortbread"));
        a->titleButton()->click();
        select(a, QStringLiteral("12"));
        a->servedButton()->click();
        select(a, QStringLiteral("2 cups flour\n3 eggs\n1 teaspoon vanilla"));
        for (int newEntry = 0; newEntry < 2; ++newEntry) { // "eggs" and "vanilla" are new
            f->prompts->answerDialog([](QDialog *d) {
                auto *sheet = qobject_cast<confirmAdditions *>(d);
                if (!sheet)
                    return int(QDialog::Rejected);
                sheet->addButton()->click();
                return sheet->result();
            });
        }
        a->ingredientsButton()->click();
        select(a, QStringLiteral("Rub, roll and bake."));
        a->instructionsButton()->click();

        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QVERIFY(editor);
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);

        const auto stored = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Shortbread")));
        QVERIFY(stored);
        QCOMPARE(stored->getServes(), QStringLiteral("12"));
        QCOMPARE(stored->getNumIngredients(), qint64(3));
        QCOMPARE(stored->getInstructions(), QStringLiteral("Rub, roll and bake."));
        QVERIFY(theIngredients->contains(QStringLiteral("vanilla")) >= 0);
    }

    // A second start hands over another book while the editor asks about "eggs": every
    // window closes, the block ends there (before "vanilla"), and the other book opens.
    void anotherBookOpenedInTheMiddleOfABlock()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesimportAssistant"));
        importAssistant *a = pasteRecipe();
        QVERIFY(a);
        QPointer<importAssistant> assistant(a);
        const QString other = f->book(QStringLiteral("open/book-b.cvbook"));
        select(a, QStringLiteral("2 cups flour\n3 eggs\n1 teaspoon vanilla"));
        int sheets = 0;
        f->prompts->answerDialog([&](QDialog *) {
            ++sheets;
            StartupSequence::openDocuments({other});
            return int(QDialog::Rejected);
        });
        // Closing the editor offers its pending line once more, then asks to save.
        f->prompts->answerDialog(int(QDialog::Rejected));
        f->prompts->answerMessage(PromptButton::Alternate);
        a->ingredientsButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(sheets, 1);
        QVERIFY(!assistant);
        QVERIFY(WindowRegistry::instance().windowsOf<oneRecipeWindow>().isEmpty());
        QCOMPARE(globals::FileDisplayName, QStringLiteral("book-b.cvbook"));
        // The block asked nothing after the book changed ("vanilla" was never asked
        // about): its one question, then the editor's own on its way out.
        QCOMPARE(f->prompts->texts(),
                 (QStringList{"Confirm Additions", "Confirm Additions",
                              "Do you want to save the recipe 'Untitled Recipe' before closing?"}));
    }
};

CV_APP_TEST_MAIN(tst_importinprogram)
#include "tst_importinprogram.moc"
