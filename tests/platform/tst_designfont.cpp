#include "AppTestMain.h"

#include "platform/DesignFont.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

#include <memory>

Q_DECLARE_METATYPE(DesignFont::Run)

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
        QCOMPARE(QFontInfo(font).pixelSize(), 12);
        QVERIFY(font.pointSizeF() > 0);
        QCOMPARE(QFontInfo(font).family(), DesignFont::family());
        QVERIFY(!QFontInfo(font).fixedPitch());
        QLabel label(QStringLiteral("Create a New Recipe Book..."));
        QCOMPARE(QFontInfo(label.font()).family(), DesignFont::family());
    }

    // The application's font is the design size in pixels on the screen of each logical
    // resolution, and has a point size, which Qt's own windows compute theirs from.
    void theApplicationFontIsTwelvePixelsWithAPointSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<qreal>("points");
        QTest::newRow("96 dpi") << 96 << 9.0;
        QTest::newRow("72 dpi") << 72 << 12.0;
        QTest::newRow("120 dpi") << 120 << 7.2;
        QTest::newRow("144 dpi") << 144 << 6.0;
        QTest::newRow("unknown: in pixels") << 0 << -1.0;
    }
    void theApplicationFontIsTwelvePixelsWithAPointSize()
    {
        QFETCH(int, dpi);
        QFETCH(qreal, points);
        const QFont font = DesignFont::applicationFont(dpi);
        QCOMPARE(font.family(), DesignFont::family());
        QCOMPARE(font.pointSizeF(), points);
        if (dpi > 0)
            QCOMPARE(qRound(font.pointSizeF() * dpi / 72.0), 12);
        else
            QCOMPARE(font.pixelSize(), 12);
    }

    // Qt's own dialogs that the program opens draw with the application's font, and no size
    // they compute from it comes out at zero or below (Page Setup's sample page is drawn at
    // a quarter of its point size): standard error stays quiet.
    void qtsOwnDialogsComputeNoFontSizeBelowZero_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Page Setup") << "page setup";
        QTest::newRow("Print") << "print";
    }
    void qtsOwnDialogsComputeNoFontSizeBelowZero()
    {
        QFETCH(QString, dialog);
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << text;
        });
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            std::unique_ptr<QDialog> shown;
            if (dialog == QLatin1String("page setup"))
                shown = std::make_unique<QPageSetupDialog>(&printer);
            else
                shown = std::make_unique<QPrintDialog>(&printer);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
            // Every page of a tabbed dialog, each drawn whole.
            const auto tabs = shown->findChildren<QTabWidget *>();
            for (QTabWidget *tab : tabs) {
                for (int i = 0; i < tab->count(); ++i) {
                    tab->setCurrentIndex(i);
                    (void)shown->grab();
                }
            }
            (void)shown->grab();
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(previous);
        const QStringList sizes = warnings.filter(QStringLiteral("QFont"));
        QVERIFY2(sizes.isEmpty(), qPrintable(sizes.join(u'\n')));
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

    // Italic text is drawn in every script that upright text is drawn in. Debian's standard
    // faces have Arabic only upright (DejaVu Sans), so Qt's fallback from an italic face
    // lands on an oblique without it: those letters are drawn upright instead. A script an
    // italic face has (Hebrew in DejaVu Sans Oblique, accented Latin, Greek, Cyrillic) keeps
    // its slant.
    void italicTextIsDrawnInEveryScript_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("staysItalic");
        const struct
        {
            const char *name;
            QString text;
            bool staysItalic;
        } samples[] = {
            {"Arabic", QStringLiteral("طبق الحمص بالطحينة"), false},
            {"Arabic with its vowel marks", QStringLiteral("مَقلُوبَة"), false},
            {"Arabic amid English", QStringLiteral("Serve with طحينة and lemon"), false},
            {"Hebrew", QStringLiteral("חומוס עם טחינה"), true},
            {"accented Latin", QStringLiteral("Crème brûlée, łódź"), true},
            {"Greek", QStringLiteral("μουσακάς"), true},
            {"Cyrillic", QStringLiteral("борщ"), true},
        };
        for (const QString &family : {QStringLiteral("Helvetica"), QStringLiteral("Times"), QString()})
            for (const bool bold : {false, true})
                for (const auto &sample : samples)
                    QTest::addRow("%s in %s%s", sample.name, family.isEmpty() ? "the desktop face" : qPrintable(family),
                                  bold ? " bold" : "")
                        << family << bold << sample.text << sample.staysItalic;
    }
    void italicTextIsDrawnInEveryScript()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(bool, staysItalic);
        const QFont font = DesignFont::font(12, bold, true, family);
        const QList<DesignFont::Run> runs = DesignFont::uprightRuns(font, text);
        QCOMPARE(runs.isEmpty(), staysItalic);
        QTextLayout layout(text, font);
        QList<QTextLayout::FormatRange> formats;
        for (const DesignFont::Run &run : runs) {
            QTextLayout::FormatRange range{int(run.start), int(run.length), {}};
            range.format.setFontItalic(false);
            formats << range;
        }
        layout.setFormats(formats);
        layout.beginLayout();
        layout.createLine().setLineWidth(10000);
        layout.endLayout();
        bool anyItalic = false;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(QStringLiteral("no glyph in %1 %2").arg(run.rawFont().familyName(),
                                                                                         run.rawFont().styleName())));
            anyItalic = anyItalic || run.rawFont().style() != QFont::StyleNormal;
        }
        // Only what the italic faces lack is upright: the rest keeps its slant.
        QCOMPARE(anyItalic, staysItalic || text.startsWith(QLatin1String("Serve")));
    }

    // The stretches drawn upright are whole letters with their marks, one for a phrase
    // (the blanks between its words with it), and nothing of the text around it.
    void theUprightStretchesOfAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<DesignFont::Run>>("runs");
        const QString tahini = QStringLiteral("طحينة");
        const QString hummus = QStringLiteral("الحمص");
        QTest::newRow("plain English") << QStringLiteral("Apple pie") << QList<DesignFont::Run>{};
        QTest::newRow("an Arabic word") << tahini << QList<DesignFont::Run>{{0, 5}};
        QTest::newRow("an Arabic phrase is one stretch")
            << hummus + QStringLiteral("  ") + tahini << QList<DesignFont::Run>{{0, 12}};
        QTest::newRow("blanks at its ends are not")
            << QStringLiteral(" ") + tahini + QStringLiteral(" ") << QList<DesignFont::Run>{{1, 5}};
        QTest::newRow("within English")
            << QStringLiteral("Serve with ") + tahini + QStringLiteral(" and ") + hummus
            << QList<DesignFont::Run>{{11, 5}, {21, 5}};
        QTest::newRow("a vowel mark goes with its letter")
            << QStringLiteral("aمَ") << QList<DesignFont::Run>{{1, 2}};
        QTest::newRow("Hebrew keeps its slant")
            << QStringLiteral("חומוס ") + tahini << QList<DesignFont::Run>{{6, 5}};
    }
    void theUprightStretchesOfAText()
    {
        QFETCH(QString, text);
        QFETCH(QList<DesignFont::Run>, runs);
        const QFont italic = DesignFont::font(14, false, true, QStringLiteral("Helvetica"));
        QCOMPARE(DesignFont::uprightRuns(italic, text), runs);
        // Upright text is drawn upright anyway.
        QVERIFY(DesignFont::uprightRuns(DesignFont::font(14, false, false, QStringLiteral("Helvetica")), text).isEmpty());
        // A cell of one font is upright where any of its text would be.
        QCOMPARE(DesignFont::forText(italic, text).italic(), runs.isEmpty());
    }
};

CV_APP_TEST_MAIN(tst_designfont)
#include "tst_designfont.moc"
