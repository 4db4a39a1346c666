// Every window and sheet of the gallery, opened on the program as it runs, under a larger
// desktop font: the desktop's theme gives its font to every label, button, field and
// choice that names no size of its own, as a large-print setting does. Each window grows
// to its text on the screen it is shown on; at the usual font nothing grows (the usual
// side of the same rule is everyTextFitsItsControl in tst_windowtext).

#include "FakeSpeechService.h"
#include "StartupTestSupport.h"
#include "WindowGallery.h"
#include "WindowTextCheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

using namespace windowtext;

class tst_windowtextfit : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;
    QFont usualFont;

    void useDesktopFont(qreal scale) { windowtext::useDesktopFont(usualFont, scale, true); }

    // The gallery's window, opened in a program given the desktop's font at `scale`.
    QPointer<QWidget> openGrown(const QString &window, qreal scale)
    {
        useDesktopFont(scale);
        program = std::make_unique<GalleryProgram>();
        return WindowGallery::open(window);
    }

private slots:
    void initTestCase()
    {
        usualFont = windowtext::programFont();
    }

    void cleanup()
    {
        program.reset();
        useDesktopFont(1.0);
    }

    void everyTextShowsAtALargerFont_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qreal>("scale");
        for (const QString &name : WindowGallery::names()) {
            // The photo viewer shows a photo and the splash window a picture, no text
            // of their own to grow with.
            if (name == QLatin1String("photo") || name == QLatin1String("splash"))
                continue;
            QTest::addRow("%s, half again as large", qPrintable(name)) << name << qreal(1.5);
            QTest::addRow("%s, twice as large", qPrintable(name)) << name << qreal(2.0);
        }
    }

    void everyTextShowsAtALargerFont()
    {
        QFETCH(QString, window);
        QFETCH(qreal, scale);
        const QPointer<QWidget> w = openGrown(window, scale);
        QVERIFY2(w, qPrintable(window));
        QVERIFY(w->isVisible());
        QApplication::processEvents();
        const QStringList problems = cutTexts(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // Made as narrow as it may be, its menu titles still show, none behind the "»".
        for (QMenuBar *bar : w->findChildren<QMenuBar *>()) {
            if (bar->window() != w || !bar->isVisible())
                continue;
            const QSize usual = w->size();
            w->resize(w->minimumSize());
            QTRY_COMPARE(bar->width(), w->width());
            QStringList hidden;
            for (QAction *menu : bar->actions())
                if (menu->isVisible() && !bar->rect().contains(bar->actionGeometry(menu)))
                    hidden << menu->text();
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
            w->resize(usual);
        }
        // Grown, it still fits the screen it stands on, and stands within it: a window
        // placed before it grew is pulled back from the edge.
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(screen.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 at %3,%4 on a screen of %5x%6")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(w->frameGeometry().x())
                                .arg(w->frameGeometry().y())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // A search field grown with the font stands inside its picture's clear part, which
    // grew with the picture: its text box covers neither the magnifier at its left nor
    // the frame's line below it.
    void searchFieldsStayInsideTheirPicture_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<qreal>("scale");
        for (const char *name : {"main", "recipe-index", "recipe-select"}) {
            QTest::addRow("%s, half again as large", name) << QString::fromLatin1(name) << qreal(1.5);
            QTest::addRow("%s, twice as large", name) << QString::fromLatin1(name) << qreal(2.0);
        }
    }
    void searchFieldsStayInsideTheirPicture()
    {
        QFETCH(QString, window);
        QFETCH(qreal, scale);
        const QPointer<QWidget> w = openGrown(window, scale);
        QVERIFY2(w, qPrintable(window));
        QApplication::processEvents();
        int fields = 0;
        for (QLineEdit *field : w->findChildren<QLineEdit *>()) {
            const QWidget *picture = field->parentWidget();
            if (!picture || !picture->objectName().startsWith(QLatin1String("searchCanvas")))
                continue;
            ++fields;
            // The picture is drawn over the whole canvas from 314 x 22: its clear part
            // starts 20 across, right of the magnifier, and ends above the line at 21.
            const double across = double(picture->width()) / 314;
            const double down = double(picture->height()) / 22;
            QVERIFY2(down > 1.0, qPrintable(QStringLiteral("%1 high").arg(picture->height())));
            const QRect box = field->geometry();
            QVERIFY2(box.left() >= 20 * across - 1e-9,
                     qPrintable(QStringLiteral("starts at %1 of %2").arg(box.left()).arg(picture->width())));
            QVERIFY2(box.top() + box.height() <= 21 * down + 1e-9,
                     qPrintable(QStringLiteral("ends at %1 of %2").arg(box.top() + box.height()).arg(picture->height())));
        }
        QCOMPARE(fields, 1);
    }
};

CV_APP_TEST_MAIN(tst_windowtextfit)
#include "tst_windowtextfit.moc"
