#include "AppTestMain.h"
#include "DictionaryWindowFixture.h"

#include "platform/LockedLayout.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/dictionaries/PreparationsWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QtTest>

using namespace dictionarytest;

// The labels and buttons of the dictionary windows and their removal sheets show their
// whole text in the system font, however large the cook has made it: a larger font grows
// the window's design, and at the usual font the design stays as drawn.
class DictionaryTextFitTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.start(); }
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
        m_fixture.finish();
    }
    void initTestCase() { m_font = QApplication::font(); }

    void windowsShowTheirText_data();
    void windowsShowTheirText();
    void sheetsShowTheirText_data();
    void sheetsShowTheirText();

private:
    // The program's font made `scale` times as large, however its size is given.
    QFont scaledFont(double scale) const
    {
        QFont font = m_font;
        if (m_font.pointSizeF() > 0)
            font.setPointSizeF(m_font.pointSizeF() * scale);
        else
            font.setPixelSize(qRound(m_font.pixelSize() * scale));
        return font;
    }
    // A larger font for the whole program, or (a negative scale) for labels and buttons
    // alone, as a desktop's theme gives it to some kinds of control and a style sheet
    // when the control is polished.
    void useLargerFont(double scale) const
    {
        if (scale > 0) {
            QApplication::setFont(scaledFont(scale));
            return;
        }
        const int pixels = QFontInfo(m_font).pixelSize();
        qApp->setStyleSheet(QStringLiteral("QLabel, QToolButton, QPushButton { font-size: %1px; }")
                                .arg(qRound(pixels * -scale)));
    }
    // Where a control's text is drawn: the label's text where its alignment puts it, the
    // button's caption as its whole area.
    static QRect textRect(const QWidget *w)
    {
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->wordWrap())
                return w->geometry();
            return QStyle::alignedRect(label->layoutDirection(), label->alignment(), label->sizeHint(),
                                       w->geometry());
        }
        return w->geometry();
    }
    // Every text control of the container shows its text whole, inside the container,
    // and no two texts stand on each other.
    static void checkTextShows(const QWidget *container)
    {
        QList<const QWidget *> texts;
        for (const QWidget *w : container->findChildren<QWidget *>()) {
            if (w->isWindow() || w->parentWidget() != container)
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(w)) {
                const int wanted = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                QVERIFY2(label->height() >= wanted, qPrintable(label->text()));
                if (!label->wordWrap())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
                texts << w;
            } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
                if (button->text().size() < 2)
                    continue; // "+" and "-"
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
                QVERIFY2(button->height() >= button->fontMetrics().height(), qPrintable(button->text()));
                texts << w;
            }
        }
        QVERIFY(!texts.isEmpty());
        for (const QWidget *w : texts)
            QVERIFY2(container->rect().contains(textRect(w)), qPrintable(w->objectName()));
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!textRect(texts[i]).intersects(textRect(texts[j])),
                         qPrintable(texts[i]->objectName() + " / " + texts[j]->objectName()));
    }

    DictionaryWindowFixture m_fixture;
    QFont m_font;
};

void DictionaryTextFitTest::windowsShowTheirText_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("fontScale");
    QTest::addColumn<QSize>("design"); // the window's content at the usual font
    const QList<std::pair<const char *, QSize>> windows{
        {"ingredients", QSize(649, 500)}, {"units", QSize(560, 500)}, {"preparations", QSize(400, 500)}};
    for (int i = 0; i < windows.size(); ++i) {
        QTest::addRow("%s, usual font", windows[i].first) << i << 1.0 << windows[i].second;
        QTest::addRow("%s, half again as large", windows[i].first) << i << 1.5 << windows[i].second;
        QTest::addRow("%s, twice as large", windows[i].first) << i << 2.0 << windows[i].second;
        QTest::addRow("%s, larger labels and buttons", windows[i].first) << i << -1.8 << windows[i].second;
    }
}

void DictionaryTextFitTest::windowsShowTheirText()
{
    QFETCH(int, window);
    QFETCH(double, fontScale);
    QFETCH(QSize, design);
    useLargerFont(fontScale);

    DictionaryWindow *w = nullptr;
    switch (window) {
    case 0: w = IngredientsWindow::sharedInstance(); break;
    case 1: w = MeasurementsWindow::sharedInstance(); break;
    default: w = PreparationsWindow::sharedInstance(); break;
    }
    QVERIFY(w);
    QApplication::processEvents();
    QWidget *central = w->centralWidget();
    if (fontScale == 1.0) {
        // The other side: nothing grows where the text fits as drawn.
        QCOMPARE(qobject_cast<LockedLayout *>(central->layout())->designSize(), design);
        QCOMPARE(central->width(), design.width());
    } else {
        QVERIFY(central->width() > design.width());
    }
    checkTextShows(central);
    // Made no wider than the screen allows, and as small as the cook may make it, the
    // text still shows.
    w->resize(w->minimumSize());
    QApplication::processEvents();
    checkTextShows(central);
}

void DictionaryTextFitTest::sheetsShowTheirText_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<double>("fontScale");
    const char *members[] = {"ingredient", "unit", "preparation"};
    for (int i = 0; i < 3; ++i) {
        const char *member = members[i];
        QTest::addRow("%s, usual font", member) << i << 1.0;
        QTest::addRow("%s, half again as large", member) << i << 1.5;
        QTest::addRow("%s, twice as large", member) << i << 2.0;
        QTest::addRow("%s, larger labels and buttons", member) << i << -1.8;
    }
}

void DictionaryTextFitTest::sheetsShowTheirText()
{
    QFETCH(int, member);
    QFETCH(double, fontScale);
    useLargerFont(fontScale);

    QWidget window;
    ConfirmDeleteSheet *sheet = nullptr;
    switch (member) {
    case 0:
        sheet = new ConfirmDeleteIngrWindow(&window);
        sheet->setWarning(ConfirmDeleteIngrWindow::message(QStringLiteral("extra virgin olive oil")));
        break;
    case 1:
        sheet = new ConfirmDeleteMeasureWindow(&window);
        sheet->setWarning(ConfirmDeleteMeasureWindow::message(QStringLiteral("tablespoon/tablespoons")));
        break;
    default:
        sheet = new ConfirmDeletePrepWindow(&window);
        sheet->setWarning(ConfirmDeletePrepWindow::message(QStringLiteral("finely chopped")));
        break;
    }
    sheet->show();
    QApplication::processEvents();
    if (fontScale == 1.0)
        QCOMPARE(sheet->size(), QSize(340, 160));
    checkTextShows(sheet);
}

CV_APP_TEST_MAIN(DictionaryTextFitTest)
#include "tst_dictionarytextfit.moc"
