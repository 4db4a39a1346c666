#include "AppTestMain.h"
#include "FreshGlobals.h"
#include "JpegPhoto.h"
#include "OpenWindows.h"
#include "TestSupport.h"

#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/IdleSteps.h"
#include "platform/PainterSurface.h"
#include "platform/WindowRegistry.h"
#include "windows/display/FirstPageWarmUp.h"
#include "windows/display/RecipePage.h"
#include "windows/display/viewWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace globals;

// What the first recipe page of a session pays for once is paid while the cook looks
// at the list. Its own test program: the first page drawn here is the first page of a
// fresh process, as a session's first preview is.
class tst_firstpagewarmup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> folders;

    static std::shared_ptr<recipeClass> shortbread()
    {
        theIngredients->add(QStringLiteral("butter"));
        theIngredients->add(QStringLiteral("flour"));
        theIngredients->updateNotes(0, QStringLiteral("Unsalted"));
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        thePreparations->add(QStringLiteral("softened"));
        auto r = std::make_shared<recipeClass>();
        r->set(QStringLiteral("Butter Shortbread"), QStringLiteral("Dessert"), QString(), QString(),
               QStringLiteral("25 minutes"), QStringLiteral("15 minutes"), QStringLiteral("4"),
               QStringLiteral("Grandmother\u2019s card box"), QStringLiteral("Best made a day ahead."),
               QStringLiteral("Heat the oven to 160 \u00b0C. Cream the butter, then work in the flour.\n\n"
                              "Bake until just golden."),
               0);
        r->addLabel(QStringLiteral("Dough"), QString());
        r->addIngredient(0, QStringLiteral("1/2"), 0, 0);
        r->addIngredient(1, QStringLiteral("1 1/2"), 0, -1);
        r->addRecipe(QStringLiteral("Vanilla Sugar"), QStringLiteral("2"));
        r->setRating(5);
        r->setNutrition(QStringLiteral("1 finger"), QStringLiteral("180"), QStringLiteral("90"), QStringLiteral("10"),
                        QStringLiteral("6"), QStringLiteral("25"), QStringLiteral("40"), QStringLiteral("20"),
                        QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("6"), QString(),
                        QString(), QStringLiteral("4"), QString());
        r->addPicture(jpegPhotoText(90, 60, QColor(200, 120, 40)));
        theRecipes->addRecipe(r);
        return r;
    }

    // The page as the preview canvas draws it: unscaled, with the canvas's hints, at
    // its resolution.
    static QImage drawn(const QWidget &canvas, const QString &title, qint64 *height)
    {
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(canvas.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(canvas.logicalDpiY() / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        RecipePage::setScreenHints(painter);
        {
            PainterSurface g(&painter, 1.0);
            RecipePage::PrintPage(g, canvas.width(), canvas.height(), title, 12, false, 16, 1, 1, true);
        }
        *height = thePresentationHeight;
        return image;
    }

private slots:
    void init()
    {
        folders = std::make_unique<TempSupportFolders>();
        freshBookAndDictionaries();
    }
    void cleanup()
    {
        closeOpenWindows();
        resetToStartValues();
        folders.reset();
    }

    // The page drawn first in this process, with nothing made ready, is the page drawn
    // once everything is: the warm-up makes ready, it never changes what is drawn.
    void theWarmUpChangesNothingDrawn()
    {
        const auto recipe = shortbread();
        QWidget canvas;
        canvas.resize(499, 368);
        qint64 coldHeight = 0, warmHeight = 0;
        const QImage cold = drawn(canvas, recipe->getTitle(), &coldHeight);
        QVERIFY(coldHeight > 0);

        IdleSteps steps;
        FirstPageWarmUp::addSteps(steps, &canvas, 12);
        QVERIFY(steps.waiting() > 0);
        thePresentationHeight = -7;
        steps.finish();
        // What the last page drawing left stays as it was.
        QCOMPARE(thePresentationHeight, qint64(-7));

        const QImage warm = drawn(canvas, recipe->getTitle(), &warmHeight);
        QCOMPARE(warmHeight, coldHeight);
        QVERIFY(warm == cold);
    }

    // The first View Recipe shows the viewer made while the cook looked at the list:
    // on the recipe asked for, starting on its first control, which has the keys and
    // shows it in the first frame drawn.
    void theFirstViewRecipeShowsTheViewerMadeAhead()
    {
        const auto recipe = shortbread();
        QWidget canvas;
        canvas.resize(499, 368);
        IdleSteps steps;
        FirstPageWarmUp::addSteps(steps, &canvas, 12);
        QTRY_COMPARE(steps.waiting(), 0);
        QList<viewWindow *> ahead;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<viewWindow *>(w); viewer && !viewer->isVisible())
                ahead << viewer;
        QCOMPARE(ahead.size(), 1);

        // The first control is watched from its first paint on.
        struct FirstPaint : QObject
        {
            bool painted = false;
            bool hadKeys = false;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && !painted) {
                    painted = true;
                    hadKeys = static_cast<QWidget *>(watched)->hasFocus();
                }
                return false;
            }
        } firstPaint;
        ahead.first()->viewFullScreen()->installEventFilter(&firstPaint);

        viewWindow *shown = viewWindow::showRecipe(recipe->getTitle(), recipe);
        QCOMPARE(shown, ahead.first());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->recipeTitle(), recipe->getTitle());
        QCOMPARE(shown->getLocalRecipe(), recipe);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTRY_VERIFY(firstPaint.painted);
        QVERIFY(firstPaint.hadKeys);
        QCOMPARE(QApplication::focusWidget(), shown->viewFullScreen());
        QVERIFY(shown->testAttribute(Qt::WA_KeyboardFocusChange));
        QCOMPARE(WindowRegistry::instance().frontWindow(), shown);
        shown->viewFullScreen()->removeEventFilter(&firstPaint);
    }
};

CV_APP_TEST_MAIN(tst_firstpagewarmup)
#include "tst_firstpagewarmup.moc"
