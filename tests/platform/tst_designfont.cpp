#include "AppTestMain.h"

#include "platform/DesignFont.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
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

    // Recipes come in every language: Chinese, Japanese and Korean text is drawn with
    // real glyphs, in the windows' face and the pages' faces, never as empty boxes (a
    // machine with only the Latin faces has none for them: tools/deps.sh brings one).
    void chineseJapaneseAndKoreanTextIsDrawn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        const QStringList samples = {
            QStringLiteral("\u7EA2\u70E7\u8089"),                 // Chinese: red-braised pork
            QStringLiteral("\u8089\u3058\u3083\u304C"),          // Japanese, kanji and hiragana
            QStringLiteral("\u30AB\u30EC\u30FC\u30E9\u30A4\u30B9"), // Japanese katakana
            QStringLiteral("\uAE40\uCE58\uCC0C\uAC1C"),          // Korean
        };
        const QStringList names = {QStringLiteral("Chinese"), QStringLiteral("Japanese"), QStringLiteral("katakana"),
                                   QStringLiteral("Korean")};
        for (const QString &family : {QString(), QStringLiteral("Helvetica"), QStringLiteral("Times")})
            for (qsizetype i = 0; i < samples.size(); ++i)
                QTest::addRow("%s in %s", qPrintable(names.at(i)),
                              family.isEmpty() ? "the desktop face" : qPrintable(family))
                    << family << samples.at(i);
    }
    void chineseJapaneseAndKoreanTextIsDrawn()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QTextLayout layout(text, DesignFont::font(12, false, false, family));
        layout.beginLayout();
        layout.createLine().setLineWidth(10000);
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(QStringLiteral("no glyph in %1").arg(run.rawFont().familyName())));
            glyphs += run.glyphIndexes().size();
        }
        QCOMPARE(glyphs, text.size());
    }
};

CV_APP_TEST_MAIN(tst_designfont)
#include "tst_designfont.moc"
