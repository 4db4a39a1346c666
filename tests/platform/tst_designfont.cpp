#include "AppTestMain.h"

#include "platform/DesignFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

class tst_designfont : public QObject
{
    Q_OBJECT
private slots:
    // Making the application object sets its font: every window made after it measures its
    // text in the desktop face at its design size, never in whatever "sans-serif" means here.
    void theApplicationFontIsTheDesktopFaceAtItsDesignSize()
    {
        const QFont font = QApplication::font();
        QCOMPARE(font.family(), DesignFont::family());
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(QFontInfo(font).family(), DesignFont::family());
        QVERIFY(!QFontInfo(font).fixedPitch());
        QLabel label(QStringLiteral("Create a New Recipe Book..."));
        QCOMPARE(QFontInfo(label.font()).family(), DesignFont::family());
    }

    void designFamiliesAreNamedFaces_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("desktop") << QString() << false;
        QTest::newRow("System") << QStringLiteral("System") << false;
        QTest::newRow("sans-serif") << QStringLiteral("sans-serif") << false;
        QTest::newRow("Helvetica") << QStringLiteral("Helvetica") << false;
        QTest::newRow("Geneva") << QStringLiteral("Geneva") << false;
        QTest::newRow("Times") << QStringLiteral("Times") << false;
        QTest::newRow("Courier") << QStringLiteral("Courier") << true;
    }

    // A generic alias resolves to fontconfig's favourite, a monospace face on some fresh
    // machines; the design's names become the faces the install step brings.
    void designFamiliesAreNamedFaces()
    {
        QFETCH(QString, design);
        QFETCH(bool, fixedPitch);
        const QString family = DesignFont::family(design);
        for (const char *generic : {"sans-serif", "serif", "monospace", "System", "Sans Serif"})
            QVERIFY2(family.compare(QLatin1String(generic), Qt::CaseInsensitive) != 0, qPrintable(family));
        const QFontInfo info(DesignFont::font(12, false, false, design));
        QCOMPARE(info.family(), family);
        QCOMPARE(info.fixedPitch(), fixedPitch);
    }

    // On screen a design size is a pixel size, whatever the screen's resolution says a
    // point is: a 12-unit caption is 12 pixels high, the height its rectangle was drawn for.
    void aDesignSizeIsAPixelSize()
    {
        for (int size : {9, 10, 12, 14, 18}) {
            const QFont font = DesignFont::font(size, true, true, QStringLiteral("Times"));
            QCOMPARE(QFontInfo(font).pixelSize(), size);
            QVERIFY(font.bold());
            QVERIFY(font.italic());
        }
        QFont base(QStringLiteral("Liberation Sans"));
        base.setPointSize(20);
        base.setBold(true);
        const QFont sized = DesignFont::sized(base, 12);
        QCOMPARE(QFontInfo(sized).pixelSize(), 12);
        QCOMPARE(sized.family(), base.family());
        QVERIFY(sized.bold());
        QLabel label;
        DesignFont::apply(&label, 10);
        QCOMPARE(QFontInfo(label.font()).pixelSize(), 10);
        // A size no font can have still gives a font that can be drawn.
        QCOMPARE(DesignFont::font(0).pixelSize(), 1);
    }
};

CV_APP_TEST_MAIN(tst_designfont)
#include "tst_designfont.moc"
