// Every window built so far, opened on the program as it runs on a book and the shipped
// dictionaries: no caption, label, button or field shows its text cut off. The windows'
// rectangles are fixed, so text that is a third larger than the size they were drawn
// for (a point size where a pixel size was meant) or a face wider than the desktop's
// overflows them; this measures each text in its own font against the room its control
// gives it.

#include "StartupTestSupport.h"
#include "FakeSpeechService.h"
#include "WindowGallery.h"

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

// Reaches the controls' own style options, which Qt keeps protected.
struct PushButtonOption : QPushButton
{
    using QPushButton::initStyleOption;
};
struct ToolButtonOption : QToolButton
{
    using QToolButton::initStyleOption;
};
struct LineEditOption : QLineEdit
{
    using QLineEdit::initStyleOption;
};
struct ComboBoxOption : QComboBox
{
    using QComboBox::initStyleOption;
};

QString tooBig(const QWidget *w, const QString &text, const QSize &needed, const QRect &room)
{
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(nameOf(w), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

void checkLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
        return;
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    const QFontMetrics fm = label->fontMetrics();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0)
        room.adjust(indent, 0, 0, 0);
    // QLabel draws plain text with these flags, so the box is the one it draws in.
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = fm.boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(label, label->text(), needed.size(), room);
}

// A button's caption (and its icon) within the part of the button its label is drawn in.
void checkButton(QAbstractButton *button, QStringList &problems)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.isEmpty())
        return;
    const QFontMetrics fm = button->fontMetrics();
    QRect room;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        QStyleOptionButton option;
        (push->*(&PushButtonOption::initStyleOption))(&option);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
        QStyleOptionToolButton option;
        (tool->*(&ToolButtonOption::initStyleOption))(&option);
        room = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        room.adjust(frame, frame, -frame, -frame);
    } else {
        room = button->rect();
    }
    QSize needed(fm.horizontalAdvance(text), fm.height());
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(button, text, needed, room);
}

// The room a field leaves its line of text, as QLineEdit lays it out.
QRect lineEditRoom(QLineEdit *field)
{
    QStyleOptionFrame option;
    (field->*(&LineEditOption::initStyleOption))(&option);
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return room.marginsRemoved(margins).adjusted(2, 1, -2, -1);
}

// A field's line of text fits its height (the width scrolls), with the room QLineEdit
// keeps around its text.
void checkLineEdit(QLineEdit *field, QStringList &problems)
{
    const QRect room = lineEditRoom(field);
    const QSize needed(0, field->fontMetrics().height());
    if (needed.height() > room.height())
        problems << tooBig(field, field->text(), needed, room);
}

void checkComboBox(QComboBox *popup, QStringList &problems)
{
    QStyleOptionComboBox option;
    (popup->*(&ComboBoxOption::initStyleOption))(&option);
    const QRect room =
        popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    const QFontMetrics fm = popup->fontMetrics();
    const QSize needed(fm.horizontalAdvance(popup->currentText()), fm.height());
    if (needed.width() > room.width() || needed.height() > room.height())
        problems << tooBig(popup, popup->currentText(), needed, room);
}

QStringList cutTexts(QWidget *window)
{
    QStringList problems;
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.prepend(window);
    for (QWidget *w : std::as_const(controls)) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label, problems);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            checkButton(button, problems);
        else if (auto *field = qobject_cast<QLineEdit *>(w); field && !qobject_cast<QComboBox *>(w->parentWidget()))
            checkLineEdit(field, problems);
        else if (auto *popup = qobject_cast<QComboBox *>(w))
            checkComboBox(popup, problems);
    }
    return problems;
}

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
