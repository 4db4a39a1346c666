// Web pages reduced to plain text, and the text of pages and files made fit for the
// import assistant's text area.

#include "ImportTestSupport.h"

#include "windows/importer/HtmlToText.h"
#include "windows/importer/ImportFieldRules.h"
#include "windows/importer/ImportedText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The rule as first written: every pass searches again from the start of the text.
QString removeTagByRestarting(QString text, const QString &open, const QString &close)
{
    while (true) {
        const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
        if (start < 0)
            return text;
        const qsizetype end = text.indexOf(close, start + open.size(), Qt::CaseInsensitive);
        if (end < 0)
            return text.left(start);
        text = text.left(start) + text.mid(end + close.size());
    }
}

} // namespace

class tst_htmltotext : public QObject
{
    Q_OBJECT
private slots:
    void stripHTML_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        QTest::newRow("plain text is only tidied")
            << "  Pie  \r\n\r\n  two   words\t here \n \t \n\nend  " << "Pie\ntwo words here\nend";
        QTest::newRow("a head in capitals goes") << "<HEAD><TITLE>T</TITLE></HEAD>Body" << "Body";
        QTest::newRow("a head with attributes loses only its tags")
            << "<head lang=\"en\"><title>Pie</title></head>Body" << "PieBody";
        QTest::newRow("an open head takes the rest") << "Before<head>After" << "Before";
        QTest::newRow("comments go") << "a<!-- x -->b<!--\ny\n-->c" << "abc";
        QTest::newRow("links go with their text") << "Go <a href=\"/x\">there</a> now" << "Go now";
        QTest::newRow("an anchor without href keeps its text") << "<a name=\"top\">Top</a>" << "Top";
        QTest::newRow("scripts go") << "a<script>if (x < y) z();</script>b<SCRIPT src=q></SCRIPT>c" << "abc";
        QTest::newRow("noscript goes") << "a<noscript><p>on</p></noscript>b" << "ab";
        QTest::newRow("an open tag takes the rest") << "Keep <b this" << "Keep";
        QTest::newRow("a tag formed across a join goes")
            << "<scr<script>x</script>ipt>alert()</script>After" << "After";
        QTest::newRow("a comment formed across a join goes") << "<!<!-- a -->-- b -->c" << "c";
        QTest::newRow("nothing but markup") << "<head></head><script></script><p></p>" << "";

        QTest::newRow("table cells on lines of their own join")
            << "<td>1 cup</td>\n<td>flour</td>" << "1 cupflour";
        QTest::newRow("indented cells keep a blank") << "<td>1 cup</td>\n  <td>flour</td>" << "1 cup flour";
        QTest::newRow("a CR LF pair after a cell joins") << "<td>a</td>\r\n<td>b</td>" << "ab";
        QTest::newRow("two CR LF pairs after a cell do not") << "<td>a</td>\r\n\r\n<td>b</td>" << "a\nb";
        QTest::newRow("two line feeds after a cell join") << "<TD>a</TD>\n\n<td>b</td>" << "ab";

        // Where a block of the page ends, a line ends, also when the page is written on
        // one line; inline elements join their text as before.
        QTest::newRow("list items written on one line")
            << "<ul><li>2 cups flour, sifted</li><li>1 (16 ounce) can tomatoes</li></ul>"
            << "2 cups flour, sifted\n1 (16 ounce) can tomatoes";
        QTest::newRow("list items without their end tags") << "<ol><li>one<li>two<LI class=\"x\">three</ol>"
                                                           << "one\ntwo\nthree";
        QTest::newRow("paragraphs and divisions") << "<p>Mix.</p><P>Bake.</P><div>Cool.</div><div id=a>Serve.</div>"
                                                  << "Mix.\nBake.\nCool.\nServe.";
        QTest::newRow("line breaks of every form") << "a<br>b<BR/>c<br />d<br\nclass=x>e" << "a\nb\nc\nd\ne";
        QTest::newRow("table rows") << "<table><tr><td>1 cup</td><td> flour</td></tr><tr><td>2</td><td> eggs</td></tr>"
                                       "</table>"
                                    << "1 cup flour\n2 eggs";
        QTest::newRow("headings") << "<h1>Pie</h1>Serves 4<h2>Filling</h2><h6>x</h6>y" << "Pie\nServes 4\nFilling\nx\ny";
        QTest::newRow("inline elements join")
            << "<b>2</b> <i>cups</i><span>flour</span><a name=x>!</a>" << "2 cupsflour!";
        QTest::newRow("names that only begin like a block")
            << "a<pre>b</pre><param>c<picture>d</picture><link>e<hr>f<h7>g</h7><header>h</header><list>i"
            << "abcdefghi";
        QTest::newRow("a block tag inside a comment or script goes with it")
            << "a<!-- <p> -->b<script>x='</li>'</script>c" << "abc";
        QTest::newRow("a block tag that never closes takes the rest") << "a<p" << "a";
        QTest::newRow("a tag runs to its first '>'") << "a<b <p>c" << "ac";

        QTest::newRow("numeric references are decoded") << "1&#189; cups, &#xBE; cup" << "1½ cups, ¾ cup";
        QTest::newRow("a numbered non-breaking space is a blank") << "1&#160;cup" << "1 cup";
        QTest::newRow("the six named references") << "&copy; &QUOT;x&quot; a&amp;b&nbsp;c &gt; &lt;"
                                                  << "(c) 'x' a&b c > <";
        QTest::newRow("what a reference gives is not read again") << "&amp;lt; &amp;#65; &amp;amp;"
                                                                  << "&lt; &#65; &amp;";
        QTest::newRow("escaped tags stay as text") << "&lt;b&gt;bold&lt;/b&gt;" << "<b>bold</b>";
        // The named references of recipe pages: fractions, quotation marks, dashes, the
        // degree, accented letters, spaces, the times sign, currencies and common signs.
        QTest::newRow("a fraction before its amount") << "&frac12; cup crumbled feta" << "½ cup crumbled feta";
        QTest::newRow("fractions") << "&frac14; &frac34; &frac13; &frac23; &frac18; &frac58;" << "¼ ¾ ⅓ ⅔ ⅛ ⅝";
        QTest::newRow("quotation marks") << "Grandma&rsquo;s &ldquo;best&rdquo; &lsquo;pie&rsquo; &laquo;x&raquo;"
                                         << "Grandma’s “best” ‘pie’ «x»";
        QTest::newRow("dashes and the degree") << "10&ndash;12 minutes &mdash; at 350&deg;F" << "10–12 minutes — at 350°F";
        QTest::newRow("accented letters in their own letter case")
            << "Cr&egrave;me br&ucirc;l&eacute;e, &Eacute;clair, jalape&ntilde;o, &AElig; &szlig; &oelig;"
            << "Crème brûlée, Éclair, jalapeño, Æ ß œ";
        QTest::newRow("signs and currencies") << "2&times;3 &euro;5 &pound;2 &cent; &copy; &reg; &trade; &hellip; &plusmn;"
                                              << "2×3 €5 £2 ¢ (c) ® ™ … ±";
        QTest::newRow("wide spaces are blanks") << "1&ensp;cup&emsp;flour&thinsp;!" << "1 cup flour !";
        QTest::newRow("unknown or miswritten names stay")
            << "&frac19; &Frac12; &DEG; &frac12 &; &averyveryverylongname; &eacute" 
            << "&frac19; &Frac12; &DEG; &frac12 &; &averyveryverylongname; &eacute";
        QTest::newRow("a decoded name is not read again") << "&amp;frac12; &amp;amp;deg;" << "&frac12; &amp;deg;";
        QTest::newRow("a stray ampersand stays") << "AT&T & Co &#; &#x; &# 12;" << "AT&T & Co &#; &#x; &# 12;";
        QTest::newRow("invalid code points stay as text")
            << "a&#0;b&#xD800;c&#1114112;d&#7;e&#999999999999;f" << "a&#0;b&#xD800;c&#1114112;d&#7;e&#999999999999;f";
        QTest::newRow("the numbers 128 to 159 read as browsers read them") << "&#150; &#146;s &#129;"
                                                                            << "– ’s &#129;";
        QTest::newRow("a character beyond the first plane") << "&#x1F370;" << QString::fromUtf8("\xF0\x9F\x8D\xB0");
        QTest::newRow("a numbered tab and line feed") << "a&#9;b&#10;c" << "a b\nc";
        QTest::newRow("numbered line breaks of word processors")
            << "a&#11;b&#12;c&#8232;d&#x2029;e" << "a\nb\nc\nd\ne";
    }
    void stripHTML()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(HtmlToText::stripHTML(html), text);
    }

    // A recipe page as sites write them: head, styles, scripts, comments, navigation,
    // a table of ingredients and references of every kind.
    void aRecipePage()
    {
        const QString page = ImportedText::fromPage(importFixture(QStringLiteral("lemon-pound-cake.html")));
        const QString expected = QString::fromUtf8(importFixture(QStringLiteral("lemon-pound-cake.txt"))).trimmed();
        QCOMPARE(HtmlToText::stripHTML(page), expected);
    }

    // A page written on one line, as many sites send them: each list item, paragraph and
    // heading is a line of its own.
    void aPageWrittenOnOneLine()
    {
        const QString page = ImportedText::fromPage(importFixture(QStringLiteral("one-line-recipe.html")));
        const QString expected = QString::fromUtf8(importFixture(QStringLiteral("one-line-recipe.txt"))).trimmed();
        QCOMPARE(HtmlToText::stripHTML(page), expected);
    }

    // A page's own line breaks of every kind end its lines, as its line feeds do.
    void aPagesLineBreaks()
    {
        const QByteArray page = "<p>Line one\vLine two\x0C" "three\xE2\x80\xA8" "four\xC2\x85" "five</p>";
        QCOMPARE(HtmlToText::stripHTML(ImportedText::fromPage(page)),
                 QStringLiteral("Line one\nLine two\nthree\nfour\nfive"));
    }

    void aPageOfMarkupOnlyGivesNoText()
    {
        QCOMPARE(HtmlToText::stripHTML(ImportedText::fromPage(importFixture(QStringLiteral("only-markup.html")))),
                 QString());
    }

    void removeTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("result");
        QTest::newRow("none") << "plain" << "<" << ">" << "plain";
        QTest::newRow("several") << "a<b>c<d>e" << "<" << ">" << "ace";
        QTest::newRow("letter case ignored") << "x<HEAD>y</Head>z" << "<head>" << "</head>" << "xz";
        QTest::newRow("sections do not nest") << "a<!--b<!--c-->d-->e" << "<!--" << "-->" << "ad-->e";
        QTest::newRow("the close is searched after the open") << "a<!-->b-->c" << "<!--" << "-->" << "ac";
        QTest::newRow("no close takes the rest") << "ab<!--c" << "<!--" << "-->" << "ab";
        QTest::newRow("a join forms an open") << "<scr<script>1</script>ipt>2</script>3" << "<script" << "</script>"
                                              << "3";
        QTest::newRow("a join forms an open late in the text")
            << "text <he<head>h</head>ad>title</head> body" << "<head>" << "</head>" << "text  body";
    }
    void removeTag()
    {
        QFETCH(QString, text);
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QString, result);
        QCOMPARE(HtmlToText::removeTag(text, open, close), result);
    }

    // The forward scan gives what searching from the start on every pass gives, also
    // where removals join pieces into new markers.
    void removeTagAgreesWithRestarting()
    {
        QRandomGenerator random(2124);
        const QString alphabet = QStringLiteral("<!-sScrRiIpPt>/x ");
        const QList<QPair<QString, QString>> markers = {
            {QStringLiteral("<script"), QStringLiteral("</script>")},
            {QStringLiteral("<!--"), QStringLiteral("-->")},
            {QStringLiteral("<"), QStringLiteral(">")},
            {QStringLiteral("<s<s"), QStringLiteral("s>")},
        };
        for (int round = 0; round < 4000; ++round) {
            QString text;
            const int length = random.bounded(60);
            for (int i = 0; i < length; ++i) {
                // Whole markers now and then, so that removals and joins happen often.
                if (random.bounded(6) == 0) {
                    const auto &m = markers.at(random.bounded(markers.size()));
                    text += random.bounded(2) ? m.first : m.second;
                } else {
                    text += alphabet.at(random.bounded(alphabet.size()));
                }
            }
            for (const auto &m : markers)
                QCOMPARE(HtmlToText::removeTag(text, m.first, m.second),
                         removeTagByRestarting(text, m.first, m.second));
        }
    }

    // A large page of many tags is converted in one go (the rule that searched from the
    // start on every pass took minutes on such a page).
    void aLargePageOfManyTags()
    {
        QString page;
        for (int i = 0; i < 50000; ++i)
            page += QStringLiteral("<tr><td class=\"x\">%1</td></tr>\n").arg(i);
        const QString text = HtmlToText::stripHTML(page);
        QVERIFY(text.startsWith(QStringLiteral("0\n1\n2\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n49999")));
    }

    // --- Text from outside -------------------------------------------------------------------

    void cleaningKeepsLettersAndLineEnds()
    {
        const QString dirty = QStringLiteral("a\tb\u00A0c\r\nd\x01\x1B\x7F") + QChar(0x9B) + QStringLiteral("é€");
        QCOMPARE(ImportedText::clean(dirty, ControlCharacters::Marks::Kept), QStringLiteral("a b c\r\ndé€"));
        QCOMPARE(ImportedText::clean(QStringLiteral("Line one\vLine two\fthree") + QChar(0x85) + QStringLiteral("four"),
                                     ControlCharacters::Marks::Kept),
                 QStringLiteral("Line one\nLine two\nthree\nfour"));
        QCOMPARE(ImportedText::clean(QStringLiteral("\x02\x03"), ControlCharacters::Marks::Dropped), QString());
    }

    // The import assistant's text area takes a file, a page or a paste with the marks
    // and isolates of writing direction the text had, and without its overrides.
    void theTextAreaKeepsTheMarks()
    {
        const QString line = QChar(0x200F) + QStringLiteral("Tahini טחינה ") + QChar(0x2066) + QStringLiteral("x")
            + QChar(0x2069);
        QCOMPARE(ImportedText::forTextArea(line + QChar(0x202E) + QStringLiteral("\r\n")), line + QStringLiteral("\n"));
        QCOMPARE(ImportedText::fromFile(line.toUtf8()), line);
        QCOMPARE(ImportedText::fromPage(line.toUtf8()), line);
    }

    void aTextFileKeepsItsAccentedLetters()
    {
        // Its tab kept, as the import assistant's text area takes every text (forTextArea).
        QCOMPARE(ImportedText::fromFile(importFixture(QStringLiteral("creme-brulee-utf8.txt"))),
                 QStringLiteral("Crème Brûlée\n\nIngredients:\n2\tcups heavy cream\n½ cup sugar\n5 egg yolks\n"));
        QCOMPARE(ImportedText::fromFile(importFixture(QStringLiteral("creme-brulee-latin1.txt"))),
                 QStringLiteral("Crème Brûlée\nServes 6\n"));
        // A file of a Windows program, with its typographic quotes and dashes.
        QCOMPARE(ImportedText::fromFile(QByteArray("\x93Mom\x92s\x94 pie \x96 serves 8\r\n")),
                 QStringLiteral("“Mom’s” pie – serves 8\n"));
    }

    void linesOfABlock()
    {
        QCOMPARE(ImportedText::lines(QStringLiteral("a\rb\nc\r\nd\n\n  \t \ne ")), (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(ImportedText::lines(QStringLiteral(" \n\r ")), QStringList());
        QCOMPARE(ImportedText::lines(QStringLiteral("a\u2029b\u2028c\vd\fe")), (QStringList{"a", "b", "c", "d", "e"}));
    }

    // What the import assistant's fields take of a piece of its text, whatever the piece
    // holds: a one-line field and the lines of an ingredient block no control character
    // and no line break, notes no control character but their line feeds.
    void piecesForTheFields_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("oneLine");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain") << "  Apple\nPie " << "Apple Pie" << "Apple\nPie" << QStringList{"Apple", "Pie"};
        QTest::newRow("tabs and control characters")
            << "Pea\x01 Soup\tfor\x1b two\x7f" << "Pea Soup for two" << "Pea Soup for two"
            << QStringList{"Pea Soup for two"};
        QTest::newRow("every line end") << "a\r\nb\rc\r\r\nd\u2028e\u2029f\vg\fh" << "a b c d e f g h"
                                        << "a\nb\nc\nd\ne\nf\ng\nh"
                                        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
        QTest::newRow("C1 controls") << QStringLiteral("1") + QChar(0x9B) + QStringLiteral("onion") + QChar(0x9F)
                                     << "1onion" << "1onion" << QStringList{"1onion"};
        QTest::newRow("NEL ends a line") << QStringLiteral("1") + QChar(0x85) + QStringLiteral("onion")
                                         << "1 onion" << "1\nonion" << QStringList{"1", "onion"};
        QTest::newRow("nothing but control characters") << "\x01\r\n\x02" << "" << "" << QStringList{};
        // Notes and instructions are the cook's text of several lines: the marks and
        // isolates that shape a line of mixed directions stay there, the embeddings and
        // overrides go; a title or an ingredient line, whose words must match words
        // typed, keeps none of them.
        const QString rlm = QChar(0x200F);
        const QString mixed = rlm + QStringLiteral("Tahini טחינה\n") + QChar(0x2067) + QStringLiteral("Maldon")
            + QChar(0x2069) + QStringLiteral(" מלח") + QChar(0x202E);
        QTest::newRow("writing direction")
            << mixed << "Tahini טחינה Maldon מלח" << QString(mixed).remove(QChar(0x202E))
            << QStringList{"Tahini טחינה", "Maldon מלח"};
        QTest::newRow("a mark before an amount") << QStringLiteral("2 cups ") + rlm + QStringLiteral("קמח")
                                                 << "2 cups קמח" << QStringLiteral("2 cups ") + rlm + QStringLiteral("קמח")
                                                 << QStringList{"2 cups קמח"};
    }

    void piecesForTheFields()
    {
        QFETCH(QString, piece);
        QFETCH(QString, oneLine);
        QFETCH(QString, notes);
        QFETCH(QStringList, lines);
        QCOMPARE(ImportFieldRules::singleLine(piece), oneLine);
        QCOMPARE(ImportFieldRules::appended(QString(), piece), notes);
        QCOMPARE(ImportFieldRules::appended(QStringLiteral("Kept."), piece),
                 notes.isEmpty() ? QStringLiteral("Kept.\n") : QStringLiteral("Kept.\n") + notes);
        QCOMPARE(ImportedText::lines(piece), lines);
    }

    void readingFiles()
    {
        QString text, message;
        QVERIFY(ImportedText::readFile(fixturePath(QStringLiteral("importer/creme-brulee-latin1.txt")), text,
                                       message));
        QCOMPARE(text, QStringLiteral("Crème Brûlée\nServes 6\n"));

        TempSupportFolders folders;
        text = QStringLiteral("untouched");
        QVERIFY(!ImportedText::readFile(folders.scratchFile(QStringLiteral("missing.txt")), text, message));
        QCOMPARE(message, QStringLiteral("Sorry, the file 'missing.txt' could not be read."));
        QCOMPARE(text, QStringLiteral("untouched"));

        QVERIFY(!ImportedText::readFile(folders.scratch(), text, message));
        QCOMPARE(message, ImportedText::notAFileMessage(QFileInfo(folders.scratch()).fileName()));

        const QString big = folders.scratchFile(QStringLiteral("big.txt"));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(ImportedText::kMaxBytes + 1, 'a'));
        }
        QVERIFY(!ImportedText::readFile(big, text, message));
        QCOMPARE(message, QStringLiteral("Sorry, the file 'big.txt' is larger than 5 MB, too large to hold one recipe."));
        {
            QFile file(big);
            QVERIFY(file.resize(ImportedText::kMaxBytes));
        }
        QVERIFY(ImportedText::readFile(big, text, message));
        QCOMPARE(text.size(), qsizetype(ImportedText::kMaxBytes));
    }
};

QTEST_GUILESS_MAIN(tst_htmltotext)
#include "tst_htmltotext.moc"
