// The nutrition panel's number fields: what they admit as the keys are typed, and that
// what they admit is read as every amount is read.

#include "AppTestMain.h"

#include "model/AppCore.h"
#include "platform/NumberFieldValidator.h"

#include <QtTest>

#include <memory>

class tst_numberfieldvalidator : public QObject
{
    Q_OBJECT
private slots:
    void states_data()
    {
        QTest::addColumn<bool>("decimal"); // up to four digits and a decimal, else five whole digits
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("read"); // the value every reader takes from an admitted text
        const int ok = QValidator::Acceptable;
        const int onTheWay = QValidator::Intermediate;
        const int refused = QValidator::Invalid;
        QTest::newRow("empty") << true << "" << ok << 0.0;
        QTest::newRow("whole") << true << "1234" << ok << 1234.0;
        QTest::newRow("one decimal") << true << "1234.5" << ok << 1234.5;
        QTest::newRow("decimal comma") << true << "1,5" << ok << 1.5;
        QTest::newRow("a point at the end") << true << "12." << ok << 12.0;
        QTest::newRow("thousands") << true << "1,200" << ok << 1200.0;
        QTest::newRow("thousands and a decimal") << true << "1,200.5" << ok << 1200.5;
        QTest::newRow("thousands on the way") << true << "1,20" << onTheWay << 0.0;
        QTest::newRow("a comma waiting for a digit") << true << "12," << onTheWay << 0.0;
        QTest::newRow("a point alone") << true << "." << onTheWay << 0.0;
        QTest::newRow("five digits") << true << "12345" << refused << 0.0;
        QTest::newRow("five digits grouped") << true << "12,345" << refused << 0.0;
        QTest::newRow("two decimals") << true << "12.34" << refused << 0.0;
        QTest::newRow("a point before three digits") << true << "1.200" << refused << 0.0;
        QTest::newRow("three decimals after a lone 0") << true << "0,750" << refused << 0.0;
        QTest::newRow("a decimal comma after thousands") << true << "1,200,5" << refused << 0.0;
        QTest::newRow("two marks") << true << "1,5.5" << refused << 0.0;
        QTest::newRow("a comma first") << true << ",5" << refused << 0.0;
        QTest::newRow("a letter") << true << "12g" << refused << 0.0;
        QTest::newRow("a blank") << true << "1 2" << refused << 0.0;
        QTest::newRow("whole, five digits") << false << "12345" << ok << 12345.0;
        QTest::newRow("whole, six digits") << false << "123456" << refused << 0.0;
        QTest::newRow("whole, a comma") << false << "1," << refused << 0.0;
        QTest::newRow("whole, a point") << false << "1." << refused << 0.0;
    }
    void states()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(double, read);
        const auto field = decimal ? std::make_unique<NumberFieldValidator>(4, 1, true)
                                   : std::make_unique<NumberFieldValidator>(5, 0, false);
        QCOMPARE(int(field->stateOf(text)), state);
        if (state == QValidator::Acceptable)
            QCOMPARE(AppCore::leadingNumber(AppCore::plainNumbers(text)), read);
    }
};

CV_APP_TEST_MAIN(tst_numberfieldvalidator)
#include "tst_numberfieldvalidator.moc"
