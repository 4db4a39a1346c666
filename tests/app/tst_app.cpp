#include "AppTestMain.h"

class tst_app : public QObject
{
    Q_OBJECT
private slots:
    void applicationObjectIsReachable()
    {
        QVERIFY(App::instance() != nullptr);
        QVERIFY(!App::instance()->quitOnLastWindowClosed());
    }
};

CV_APP_TEST_MAIN(tst_app)
#include "tst_app.moc"
