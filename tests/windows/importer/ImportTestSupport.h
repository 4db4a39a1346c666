#pragma once

// What the import assistant's tests share: the fixture pages and files, and selecting a
// piece of the text area as the user would.

#include "TestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

// The bytes of a file under tests/fixtures/importer.
inline QByteArray importFixture(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("importer/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// Selects the first occurrence of `piece` in the text area.
inline bool selectPiece(QPlainTextEdit *text, const QString &piece)
{
    const int at = int(text->toPlainText().indexOf(piece));
    if (at < 0)
        return false;
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + int(piece.size()), QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    return true;
}

// Recipe pages written as sites write them today (tests/fixtures/importer/pages): the
// pieces of a line each in an element on a source line of its own, names that are
// links, the boxes and bullets drawn before lines, scripts and share buttons that hold
// the word "redirect", table rows, line breaks and nested lists. Every ingredient line
// of each must stand whole on a line of the text the cook is given, and what a browser
// does not show must not be there.
struct SitePage {
    QString fixture;
    QStringList lines;
    QStringList absent;
};

inline QList<SitePage> sitePages()
{
    return {
        {QStringLiteral("recipe-card.html"),
         {"2 tablespoons ghee", "1 large onion , diced", "4 cloves garlic minced", "1½ pounds boneless chicken thighs",
          "1 can (14 ounce) coconut milk",
          "This weeknight curry comes together in one pan. The ghee gives it a rich, nutty base, and the onion and "
          "garlic melt into the sauce."},
         {"redirect", "@context", "dataLayer", "Facebook\n", "▢"}},
        {QStringLiteral("hefezopf.html"),
         {"500 g Mehl (Type 550)", "0,5 Päckchen Trockenhefe", "250 ml Milch, lauwarm", "1 Prise Salz",
          "Kalorien 215 kcal", "Eiweiß 6 g", "Die Hefe in der Milch auflösen.",
          "Mit dem Mehl zu einem glatten Teig kneten", "und eine Stunde gehen lassen."},
         {"redirect", "JavaScript", "•"}},
        {QStringLiteral("toltott-kaposzta.html"),
         {"150 g füstölt szalonna (pancetta vagy bacon…)", "1 kg savanyú káposzta", "2 ek pirospaprika",
          "1 dl tejföl", "A káposztát átmossuk.", "A szalonnát felkockázzuk."},
         {}},
        {QStringLiteral("linked-names.html"),
         {"200 ml milk", "3 eggs", "105 g plain flour", "½ tsp salt", "butter, for the pan", "maple syrup",
          "fresh berries", "1 pinch sugar"},
         {"☐", "✓", "♥", "color: inherit"}},
    };
}

// The columns and rows of sitePages() for a data-driven test.
inline void addSitePageRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("absent");
    for (const SitePage &page : sitePages())
        QTest::newRow(qPrintable(page.fixture)) << page.fixture << page.lines << page.absent;
}

// Each of `lines` is a whole line of `text`, and nothing of `absent` is in it.
inline void verifyLinesStandWhole(const QString &text, const QStringList &lines, const QStringList &absent)
{
    const QStringList textLines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(textLines.contains(line), qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, text)));
    for (const QString &piece : absent)
        QVERIFY2(!text.contains(piece, Qt::CaseInsensitive), qPrintable(piece));
}
