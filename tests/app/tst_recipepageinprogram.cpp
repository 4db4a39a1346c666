// A recipe's page as the assembled program draws it in the main window's preview and in
// a viewer, and prints it from File > Print: a long title stays whole in its band, and
// italic Arabic (title, notes, a preparation, a recipe used as an ingredient) is there
// letter by letter, at the sizes a cook sets in the preferences.

#include "LongRecipe.h"
#include "MainListSelection.h"
#include "PrintedWords.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/prepClass.h"
#include "platform/PainterSurface.h"
#include "platform/preferencesClass.h"
#include "windows/display/RecipeCanvas.h"
#include "windows/display/RecipePage.h"
#include "windows/display/viewWindow.h"
#include "windows/main/MainCanvas.h"
#include "windows/shopping/confirmReference.h"
#include "windows/main/recipesWindow.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace globals;

namespace {

const QColor kUnpainted(0, 255, 0); // no page draws in this green

// The page as the window paints it, over a green no page draws in.
QImage previewPage(recipesWindow *main)
{
    QImage image(main->presentCanvas()->size(), QImage::Format_RGB32);
    // A screen's pixels: one unit of the page is one pixel, as on the window.
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    image.fill(kUnpainted);
    QPainter painter(&image);
    main->presentCanvas()->onPaint(painter);
    return image;
}

QImage viewerPage(viewWindow *viewer)
{
    QImage image(viewer->presentCanvas()->size(), QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter painter(&image);
    PainterSurface g(&painter, 1.0);
    viewer->presentCanvas_Paint(g);
    return image;
}

// Where the band ends (its last row at the left edge) and the rows below it, left of the
// side column, that hold a white letter of the title: white ink over the green has red
// and blue, which neither the black text nor the band's colour nor the green has much of.
QString whiteBelowTheBand(const QImage &page)
{
    // The band's last row, where the title's lines never reach: under the rating.
    const QRgb band = RecipePage::bandColor.rgb();
    int bandEnd = -1;
    for (int y = 0; y < page.height(); ++y)
        if (page.pixel(page.width() - 30, y) == band)
            bandEnd = y;
    if (bandEnd < 0)
        return QStringLiteral("no band");
    QStringList rows;
    for (int y = bandEnd + 1; y < page.height() - 1; ++y)
        for (int x = 1; x < page.width() * 6 / 10; ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) > 100 && qBlue(p) > 100) {
                rows << QString::number(y);
                break;
            }
        }
    return rows.isEmpty() ? QString()
                          : QStringLiteral("band to row %1, white letters in rows %2").arg(bandEnd).arg(rows.join(' '));
}

} // namespace

class tst_recipepageinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }

    static void addRecipe(const QString &title, const QString &notes, qint64 rating = 0)
    {
        auto r = std::make_shared<recipeClass>();
        r->set(title, QStringLiteral("Dessert"), QString(), QString(), QString(), QString(), QStringLiteral("4"),
               QStringLiteral("Grandma"), notes, QStringLiteral("Mix and bake."), 0);
        r->itsRating = rating;
        QVERIFY(theRecipes->addRecipe(r));
        App::instance()->doUpdateRecipeWindowList();
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        f->openSampleBook();
    }
    void cleanup()
    {
        f.reset();
    }

    // A title that takes more than one line keeps every line inside the band, in the
    // preview and in a viewer: none is drawn below it, white on the page and on the notes.
    void aLongTitleStaysInItsBand_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("inViewer");
        QTest::addColumn<bool>("nearALine");
        for (const int size : {8, 12, 18})
            for (const bool viewer : {false, true})
                for (const bool nearALine : {false, true})
                    QTest::addRow("%s title at %d in the %s", nearALine ? "near a line's length" : "200-character",
                                  size, viewer ? "viewer" : "preview")
                        << size << viewer << nearALine;
    }
    void aLongTitleStaysInItsBand()
    {
        QFETCH(int, pointSize);
        QFETCH(bool, inViewer);
        QFETCH(bool, nearALine);
        thePreferences->screenPtSize = pointSize;
        recipesWindow *main = mainWindow();
        QVERIFY(main);
        // Room for the page below a title of many lines.
        main->resize(900, 700);
        const auto openViewer = [](const QString &title) -> viewWindow * {
            selectInMainList({title});
            if (CommandRouter::instance().dispatch(QStringLiteral("RecipesViewRecipe"))
                != CommandRouter::Route::Application)
                return nullptr;
            return qobject_cast<viewWindow *>(WindowRegistry::instance().frontWindow());
        };
        // The width the page is drawn at in the window that draws it.
        int width = main->presentCanvas()->width();
        if (inViewer) {
            addRecipe(QStringLiteral("Measure"), QString());
            viewWindow *measure = openViewer(QStringLiteral("Measure"));
            QVERIFY(measure);
            width = measure->presentCanvas()->width();
            measure->close();
        }
        const QString title = nearALine
            ? LongRecipe::titleNearALine(width, double(RecipePage::pointSizeForWidth(pointSize, width)))
            : LongRecipe::twoHundredCharacterTitle();
        QVERIFY(!title.isEmpty());
        addRecipe(title, QStringLiteral("Best made the day before, kept cool overnight."), 1);
        if (!inViewer) {
            selectInMainList({title});
            main->presentCanvas_Open();
            QCOMPARE(whiteBelowTheBand(previewPage(main)), QString());
            return;
        }
        viewWindow *viewer = openViewer(title);
        QVERIFY(viewer);
        QCOMPARE(viewer->presentCanvas()->width(), width);
        QCOMPARE(whiteBelowTheBand(viewerPage(viewer)), QString());
    }

    // Italic Arabic printed from the program comes back letter by letter: the title (bold
    // italic), the notes, a preparation and a recipe used as an ingredient (italic).
    void anArabicRecipeIsPrintedWithItsLetters_data()
    {
        QTest::addColumn<int>("pointSize");
        for (const int size : {8, 10, 12, 14, 16, 18})
            QTest::addRow("%d", size) << size;
    }
    void anArabicRecipeIsPrintedWithItsLetters()
    {
        QFETCH(int, pointSize);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString title = QStringLiteral("\u062d\u0645\u0635 \u0628\u0627\u0644\u0637\u062d\u064a\u0646\u0629");
        const QString notes = QStringLiteral("\u064a\u0642\u062f\u0645 \u0628\u0627\u0631\u062f\u0627");
        const QString prep = QStringLiteral("\u0645\u0647\u0631\u0648\u0633");
        const QString used = QStringLiteral("\u062e\u0628\u0632 \u0639\u0631\u0628\u064a");
        thePreparations->add(prep);
        const qint64 prepRow = thePreparations->contains(prep);
        const qint64 flour = theIngredients->contains(QStringLiteral("flour"));
        QVERIFY(prepRow >= 0 && flour >= 0);
        auto r = std::make_shared<recipeClass>();
        r->set(title, QString(), QString(), QString(), QString(), QString(), QString(), QString(), notes,
               QStringLiteral("Mix."), 0);
        r->addIngredient(flour, QStringLiteral("2"), -1, prepRow);
        r->addRecipe(used, QStringLiteral("1"));
        QVERIFY(theRecipes->addRecipe(r));
        App::instance()->doUpdateRecipeWindowList();
        thePreferences->printerPtSize = pointSize;
        PrintedWords::usePageSetupOf(QPageSize::A4);

        selectInMainList({title});
        // The program asks whether to print the recipe used as an ingredient too: it is
        // not in the book.
        f->prompts->answerDialog([](QDialog *dialog) {
            auto *question = qobject_cast<confirmReference *>(dialog);
            if (!question)
                return int(QDialog::Rejected);
            question->cancelButton()->click();
            return question->result();
        });
        const QString pdf = QDir(f->folders.documents()).filePath(QStringLiteral("arabic.pdf"));
        QCOMPARE(f->printFromTheMenu(pdf), CommandRouter::Route::Application);
        if (qEnvironmentVariableIsSet("CV_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("CV_KEEP_PDF") + QStringLiteral("-arabic-%1.pdf").arg(pointSize));
        const QList<PrintedWords::Word> words = PrintedWords::read(pdf);
        QCOMPARE(PrintedWords::letterDifferences(words, {title, notes, QStringLiteral("2 flour, ") + prep,
                                                         used + QStringLiteral(" (recipe)"), QStringLiteral("Mix.")}),
                 QString());
    }
};

CV_APP_TEST_MAIN(tst_recipepageinprogram)
#include "tst_recipepageinprogram.moc"
