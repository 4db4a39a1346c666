// The drawn pages as a screen reader meets them in the program as it is assembled: the
// main window's preview, a recipe viewer and the shopping list are documents with a
// name whose text is the text Copy makes of what they show (the shopping list's without
// its drawn ticks and leaders), and a reader that listens
// is told when that text changes (another recipe shown, another scale).

#include "FakeSpeechService.h"
#include "StartupTestSupport.h"
#include "WindowGallery.h"

#include "text/RecipeText.h"
#include "text/ShoppingListText.h"
#include "windows/display/viewWindow.h"
#include "windows/main/recipesWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QTest>

namespace {

// The accessible object of the widget of that name in the window.
QAccessibleInterface *pageOf(QWidget *window, const char *objectName)
{
    QWidget *canvas = window ? window->findChild<QWidget *>(QLatin1String(objectName)) : nullptr;
    return canvas ? QAccessible::queryAccessibleInterface(canvas) : nullptr;
}

fractionClass unscaled()
{
    fractionClass one;
    one.set(1, 1);
    return one;
}

// Chooses "Double the Recipe" in the viewer's scale pop-up, as a user does; false where
// the pop-up or the choice is not there.
bool doubleTheRecipe(QWidget *viewer)
{
    auto *scale = viewer->findChild<QComboBox *>(QStringLiteral("scalePopup"));
    if (!scale)
        return false;
    const int doubled = scale->findText(QStringLiteral("Double the Recipe"));
    if (doubled <= 0)
        return false;
    scale->setCurrentIndex(doubled);
    emit scale->activated(doubled);
    return true;
}

QString wholeText(QAccessibleInterface *page)
{
    QAccessibleTextInterface *text = page->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

} // namespace

class tst_accessiblepages : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;

private slots:
    void init()
    {
        program = std::make_unique<GalleryProgram>();
    }
    void cleanup() { program.reset(); }

    void pagesAreDocumentsWithTheirText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<QString>("name");
        QTest::newRow("preview") << "main" << "presentCanvas" << "Recipe preview";
        QTest::newRow("viewer") << "viewer" << "presentCanvas" << "Recipe page";
        QTest::newRow("shopping list") << "shopping-list" << "ShoppingListCanvas" << "Shopping list";
    }
    void pagesAreDocumentsWithTheirText()
    {
        QFETCH(QString, window);
        QFETCH(QString, canvas);
        QFETCH(QString, name);
        QWidget *w = WindowGallery::open(window);
        QVERIFY(w);
        QAccessibleInterface *page = pageOf(w, qPrintable(canvas));
        QVERIFY(page);
        QCOMPARE(page->role(), QAccessible::Document);
        QCOMPARE(page->text(QAccessible::Name), name);
        QVERIFY(page->state().readOnly);
        QVERIFY(page->textInterface());

        QString expected;
        if (auto *viewer = qobject_cast<viewWindow *>(w))
            expected = RecipeText::convertRecipeToString(viewer->recipeTitle(), viewer->viewScale());
        else if (auto *main = qobject_cast<recipesWindow *>(w))
            expected = RecipeText::convertRecipeToString(main->selectedRecipe, unscaled());
        else
            expected = ShoppingListText::readingText();
        QVERIFY(expected.size() > 40);
        QCOMPARE(wholeText(page), expected);
        // A reader goes through it line by line.
        int start = -1, end = -1;
        const QString firstLine =
            page->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        QVERIFY(!firstLine.trimmed().isEmpty());
        QVERIFY(expected.startsWith(firstLine));
    }

    // The text follows what the page shows: another recipe selected in the main list,
    // the viewer's recipe scaled.
    void theTextFollowsThePage()
    {
        auto *main = qobject_cast<recipesWindow *>(WindowGallery::open(QStringLiteral("main")));
        QVERIFY(main);
        RecipeListBox *list = main->recipeListBox();
        QVERIFY(list->rowCount() > 1);
        QAccessibleInterface *preview = pageOf(main, "presentCanvas");
        QVERIFY(preview);
        for (int row : {0, 1}) {
            list->selectOnlyRow(row);
            const QString text = wholeText(preview);
            QVERIFY(text.contains(list->rowTitle(row)));
            QCOMPARE(text, RecipeText::convertRecipeToString(list->rowTitle(row), unscaled()));
        }
        list->clearSelection();
        QCOMPARE(wholeText(preview), QString());

        auto *viewer = qobject_cast<viewWindow *>(WindowGallery::open(QStringLiteral("viewer")));
        QVERIFY(viewer);
        QAccessibleInterface *page = pageOf(viewer, "presentCanvas");
        QVERIFY(page);
        const QString unscaled = wholeText(page);
        QVERIFY2(doubleTheRecipe(viewer), "the viewer offers no \"Double the Recipe\"");
        QVERIFY(wholeText(page) != unscaled);
        QCOMPARE(wholeText(page), RecipeText::convertRecipeToString(viewer->recipeTitle(), viewer->viewScale()));
    }

    // A viewer shows a recipe doubled while the main window's preview shows the same
    // recipe as it is: each page's text is what that page shows.
    void thePreviewReadsWhatItShowsWhateverAViewerShows()
    {
        auto *viewer = qobject_cast<viewWindow *>(WindowGallery::open(QStringLiteral("viewer")));
        QVERIFY(viewer);
        QVERIFY2(doubleTheRecipe(viewer), "the viewer offers no \"Double the Recipe\"");
        QCOMPARE(viewer->viewScale().numerator, qint64(2));
        const QString title = viewer->recipeTitle();
        const QString doubledText = wholeText(pageOf(viewer, "presentCanvas"));
        QVERIFY(doubledText.contains(QStringLiteral("scaled from")));

        auto *main = qobject_cast<recipesWindow *>(WindowGallery::open(QStringLiteral("main")));
        QVERIFY(main);
        RecipeListBox *list = main->recipeListBox();
        int row = 0;
        while (row < list->rowCount() && list->rowTitle(row) != title)
            ++row;
        QVERIFY(row < list->rowCount());
        list->selectOnlyRow(row);
        QCOMPARE(main->selectedRecipe, title);
        const QString previewText = wholeText(pageOf(main, "presentCanvas"));
        QVERIFY(previewText.contains(title));
        QVERIFY2(!previewText.contains(QStringLiteral("scaled from")), qPrintable(previewText));
        QVERIFY(previewText != doubledText);
        QCOMPARE(previewText, RecipeText::convertRecipeToString(title, unscaled()));
        // The viewer still reads its recipe doubled.
        QCOMPARE(wholeText(pageOf(viewer, "presentCanvas")), doubledText);
    }
};

CV_APP_TEST_MAIN(tst_accessiblepages)
#include "tst_accessiblepages.moc"
