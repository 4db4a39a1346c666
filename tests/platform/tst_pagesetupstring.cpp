/*
 * Checks the one-line text form of a page setup: paper, orientation, four margins in points and a
 * printer name, parted by semicolons. The early tests write lines with toString() and read them
 * back with parse(), and a table of malformed lines must yield no setup at all. The later ones put
 * lines onto a QPrinter through applyTo() and applyOrDefault(), widen margins to the printable
 * area, and take a line from a printer. These printers are set to PDF output, so the results do
 * not hang on an attached device.
 */
#include "AppTestMain.h"

#include "platform/PageSetupString.h"

#include <QPrinter>

namespace {

// Fixes the unit to points, so the margins in the tests are the very numbers expected in the text.
// QMarginsF takes them as left, top, right, bottom, the order in which the line holds them.
QPageLayout layout(QPageSize size, QPageLayout::Orientation orientation, QMarginsF margins)
{
    return QPageLayout(size, orientation, margins, QPageLayout::Point);
}

} // namespace

class tst_pagesetupstring : public QObject
{
    Q_OBJECT
private slots:
    void writesOneReadableLine()
    {
        QCOMPARE(PageSetupString::toString(layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  QMarginsF(36, 36, 36, 36)),
                                           QStringLiteral("Kitchen Laser")),
                 QStringLiteral("A4;portrait;36;36;36;36;Kitchen Laser"));
        // A size without a standard name is written as width x height in points. ExactMatch keeps
        // QPageSize from snapping to a standard paper of nearly the same size. With no printer,
        // the line still ends in its separator.
        QCOMPARE(PageSetupString::toString(layout(QPageSize(QSizeF(300, 400.5), QPageSize::Point, QString(),
                                                            QPageSize::ExactMatch),
                                                  QPageLayout::Landscape, QMarginsF(18.25, 9, 0, 12.5)),
                                           QString()),
                 QStringLiteral("300x400.5;landscape;18.25;9;0;12.5;"));
    }

    void readsBackWhatItWrote_data()
    {
        QTest::addColumn<QPageLayout>("pageLayout");
        QTest::addColumn<QString>("printer");
        QTest::newRow("A4 portrait") << layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(36, 36, 36, 36))
                                     << "Kitchen Laser";
        QTest::newRow("Letter landscape, no printer")
            << layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 24, 30, 42)) << "";
        // Four different margins, some fractional and one zero, so that swapped fields, rounding
        // or a dropped zero would show up.
        QTest::newRow("Legal, uneven margins") << layout(QPageSize(QPageSize::Legal), QPageLayout::Portrait,
                                                         QMarginsF(0.5, 72, 10.75, 0))
                                               << "HP_LaserJet_4050";
        QTest::newRow("custom size") << layout(QPageSize(QSizeF(360, 504), QPageSize::Point, QString(),
                                                         QPageSize::ExactMatch),
                                               QPageLayout::Portrait, QMarginsF(20, 20, 20, 20))
                                     << "Card Printer";
        // The name is the last field, so whatever follows the sixth semicolon belongs to it,
        // further semicolons and blanks included. Splitting the whole line at each semicolon would
        // cut it to "Office".
        QTest::newRow("printer name with separators")
            << layout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))
            << "Office; 2nd floor; x=1";
    }

    void readsBackWhatItWrote()
    {
        QFETCH(QPageLayout, pageLayout);
        QFETCH(QString, printer);
        const QString line = PageSetupString::toString(pageLayout, printer);
        const std::optional<PageSetupString::PageSetup> setup = PageSetupString::parse(line);
        // Stops the test with the offending line in the message before the empty optional could be
        // dereferenced below.
        QVERIFY2(setup, qPrintable(line));
        QCOMPARE(setup->printerName, printer);
        QCOMPARE(setup->layout.orientation(), pageLayout.orientation());
        QCOMPARE(setup->layout.pageSize().id(), pageLayout.pageSize().id());
        // The id alone is not enough: custom sizes share the id Custom, so only the dimensions
        // tell 360 x 504 from another custom paper.
        QCOMPARE(setup->layout.pageSize().size(QPageSize::Point), pageLayout.pageSize().size(QPageSize::Point));
        QCOMPARE(setup->layout.margins(QPageLayout::Point), pageLayout.margins(QPageLayout::Point));
        // Writing the parsed setup again must give the identical line, so repeated loading and
        // saving does not let the values drift.
        QCOMPARE(PageSetupString::toString(setup->layout, setup->printerName), line);
    }

    void aPrinterNameCannotAddLines()
    {
        // The name carries a line feed, a carriage return, a tab and U+2028, the Unicode line
        // separator. They are removed rather than replaced by blanks, so the words on either side
        // close up, while ordinary characters such as angle brackets stay.
        const QString line = PageSetupString::toString(
            layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)),
            QStringLiteral("Evil\n<key>bookPath</key>\r\tPrinter\x2028"));
        QVERIFY(!line.contains(QLatin1Char('\n')));
        QVERIFY(!line.contains(QLatin1Char('\r')));
        QVERIFY(!line.contains(QLatin1Char('\t')));
        QVERIFY(!line.contains(QChar::LineSeparator));
        QCOMPARE(PageSetupString::parse(line)->printerName, QStringLiteral("Evil<key>bookPath</key>Printer"));
    }

    void sizesAndOrientationsAreReadWithoutRegardToCase()
    {
        // Blanks around a field are ignored too: " letter " and " 36" are read as if they stood
        // alone. The final semicolon supplies the empty printer field.
        const std::optional<PageSetupString::PageSetup> setup
            = PageSetupString::parse(QStringLiteral(" letter ; LANDSCAPE ;36; 36 ;36;36;"));
        QVERIFY(setup);
        QCOMPARE(setup->layout.pageSize().id(), QPageSize::Letter);
        QCOMPARE(setup->layout.orientation(), QPageLayout::Landscape);
    }

    void anythingElseIsNotAPageSetup_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        // The length is passed because the literal holds zero bytes, at which a conversion without
        // it would stop.
        QTest::newRow("an old binary setup") << QString::fromLatin1("\x03\x00\x00\x00\x48\x00\x48PMPageFormat%@!", 16);
        QTest::newRow("base64 blob") << "AAAAAAIAAAAAAAAAAAAAAAAAAAA=";
        QTest::newRow("too few fields") << "A4;portrait;36;36;36";
        // Six values are not enough: the semicolon before the printer name is required even when
        // the name is empty, as toString() writes it.
        QTest::newRow("six fields, no printer field") << "A4;portrait;36;36;36;36";
        QTest::newRow("unknown paper") << "Napkin;portrait;36;36;36;36;";
        QTest::newRow("custom without height") << "600x;portrait;36;36;36;36;";
        // The margins are zero in this and the next two rows, so the refusal is due to the paper
        // size and not to margins that do not fit.
        QTest::newRow("custom zero") << "0x0;portrait;0;0;0;0;";
        QTest::newRow("custom huge") << "1e9x1e9;portrait;0;0;0;0;";
        QTest::newRow("custom not a number") << "nanxnan;portrait;0;0;0;0;";
        QTest::newRow("bad orientation") << "A4;sideways;36;36;36;36;";
        QTest::newRow("margin not a number") << "A4;portrait;abc;36;36;36;";
        QTest::newRow("margin empty") << "A4;portrait;;36;36;36;";
        QTest::newRow("negative margin") << "A4;portrait;-5;36;36;36;";
        QTest::newRow("margin infinite") << "A4;portrait;inf;36;36;36;";
        // 1e400 lies beyond the largest double, about 1.8e308.
        QTest::newRow("margin overflowing") << "A4;portrait;1e400;36;36;36;";
        // A4 is 595 x 842 points, and left and right together take 300 + 300 = 600, just more than
        // the width.
        QTest::newRow("margins wider than the page") << "A4;portrait;300;36;300;36;";
        // The fit is judged after turning the page: top and bottom take 600 of a height that is
        // now 595, though they would fit the 842 of a portrait page.
        QTest::newRow("margins taller than a landscape page") << "A4;landscape;36;300;36;300;";
        QTest::newRow("comma separated") << "A4,portrait,36,36,36,36,";
    }

    void anythingElseIsNotAPageSetup()
    {
        QFETCH(QString, line);
        QVERIFY(!PageSetupString::parse(line));
    }

    void thePrinterTakesTheLayoutOnlyFromALineThatParses()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A known starting layout, so that the refused line can be shown to have changed nothing.
        const QPageLayout before = layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
        printer.setPageLayout(before);

        QVERIFY(!PageSetupString::applyTo(QStringLiteral("garbage"), printer));
        QVERIFY(printer.pageLayout().isEquivalentTo(before));

        // An unknown printer name does not make the line fail: applyTo() still returns true and
        // sets paper, orientation and margins.
        QVERIFY(PageSetupString::applyTo(QStringLiteral("Letter;landscape;18;18;18;18;No Such Printer"), printer));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(18, 18, 18, 18));
        // A printer that is not attached is not chosen.
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QVERIFY(printer.printerName() != QStringLiteral("No Such Printer"));
    }

    // A page nobody has set up still keeps its text clear of the paper's edge; a page
    // setup's own margins are kept, and a line that does not parse is no page setup.
    void aPageHasMarginsWithoutAPageSetup_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<double>>("margins");
        const double d = PageSetupString::defaultMargin;
        QTest::newRow("no page setup") << QString() << QList<double>{d, d, d, d};
        QTest::newRow("one that does not parse") << QStringLiteral("garbage") << QList<double>{d, d, d, d};
        // Four different values, so that a margin put on the wrong side is noticed.
        QTest::newRow("the page setup's own") << QStringLiteral("A4;portrait;50;60;70;80;") << QList<double>{50, 60, 70, 80};
    }

    void aPageHasMarginsWithoutAPageSetup()
    {
        QFETCH(QString, line);
        QFETCH(QList<double>, margins);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The result tells whether the line itself was applied, not whether margins were set: the
        // first two rows give false and still get the default margins. Only the third row's line
        // starts with "A4".
        QCOMPARE(PageSetupString::applyOrDefault(line, printer), line.startsWith(QLatin1String("A4")));
        QCOMPARE(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(margins[0], margins[1], margins[2], margins[3]));
        // In full-page mode QPrinter puts the origin at the paper's corner and painting disregards
        // the margins, so the values compared above would have no effect.
        QVERIFY(!printer.fullPage());
        // Half an inch is 12.7 mm: text starts well clear of the edge.
        QVERIFY(printer.pageLayout().paintRect(QPageLayout::Millimeter).left() >= 12.0);
    }

    // Margins narrower than the printer can print in are widened to what it can; wider
    // ones stay.
    void marginsKeepWithinThePrintableArea()
    {
        // The last argument holds the printer's minimum margins. Each side is treated by itself:
        // left and right rise from 5 to 12 and the bottom from 2 to 12, while the top stays at 40.
        const QPageLayout narrow(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 40, 5, 2),
                                 QPageLayout::Point, QMarginsF(12, 12, 12, 12));
        const QPageLayout kept = PageSetupString::withinPrintableArea(narrow);
        QCOMPARE(kept.margins(QPageLayout::Point), QMarginsF(12, 40, 12, 12));
        const QPageLayout wide(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                               QPageLayout::Point, QMarginsF(12, 12, 12, 12));
        QCOMPARE(PageSetupString::withinPrintableArea(wide).margins(QPageLayout::Point), QMarginsF(36, 36, 36, 36));
    }

    void aPdfPrinterIsStoredWithoutAPrinterName()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
        // The printer field is empty but its semicolon is there, so parse() can read the line
        // back.
        QCOMPARE(PageSetupString::fromPrinter(printer), QStringLiteral("A4;portrait;36;36;36;36;"));
    }
};

CV_APP_TEST_MAIN(tst_pagesetupstring)
#include "tst_pagesetupstring.moc"
