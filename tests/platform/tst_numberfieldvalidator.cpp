// The nutrition panel's number fields: what they admit as the keys are typed, and that
// what they admit is read as every amount is read.

#include "AppTestMain.h"

#include "model/AppCore.h"
#include "platform/NumberFieldValidator.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

class tst_numberfieldvalidator : public QObject
{
    Q_OBJECT
private slots:
    // Both sides of a field's mask, whichever decimal mark is typed: what it holds, what
    // it holds only while the cook types on ("1,20" on its way to "1,200"), what it
    // refuses at the key; and what it keeps once the cook is done with it.
    void states_data()
    {
        QTest::addColumn<bool>("decimal"); // up to four digits and a decimal, else five whole digits
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("read");   // the value every reader takes from an admitted text
        QTest::addColumn<QString>("kept");  // what the field keeps once left
        const int ok = QValidator::Acceptable;
        const int onTheWay = QValidator::Intermediate;
        const int refused = QValidator::Invalid;
        QTest::newRow("empty") << true << "" << ok << 0.0 << "";
        QTest::newRow("whole") << true << "1234" << ok << 1234.0 << "1234";
        QTest::newRow("one decimal") << true << "1234.5" << ok << 1234.5 << "1234.5";
        QTest::newRow("decimal comma") << true << "1,5" << ok << 1.5 << "1,5";
        QTest::newRow("decimal point") << true << "2.5" << ok << 2.5 << "2.5";
        QTest::newRow("decimal comma, 2,5") << true << "2,5" << ok << 2.5 << "2,5";
        QTest::newRow("a point at the end") << true << "12." << ok << 12.0 << "12.";
        QTest::newRow("thousands") << true << "1,200" << ok << 1200.0 << "1,200";
        QTest::newRow("thousands and a decimal") << true << "1,200.5" << ok << 1200.5 << "1,200.5";
        QTest::newRow("1,050") << true << "1,050" << ok << 1050.0 << "1,050";
        // Two decimals behind a comma pass while typed, on their way to a group of
        // thousands; left so, the field keeps one decimal, as with a point.
        QTest::newRow("thousands on the way") << true << "1,20" << onTheWay << 0.0 << "1,2";
        QTest::newRow("2,75") << true << "2,75" << onTheWay << 0.0 << "2,7";
        QTest::newRow("1,25") << true << "1,25" << onTheWay << 0.0 << "1,2";
        QTest::newRow("9,99") << true << "9,99" << onTheWay << 0.0 << "9,9";
        QTest::newRow("a comma waiting for a digit") << true << "12," << onTheWay << 0.0 << "12";
        QTest::newRow("a point alone") << true << "." << onTheWay << 0.0 << "";
        QTest::newRow("two decimals after a point") << true << "1.25" << refused << 0.0 << "";
        QTest::newRow("2.75") << true << "2.75" << refused << 0.0 << "";
        QTest::newRow("five digits") << true << "12345" << refused << 0.0 << "";
        QTest::newRow("five digits grouped") << true << "12,345" << refused << 0.0 << "";
        QTest::newRow("two decimals") << true << "12.34" << refused << 0.0 << "";
        QTest::newRow("two decimals after a comma and two digits") << true << "12,34" << refused << 0.0 << "";
        QTest::newRow("a point before three digits") << true << "1.200" << refused << 0.0 << "";
        QTest::newRow("three decimals after a lone 0") << true << "0,750" << refused << 0.0 << "";
        QTest::newRow("two decimals after a lone 0") << true << "0,75" << refused << 0.0 << "";
        QTest::newRow("a decimal comma after thousands") << true << "1,200,5" << refused << 0.0 << "";
        QTest::newRow("two marks") << true << "1,5.5" << refused << 0.0 << "";
        QTest::newRow("a comma first") << true << ",5" << refused << 0.0 << "";
        QTest::newRow("a minus sign") << true << "-3" << refused << 0.0 << "";
        QTest::newRow("a letter") << true << "12g" << refused << 0.0 << "";
        QTest::newRow("a blank") << true << "1 2" << refused << 0.0 << "";
        QTest::newRow("whole, five digits") << false << "12345" << ok << 12345.0 << "12345";
        QTest::newRow("whole, six digits") << false << "123456" << refused << 0.0 << "";
        QTest::newRow("whole, a comma") << false << "1," << refused << 0.0 << "";
        QTest::newRow("whole, a point") << false << "1." << refused << 0.0 << "";
        QTest::newRow("whole, thousands") << false << "1,200" << refused << 0.0 << "";
        QTest::newRow("whole, a minus sign") << false << "-3" << refused << 0.0 << "";
    }
    void states()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(double, read);
        QFETCH(QString, kept);
        const auto field = decimal ? std::make_unique<NumberFieldValidator>(4, 1, true)
                                   : std::make_unique<NumberFieldValidator>(5, 0, false);
        QCOMPARE(int(field->stateOf(text)), state);
        if (state == QValidator::Acceptable)
            QCOMPARE(AppCore::leadingNumber(AppCore::plainNumbers(text)), read);
        if (state == QValidator::Invalid)
            return;
        // What the field keeps once the cook is done with it, and the recipe with it.
        QString fixed = text;
        field->fixup(fixed);
        QCOMPARE(fixed, kept);
        QCOMPARE(int(field->stateOf(fixed)), int(QValidator::Acceptable));
        QLineEdit line;
        line.setValidator(field.get());
        line.setText(text);
        QCOMPARE(NumberFieldValidator::settledText(&line), kept);
    }
};

CV_APP_TEST_MAIN(tst_numberfieldvalidator)
#include "tst_numberfieldvalidator.moc"
