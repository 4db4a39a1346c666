// A number field typed key by key: a character its mask refuses is told, and what is
// typed straight on after it is refused too, so digits never join across it.

#include "AppTestMain.h"
#include "FakeAlertSound.h"

#include "platform/ClipboardService.h"
#include "platform/FieldPasteRule.h"
#include "platform/NumberFieldValidator.h"
#include "platform/RefusedKeyAlert.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

const QString kWholeRule = QStringLiteral("Type a whole number of up to five digits.");

// A window with a number field and a button to leave it for.
struct Form
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *field = new QLineEdit(window.get());
    QPushButton *other = new QPushButton(QStringLiteral("Other"), window.get());

    explicit Form(bool decimals)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        layout->addWidget(other);
        field->setValidator(decimals ? new NumberFieldValidator(4, 1, true, field)
                                     : new NumberFieldValidator(5, 0, false, field));
        RefusedKeyAlert::attach(field, kWholeRule);
        FieldPasteRule::attach(field, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        window->show();
        window->activateWindow();
        field->setFocus();
    }

    // Plays the steps: a character is typed; "<End>", "<Backspace>", "<Shift>" are keys,
    // "<Click>" a click in the field, "<Away>" the focus going to the button and back,
    // "<Paste:...>" a paste of the text after the colon.
    void play(const QStringList &steps) const
    {
        for (const QString &step : steps) {
            if (step == QLatin1String("<End>")) {
                QTest::keyClick(field, Qt::Key_End);
            } else if (step == QLatin1String("<Backspace>")) {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else if (step == QLatin1String("<Shift>")) {
                QTest::keyClick(field, Qt::Key_Shift, Qt::ShiftModifier);
            } else if (step == QLatin1String("<Click>")) {
                QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 3, field->height() / 2));
            } else if (step == QLatin1String("<Away>")) {
                other->setFocus(Qt::TabFocusReason);
                field->setFocus(Qt::TabFocusReason);
                field->end(false);
            } else if (step.startsWith(QLatin1String("<Paste:"))) {
                ClipboardService::instance()->setText(step.mid(7, step.size() - 8));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                for (const QChar c : step)
                    QTest::keyClick(field, c.toLatin1());
            }
        }
    }
};

} // namespace

class tst_refusedkeyalert : public QObject
{
    Q_OBJECT
private slots:
    void digitsNeverJoinAcrossARefusedCharacter_data()
    {
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // Caught: the digits after a refused mark or letter, typed straight on.
        QTest::newRow("2,75 in whole numbers") << false << QStringList{"2,75"} << "2" << 3;
        QTest::newRow("1.5 in whole numbers") << false << QStringList{"1.5"} << "1" << 2;
        QTest::newRow("a letter first") << false << QStringList{"x12"} << "" << 3;
        QTest::newRow("1 / 2") << false << QStringList{"1 / 2"} << "1" << 4;
        QTest::newRow("a letter among decimals") << true << QStringList{"12a5"} << "12" << 2;
        QTest::newRow("a second decimal") << true << QStringList{"1.25"} << "1.2" << 1;
        QTest::newRow("past the length") << false << QStringList{"1234567"} << "12345" << 2;
        QTest::newRow("Shift alone goes on typing") << false << QStringList{"1,", "<Shift>", "5"} << "1" << 2;
        // Passed: a mark the mask takes, and typing begun afresh where the cook put the
        // caret again, deleted or came back.
        QTest::newRow("2,75 with decimals") << true << QStringList{"2,75"} << "2,75" << 0;
        QTest::newRow("1,200 with thousands") << true << QStringList{"1,200"} << "1,200" << 0;
        QTest::newRow("digits") << false << QStringList{"250"} << "250" << 0;
        QTest::newRow("after End") << false << QStringList{"1,", "<End>", "5"} << "15" << 1;
        QTest::newRow("after Backspace") << false << QStringList{"12,", "<Backspace>", "5"} << "15" << 1;
        QTest::newRow("after a click") << false << QStringList{"1,", "<Click>", "5"} << "15" << 1;
        QTest::newRow("after leaving") << false << QStringList{"1,", "<Away>", "5"} << "15" << 1;
        // A refused paste stops no typing: it put nothing before the caret.
        QTest::newRow("after a refused paste") << false << QStringList{"<Paste:1,5>", "5"} << "5" << 1;
        QTest::newRow("after a paste taken") << false << QStringList{"1,", "<Paste:2>", "3"} << "123" << 1;
    }
    void digitsNeverJoinAcrossARefusedCharacter()
    {
        QFETCH(bool, decimals);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        FakeAlertSound sound;
        Form form(decimals);
        QVERIFY(QTest::qWaitForWindowActive(form.window.get()));
        form.play(steps);
        QCOMPARE(form.field->text(), shown);
        QCOMPARE(sound.beeps(), beeps);
        if (beeps > 0)
            QCOMPARE(QToolTip::text(), kWholeRule);
        QToolTip::hideText();
    }
};

CV_APP_TEST_MAIN(tst_refusedkeyalert)
#include "tst_refusedkeyalert.moc"
