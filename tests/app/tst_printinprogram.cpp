// A recipe with long values in every field printed from the program as it is assembled
// and started: chosen in the main window, File > Print to a PDF at the sizes a cook sets
// in the preferences, read back as a reader's program reads it. Every line of every
// field is on the paper once and every word inside the page setup's margins.

#include "MainListSelection.h"
#include "LongRecipe.h"
#include "PrintedWords.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/preferencesClass.h"

#include <QtTest>

using namespace globals;

class tst_printinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;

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

    void aLongRecipeIsPrintedWhole_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("prepWords");
        for (int size : {8, 12, 16, 18}) {
            QTest::addRow("%d", size) << size << 0;
            // One ingredient line prepared at such length that it is taller than a page.
            QTest::addRow("%d, a preparation of 300 words", size) << size << 300;
        }
    }
    void aLongRecipeIsPrintedWhole()
    {
        QFETCH(int, pointSize);
        QFETCH(int, prepWords);
        QStringList marks;
        const auto recipe = LongRecipe::make(QStringLiteral("Long Table"), 62, 80, true,
                                             theMeasurements->contains(QStringLiteral("cup")),
                                             thePreparations->contains(QStringLiteral("chopped")), marks);
        if (prepWords > 0)
            LongRecipe::prepareOneLineAtLength(*recipe, prepWords, marks);
        theRecipes->addRecipe(recipe);
        App::instance()->doUpdateRecipeWindowList();
        thePreferences->printerPtSize = pointSize;
        // A4 with the page setup's own margins, as a cook in most of the world has it.
        const QRectF margins = PrintedWords::usePageSetupOf(QPageSize::A4);

        selectInMainList({QStringLiteral("Long Table")});
        const QString pdf = QDir(f->folders.documents()).filePath(QStringLiteral("long.pdf"));
        QCOMPARE(f->printFromTheMenu(pdf), CommandRouter::Route::Application);
        if (!PrintedWords::canRead())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QList<PrintedWords::Word> words = PrintedWords::read(pdf);
        const int pages = PrintedWords::pageCount(pdf);
        QVERIFY(pages > 1);
        QHash<QString, int> count;
        QStringList outside;
        for (const PrintedWords::Word &w : std::as_const(words)) {
            ++count[w.text.endsWith(QLatin1Char(',')) ? w.text.chopped(1) : w.text];
            if (!margins.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                outside << QStringLiteral("%1 on page %2").arg(w.text).arg(w.page + 1);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));
        QStringList notOnce;
        for (const QString &mark : std::as_const(marks))
            if (count.value(mark) != 1)
                notOnce << QStringLiteral("%1 (%2)").arg(mark).arg(count.value(mark));
        QVERIFY2(notOnce.isEmpty(), qPrintable(notOnce.join(' ')));
        for (const char *label : {"Serves", "Cooking", "Prep", "Courses:", "Nutrition", "Calories:", "Iron:"})
            QVERIFY2(count.value(QLatin1String(label)) == 1, label);
    }
};

CV_APP_TEST_MAIN(tst_printinprogram)
#include "tst_printinprogram.moc"
