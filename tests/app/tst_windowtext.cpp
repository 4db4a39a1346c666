// Every window built so far, opened on the program as it runs on a book and the shipped
// dictionaries: no caption, label, button or field shows its text cut off. The windows'
// rectangles are fixed, so text that is a third larger than the size they were drawn
// for (a point size where a pixel size was meant) or a face wider than the desktop's
// overflows them; this measures each text in its own font against the room its control
// gives it.

#include "StartupTestSupport.h"
#include "FakeSpeechService.h"
#include "WindowGallery.h"
#include "WindowTextCheck.h"

#include "platform/DesignFont.h"
#include "platform/PictureResources.h"
#include "windows/auxiliary/aboutWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/RecipeRowDelegate.h"
#include "windows/main/recipesWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace {

using namespace windowtext;

// The darkest pixels of an image region: the box of the black text drawn there.
QRect blackInk(const QImage &image, const QRect &region)
{
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qGray(image.pixel(x, y)) < 40)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class tst_windowtext : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;

private slots:
    void init()
    {
        program = std::make_unique<GalleryProgram>();
        QVERIFY(WindowRegistry::instance().instanceOf<recipesWindow>());
    }

    void cleanup() { program.reset(); }

    void everyTextFitsItsControl_data()
    {
        addGalleryWindowRows();
    }

    void everyTextFitsItsControl()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QVERIFY(w->isVisible());
        const QStringList problems = cutTexts(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every title of a window's menu bar shows at the narrowest the window can be made,
    // so at every width: none hides behind the bar's "»". The photo viewer is left out:
    // it takes the size of its photo, however small.
    void everyMenuTitleShowsAtTheNarrowestWidth_data()
    {
        addGalleryWindowRows({QStringLiteral("photo")});
    }

    void everyMenuTitleShowsAtTheNarrowestWidth()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QMenuBar *bar = nullptr;
        for (QMenuBar *candidate : w->findChildren<QMenuBar *>())
            if (candidate->window() == w && candidate->isVisible())
                bar = candidate;
        if (!bar)
            QSKIP("no menu bar");
        w->resize(w->minimumSize());
        QTRY_COMPARE(w->size(), w->minimumSize());
        QTRY_COMPARE(bar->width(), w->width());
        QStringList hidden;
        for (QAction *menu : bar->actions())
            if (menu->isVisible() && !bar->rect().contains(bar->actionGeometry(menu)))
                hidden << menu->text();
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("at %1 wide: %2").arg(w->width()).arg(hidden.join(", "))));
        const auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!more || !more->isVisible());
    }

    // The editor's cook and prep time fields show a time as people write one whole, not
    // scrolled to its end with its first figures cut off.
    void theEditorsTimeFieldsShowATimeWhole_data()
    {
        QTest::addColumn<QString>("time");
        QTest::newRow("minutes") << QStringLiteral("25 minutes");
        QTest::newRow("hours") << QStringLiteral("1 1/2 hours");
        QTest::newRow("short") << QStringLiteral("1 hr 20 min");
    }

    void theEditorsTimeFieldsShowATimeWhole()
    {
        QFETCH(QString, time);
        const QPointer<QWidget> w = WindowGallery::open(QStringLiteral("editor"));
        auto *editor = qobject_cast<oneRecipeWindow *>(w.data());
        QVERIFY(editor);
        for (QLineEdit *field : {editor->cookTimeEntry(), editor->prepTimeEntry()}) {
            field->setText(time);
            const int needed = field->fontMetrics().horizontalAdvance(time);
            QVERIFY2(needed <= lineEditRoom(field).width(),
                     qPrintable(tooBig(field, time, QSize(needed, 0), lineEditRoom(field))));
        }
    }

    // Every one-line field of every window that the focus leaves shows the start of a
    // long text, not the end the caret was at ("r 15 minutes" for "1 hour 15 minutes").
    void everyFieldShowsItsStartOnceLeft_data()
    {
        addGalleryWindowRows();
    }

    void everyFieldShowsItsStartOnceLeft()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            QSKIP("the window cannot take the focus here");
        const QString text = QStringLiteral("1 hour 15 minutes, then 45 minutes more at a lower heat, until golden");
        int fields = 0;
        for (QLineEdit *field : w->findChildren<QLineEdit *>()) {
            if (!field->isVisible() || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus
                || qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
                continue;
            ++fields;
            const QString name = field->objectName().isEmpty() ? nameOf(field->parentWidget()) : nameOf(field);
            field->setFocus(Qt::MouseFocusReason);
            QVERIFY2(field->hasFocus(), qPrintable(name));
            field->setText(text);
            field->end(false);
            QVERIFY2(field->cursorPosition() > 0 || field->text().isEmpty(), qPrintable(name));
            field->clearFocus();
            QTRY_VERIFY2(field->cursorPosition() == 0, qPrintable(name));
        }
        if (fields == 0)
            QSKIP("no one-line field in this window");
    }

    // The About window's text stands on the plain paper of its backdrop, clear of the
    // sprigs drawn in the backdrop's top corners.
    void theAboutTextKeepsClearOfTheDrawings()
    {
        const QPointer<QWidget> w = WindowGallery::open(QStringLiteral("about"));
        auto *about = qobject_cast<aboutWindow *>(w.data());
        QVERIFY(about);
        QLabel *text = about->aboutText();
        QImage ink(text->size(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        text->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage backdrop = PictureResources::AboutBoxBackground().toImage().scaled(about->size());
        // The paper is a warm white (red above green); the sprigs are green.
        int inked = 0;
        QStringList clashes;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                if (qAlpha(ink.pixel(x, y)) < 64)
                    continue;
                ++inked;
                const QPoint at = text->mapTo(about, QPoint(x, y));
                if (backdrop.valid(at) && qGreen(backdrop.pixel(at)) > qRed(backdrop.pixel(at)) + 8
                    && clashes.size() < 5)
                    clashes << QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
            }
        }
        QVERIFY(inked > 0);
        QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("text over the drawings at ") + clashes.join(' ')));
    }

    // The recipe list draws its rows itself: a title is drawn at the design size, so a
    // title that fits the list's width at that size is drawn whole.
    void aRowTitleIsDrawnAtTheDesignSize()
    {
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        RecipeListBox *list = main->recipeListBox();
        QVERIFY(list->rowCount() > 0);
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0; ++r)
            if (list->rowTitle(r) == QStringLiteral("Lemon Tart"))
                row = r;
        QVERIFY(row >= 0);
        list->clearSelection();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        const QImage image = list->viewport()->grab().toImage();
        const QRect ink = blackInk(image, cell.intersected(image.rect()));
        QVERIFY(!ink.isEmpty());
        const QFont font = DesignFont::sized(list->font(), RecipeRowDelegate::titlePointSize);
        const QRect expected = QFontMetrics(font).tightBoundingRect(QStringLiteral("Lemon Tart"));
        QVERIFY2(qAbs(ink.width() - expected.width()) <= 3 && qAbs(ink.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("drawn %1x%2, design %3x%4")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(expected.width())
                                .arg(expected.height())));
    }
};

CV_APP_TEST_MAIN(tst_windowtext)
#include "tst_windowtext.moc"
