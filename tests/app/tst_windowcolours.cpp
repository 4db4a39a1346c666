// Every window built so far, opened on the program as it runs, on a light desktop and
// on a dark one (Fusion with a dark colour scheme, as a KDE or qt6ct user has it), with
// the windows' backdrop on and off: every text stands out from what it stands on. The
// labels on the light backdrop picture are dark whatever the desktop's colours, a row of
// a list is drawn in the list's own text colour, and a recipe page, drawn in black ink,
// has light paper behind it.
//
// The windows are drawn as the program draws them and looked at pixel by pixel: in the
// part of the window where a text stands, the most common shade is its ground and the
// pixel that differs most from it its ink (where a photo or an icon may stand beside the
// text, in a list's row or on a button, only a grey pixel counts as ink).

#include "StartupTestSupport.h"
#include "DarkDesktop.h"
#include "WindowGallery.h"

#include "windows/main/recipesWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour (sRGB), and the contrast of two of them: 1 for the
// same shade, 21 for black on white.
double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A text needs this much contrast with its ground to be read with ease.
constexpr double kReadable = 3.0;

struct Reading
{
    double ground = 0; // luminance of the most common shade
    double ink = 0;    // luminance of the pixel that differs most from it
    double contrast() const { return ::contrast(ground, ink); }
};

// The ground and the ink of a part of the image; with `greysOnly`, colourful pixels are
// taken for pictures, not ink.
Reading read(const QImage &image, const QRect &region, bool greysOnly = false)
{
    const QRect r = region.intersected(image.rect());
    QList<double> shades;
    QList<double> greys;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor colour = QColor::fromRgb(image.pixel(x, y));
            const double l = luminance(colour.rgb());
            shades << l;
            if (!greysOnly || colour.hsvSaturation() < 60)
                greys << l;
        }
    }
    Reading reading;
    if (shades.isEmpty())
        return reading;
    std::nth_element(shades.begin(), shades.begin() + shades.size() / 2, shades.end());
    reading.ground = shades.at(shades.size() / 2);
    reading.ink = reading.ground;
    for (double l : std::as_const(greys))
        if (contrast(l, reading.ground) > contrast(reading.ink, reading.ground))
            reading.ink = l;
    return reading;
}

// Reaches the controls' own style options, which Qt keeps protected.
struct CheckBoxOption : QCheckBox
{
    using QCheckBox::initStyleOption;
};
struct RadioButtonOption : QRadioButton
{
    using QRadioButton::initStyleOption;
};
struct PushButtonOption : QPushButton
{
    using QPushButton::initStyleOption;
};

// Where the text of a control is drawn, in the control's own coordinates; empty for a
// control that shows no text of its own here.
QRect textArea(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return {};
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text())
            .intersected(label->contentsRect());
    }
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton option;
        (box->*(&CheckBoxOption::initStyleOption))(&option);
        return box->text().isEmpty() ? QRect()
                                     : box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton option;
        (radio->*(&RadioButtonOption::initStyleOption))(&option);
        return radio->text().isEmpty()
            ? QRect()
            : radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto *push = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton option;
        (push->*(&PushButtonOption::initStyleOption))(&option);
        return push->text().isEmpty() ? QRect()
                                      : push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    if (auto *tool = qobject_cast<QToolButton *>(w))
        return tool->text().isEmpty() ? QRect() : tool->rect().adjusted(3, 3, -3, -3);
    if (auto *field = qobject_cast<QLineEdit *>(w))
        return field->text().isEmpty() ? QRect() : field->rect().adjusted(3, 3, -3, -3);
    if (auto *popup = qobject_cast<QComboBox *>(w))
        return popup->currentText().isEmpty() ? QRect() : popup->rect().adjusted(3, 3, -22, -3);
    return {};
}

// Every text of the window that does not stand out from its ground, one a line.
QStringList unreadableTexts(QWidget *window)
{
    const QImage image = window->grab().toImage();
    QStringList problems;
    auto check = [&](const QString &what, const QRect &area, bool besidePictures) {
        if (area.width() < 3 || area.height() < 3)
            return;
        const Reading r = read(image, area, besidePictures);
        if (r.contrast() < kReadable)
            problems << QStringLiteral("%1 at %2,%3: contrast %4")
                            .arg(what)
                            .arg(area.x())
                            .arg(area.y())
                            .arg(r.contrast(), 0, 'f', 2);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        const QRect area = textArea(w);
        if (!area.isEmpty())
            check(nameOf(w), QRect(w->mapTo(window, area.topLeft()), area.size()),
                  qobject_cast<QAbstractButton *>(w) != nullptr);
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    const QRect cell = view->visualRect(index).intersected(view->viewport()->rect());
                    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
                    // A rating is shown as stars, a picture, not as the number it holds.
                    static const QRegularExpression number(QStringLiteral("^\\d+$"));
                    if (cell.isEmpty() || text.isEmpty() || number.match(text).hasMatch())
                        continue;
                    check(QStringLiteral("%1 row %2 column %3").arg(nameOf(view)).arg(row).arg(column),
                          QRect(view->viewport()->mapTo(window, cell.topLeft()), cell.size()), true);
                }
            }
        }
    }
    return problems;
}

// A recipe page and the shopping list are drawn in black ink: what shows behind them
// must be light.
QStringList pagesOnDarkGround(QWidget *window)
{
    const QImage image = window->grab().toImage();
    QStringList problems;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!w->isVisible() || (name != QLatin1String("presentCanvas") && name != QLatin1String("ShoppingListCanvas")))
            continue;
        const Reading r = read(image, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
        if (contrast(r.ground, 0.0) < 4.5)
            problems << QStringLiteral("%1: black ink on a ground of contrast %2")
                            .arg(nameOf(w))
                            .arg(contrast(r.ground, 0.0), 0, 'f', 2);
    }
    return problems;
}

bool darkDesktop()
{
    return QByteArray(QTest::currentDataTag()).contains("dark desktop");
}

bool withBackdrop()
{
    return !QByteArray(QTest::currentDataTag()).contains("no backdrop");
}

} // namespace

class tst_windowcolours : public QObject
{
    Q_OBJECT

    std::unique_ptr<GalleryProgram> program;
    QPalette m_desktop;

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        m_desktop = QApplication::palette();
    }

    void init()
    {
        QApplication::setPalette(darkDesktop() ? DarkDesktop::palette() : m_desktop);
        program = std::make_unique<GalleryProgram>(withBackdrop());
        QVERIFY(WindowRegistry::instance().instanceOf<recipesWindow>());
    }

    void cleanup()
    {
        program.reset();
        QApplication::setPalette(m_desktop);
    }

    void everyTextStandsOutFromItsGround_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *desktop : {"light desktop", "dark desktop"})
            for (const char *backdrop : {"backdrop", "no backdrop"})
                for (const QString &name : WindowGallery::names())
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(name, QLatin1String(desktop),
                                                                              QLatin1String(backdrop))))
                        << name;
    }

    void everyTextStandsOutFromItsGround()
    {
        QFETCH(QString, window);
        const QPointer<QWidget> w = WindowGallery::open(window);
        QVERIFY2(w, qPrintable(window));
        QVERIFY(w->isVisible());
        QStringList problems = unreadableTexts(w);
        problems << pagesOnDarkGround(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

CV_APP_TEST_MAIN(tst_windowcolours)
#include "tst_windowcolours.moc"
