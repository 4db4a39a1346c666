// Web pages reduced to plain text, and the text of pages and files made fit for the
// import assistant's text area.

#include "ImportTestSupport.h"

#include "windows/importer/HtmlToText.h"
#include "windows/importer/ImportFieldRules.h"
#include "windows/importer/ImportedText.h"
#include "windows/importer/ListGlyphs.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>


// Runs sample pages, files and pieces of text through the importer and compares the outcome with
// the exact text expected. Many checks are tables: a _data slot declares typed columns and fills
// rows, and Qt Test calls the slot of the same name once per row, where QFETCH reads the columns
// by name. The tables of markup share one body, stripHTML(), so their columns must stay html and
// text. Raw bytes pass first through ImportedText, which decodes them, then through HtmlToText,
// which lays them out. The later slots check cleaning, list glyphs, the pieces for the fields and
// file reading.
class tst_htmltotext : public QObject
{
    Q_OBJECT
private slots:
    // The basic rules, one row each: what disappears with its markup, where a line ends, where a
    // blank comes between two pieces, what is hidden and how references are decoded. The expected
    // text is compared whole, so a lost blank or one line end too many fails a row as surely as a
    // wrong word does.
    void stripHTML_data()
    {
        // QFETCH finds a column by this name and checks its type, so a column renamed here has to
        // be renamed in stripHTML() and in the other tables that run through it.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        // The line feeds of the page's source are white space, as a browser lays it out.
        QTest::newRow("plain text is one line of words")
            << "  Pie  \r\n\r\n  two   words\t here \n \t \n\nend  " << "Pie two words here end";
        QTest::newRow("a head in capitals goes") << "<HEAD><TITLE>T</TITLE></HEAD>Body" << "Body";
        QTest::newRow("a head with attributes goes")
            << "<head lang=\"en\"><title>Pie</title><style>p{}</style></head>Body" << "Body";
        // The head is not cut out as a block. The rows above come out empty of head text because
        // title and style are dropped wherever they stand; bare text after a head tag is kept, and
        // the tag itself adds neither a blank nor a line end, hence BeforeAfter in one word.
        QTest::newRow("text in a head is shown, as a browser shows it") << "Before<head>After" << "BeforeAfter";
        // What is dropped takes its block tags with it. The paragraph inside the template would
        // otherwise end a line between b and d, and the result would not be the single word abd.
        QTest::newRow("a title or a style anywhere goes")
            << "<body><title>T</title>a<style>.x{color:red}</style>b<template><p>c</p></template>d</body>"
            << "abd";
        // The second comment spans three source lines. Its line feeds go with it; if they were
        // left behind as white space, a blank would stand between b and c.
        QTest::newRow("comments go") << "a<!-- x -->b<!--\ny\n-->c" << "abc";
        QTest::newRow("a link keeps its text") << "Go <a href=\"/x\">there</a> now" << "Go there now";
        // Attributes come in single quotes, without quotes, in capitals and after a line feed
        // instead of a blank. The tag has to be read to its end in each of these forms, or parts
        // of the address would slip into the ingredient's line.
        QTest::newRow("an ingredient whose name is a link")
            << "<li>200 ml <A HREF='/milk' class=x>milk</A></li><li>3 <a\nhref=/eggs>eggs</a></li>"
            << "200 ml milk\n3 eggs";
        QTest::newRow("an anchor without href keeps its text") << "<a name=\"top\">Top</a>" << "Top";
        // The content of a script is not read as markup: the "<" in its comparison must not open a
        // tag that swallows the real end tag. The second script is empty and in capitals, so its
        // name has to match without regard to letter case.
        QTest::newRow("scripts go") << "a<script>if (x < y) z();</script>b<SCRIPT src=q></SCRIPT>c" << "abc";
        QTest::newRow("noscript goes") << "a<noscript><p>on</p></noscript>b" << "ab";
        // With no ">" to close it, the tag reaches to the end of the input. The blank before it is
        // then the end of the text and is trimmed, which leaves Keep.
        QTest::newRow("an open tag takes the rest") << "Keep <b this" << "Keep";
        // An end tag counts when its name is exactly the script's. The first candidate goes on
        // with an s and the second is a paragraph's, so both are script content; the third has a
        // blank after the name, which is allowed, and ends the script before b.
        QTest::newRow("a script's end tag ends it only with its name")
            << "a<script>x = '</scripts>'; y = '</p>';</script >b" << "ab";
        QTest::newRow("a script that never ends takes the rest") << "a<script>b" << "a";
        // The end of a tag is looked for outside quotes. Taking the first ">" would leave the rest
        // of the alt text in front of Pie. Compare the row further down where a tag without quotes
        // does end at its first ">".
        QTest::newRow("a '>' inside a quoted attribute is the attribute's")
            << "<img alt=\"a > b\" src='x>y'>Pie" << "Pie";
        // A "<" opens a tag by what follows it. Here a blank, an equals sign and a digit follow,
        // so the three signs stay as they were written.
        QTest::newRow("a '<' that starts no tag is text") << "1 < 2, 3 <= 4 <3" << "1 < 2, 3 <= 4 <3";
        // Besides the doctype and the processing instruction, the CDATA section goes together with
        // its b, and so does an end tag whose name does not begin with a letter. What stands
        // between them stays: a, c and d.
        QTest::newRow("declarations and instructions go") << "<!DOCTYPE html><?xml x?>a<![CDATA[b]]>c</ 1>d"
                                                          << "acd";
        // Both short forms are complete comments. A search for the closing marks that starts only
        // after the opening ones would miss the first end, find the second comment's instead and
        // swallow the b, giving ac.
        QTest::newRow("an empty comment") << "a<!-->b<!--->c" << "abc";
        QTest::newRow("nothing but markup") << "<head></head><script></script><p></p>" << "";

        // The cells of a row stay on its line, a blank apart, however the source is written.
        QTest::newRow("table cells on lines of their own")
            << "<tr><td>1 cup</td>\n<td>flour</td></tr>" << "1 cup flour";
        // Nothing separates the two cells in the source, so the blank has to come from the end of
        // the cell. In the rows around it, where line feeds stand between or inside the cells,
        // still just one blank may result.
        QTest::newRow("cells written on one line") << "<td>1 cup</td><th>flour</th>" << "1 cup flour";
        QTest::newRow("CR LF pairs after a cell") << "<td>a</td>\r\n\r\n<td>b</td>" << "a b";
        QTest::newRow("a cell's own lines") << "<TD>1\n cup\n</TD>\n\n<td>\nflour\n</td>" << "1 cup flour";

        // Where a block of the page ends, a line ends, also when the page is written on
        // one line; inline elements join their text as before.
        QTest::newRow("list items written on one line")
            << "<ul><li>2 cups flour, sifted</li><li>1 (16 ounce) can tomatoes</li></ul>"
            << "2 cups flour, sifted\n1 (16 ounce) can tomatoes";
        // A start tag of the next item ends the line of the item before it. Waiting for end tags,
        // which HTML lets authors leave out, would run one, two and three together.
        QTest::newRow("list items without their end tags") << "<ol><li>one<li>two<LI class=\"x\">three</ol>"
                                                           << "one\ntwo\nthree";
        QTest::newRow("paragraphs and divisions") << "<p>Mix.</p><P>Bake.</P><div>Cool.</div><div id=a>Serve.</div>"
                                                  << "Mix.\nBake.\nCool.\nServe.";
        QTest::newRow("line breaks of every form") << "a<br>b<BR/>c<br />d<br\nclass=x>e" << "a\nb\nc\nd\ne";
        // The blank made between two cells and the blank written at the start of the second cell's
        // text count as one: the line reads 1 cup flour with a single blank before flour.
        QTest::newRow("table rows") << "<table><tr><td>1 cup</td><td> flour</td></tr><tr><td>2</td><td> eggs</td></tr>"
                                       "</table>"
                                    << "1 cup flour\n2 eggs";
        QTest::newRow("headings") << "<h1>Pie</h1>Serves 4<h2>Filling</h2><h6>x</h6>y" << "Pie\nServes 4\nFilling\nx\ny";
        // Blanks between inline elements come from the source. The exclamation mark follows flour
        // directly in an element of its own and gets no blank in front of it, nor does the comma
        // after it.
        QTest::newRow("inline elements join")
            << "<b>2</b> <i>cups</i> <span>flour</span><a name=x>!</a>, <i>sifted</i>" << "2 cups flour!, sifted";
        QTest::newRow("more blocks") << "a<hr>b<section>c</section><header>d</header><dt>e<dd>f<blockquote>g"
                                     << "a\nb\nc\nd\ne\nf\ng";
        // Block names are compared whole. These begin like p, li, h1 to h6, div or br but are
        // other elements, and a test on the beginning of the name would cut the nine letters into
        // several lines.
        QTest::newRow("names that only begin like a block")
            << "a<param>b<picture>c</picture><link>d<h7>e</h7><list>f<pa>g<divx>h</divx><brr>i" << "abcdefghi";
        // Inline pieces of one line written each on a line of its own in the source.
        QTest::newRow("inline pieces on lines of their own")
            << "<li>\n  <span class=\"amount\">150</span>\n  <span class=\"unit\">g</span>\n"
               "  <span class=\"name\">füstölt szalonna</span>\n  <span class=\"notes\">(pancetta vagy bacon)</span>\n</li>"
            << "150 g füstölt szalonna (pancetta vagy bacon)";
        QTest::newRow("a line feed inside a sentence") << "<p>Mix the flour\nand the sugar.</p>"
                                                       << "Mix the flour and the sugar.";
        // Inside the preformatted block the run of three blanks and the indent of the second line
        // survive, CR LF counts as one line end, and the line feed right after the start tag is
        // not shown. Before and after the block a line feed is a blank again, as in a b and c d.
        QTest::newRow("preformatted text keeps its blanks and lines")
            << "<p>a\nb</p><pre>\n2   cups  flour\r\n  1 egg\n</pre>c\nd"
            << "a b\n2   cups  flour\n  1 egg\nc d";
        // The glyph is looked for on the finished line and not in the source, since the bullet of
        // the second item stands in a span of its own with a line feed after it. A dash counts
        // with a blank behind it, so the lemon loses its dash and -5 °C keeps its minus; a bullet
        // after the 1 is inside its line and stays.
        QTest::newRow("list glyphs before a line go")
            << "<li>▢ 2 cups flour</li><li><span>•</span>\n<span>1</span> egg</li><li>♥ salt</li>"
               "<li>- 1 lemon</li><li>☐ ✓ 3 eggs</li><li>-5 °C</li><li>1 • 2</li>"
            << "2 cups flour\n1 egg\nsalt\n1 lemon\n3 eggs\n-5 °C\n1 • 2";
        // A table row and a list item are each one line when their blocks are the pieces of
        // one line, as sites style them; so is a row of flex boxes. A row that holds rows,
        // or is longer than a line of a recipe, is laid out as its blocks (rowsAndTheirBlocks
        // has the rest).
        QTest::newRow("a table row of divisions")
            << "<table><tr><td><div>2</div></td><td><div><span>Gewürzgurke(n)</span></div></td></tr>\n"
               "<tr><td><div>1 EL</div></td><td><div><span>Senf</span></div><div>mittelscharf</div></td></tr></table>"
            << "2 Gewürzgurke(n)\n1 EL Senf mittelscharf";
        // Paragraphs normally end lines, but in an item whose blocks are pieces of one line they
        // are joined with one blank each. The source has a blank between two paragraphs of the
        // second item and none between the others, and the outcome is the same.
        QTest::newRow("a list item of paragraphs")
            << "<ul><li><p>3/4</p><p>c.</p><p>all-purpose flour</p></li><li><p><strong>1</strong></p> <p>tsp.</p>"
               "<p>salt</p></li></ul>"
            << "3/4 c. all-purpose flour\n1 tsp. salt";
        QTest::newRow("a list item with a division") << "<li>85g unsalted butter<div>melted</div></li><li>1 egg</li>"
                                                     << "85g unsalted butter melted\n1 egg";
        // (A heading in an item stands over the lines under it.)
        QTest::newRow("list items without their end tags, of paragraphs")
            << "<ol><li><p>one</p><p>two<li><h3>three</h3><div>four</ol><p>five</p>" << "one two\nthree\nfour\nfive";
        // The four ways a row of boxes is recognised: an inline display of flex, the class d-flex,
        // the class flex, and an inline display of inline-flex written in capitals without a
        // blank. Missing one of them puts that row's amount and name on separate lines.
        QTest::newRow("rows of flex boxes")
            << "<div style=\"display: flex; gap: 4px\"><div>2</div><div>cups</div><div>flour</div></div>"
               "<div class=\"ingredient d-flex align-items-center\"><div>1</div><div>egg</div></div>"
               "<div class=\"flex items-center\"><div>3</div><div>figs</div></div>"
               "<div style=\"DISPLAY:inline-flex\"><p>4</p><p>pears</p></div>"
            << "2 cups flour\n1 egg\n3 figs\n4 pears";
        // The counterpart of the row above: a column direction, given by class or by inline style,
        // stacks the boxes, so each keeps its line. The class flexible merely begins like flex and
        // must not turn its division into a row.
        QTest::newRow("columns of flex boxes and other divisions are lines")
            << "<div class=\"flex flex-col\"><div>Mix.</div><div>Bake.</div></div>"
               "<div style=\"display:flex;flex-direction:column\"><div>Cool.</div><div>Serve.</div></div>"
               "<div class=\"flexible\"><div>Eat.</div><div>Enjoy.</div></div>"
            << "Mix.\nBake.\nCool.\nServe.\nEat.\nEnjoy.";
        // Joining is decided for each item by itself. The outer item holds a list and is laid out
        // as lines, the inner item of 2 and eggs is joined, and the last outer item, which holds
        // no list, is joined to Icing 1 cup icing sugar.
        QTest::newRow("a list item that holds a list is laid out as its lines")
            << "<ul><li><p>Cake</p><ul><li><p>2</p><p>eggs</p></li><li>1 cup sugar</li></ul></li><li><p>Icing</p>"
               "<p>1 cup icing sugar</p></li></ul>"
            << "Cake\n2 eggs\n1 cup sugar\nIcing 1 cup icing sugar";
        // The outer row holds another table, so its heading and its last paragraph keep their
        // lines, while the inner row, which holds nothing but its two cells, still becomes 2 eggs.
        QTest::newRow("a table row that holds a table")
            << "<table><tr><td><h2>Pie</h2><table><tr><td><p>2</p></td><td><p>eggs</p></td></tr></table>"
               "<p>Bake.</p></td></tr></table>"
            << "Pie\n2 eggs\nBake.";
        // The paragraph is 40 times 11 characters, 439 once trimmed, far longer than a recipe's
        // line. That length alone makes the row a page layout whose blocks are lines; the rule for
        // short rows would put Pie, the steps and Menu on one line.
        QTest::newRow("a table that lays out the page")
            << "<table><tr><td><h1>Pie</h1><p>" + QString(QStringLiteral("Stir well. ")).repeated(40).trimmed()
                   + "</p><p>Bake.</p></td><td><p>Menu</p></td></tr></table>"
            << "Pie\n" + QString(QStringLiteral("Stir well. ")).repeated(40).trimmed() + "\nBake.\nMenu";
        // A line break tag is the author's own and outranks the joining of pieces: the cells 2 and
        // eggs share a line, yet beaten still begins a new one.
        QTest::newRow("a line break in a list item stays")
            << "<li>1 cup flour<br>sifted</li><tr><td>2</td><td>eggs<br/>beaten</td></tr>"
            << "1 cup flour\nsifted\n2 eggs\nbeaten";

        // The pieces of one line that sites put in elements side by side are never glued
        // into one word; a word styled in parts stays whole.
        QTest::newRow("a number and a word from two elements")
            << "<li><strong>0,5</strong><!----><span>ljubičastog luka</span></li><li>2<!-- -->cups</li>"
               "<li><span>½</span><span>litre</span></li><li><b>1</b>egg</li>"
            << "0,5 ljubičastog luka\n2 cups\n½ litre\n1 egg";
        // The amount ends in a letter here, so a blank put only between a digit and a letter would
        // not be enough to part g from kuhanog. The second item has its amount as bare text before
        // the element, the third has a link there.
        QTest::newRow("an amount and the name after it")
            << "<li><strong>150 g</strong><!----><span>kuhanog slanutka</span></li>"
               "<li>150 g<span>kuhanog slanutka</span></li><li>2 tablespoons<a href=/b>butter</a></li>"
            << "150 g kuhanog slanutka\n150 g kuhanog slanutka\n2 tablespoons butter";
        // A blank is put between two neighbouring elements where a word or an opening sign begins,
        // as before the bracket and the opening quotation mark, but not before the comma or the
        // full stop. Elements with names of a site's own making are treated the same way.
        QTest::newRow("pieces in elements side by side")
            << "<li><span class=unit>cups</span><span class=name>flour</span><span>(sifted)</span></li>"
               "<li><span>flour</span><span>, sifted</span><span>.</span></li><li><em>Note</em><span>“x”</span></li>"
               "<li><app-unit>cup</app-unit><app-name>rice</app-name></li>"
            << "cups flour (sifted)\nflour, sifted.\nNote “x”\ncup rice";
        // The limit of the rule above: where bare text goes on straight after an element that ends
        // in a letter, it is one word. So the styled T of Tomato and the dropped capital of Sift
        // stay joined, and a mere opportunity to break, as in biscuit, adds nothing.
        QTest::newRow("a word styled in parts stays whole")
            << "<p><b>T</b>omato, Tom<mark>ato</mark>es, <span class=dropcap>S</span>ift the <i>f</i>lour, "
               "<b>za</b>činiti, bis<wbr>cuit</p>"
            << "Tomato, Tomatoes, Sift the flour, začiniti, biscuit";
        // Raised and lowered text is an exception to the blank between a digit and a letter, on
        // both of its sides: 1st and H2O stay whole, and in 10thday no blank comes after the
        // raised part either.
        QTest::newRow("a superscript stays with what it follows")
            << "<p>the 1<sup>st</sup> rise, 20 m<sup>2</sup>, H<sub>2</sub>O, 10<sup>th</sup>day</p>"
            << "the 1st rise, 20 m2, H2O, 10thday";
        // Blanks are added at the borders of elements, not within their text, so 2cups is left as
        // its author wrote it. A blank that is written, as between T and omato, is likewise kept.
        QTest::newRow("words and numbers inside one element stay as written")
            << "<span>2cups 85g x2</span> <b>T</b> omato" << "2cups 85g x2 T omato";

        // What a page keeps hidden (a print copy of the list) is not shown.
        QTest::newRow("hidden elements")
            << "<div hidden><ul><li>2 eggs</li></ul></div><div class=print style=\"display:none\">3 figs</div>"
               "<div style=\"color:red; DISPLAY : None !important\">x</div><span hidden=\"\">y</span>"
               "<ul><li>1 egg</li></ul>"
            << "1 egg";
        // The end of a hidden element is found by counting nested elements of the same name. The
        // inner division raises the count, while the end tags inside the comment and the script
        // must not lower it, or b would show. The hidden item adds no line end either, which is
        // why c and e touch.
        QTest::newRow("a hidden element with elements of its name inside")
            << "<div hidden><div>a</div><!-- </div> --><script>'</div>'</script>b</div>c<li hidden>d</li>e"
            << "ce";
        // Without an end tag, a hidden element has to end where HTML closes it by implication: an
        // item at the next item or at the end of its list, a paragraph at the next block, a row at
        // the next row. Otherwise the rest of the page would disappear with it.
        QTest::newRow("hidden elements whose end tags are left out")
            << "<ul><li hidden>a<li>b<li hidden>c</ul><p hidden>d<div>e</div><table><tr hidden><td>f<tr><td>g</table>"
            << "b\ne\ng";
        // Attributes and properties that merely contain the word hidden or display must not hide
        // anything. The last two elements have no content and no end tag, so hiding the image must
        // not take along the e that follows it.
        QTest::newRow("elements that are shown")
            << "<div style=\"display:block\">a</div><div data-hidden=1>b</div><div aria-hidden=\"true\">c</div>"
               "<div style=\"--x-display:none\">d</div><input type=hidden value=x><img hidden src=y>e"
            << "a\nb\nc\nd\ne";

        // A drop-down list shows its chosen entry, else its first.
        QTest::newRow("drop-down lists")
            << "<label>Servings<select><option>2</option><option selected>4</option><option>6</option></select>"
               "people</label><p>Units: <select name=u><optgroup label=x><option value=1>US</option>"
               "<option>Metric</option></optgroup></select></p><datalist id=d><option>a</option></datalist>"
            << "Servings 4 people\nUnits: US";

        // Tags are not looked for inside a comment or a script. Found there, the paragraph or the
        // item's end would leave a line end between the letters.
        QTest::newRow("a block tag inside a comment or script goes with it")
            << "a<!-- <p> -->b<script>x='</li>'</script>c" << "abc";
        QTest::newRow("a block tag that never closes takes the rest") << "a<p" << "a";
        // The quotes are what protects a ">" inside a tag, and there are none here. The
        // paragraph's start is therefore part of the unfinished tag, it ends no line, and a and c
        // join.
        QTest::newRow("a tag runs to its first '>'") << "a<b <p>c" << "ac";

        QTest::newRow("numeric references are decoded") << "1&#189; cups, &#xBE; cup" << "1½ cups, ¾ cup";
        QTest::newRow("a numbered non-breaking space is a blank") << "1&#160;cup" << "1 cup";
        QTest::newRow("the six named references") << "&copy; &QUOT;x&quot; a&amp;b&nbsp;c &gt; &lt;"
                                                  << "(c) \"x\" a&b c > <";
        // A double quotation mark is the inch of a size: an apostrophe in its place
        // would be a foot.
        QTest::newRow("an inch written by its reference stays an inch")
            << "<li>1 onion, chopped into &frac12;&quot; pieces</li><li>Line an 8&quot;x8&quot; dish</li>"
            << "1 onion, chopped into ½\" pieces\nLine an 8\"x8\" dish";
        // Decoding is a single pass over the text. A second pass, or decoding the ampersand first
        // and the other names after it, would turn the first piece into "<" and the second into A.
        QTest::newRow("what a reference gives is not read again") << "&amp;lt; &amp;#65; &amp;amp;"
                                                                  << "&lt; &#65; &amp;";
        // Tags are removed before references are decoded. In the other order these escaped signs
        // would look like a bold element, and the page's own words about markup would be lost.
        QTest::newRow("escaped tags stay as text") << "&lt;b&gt;bold&lt;/b&gt;" << "<b>bold</b>";
        // The named references of recipe pages: fractions, quotation marks, dashes, the
        // degree, accented letters, spaces, the times sign, currencies and common signs.
        QTest::newRow("a fraction before its amount") << "&frac12; cup crumbled feta" << "½ cup crumbled feta";
        QTest::newRow("fractions") << "&frac14; &frac34; &frac13; &frac23; &frac18; &frac58;" << "¼ ¾ ⅓ ⅔ ⅛ ⅝";
        QTest::newRow("quotation marks") << "Grandma&rsquo;s &ldquo;best&rdquo; &lsquo;pie&rsquo; &laquo;x&raquo;"
                                         << "Grandma’s “best” ‘pie’ «x»";
        QTest::newRow("dashes and the degree") << "10&ndash;12 minutes &mdash; at 350&deg;F" << "10–12 minutes — at 350°F";
        // Names are matched with their letter case, since case tells the characters apart: the
        // name with a capital E gives É and the other gives é. Lowering the name first would lose
        // the capital in Éclair.
        QTest::newRow("accented letters in their own letter case")
            << "Cr&egrave;me br&ucirc;l&eacute;e, &Eacute;clair, jalape&ntilde;o, &AElig; &szlig; &oelig;"
            << "Crème brûlée, Éclair, jalapeño, Æ ß œ";
        QTest::newRow("signs and currencies") << "2&times;3 &euro;5 &pound;2 &cent; &copy; &reg; &trade; &hellip; &plusmn;"
                                              << "2×3 €5 £2 ¢ (c) ® ™ … ±";
        QTest::newRow("wide spaces are blanks") << "1&ensp;cup&emsp;flour&thinsp;!" << "1 cup flour !";
        // A name that is not in the list is put back exactly as written, with its ampersand and
        // semicolon. Changing the letter case does not help it: neither DEG nor Frac12 is a name,
        // though deg and frac12 are.
        QTest::newRow("unknown or miswritten names stay")
            << "&frac19; &Frac12; &DEG; &; &averyveryverylongname; &notaname; &Deg;x"
            << "&frac19; &Frac12; &DEG; &; &averyveryverylongname; &notaname; &Deg;x";
        // Browsers read the names of Latin-1 and the escapes of markup also without their
        // ";", in the page's text.
        QTest::newRow("names read without their semicolon")
            << "&frac12 cup, 1&frac12cups, caf&eacute &Eacutex &deg;C &amp &lt; &AMP &nbsp;&COPY &reg &REG"
            << "½ cup, 1½cups, café Éx °C & < & (c) ® ®";
        // The rule of the single pass holds for names beyond the six as well: the decoded
        // ampersand stands directly before frac12 and a semicolon, and still no ½ is made of them.
        QTest::newRow("a decoded name is not read again") << "&amp;frac12; &amp;amp;deg;" << "&frac12; &amp;deg;";
        // An ampersand without a name or number after it is plain text. The last piece has a blank
        // after its number sign, so the 12 is not taken for its number.
        QTest::newRow("a stray ampersand stays") << "AT&T & Co &#; &#x; &# 12;" << "AT&T & Co &#; &#x; &# 12;";
        // A number that names no character to show is shown as U+FFFD, as a browser
        // shows it: something was written there.
        QTest::newRow("invalid numeric references show as U+FFFD")
            << "a&#0;b&#xD800;c&#1114112;d&#7;e&#999999999999;f&#x7F;g"
            << "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf\uFFFDg";
        // Browsers read these numbers as Windows-1252 bytes instead of control characters: 150 is
        // the en dash and 146 the closing apostrophe. 129 has no character there and shows as
        // U+FFFD.
        QTest::newRow("the numbers 128 to 159 read as browsers read them") << "a&#150;b &#146;s &#129;"
                                                                            << "a–b ’s \uFFFD";
        QTest::newRow("a numeric reference without its semicolon")
            << "1&#189 cups, &#x2153 cup" << "1½ cups, ⅓ cup";
        // Every named reference of HTML, from the standard's own list.
        QTest::newRow("arrows, hearts, ticks and halves")
            << "&uarr; &hearts; &check; &half; &star; &approx; &rarr;" << "↑ ♥ ✓ ½ ☆ ≈ →";
        // A name can stand for more than one character: the first gives f and j, the second an
        // equals sign with the combining U+20E5. The longest name guards the bound on how far the
        // reader looks for a semicolon.
        QTest::newRow("names of two characters and the longest name")
            << "&fjlig;ord &bne; &CounterClockwiseContourIntegral;" << "fjord =\u20E5 ∳";
        QTest::newRow("the spaces of HTML's names are blanks, its invisible marks nothing")
            << "1&ThinSpace;cup&numsp;flour, sif&ZeroWidthSpace;ted&NoBreak;" << "1 cup flour, sifted";
        // The counterpart of the row on missing semicolons: that leniency covers the old Latin-1
        // names and the escapes of markup. Extending it to the whole list would change ordinary
        // text that happens to have an ampersand before such a word.
        QTest::newRow("names other than the old ones need their semicolon")
            << "&hearts &check &uarr &starx" << "&hearts &check &uarr &starx";
        // U+1F370 does not fit in one QChar. It has to be stored as the surrogate pair D83C DF70;
        // cutting the number to 16 bits would give F370, a different character.
        QTest::newRow("a character beyond the first plane") << "&#x1F370;" << QString::fromUtf8("\xF0\x9F\x8D\xB0");
        // A line feed written by its number is white space in a paragraph, as a browser
        // lays it out, and a line end only in preformatted text.
        QTest::newRow("a numbered tab and line feed") << "a&#9;b&#10;c&#13;&#10;d" << "a b c d";
        // The numbered line feed is decoded before white space is folded, so the paragraph makes a
        // blank of it. The preformatted block keeps it, and salt gets a line of its own.
        QTest::newRow("a numbered line feed in a paragraph and in preformatted text")
            << "<p>2 cups&#10;flour</p><pre>1 egg&#10;salt</pre>" << "2 cups flour\n1 egg\nsalt";
        // The marks that show nothing, written by number or as they are.
        QTest::newRow("byte-order marks and zero-width spaces show nothing")
            << "&#xFEFF;2 cups&#8203; flour, \uFEFFsif&shy;ted&#x2060;" << "2 cups flour, sifted";
        // Unlike the numbers 9, 10 and 13 above, these four end a line even in running text. They
        // stand for the vertical tab, the form feed, U+2028 and U+2029, which programs write where
        // they mean a new line.
        QTest::newRow("numbered line breaks of word processors")
            << "a&#11;b&#12;c&#8232;d&#x2029;e" << "a\nb\nc\nd\ne";
    }
    // The blocks of a table row, a list item or a row of flex boxes: lines of their own
    // where a browser shows them so (each holds an amount of its own, a heading stands
    // over them, a box of a flex row holds them one under another), the pieces of one
    // line where they make one together.
    void rowsAndTheirBlocks_data()
    {
        // The same two columns as in stripHTML_data(), because rowsAndTheirBlocks() has no body of
        // its own and runs stripHTML() on these rows.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        // Lines of their own.
        QTest::newRow("a table cell of five paragraphs")
            << "<table><tr><td><b>Ingredients</b></td><td><p>250 g flour</p><p>2 eggs</p><p>500 ml milk</p>"
               "<p>1 pinch salt</p><p>30 g butter</p></td></tr></table>"
            << "Ingredients\n250 g flour\n2 eggs\n500 ml milk\n1 pinch salt\n30 g butter";
        // Each division brings an amount with its name, so the two are separate ingredients.
        // Compare the row of an amount block and a name block further down, where 250 g alone is
        // joined to flour.
        QTest::newRow("divisions in a cell")
            << "<table><tr><td><div>200 g ricotta</div><div>2 tbsp honey</div></td></tr></table>"
            << "200 g ricotta\n2 tbsp honey";
        QTest::newRow("a list item of a heading and two divisions")
            << "<ul><li><h3>Dough</h3><div>250 g flour</div><div>salt</div></li><li><h4>Topping</h4>sugar</li></ul>"
            << "Dough\n250 g flour\nsalt\nTopping\nsugar";
        // The outer element is a row of boxes, but each box holds two paragraphs that stand one
        // under another. Joining by the outer element alone would make one line of four
        // ingredients.
        QTest::newRow("a flex row of two columns of paragraphs")
            << "<div class=\"flex gap-8\"><div><p>1 lemon, zested</p><p>50 g sugar</p></div>"
               "<div><p>100 ml cream</p><p>fresh mint</p></div></div>"
            << "1 lemon, zested\n50 g sugar\n100 ml cream\nfresh mint";
        // Three nested rows of boxes surround a division with a name over a small description.
        // What counts is how the innermost holder shows its blocks, so the name and description
        // stay two lines and the button's text is a third.
        QTest::newRow("a box of a flex row holding a name over its description")
            << "<a href=\"/p/386\" class=\"flex items-center\"><img src=r.png><div class=\"flex w-full\">"
               "<div class=\"flex flex-col md:flex-row\"><div><div>200 g basmati rice</div>"
               "<div class=\"text-xs\">Organic, from the Himalaya</div></div></div><button>Add</button></div></a>"
            << "200 g basmati rice\nOrganic, from the Himalaya\nAdd";
        // A label is an inline element and ends no line by itself; its class makes it a block
        // here, so each label is one line. Inside the second label the two spans are boxes of the
        // row and are parted by a blank.
        QTest::newRow("labels laid out as flex boxes")
            << "<h2>Ingrediënten</h2><label class=\"flex items-start\"><input type=checkbox><span>250 gram bloem"
               "</span></label><label class=\"flex items-start\"><input type=checkbox><span><b>2</b> eieren</span>"
               "<span>(groot)</span></label><label class=\"d-flex\"><span>snufje</span> <span>zout</span></label>"
            << "Ingrediënten\n250 gram bloem\n2 eieren (groot)\nsnufje zout";
        // The page's own style sheet is consulted for layout and not just for hiding. The inner
        // span has no class, so it stays inline and 2 eggs remains whole; the last span becomes a
        // block through the class name alone.
        QTest::newRow("inline elements the page's own style lays out as blocks")
            << "<style>.ingredient { display: block }</style><span class=ingredient>1 cup flour</span>"
               "<span class=ingredient>2 <span>eggs</span></span><span class=\"block\">salt</span>"
            << "1 cup flour\n2 eggs\nsalt";
        // Plain divisions are joined only for an amount alone beside a name. Here the 1 stands
        // beside a sentence, the 2 has two blocks after it, and 100 ml cream is already an amount
        // with its name, so their blocks stay lines.
        QTest::newRow("divisions of their own blocks, neither an amount alone beside a name")
            << "<div><p>250 g flour</p><p>2 eggs</p></div><div><h3>Dough</h3><p>salt</p></div>"
               "<div><div>1</div><div>Preheat the oven.</div></div><div><p>2</p><p>eggs</p><p>beaten</p></div>"
               "<div><p>100 ml cream</p><p>fresh mint</p></div>"
            << "250 g flour\n2 eggs\nDough\nsalt\n1\nPreheat the oven.\n2\neggs\nbeaten\n100 ml cream\nfresh mint";
        // The grid has three columns of cards, not a column of amounts beside names. Each card is
        // judged alone: a title and its review count make one line, but the last card holds two
        // amounts with names and gives two lines.
        QTest::newRow("a grid of items that pair with none")
            << "<style>.cards{display:grid;grid-template-columns:repeat(3,1fr)}</style><div class=cards>"
               "<div><p>Carrot salad</p><p>33 reviews</p></div><div><p>Beet salad</p><p>2 reviews</p></div>"
               "<div><p>2 eggs</p><p>1 cup flour</p></div></div>"
            << "Carrot salad 33 reviews\nBeet salad 2 reviews\n2 eggs\n1 cup flour";
        // The first division is a whole sentence, too long to be a piece of an ingredient line, so
        // the step and its ingredients are kept apart. In the second line the comma stands
        // directly after the span it follows.
        QTest::newRow("a step over the line of what it takes")
            << "<ol><li><div>Place the chicken in a bowl. Add the buttermilk and salt, cover and chill for at least an "
               "hour.</div><div><span>4 chicken breasts</span>, <span>240 ml buttermilk</span></div></li></ol>"
            << "Place the chicken in a bowl. Add the buttermilk and salt, cover and chill for at least an hour.\n"
               "4 chicken breasts, 240 ml buttermilk";
        // A number at the start does not make an amount. The words after the 3 go on with por
        // porção; without them, in the row of amounts alone further down, the same 3 c. de sopa is
        // joined to its name.
        QTest::newRow("a name beside a number and words that are no amount")
            << "<div class=ingredient><div>Ricotta</div><div>2 ways to serve it</div></div>"
               "<div class=ingredient><div>polpa de tomate</div><div>3 c. de sopa por porção</div></div>"
            << "Ricotta\n2 ways to serve it\npolpa de tomate\n3 c. de sopa por porção";
        // The inner divisions are already full lines, a number with two words or an amount with
        // its name, so what stands beside them is a note on a line of its own.
        QTest::newRow("a line and its note, the line's pieces in elements side by side")
            << "<div><div><b>2</b><span>fresh lemons</span></div><div>Zest from</div></div>"
               "<div><div><b>½ cup</b><span>yoghurt</span></div><div>creamy</div></div>"
            << "2 fresh lemons\nZest from\n½ cup yoghurt\ncreamy";
        QTest::newRow("figures and their words apart from the box under them")
            << "<div><a><span>1956</span> <span>Tips</span></a> <a><span>11265</span> <span>Followers</span></a>"
               "<div><button>Follow</button></div></div>"
               "<div><div><span>4.8</span> <span>stars</span> <span>from</span> <span>120</span> <span>votes</span>"
               "</div><div>Eggs Benedict</div></div>"
            << "1956 Tips 11265 Followers\nFollow\n4.8 stars from 120 votes\nEggs Benedict";
        // The item holds a row of boxes whose paragraphs are ingredients by themselves. Both the
        // item and the row have to give up joining; if one of them did not, Dough or the two
        // amounts would run together.
        QTest::newRow("a row inside an item laid out as lines")
            << "<li>Dough <div class=flex><p>250 g flour</p><p>2 eggs</p></div></li><li>3 figs</li>"
            << "Dough\n250 g flour\n2 eggs\n3 figs";

        // The pieces of one line.
        QTest::newRow("an amount block and a name block")
            << "<li><div>250 g</div><div>flour</div></li><li><p>3/4</p><p>c.</p><p>all-purpose flour</p><p>sifted</p>"
               "</li><tr><td><div>1 EL</div></td><td><div>Senf</div><div>mittelscharf</div></td></tr>"
            << "250 g flour\n3/4 c. all-purpose flour sifted\n1 EL Senf mittelscharf";
        // An amount alone may stand before or after its name, in paragraphs, divisions or a
        // definition list, and around it may be empty blocks for a picture or for clearing floats,
        // which do not count as pieces. An amount written as 1 unit(s) or 1 ½ cups, or with
        // several words as 2 c. de chá, is still an amount alone.
        QTest::newRow("a division of an amount alone beside a name")
            << "<div class=item><div class=wrap><div class=amount>\n250\n g\n</div><div class=title>hrudkovitý "
               "tvaroh</div><div class=clear></div></div></div><dl><div class=ingredient><dt>40 gr </dt>"
               "<dd>ontbijtspek</dd></div></dl><div><p class=name>ziemniaki</p><p class=quantity>1 kilogram</p></div>"
               "<div class=\"d-flex\"><div class=image></div><div><p>1 unit(s)</p><p>Echalion Shallot</p></div></div>"
               "<div class=\"d-flex\"><div class=image></div><div><p>1 ½ cups</p><p>rice</p></div></div>"
               "<div class=ingredient><div class=description>polpa de tomate</div><div class=quantity>3 c. de sopa"
               "</div></div><div class=ingredient><div>sal</div><div>2 c. de chá</div></div>"
            << "250 g hrudkovitý tvaroh\n40 gr ontbijtspek\nziemniaki 1 kilogram\n1 unit(s) Echalion Shallot\n"
               "1 ½ cups rice\npolpa de tomate 3 c. de sopa\nsal 2 c. de chá";
        // Notes in brackets after the pair do not prevent the joining, but they are not joined
        // themselves: each keeps its line. Round and square brackets are both accepted, and there
        // may be more than one note.
        QTest::newRow("an amount alone and a name with notes in brackets under them")
            << "<div class=item><div class=image></div><div><p>25 milliliter(s)</p><p>Soy Sauce</p>"
               "<p>(<span>Contains</span> <span>Cereals containing gluten, Soya</span>)</p></div></div>"
               "<div><div>Feta</div><div>200 g</div><div>[vegetarian]</div><div>(optional)</div></div>"
            << "25 milliliter(s) Soy Sauce\n(Contains Cereals containing gluten, Soya)\nFeta 200 g\n[vegetarian]\n"
               "(optional)";
        // What cancels the pair again: a bare number in brackets, which is a count and no note, a
        // third block without brackets, and a bracketed text as long as a sentence. In each case
        // all the blocks fall back to lines of their own.
        QTest::newRow("an amount and a name beside what is no note in brackets")
            << "<div><div>30 min</div><div>Eggs Benedict</div><div>(33)</div></div>"
               "<div><p>250 g</p><p>flour</p><p>sifted</p></div>"
               "<div><p>1 cup</p><p>rice</p><p>(rinse it well, then drain it in a sieve for at least ten minutes before "
               "you cook it)</p></div>"
            << "30 min\nEggs Benedict\n(33)\n250 g\nflour\nsifted\n1 cup\nrice\n(rinse it well, then drain it in a "
               "sieve for at least ten minutes before you cook it)";
        // The amount follows a name longer than usual ingredient lines. Since 4 medium is plainly
        // an amount alone, length does not keep the two apart, as it does for the step and its
        // ingredients above.
        QTest::newRow("a long name and its amount alone")
            << "<li><div>Chicken breasts, skinless and boneless, trimmed of fat and cut into bite-size pieces</div>"
               "<div>4 medium</div></li>"
            << "Chicken breasts, skinless and boneless, trimmed of fat and cut into bite-size pieces 4 medium";
        // The cells of the grid have no element around each pair, so pairs are formed in order: an
        // amount takes the next cell as its name. Kosher salt has no amount before it and stands
        // alone, and the 2 keeps its pork chops although their name begins with 1½. The second
        // grid gets its two columns from an inline style.
        QTest::newRow("a grid of amounts beside their names")
            << "<style>.list{display:grid;grid-template-columns:max-content 1fr}.amount{grid-column:1}</style>"
               "<h2>Ingredients</h2><div class=list><p class=amount>¼</p><div>cup dried cranberries</div>"
               "<p class=amount>2</p><div>1½-inch-thick pork chops, patted dry</div><div>Kosher salt</div>"
               "<p class=amount>3</p><div>sprigs thyme</div></div>"
               "<div style=\"display:grid;grid-template-columns:repeat(2, 1fr)\"><span>250</span><span>g flour</span>"
               "</div>"
            << "Ingredients\n¼ cup dried cranberries\n2 1½-inch-thick pork chops, patted dry\nKosher salt\n"
               "3 sprigs thyme\n250 g flour";
        // The amount is itself made of two inline pieces, which have to be put together before it
        // is judged. 250 and g then count as one amount, as do 1 and cup, and the name beside them
        // is joined.
        QTest::newRow("an amount alone of pieces side by side, and a name")
            << "<div><div><b>250</b><span>g</span></div><div>flour</div></div>"
               "<div><div><span>1</span> <span>cup</span></div><div>rice</div></div>"
               "<div><div><b>2</b><span>eggs</span></div><div>beaten</div></div>"
            << "250 g flour\n1 cup rice\n2 eggs beaten";
        // A count followed by a size is not two ingredients: the bare 1 needs something to count.
        // It is therefore joined even though the next block starts with a number and a unit.
        QTest::newRow("a count and a name that begins with a number")
            << "<li><div>1</div><div>14-ounce can tomatoes</div></li><li><span>2</span><div>400 g</div></li>"
            << "1 14-ounce can tomatoes\n2 400 g";
        // Cells of a table row that are one line each stay together even where each has an amount
        // and a name. This is the difference from the divisions in a single cell above, which were
        // split for that very reason.
        QTest::newRow("a row of one-line cells")
            << "<table><tr><td>250 g flour</td><td>2 eggs</td></tr><tr><td>Fat</td><td><div>12 g</div></td>"
               "<td>18%</td></tr></table>"
            << "250 g flour 2 eggs\nFat 12 g 18%";
        QTest::newRow("a nutrient and its figures in divisions") << "<li><div>Fat</div><div>12 g</div><div>18%</div></li>"
                                                               << "Fat 12 g 18%";
        QTest::newRow("a flex row of one-line boxes")
            << "<div class=\"flex items-center\"><div><span>2</span> <span>cups</span></div><div>flour</div>"
               "<div><p>sifted</p></div></div>"
            << "2 cups flour sifted";
        // A label without a class stays inline, and so do the boxes of an inline row and the class
        // flexible. None of them may break the line that the words Serves 4 people make.
        QTest::newRow("inline labels and inline flex boxes")
            << "<li><label><input type=checkbox> 2 eggs</label></li><p><label for=s>Serves</label> "
               "<span class=\"inline-flex\">4</span> <label class=\"flexible\">people</label></p>"
            << "2 eggs\nServes 4 people";
    }
    // Read as stripHTML's rows are.
    void rowsAndTheirBlocks() { stripHTML(); }

    // What the page hides from a desktop browser 1280 px wide: its own <style> blocks by
    // simple selectors under the conditions that hold there, the frameworks' class
    // names, an element's own visibility, what is named for print only. What the rules
    // cannot decide, what only print hides, and what is named for print only but holds
    // parts named to be left off paper, is shown.
    void whatThePageHides_data()
    {
        // The columns of stripHTML() once more, since whatThePageHides() runs that body. In the
        // rows above the word Shown, the expected text leaves out what is hidden; in the rows
        // below it, each piece has to appear.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        // Hidden.
        QTest::newRow("a print copy hidden by the page's own style")
            << "<style>.Shared_printOnly__wD2s_{display:none}@media print{.Shared_printOnly__wD2s_{display:block}}"
               "</style><div class=\"Shared_printOnly__wD2s_\"><span>1 cup flour</span> <span>2 eggs</span></div>"
               "<ul><li>1 cup flour</li><li>2 eggs</li></ul>"
            << "1 cup flour\n2 eggs";
        // Selectors by class, by id, by element name, in a list, and with several parts on one
        // element. Property names and values are read without regard to letter case, and a hidden
        // visibility counts as much as no display.
        QTest::newRow("by a class, an id, a tag, several together")
            << "<style>\n.tip { color: red; DISPLAY: None }\n#ad, aside { display: none !important; }\n"
               "div.note#n1 { visibility: hidden }</style><p class=\"x tip\">a</p><p id=ad>b</p><aside>c</aside>"
               "<div class=note id=n1>d</div><p>e</p>"
            << "e";
        // A prefix applies from its width upwards. At 1280 px lg:hidden and d-xl-none hold, and
        // md:block and d-lg-flex undo the hiding named before them, so e and f show; the 2xl
        // prefix begins beyond that width, so g stays hidden.
        QTest::newRow("by the frameworks' class names at a desktop's width")
            << "<div class=hidden>a</div><div class=\"d-none\">b</div><div class=\"block lg:hidden\">c</div>"
               "<div class=\"d-xl-none\">d</div><div class=\"hidden md:block\">e</div>"
               "<div class=\"d-none d-lg-flex\">f</div><div class=\"hidden 2xl:block\">g</div>"
            << "e\nf";
        // These names state one width or range each, so what is visible at the small widths alone
        // is hidden here. The text for screen readers is cut out of the middle of a line, and a
        // single blank remains between cup and flour.
        QTest::newRow("by the older frameworks' class names at a desktop's width")
            << "<div class=\"hidden-lg\">a</div><div class=\"visible-xs\">b</div>"
               "<div class=\"visible-sm-block visible-md\">c</div><div class=hide>d</div>"
               "<div class=\"hide-for-large\">e</div><div class=\"show-for-small-only\">f</div>"
               "<p>1 cup <span class=\"sr-only\">(opens in a new tab)</span>flour<span class=screen-reader-text> "
               "Rate</span></p>"
            << "1 cup flour";
        QTest::newRow("a dialog no script has opened")
            << "<div class=\"modal fade\" id=signin role=dialog><div class=\"modal-dialog\"><h5>Sign in</h5>"
               "<p>You'll be redirected back here.</p></div></div><div class=modal><p>Newsletter</p></div>"
               "<ul><li>2 eggs</li></ul>"
            << "2 eggs";
        // An element clipped to nothing counts as hidden when it is also taken out of the flow by
        // an absolute or fixed position. The rule for focus would show it again, but nothing has
        // the focus as the page loads, so it is not applied.
        QTest::newRow("text for screen readers clipped to nothing, a link shown only on focus")
            << "<style>.screen-reader-text,.site-description{clip:rect(0,0,0,0);position:absolute!important;"
               "height:1px;overflow:hidden}.screen-reader-text:focus{clip:auto!important;display:block}"
               ".skip{position:fixed;clip-path:inset(50%)}</style><a class=skip href=#main>Skip to main content</a>"
               "<p class=site-description>Easy dinners</p><p>Prep Time <span>5 minutes</span>"
               "<span class=screen-reader-text>mins</span></p><ul><li>2 eggs</li></ul>"
            << "Prep Time 5 minutes\n2 eggs";
        // A panel counts as chosen through the class active in one framework and is-active in the
        // other; without it the panel is hidden. The label US belongs to the list of tabs, not to
        // the panel, and stays though its panel goes.
        QTest::newRow("the tabs not chosen")
            << "<ul class=\"nav nav-tabs\" role=tablist><li><a id=us-tab>US</a></li></ul><div class=tab-content>"
               "<div class=\"tab-pane fade\" id=us role=tabpanel aria-labelledby=us-tab><p>1 cup flour</p></div>"
               "<div class=\"tab-pane fade show active\" id=metric role=tabpanel><p>125 g flour</p></div></div>"
               "<div class=tabs-content><div class=tabs-panel id=p1><p>2 cups milk</p></div>"
               "<div class=\"tabs-panel is-active\" id=p2><p>500 ml milk</p></div></div>"
            << "US\n125 g flour\n500 ml milk";
        QTest::newRow("by an element's own visibility")
            << "<p style=\"visibility:hidden\">a</p><p style=\"VISIBILITY: collapse\">b</p><p>c</p>" << "c";
        // The bounds are inclusive: a maximum of 1280 px holds at 1280. An em in a condition is 16
        // px, so 40em is 640 px and holds too. In a list parted by commas one condition that holds
        // is enough, whatever the print part says.
        QTest::newRow("under media conditions that hold at 1280 px")
            << "<style>@media (min-width: 768px) { .m { display: none } }"
               "@media screen and (max-width: 1280px) { .n { display: none } }"
               "@media only screen and (width >= 1024px) { .o { display: none } }"
               "@media all and (min-width: 40em), print { .p { display: none } }</style>"
               "<p class=m>a</p><p class=n>b</p><p class=o>c</p><p class=p>d</p><p>e</p>"
            << "e";
        QTest::newRow("by a style block for screens") << "<style media=\"screen\">.x{display:none}</style><p class=x>a</p>b"
                                                    << "b";
        QTest::newRow("a copy of the list named for print only")
            << "<div class=\"print-only\"><p>1 cup flour</p></div><div class=printOnly>2 eggs</div>"
               "<ul><li>1 cup flour</li><li>2 eggs</li></ul>"
            << "1 cup flour\n2 eggs";
        // The name decides even where the element holds text found nowhere else on the page, and
        // even for a block with a heading and steps. The class print-notes inside it is no sign
        // that a part is kept off paper, which would reverse the decision.
        QTest::newRow("what paper adds, named for print only, though shown nowhere else")
            << "<div class=\"print-only print-logo\">Test Kitchen</div><ul><li>Bake 20 minutes.</li>"
               "<li class=\"print-only pt-4\">Last Step: share a picture of your dish!</li></ul>"
               "<div class=\"print_only copyright\">(c) Handle the Heat</div>"
               "<p class=printonly>https://example.org/pie/</p><div class=\"kw-print-footer printonly\">Find this "
               "recipe online</div><div class=\"entry-content print-only\"><h2>Pie</h2><p>Bake it until golden.</p>"
               "<p class=\"print-notes\">Cool first.</p></div><p>Serves 4</p>"
            << "Bake 20 minutes.\nServes 4";
        // The order of the cascade, one case per element: of two equal selectors the later wins,
        // an id outranks a class written after it, and an important rule outranks an id.
        QTest::newRow("the decided rule that ranks highest")
            << "<style>.a{display:block} .a{display:none} #i{display:none} .b{display:block}"
               ".c{display:none!important} #j{display:block}</style>"
               "<p class=a>a</p><p class=b id=i>b</p><p class=c id=j>c</p><p>d</p>"
            << "d";

        // Shown.
        QTest::newRow("what only print hides")
            << "<style>@media print { .s { display: none } }</style><style media=print>.t{display:none}</style>"
               "<style>@media not screen { .u { display: none } }</style>"
               "<p class=s>a</p><p class=t>b</p><p class=u>c</p>"
            << "a\nb\nc";
        // The class modal hides a dialog unless show or in marks it as open, or a rule of the page
        // displays it. Names such as modal-body or recipe-modal are different classes and hide
        // nothing.
        QTest::newRow("a dialog open as the page loads, shown by the page's own rules, or no dialog")
            << "<style>.modal.recipe{display:block}</style><div class=\"modal fade show\" style=\"display:block\">a</div>"
               "<div class=\"modal in\">b</div><div class=\"modal recipe\">c</div><div class=\"modal-body\">d</div>"
               "<div class=\"recipe-modal\">e</div>"
            << "a\nb\nc\nd\ne";
        // Panels are shown when marked active or when the page's own rule displays them. The role
        // alone, or a class that merely contains tab-pane, does not make something an unchosen
        // tab.
        QTest::newRow("a tab chosen, shown by the page's own rules, or no tab")
            << "<style>.tab-pane.all{display:block}</style><div class=\"tab-pane active\"><p>a</p></div>"
               "<div class=\"tab-pane all\"><p>b</p></div><div class=\"cli-tab-pane cli-fade\"><p>c</p></div>"
               "<div class=tab-content><p>d</p></div><div role=tabpanel aria-labelledby=t1><p>e</p></div>"
               "<div class=\"tabs-panel is-active\"><p>f</p></div>"
            << "a\nb\nc\nd\ne\nf";
        // Each condition just fails at 1280 px or lies clearly beside it: a minimum of 1281 misses
        // by one, 90em is 1440 px, and the range ends at 700. Rules inside such a block must be
        // skipped as a whole.
        QTest::newRow("media conditions that do not hold at 1280 px")
            << "<style>@media (max-width: 767px) { .m { display: none } }"
               "@media (min-width: 1281px) { .n { display: none } }@media (min-width: 90em) { .o { display: none } }"
               "@media (400px <= width <= 700px) { .p { display: none } }</style>"
               "<p class=m>a</p><p class=n>b</p><p class=o>c</p><p class=p>d</p>"
            << "a\nb\nc\nd";
        // When in doubt the element is shown, since a recipe line wrongly hidden is lost while one
        // wrongly shown can be deleted. Undecided are selectors over several elements, by
        // attribute or by state, and conditions on height. The last rule hides by a class but
        // might be overridden by an undecided one, so it does not hide.
        QTest::newRow("what the rules cannot decide")
            << "<style>.card .q{display:none} [data-x]{display:none} .r:hover{display:none}"
               "@media (min-height: 600px) { .s { display: none } } .t{display:none} .box > .t{display:block}"
               "</style><p class=q>a</p><p data-x=1>b</p><p class=r>c</p><p class=s>d</p>"
               "<div class=box><p class=t>e</p></div>"
            << "a\nb\nc\nd\ne";
        // Each part of the clipping rule is missing once: the first clip leaves an area of 80 by
        // 20 px, the second element has no position that takes it out of the flow, and the third
        // may get its normal position back from a rule that cannot be decided.
        QTest::newRow("a clip that leaves something, on an element in the flow, hidden only under the pointer")
            << "<style>.a{clip:rect(0,80px,20px,0);position:absolute}.b{clip:rect(0,0,0,0)}"
               ".c{clip:rect(0,0,0,0);position:absolute}.box .c{position:static}.d:hover,.d:focus{display:none}"
               "</style><p class=a>1 cup flour</p><p class=b>2 eggs</p><div class=box><p class=c>salt</p></div>"
               "<p class=d>pepper</p>"
            << "1 cup flour\n2 eggs\nsalt\npepper";
        QTest::newRow("rules for what comes before or after an element")
            << "<style>.x::before{display:none}.y:after{display:none}</style><p class=x>a</p><p class=y>b</p>"
            << "a\nb";
        // The other side of the cascade: two classes outrank one, the later of equal rules wins,
        // and an inline style outranks both an id and a framework's class name.
        QTest::newRow("a rule that a later or weightier one overrides")
            << "<style>.a{display:none}.a.show{display:block}.b{display:none}.b{display:flex}"
               "#c{display:none}</style><p class=\"a show\">a</p><p class=b>b</p>"
               "<p id=c style=\"display:block\">c</p><div class=hidden style=\"display:block\">d</div>"
            << "a\nb\nc\nd";
        // Names for narrower widths do not hold at 1280 px, and several visible names together
        // include the large one. For medium the frameworks differ on whether wider screens are
        // meant as well, so the two medium names are left undecided and their text shows.
        QTest::newRow("the older frameworks' names for other widths, for print, or read two ways")
            << "<div class=\"hidden-xs hidden-sm hidden-md\">a</div>"
               "<div class=\"visible-lg visible-md visible-sm visible-xs\">b</div><div class=\"visible-lg-block\">c</div>"
               "<div class=\"hidden-print\">d</div><div class=\"hide-for-small-only\">e</div>"
               "<div class=\"hide-for-medium\">f</div><div class=\"show-for-medium\">g</div>"
               "<div class=\"show-for-large-only\">h</div><div class=\"hide-for-print\">i</div>"
            << "a\nb\nc\nd\ne\nf\ng\nh\ni";
        // Rules and class names on the html and body elements are ignored. Such pages remove them
        // by script once they have loaded; obeyed here, they would leave the whole import empty.
        QTest::newRow("the page that hides itself until its scripts have run")
            << "<style>html{visibility:hidden} body{display:none}</style><body class=hidden><p>Pie</p></body>"
            << "Pie";
        // Comments are cut from the style sheet, and braces inside a quoted value are no rule
        // borders, so the rule for c is just text of that value. The class names at the end
        // contain hidden or print but are compared whole.
        QTest::newRow("names and comments that only look like rules")
            << "<style>/* .a { display: none } */ .hidden-xs { display: none } .b{content:\"}.c{display:none}\"}"
               "</style><p class=a>a</p><p class=c>c</p><p class=\"not-hidden\">d</p><p class=\"no-print\">e</p>"
               "<p class=\"print-friendly\">f</p>"
            << "a\nc\nd\ne\nf";
        // A block meant for print alone would have no need to keep parts of itself off paper. A
        // part so named, in any of the four spellings used here, therefore shows that the block is
        // the page's real content, and both the block and that part are shown.
        QTest::newRow("what is named for print only and leaves parts of itself off paper")
            << "<div class=\"entry-content print-only\"><h2>Pie</h2><p>Bake it until golden.</p>"
               "<div class=\"share print-no\">Share</div></div>"
               "<div class=\"container-fluid full-row-only-print\"><div class=\"pdp_h1 hidden-print\"><h1>Soup</h1>"
               "</div><p>Serves 4</p></div><section class=printOnly><p>1 cup flour</p>"
               "<p class=\"print:hidden\">Jump to steps</p></section><div class=\"visible-print-block\"><p>Beat the eggs.</p>"
               "<nav class=\"d-print-none\">Rate it</nav></div>"
            << "Pie\nBake it until golden.\nShare\nSoup\nServes 4\n1 cup flour\nJump to steps\nBeat the eggs.\nRate it";
    }
    // Read as stripHTML's rows are.
    void whatThePageHides() { stripHTML(); }

    // Runs for the rows of four tables, as rowsAndTheirBlocks(), whatThePageHides() and
    // recipeData() call it too. QFETCH reads from the row of the slot that Qt Test is running, not
    // from stripHTML_data(), so each caller gets its own rows. A failure is reported under the
    // caller's name and row.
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
        // The bytes of the page go through fromPage first, since stripHTML takes decoded text. The
        // expected file is read as UTF-8 and trimmed: the converted text has no line end after its
        // last line, while a text file usually does.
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

    // The rows come from the shared test support. It has to declare the columns fixture, lines,
    // absent and contentType, because the body below fetches them by these names.
    void pagesAsSitesWriteThem_data() { addSitePageRows(); }
    void pagesAsSitesWriteThem()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        QFETCH(QString, contentType);
        // The content type is handed on as a server would send it, since it can name the charset
        // and so changes how the bytes are decoded before any markup is read.
        const QString text = HtmlToText::stripHTML(
            ImportedText::fromPage(importFixture(QStringLiteral("pages/") + fixture), contentType));
        // These pages are not compared with a complete text; the helper is given the lines to look
        // for and the text that has to be absent.
        verifyLinesStandWhole(text, lines, absent);
    }

    // A page whose recipe card its scripts draw from its schema.org data: the text shows
    // that recipe at its start; a page that shows its recipe already is left as it is.
    void recipeData_data()
    {
        // The block made from the data comes first in the expected text, then the text of the page
        // itself. Where no block is expected, the row proves that the data was judged unusable or
        // already shown.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        // Wraps the JSON in the script element that marks it as linked data. It is decoded as
        // UTF-8 because the literals hold characters such as ½.
        const auto data = [](const char *json) {
            return QStringLiteral("<script type=\"application/ld+json\">") + QString::fromUtf8(json)
                   + QStringLiteral("</script>");
        };
        // What the page shows while its scripts have not run.
        const QString loading = QStringLiteral("<body><h1>Lemon Cake</h1><div id=\"card\">Loading…</div></body>");

        // Of the two yields the fuller one, 8 slices, is shown. A section's name becomes a line
        // over its steps, whereas a step that has both a name and a text shows its text, so Fold
        // does not appear alone. Tags and references inside the strings are resolved as in a page.
        QTest::newRow("a Recipe in a @graph, @type a list, texts with references and tags")
            << data("{\"@context\":\"https://schema.org\",\"@graph\":[{\"@type\":\"WebPage\",\"name\":\"Home\"}," "{\"@type\":[\"Recipe\",\"NewsArticle\"],\"name\":\"Lemon Cake &amp; Cream\"," "\"recipeYield\":[\"8\",\"8 slices\"]," "\"recipeIngredient\":[\"<b>250 g</b> flour\",\"2 eggs &amp; 1 yolk\",\"½ cup sugar\"]," "\"recipeInstructions\":[{\"@type\":\"HowToSection\",\"name\":\"The cake\",\"itemListElement\":[" "{\"@type\":\"HowToStep\",\"text\":\"Beat the eggs &amp; sugar.\"}," "{\"@type\":\"HowToStep\",\"name\":\"Fold\",\"text\":\"Fold in the flour.\"}]}," "{\"@type\":\"HowToStep\",\"text\":\"Bake 40 minutes.\"}]}]}")
                       + loading
            << "Lemon Cake & Cream\n8 slices\n250 g flour\n2 eggs & 1 yolk\n½ cup sugar\nThe cake\n"
               "Beat the eggs & sugar.\nFold in the flour.\nBake 40 minutes.\nLemon Cake\nLoading…";
        // The recipe is found at two levels of nesting, in a list and under another object. The
        // yield is a number instead of a string and still gives a line, and the instructions, a
        // single string, are split at their paragraphs.
        QTest::newRow("a Recipe in a list and under a page's mainEntity; steps as a text of paragraphs")
            << data("[{\"@type\":\"Organization\",\"name\":\"Shop\"},{\"@type\":\"WebPage\",\"mainEntity\":" "{\"@type\":\"Recipe\",\"name\":\"Gnocchi\",\"recipeYield\":4," "\"recipeIngredient\":[\"800 g gnocchi\",\"2 red onions\"]," "\"recipeInstructions\":\"<p>Boil the gnocchi.</p><p>Fry the onions.</p>\"}}]")
                       + loading
            << "Gnocchi\n4\n800 g gnocchi\n2 red onions\nBoil the gnocchi.\nFry the onions.\nLemon Cake\nLoading…";
        // Lists inside the ingredient list are flattened. The doubled backslash leaves an escaped
        // line end in the JSON, which splits one string into two ingredients, while the tab in the
        // instruction becomes a blank.
        QTest::newRow("line ends in the data's strings, groups of lines as lists")
            << data("{\"@type\":\"Recipe\",\"name\":\"Soup\",\"recipeIngredient\":[[\"1 leek\",\"2 potatoes\"],"
                    "[\"1 l stock\\n1 tsp salt\"]],\"recipeInstructions\":[\"Cook\tit.\"]}")
                       + loading
            << "Soup\n1 leek\n2 potatoes\n1 l stock\n1 tsp salt\nCook it.\nLemon Cake\nLoading…";

        // The page shows the lines, written otherwise than in its data: its amounts as
        // vulgar fractions or whole numbers, the name before the amount, a plural for "(s)".
        const QString card = QStringLiteral(
            "<h1>Lemon Cake</h1><ul><li>½ cup sugar</li><li>Flour 250 g</li><li>2 eggs</li></ul><p>Mix.</p>");
        // Three of these four lines are on the card in another form: 0.5 against ½, 250.0 against
        // 250 with the words in another order, and cup(s) against cup. The lemon is missing, which
        // is not enough for the block to be added.
        const QString data3 = data("{\"@type\":\"Recipe\",\"name\":\"Lemon Cake\"," "\"recipeIngredient\":[\"0.5 cup(s) sugar\",\"250.0 g flour\",\"2 eggs\",\"1 lemon\"]}");
        QTest::newRow("a page that shows its lines as the data writes them otherwise")
            << data3 + card << "Lemon Cake\n½ cup sugar\nFlour 250 g\n2 eggs\nMix.";
        // The border case of the comparison: two of four lines are on the page, and half is enough
        // to leave it alone. 1/2 on the page has to match ½ in the data for this count to be
        // reached.
        QTest::newRow("a page that shows half of the lines is left as it is")
            << data("{\"@type\":\"Recipe\",\"name\":\"Cake\",\"recipeIngredient\":[\"2 eggs\",\"1 lemon\",\"3 plums\",\"½ cup sugar\"]}")
                   + QStringLiteral("<p>2 eggs</p><p>1/2 cup sugar</p>")
            << "2 eggs\n1/2 cup sugar";
        // Sites put the page's lines into one line of their data, with a line end between
        // them or with their words glued ("oil2 small onions", "sauceA bunch").
        const QString list = QStringLiteral(
            "<ul><li>3 tablespoons red pepper powder</li><li>2 tablespoons sesame oil</li><li>2 small onions, chopped</li>"
            "<li>3 cloves of garlic, minced</li><li>2 tsp fish sauce</li><li>A bunch of green onions</li></ul>");
        // The data is one string in which lines run into each other without a blank, as in oil2
        // and sauceA. Compared as one line it would match nothing, and the page would show its
        // whole list a second time.
        QTest::newRow("a page that shows the lines its data glues into one")
            << data("{\"@type\":\"Recipe\",\"name\":\"Chigae\",\"recipeIngredient\":\"3 tablespoons red pepper "
                    "powder 2 tablespoons sesame oil2 small onions, chopped.3 cloves of garlic, minced.2 tsp fish "
                    "sauceA bunch of green onions\"}")
                   + list
            << "3 tablespoons red pepper powder\n2 tablespoons sesame oil\n2 small onions, chopped\n"
               "3 cloves of garlic, minced\n2 tsp fish sauce\nA bunch of green onions";
        // The first entry holds three lines and the second one more, so four lines are compared.
        // Three of them are on the page; counted by entries it would be harder to tell that the
        // page already shows them.
        QTest::newRow("a page that shows the lines its data parts with line ends")
            << data("{\"@type\":\"Recipe\",\"name\":\"Chigae\",\"recipeIngredient\":[\"3 tablespoons red pepper "
                    "powder\\n2 tablespoons sesame oil\\n2 small onions, chopped\",\"1 egg\"]}")
                   + list
            << "3 tablespoons red pepper powder\n2 tablespoons sesame oil\n2 small onions, chopped\n"
               "3 cloves of garlic, minced\n2 tsp fish sauce\nA bunch of green onions";
        // A blog's list of the names above the card its scripts draw holds no line of it.
        QTest::newRow("the names alone, without their amounts, hold no line")
            << data("{\"@type\":\"Recipe\",\"name\":\"Bars\",\"recipeIngredient\":[\"1/3 cup sourdough discard\",\"1 cup flour\"]}")
                   + QStringLiteral("<h2>Ingredients needed</h2><ul><li>sourdough discard</li><li>flour</li></ul>")
            << "Bars\n1/3 cup sourdough discard\n1 cup flour\nIngredients needed\nsourdough discard\nflour";

        // What is no recipe's data is never shown.
        QTest::newRow("data of no Recipe") << data("{\"@type\":\"Organization\",\"name\":\"Shop\",\"recipeIngredient\":[\"x y\"]}")
                                                  + loading
                                           << "Lemon Cake\nLoading…";
        // Ingredients are what makes the data worth showing. With an empty list nothing is added,
        // not even the name or the instruction that the data does have.
        QTest::newRow("a Recipe without ingredient lines")
            << data("{\"@type\":\"Recipe\",\"name\":\"Soup\",\"recipeIngredient\":[],\"recipeInstructions\":[\"Cook.\"]}") + loading
            << "Lemon Cake\nLoading…";
        // The comma before the closing brace makes the JSON invalid. The script is then dropped
        // like any other, and the page's own text is unaffected.
        QTest::newRow("data that is no JSON") << data("{\"@type\":\"Recipe\",\"recipeIngredient\":[\"2 eggs\",}") + loading
                                              << "Lemon Cake\nLoading…";
        QTest::newRow("a script of another type")
            << QStringLiteral("<script type=\"application/json\">{\"@type\":\"Recipe\",\"recipeIngredient\":[\"2 eggs\"]}"
                              "</script>")
                   + loading
            << "Lemon Cake\nLoading…";
    }
    // recipeData_data() declares html and text, so the shared body fits here as well.
    void recipeData() { stripHTML(); }

    // The data is read with a bound, and the page's links keep their text after the block.
    void recipeDataBoundsAndLinks()
    {
        // The description has no line in the block, so it can be filled to any length through the
        // placeholder without changing the expected text. The test uses that to reach the bound.
        const QString script = QStringLiteral("<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Pie\","
                                              "\"recipeIngredient\":[\"2 apples\"],\"description\":\"%1\"}</script>");
        const QString page = QStringLiteral("<p>Loading <a href=\"/more\">more</a></p>");
        const HtmlToText::Reading reading = HtmlToText::read(script.arg(QString(10, QLatin1Char('a'))) + page);
        QCOMPARE(reading.text, QStringLiteral("Pie\n2 apples\nLoading more"));
        QCOMPARE(reading.links.size(), 1);
        // The positions count in the finished text, with the end exclusive. The block Pie and 2
        // apples, with its line ends, takes 13 characters and Loading with its blank 8 more, so
        // the link runs from 21 to 25. Positions taken before the block was put in front would be
        // 13 too small.
        QCOMPARE(reading.text.mid(reading.links.at(0).start, reading.links.at(0).end - reading.links.at(0).start),
                 QStringLiteral("more"));
        // A page's data past the bound is no recipe's: it is not read.
        const QString huge = script.arg(QString(1024 * 1024, QLatin1Char('a')));
        // The description alone is 1024 * 1024 characters here, so the script is past the bound
        // whatever else it holds. The block is left out, and the page after the script is still
        // read in full.
        QCOMPARE(HtmlToText::read(huge + page).text, QStringLiteral("Loading more"));
    }

    // The links of a page with where their text stands, and the address a refresh names.
    void linksAndRefresh()
    {
        // One page for several rules: a refresh whose name is capitalised and whose address is
        // quoted, a link with an element inside it, an address without quotes, and a link behind a
        // list glyph.
        const HtmlToText::Reading reading = HtmlToText::read(QStringLiteral(
            "<head><meta http-equiv=\"Refresh\" content=\"3; URL='/new/pie.html?a=1&amp;b=2'\"></head>"
            "<p>See <a href=\"/x?a&amp;b\">the <b>pie</b></a> and <a href=/y>cake</a></p><p>▢ <a href=z>tart</a>"));
        QCOMPARE(reading.text, QStringLiteral("See the pie and cake\ntart"));
        // The delay, the word URL and the quotes around the address are cut off, and the reference
        // inside the attribute is decoded, leaving an address that can be followed.
        QCOMPARE(reading.refresh, QStringLiteral("/new/pie.html?a=1&b=2"));
        QCOMPARE(reading.links.size(), 3);
        QCOMPARE(reading.links.at(0).address, QStringLiteral("/x?a&b"));
        // The link's text runs across the bold element inside it. In the finished text it covers
        // positions 4 to 11, directly after See and its blank.
        QCOMPARE(reading.text.mid(reading.links.at(0).start, reading.links.at(0).end - reading.links.at(0).start),
                 QStringLiteral("the pie"));
        QCOMPARE(reading.text.mid(reading.links.at(1).start, reading.links.at(1).end - reading.links.at(1).start),
                 QStringLiteral("cake"));
        // The glyph and its blank are removed from the start of this line, so the positions of the
        // link behind them have to move back with the text. The link runs from 21 to 25, just
        // after the line end that follows cake.
        QCOMPARE(reading.text.mid(reading.links.at(2).start, reading.links.at(2).end - reading.links.at(2).start),
                 QStringLiteral("tart"));
        // A refresh with nothing but a delay reloads the same page and names no address, so the
        // field stays empty.
        QCOMPARE(HtmlToText::read(QStringLiteral("<meta http-equiv=refresh content=600>")).refresh, QString());
        QCOMPARE(reading.base, QString());

        // The base of relative addresses; a refresh in the fallback for browsers without
        // scripts, whose text is not shown; a name in an address before "=" or a letter is
        // no reference.
        const HtmlToText::Reading app = HtmlToText::read(QStringLiteral(
            "<head><base href=\"https://cdn.example.org/site/?a=1&amp;b\"><base href=/other/></head>"
            "<noscript><p>Turn on scripts</p><meta http-equiv=\"refresh\" content=\"0; url=/plain/pie?x=1&copy=2\">"
            "</noscript><p>Loading</p><a href=\"/s?a=1&copy=2&para&frac12\">s</a>"));
        // The fallback's words are left out of the text, yet the refresh standing in the same
        // element is still read. Skipping the element unread would lose the address of the plain
        // page.
        QCOMPARE(app.text, QStringLiteral("Loading\ns"));
        // The page has two bases, and the first one counts, as in a browser. Its reference is
        // decoded like that of any other attribute.
        QCOMPARE(app.base, QStringLiteral("https://cdn.example.org/site/?a=1&b"));
        QCOMPARE(app.refresh, QStringLiteral("/plain/pie?x=1&copy=2"));
        // In an attribute a name without its semicolon is decoded unless an equals sign, a letter
        // or a digit follows. So the parameter copy=2 survives, while the last two names, followed
        // by an ampersand and by the end of the address, become ¶ and ½.
        QCOMPARE(app.links.at(0).address, QStringLiteral("/s?a=1&copy=2¶½"));
        // A link whose text the layout sets apart from the amount before it.
        const HtmlToText::Reading apart =
            HtmlToText::read(QStringLiteral("<li><b>2</b><a href=/eggs>eggs</a></li><li>1 cup<a href=/f>flour</a></li>"));
        // The blanks before eggs and flour are not in the source but put in by the layout. They
        // have to be counted in the links' positions, which makes them 2 to 6 and 13 to 18;
        // without that the checks below would be off by the added blanks.
        QCOMPARE(apart.text, QStringLiteral("2 eggs\n1 cup flour"));
        QCOMPARE(apart.text.mid(apart.links.at(0).start, apart.links.at(0).end - apart.links.at(0).start),
                 QStringLiteral("eggs"));
        QCOMPARE(apart.text.mid(apart.links.at(1).start, apart.links.at(1).end - apart.links.at(1).start),
                 QStringLiteral("flour"));
        // A refresh of the page itself comes first.
        QCOMPARE(HtmlToText::read(QStringLiteral("<meta http-equiv=refresh content='0;url=/a'>"
                                                 "<noscript><meta http-equiv=refresh content='0;url=/b'></noscript>"))
                     .refresh,
                 QStringLiteral("/a"));
    }

    // The charset of a page: its byte-order mark, the HTTP header, its <meta>; a page that
    // names none is UTF-8 when it is valid UTF-8, else Windows-1252.
    void pagesInTheirCharsets_data()
    {
        // The page is a column of bytes, since the charset is what is being tested. A bare string
        // literal is added to a row as a QString and would not fit this type, so rows without a
        // QByteArray operand wrap their literal in one.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("text");
        // The same Japanese text is kept in two encodings. Both are expected to decode to
        // potatoes, and read by the wrong decoder neither of them would, so a row passes only when
        // the right charset was chosen.
        const QByteArray sjis("\x82\xb6\x82\xe1\x82\xaa\x82\xa2\x82\xe0 3\x8c\xc2"); // じゃがいも 3個
        const QByteArray eucJp("\xa4\xb8\xa4\xe3\xa4\xac\xa4\xa4\xa4\xe2 3\xb8\xc4");
        const QString potatoes = QStringLiteral("じゃがいも 3個");

        QTest::newRow("Shift_JIS named by a meta charset")
            << "<html><head><meta charset=\"Shift_JIS\"></head><li>" + sjis + "</li>" << "text/html" << potatoes;
        // The charset is taken from the content attribute, after a comment and with the tag in
        // capitals, and x-sjis has to be recognised as another name of Shift_JIS.
        QTest::newRow("Shift_JIS named by a meta Content-Type")
            << "<!-- a comment --><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=x-sjis\"><p>" + sjis
            << "" << potatoes;
        QTest::newRow("Shift_JIS named by the HTTP header") << "<p>" + sjis << "text/html; charset=Shift_JIS"
                                                            << potatoes;
        // The header and the meta disagree, and the bytes are EUC-JP as the header says. The
        // quotes around the header's value have to be removed before the name is looked up.
        QTest::newRow("the HTTP header before the meta")
            << "<meta charset=utf-8><p>" + eucJp << "text/html;charset=\"EUC-JP\"" << potatoes;
        // An unknown name in the header counts as no name at all, so the search goes on to the
        // meta instead of falling back at once to UTF-8 or Windows-1252.
        QTest::newRow("a charset the header names that no decoder knows")
            << "<meta charset=euc-jp><p>" + eucJp << "text/html; charset=x-unknown" << potatoes;
        // UTF-16 written byte by byte, in either order, after its byte-order mark.
        const auto utf16 = [](const QString &text, bool littleEndian) {
            // The byte-order mark is U+FEFF in the order of the bytes that follow it: FF FE when
            // the low byte comes first, FE FF when the high byte does.
            QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
            // Goes through the 16-bit units of the string and writes each as two bytes. A
            // character beyond the first plane is already two units in a QString, so it would come
            // out as a correct pair without further care.
            for (const QChar c : text) {
                const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
                bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
            }
            return bytes;
        };
        QTest::newRow("UTF-16 with its byte-order mark, little-endian")
            << utf16(QStringLiteral("<meta charset=utf-16><li>") + potatoes, true) << "text/html" << potatoes;
        // The header claims UTF-8 and the mark says UTF-16. The mark wins, because it is part of
        // the very bytes to be decoded.
        QTest::newRow("UTF-16 with its byte-order mark, big-endian")
            << utf16(QStringLiteral("<li>") + potatoes, false) << "text/html; charset=utf-8" << potatoes;
        QTest::newRow("a byte-order mark before the HTTP header")
            << QByteArray("\xef\xbb\xbf<p>cr\xc3\xa8me") << "text/html; charset=ISO-8859-1" << QStringLiteral("crème");
        // A meta that can be read byte by byte as ASCII proves that the page is not UTF-16,
        // whatever it claims. Obeying it would join pairs of letters into unrelated characters.
        QTest::newRow("a meta that says UTF-16 is read as UTF-8")
            << QByteArray("<meta charset=utf-16><p>cr\xc3\xa8me") << "" << QStringLiteral("crème");
        // The search for the charset has to skip comments and scripts, as the conversion to text
        // does. Either of the two false names would garble the è.
        QTest::newRow("a meta in a comment or a script does not count")
            << QByteArray("<!-- <meta charset=shift_jis> --><script>'<meta charset=euc-jp>'</script><p>cr\xc3\xa8me")
            << "" << QStringLiteral("crème");
        // Browsers treat Latin-1 as Windows-1252, where the bytes 93, 94, 96 and 80 are quotation
        // marks, the en dash and the euro sign. The literal is cut after the first escape because
        // a c that followed directly would be read as another hexadecimal digit.
        QTest::newRow("Latin-1 is read as Windows-1252")
            << QByteArray("<meta charset=iso-8859-1><p>\x93" "cr\xe8" "me\x94 \x96 2\x80") << "" << QStringLiteral("“crème” – 2€");
        QTest::newRow("Cyrillic in Windows-1251") << QByteArray("<p>\xcc\xf3\xea\xe0") << "text/html; charset=windows-1251"
                                                  << QStringLiteral("Мука");
        // No byte is dropped: what the declared charset fails on reads as UTF-8 where it
        // is, else as Windows-1252, and a byte nothing reads shows as U+FFFD.
        QTest::newRow("UTF-8 declared, a stray byte read as Windows-1252")
            << QByteArray("<meta charset=\"utf-8\"><p>cr\xc3\xa8me \xff fra\xc3\xae" "che") << ""
            << QStringLiteral("crème ÿ fraîche");
        // The header names no charset and the meta names a wrong one. The bytes BD, E8, EE and F1
        // are not valid UTF-8 where they stand and are read as ½, è, î and ñ instead of being
        // dropped.
        QTest::newRow("UTF-8 declared by a meta, the body Windows-1252")
            << QByteArray("<meta charset=\"UTF-8\"><li>\xBD cup cr\xE8me fra\xEE" "che</li><li>2 jalape\xF1os")
            << "text/html" << QStringLiteral("½ cup crème fraîche\n2 jalapeños");
        QTest::newRow("UTF-8 declared by the HTTP header, the body Windows-1252")
            << QByteArray("<li>\xBD cup cr\xE8me fra\xEE" "che</li><li>2 jalape\xF1os")
            << "text/html; charset=utf-8" << QStringLiteral("½ cup crème fraîche\n2 jalapeños");
        // The declared charset could decode these bytes without an error, but C2 BD would show as
        // two characters, Â and ½. Text that is valid UTF-8 is therefore read as UTF-8 even
        // against the declaration.
        QTest::newRow("ISO-8859-1 declared by a meta, the body UTF-8")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                          "<li>\xC2\xBD cup cr\xC3\xA8me</li>") << "" << QStringLiteral("½ cup crème");
        QTest::newRow("ISO-8859-1 declared by the HTTP header, the body UTF-8")
            << QByteArray("<meta charset=utf-8><li>\xC2\xBD cup cr\xC3\xA8me</li>")
            << "text/html; charset=iso-8859-1" << QStringLiteral("½ cup crème");
        // Windows-1252 assigns no character to the byte 81, and it is not valid UTF-8 either. It
        // is shown as U+FFFD so that the cook can see that something stood there.
        QTest::newRow("a byte nothing reads shows as U+FFFD")
            << QByteArray("<meta charset=windows-1252><p>cr\xE8me\x81") << "" << QStringLiteral("crème\uFFFD");
        QTest::newRow("nothing declared, valid UTF-8") << QByteArray("<p>cr\xc3\xa8me \xe2\x80\x9cx\xe2\x80\x9d") << ""
                                                       << QStringLiteral("crème “x”");
        QTest::newRow("nothing declared, not UTF-8") << QByteArray("<p>cr\xe8me \x93x\x94") << "text/html"
                                                     << QStringLiteral("crème “x”");
    }
    void pagesInTheirCharsets()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, contentType);
        QFETCH(QString, text);
        // The charset is checked through the finished text, so a row also proves that the meta and
        // the other markup around it leave nothing behind.
        QCOMPARE(HtmlToText::stripHTML(ImportedText::fromPage(page, contentType)), text);
    }

    // A page sent as plain text keeps its lines, as a browser shows it.
    void plainTextKeepsItsLines()
    {
        // Plain text is not parsed: the tag and the reference stay as written. The blank line
        // goes, the indent of the second line stays, the bullet is removed from the last line, and
        // no line end follows it.
        QCOMPARE(HtmlToText::readPlainText(QStringLiteral("Pie\r\n\r\n  2 cups <b>flour</b> &amp;\n• 1 egg\n")).text,
                 QStringLiteral("Pie\n  2 cups <b>flour</b> &amp;\n1 egg"));
    }

    // The list glyphs a page draws before a line, and what merely looks like one.
    void listGlyphs_data()
    {
        // The column rest is what remains of the line after its prefix. A row whose two columns
        // are equal expects a prefix of length 0.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rest");
        QTest::newRow("a box and a blank") << "▢ 2 cups flour" << "2 cups flour";
        // A box is a mark by itself and needs no blank after it. The dash and the asterisk further
        // down do, since without one they can belong to a number or a word.
        QTest::newRow("a box without a blank") << "☐2 eggs" << "2 eggs";
        QTest::newRow("a bullet") << "• 1 onion" << "1 onion";
        QTest::newRow("a heart") << "♥ salt" << "salt";
        // This heart is followed by the variation selector that asks for its emoji form. The
        // selector is part of the prefix; left behind, it would be an invisible character before
        // salt.
        QTest::newRow("a heart as an emoji") << "❤️ salt" << "salt";
        QTest::newRow("a tick") << "✓ 1 lemon" << "1 lemon";
        QTest::newRow("a dash and a blank") << "- 1 lemon" << "1 lemon";
        QTest::newRow("an asterisk and a blank") << "* 1 lemon" << "1 lemon";
        QTest::newRow("an en dash and a blank") << "– 1 lemon" << "1 lemon";
        // Marks are taken off one after another with the blanks around them: two blanks, the box,
        // a blank, the bullet and a blank make a prefix of 6.
        QTest::newRow("several marks") << "  ☐ • 3 eggs" << "3 eggs";
        QTest::newRow("a negative number stays") << "-5 °C" << "-5 °C";
        QTest::newRow("a starred word stays") << "*optional" << "*optional";
        QTest::newRow("a range stays") << "1-2 eggs" << "1-2 eggs";
        QTest::newRow("a fraction stays") << "½ cup milk" << "½ cup milk";
        QTest::newRow("a bullet inside a line stays") << "1 • 2" << "1 • 2";
        // With no blank behind it a dash is not a mark, even at the end of the line. A bullet
        // alone, in the last row, is one and leaves an empty line.
        QTest::newRow("a dash alone stays") << "-" << "-";
        // Leading blanks count as part of a prefix only when a mark follows them. Without a mark
        // nothing is cut, and the indent stays for the caller to deal with.
        QTest::newRow("blanks before a word stay") << "  2 eggs" << "  2 eggs";
        QTest::newRow("only a mark") << "•" << "";
    }
    void listGlyphs()
    {
        QFETCH(QString, line);
        QFETCH(QString, rest);
        // prefixLength() gives the number of characters to skip and leaves the line itself
        // unchanged, so a caller that also keeps positions in the line, as for links, can move
        // them by the same number.
        QCOMPARE(line.mid(ListGlyphs::prefixLength(line)), rest);
    }

    // A page's line breaks of every kind are white space in its source, as line feeds
    // are; the page's blocks make its lines.
    void aPagesLineBreaks()
    {
        // The bytes hold a vertical tab, a form feed, U+2028 and U+0085, the last two in UTF-8.
        // The literal has to be cut before four and five, because their f would otherwise be read
        // as part of the hexadecimal escape.
        const QByteArray page = "<p>Line one\vLine two\x0C" "three\xE2\x80\xA8" "four\xC2\x85" "five</p><p>six</p>";
        // Compare the numbered references in stripHTML_data(), where the vertical tab, the form
        // feed and U+2028 do end a line. Standing in the source as they are, they are folded to a
        // blank like a line feed, and the one line end here comes from the paragraphs.
        QCOMPARE(HtmlToText::stripHTML(ImportedText::fromPage(page)),
                 QStringLiteral("Line one Line two three four five\nsix"));
    }

    // Such a page gives an empty text, not a row of blank lines, so a caller can tell by isEmpty()
    // that there is nothing to import.
    void aPageOfMarkupOnlyGivesNoText()
    {
        QCOMPARE(HtmlToText::stripHTML(ImportedText::fromPage(importFixture(QStringLiteral("only-markup.html")))),
                 QString());
    }

    // A large page of many tags is converted in one go (the rule that searched from the
    // start on every pass took minutes on such a page).
    void aLargePageOfManyTags()
    {
        // Builds 50000 table rows. Work that begins again at the start of the page for each tag
        // would grow with the square of this number and show at once in the running time.
        QString page;
        for (int i = 0; i < 50000; ++i)
            page += QStringLiteral("<tr><td class=\"x\">%1</td></tr>\n").arg(i);
        const QString text = HtmlToText::stripHTML(page);
        // Checks the first three lines and the last instead of the whole text. The leading line
        // end in the last check makes sure that 49999 is a line of its own, and that the line feed
        // after the final row leaves nothing behind.
        QVERIFY(text.startsWith(QStringLiteral("0\n1\n2\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n49999")));
    }

    // --- Text from outside -------------------------------------------------------------------

    void cleaningKeepsLettersAndLineEnds()
    {
        // Combines white space that turns into a blank (the tab and the non-breaking space), a
        // line end that is kept, and control characters from both ranges that disappear. The
        // accented letter and the euro sign lie beyond those ranges and must survive.
        const QString dirty = QStringLiteral("a\tb\u00A0c\r\nd\x01\x1B\x7F") + QChar(0x9B) + QStringLiteral("é€");
        // CR LF passes through as it is; clean() does not unify line ends of this kind. In the
        // next check the vertical tab, the form feed and NEL do become line feeds, since dropping
        // them as control characters would glue two lines together.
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
        // A right-to-left mark at the start, then an isolate that is opened by U+2066 and closed
        // by U+2069. The pair has to stay complete, because a lone opening would affect the
        // direction of the text after it.
        const QString line = QChar(0x200F) + QStringLiteral("Tahini טחינה ") + QChar(0x2066) + QStringLiteral("x")
            + QChar(0x2069);
        // The override U+202E is removed, since it would force the letters after it to be shown in
        // reverse order. CR LF becomes a single line feed here, unlike in clean() above.
        QCOMPARE(ImportedText::forTextArea(line + QChar(0x202E) + QStringLiteral("\r\n")), line + QStringLiteral("\n"));
        QCOMPARE(ImportedText::fromFile(line.toUtf8()), line);
        QCOMPARE(ImportedText::fromPage(line.toUtf8()), line);
    }

    // Files are decoded by the same rules as pages but not converted: markup in them stays. The
    // UTF-16 sample passes its length of 12 because its zero bytes would otherwise end the literal
    // after the third byte. It holds the mark and five characters of two bytes each.
    void aTextFileKeepsItsAccentedLetters()
    {
        // Its tab kept, as the import assistant's text area takes every text (forTextArea).
        QCOMPARE(ImportedText::fromFile(importFixture(QStringLiteral("creme-brulee-utf8.txt"))),
                 QStringLiteral("Crème Brûlée\n\nIngredients:\n2\tcups heavy cream\n½ cup sugar\n5 egg yolks\n"));
        // This file is not valid UTF-8 and names no charset, so its accented letters are read as
        // Windows-1252, which agrees with Latin-1 for them.
        QCOMPARE(ImportedText::fromFile(importFixture(QStringLiteral("creme-brulee-latin1.txt"))),
                 QStringLiteral("Crème Brûlée\nServes 6\n"));
        // A file of a Windows program, with its typographic quotes and dashes.
        QCOMPARE(ImportedText::fromFile(QByteArray("\x93Mom\x92s\x94 pie \x96 serves 8\r\n")),
                 QStringLiteral("“Mom’s” pie – serves 8\n"));
        // By the rule a fetched page is read by: a byte-order mark, a saved page's <meta>,
        // and a byte nothing reads shown as such.
        QCOMPARE(ImportedText::fromFile(QByteArray("\xFF\xFE\xBD\0 \0c\0u\0p\0", 12)), QStringLiteral("½ cup"));
        // The meta is used to choose the decoder and still appears in the result, because
        // fromFile() only decodes. Turning the markup into text is a separate step.
        QCOMPARE(ImportedText::fromFile(QByteArray("<meta charset=\"Shift_JIS\">\n\x82\xb6\x82\xe1\x82\xaa\x82\xa2"
                                                   "\x82\xe0 3\x8c\xc2")),
                 QStringLiteral("<meta charset=\"Shift_JIS\">\nじゃがいも 3個"));
        // The named charset fails on BD and E8, and these are read as Windows-1252. The byte 81
        // has no character there either and gives U+FFFD, as it does for a page.
        QCOMPARE(ImportedText::fromFile(QByteArray("<meta charset=\"utf-8\">\n\xBD cup cr\xE8me\x81")),
                 QStringLiteral("<meta charset=\"utf-8\">\n½ cup crème\uFFFD"));
    }

    // Splits a block into the lines that hold something. Empty lines and lines of blanks are left
    // out, and each remaining line is trimmed, so the blank after e goes. CR LF ends one line, not
    // two.
    void linesOfABlock()
    {
        QCOMPARE(ImportedText::lines(QStringLiteral("a\rb\nc\r\nd\n\n  \t \ne ")), (QStringList{"a", "b", "c", "d", "e"}));
        // Nothing but white space gives an empty list and not a list with an empty string, so a
        // caller can loop over it without a special case.
        QCOMPARE(ImportedText::lines(QStringLiteral(" \n\r ")), QStringList());
        QCOMPARE(ImportedText::lines(QStringLiteral("a\u2029b\u2028c\vd\fe")), (QStringList{"a", "b", "c", "d", "e"}));
    }

    // What the import assistant's fields take of a piece of its text, whatever the piece
    // holds: a one-line field and the lines of an ingredient block no control character
    // and no line break, notes no control character but their line feeds.
    void piecesForTheFields_data()
    {
        // One piece is checked against three destinations at once: a one-line field, the notes and
        // the lines of an ingredient block. They differ in what they make of line ends and of the
        // marks of writing direction.
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("oneLine");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("plain") << "  Apple\nPie " << "Apple Pie" << "Apple\nPie" << QStringList{"Apple", "Pie"};
        QTest::newRow("tabs and control characters")
            << "Pea\x01 Soup\tfor\x1b two\x7f" << "Pea Soup for two" << "Pea Soup for two"
            << QStringList{"Pea Soup for two"};
        // The piece has a CR directly before a CR LF. The empty line between them is not kept by
        // any of the three destinations, so c and d are neighbours here too.
        QTest::newRow("every line end") << "a\r\nb\rc\r\r\nd\u2028e\u2029f\vg\fh" << "a b c d e f g h"
                                        << "a\nb\nc\nd\ne\nf\ng\nh"
                                        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
        // Control characters of the upper range vanish without a blank in their place, which joins
        // 1 and onion. NEL in the next row lies in the same range but ends a line, so it has to be
        // dealt with before the others are dropped.
        QTest::newRow("C1 controls") << QStringLiteral("1") + QChar(0x9B) + QStringLiteral("onion") + QChar(0x9F)
                                     << "1onion" << "1onion" << QStringList{"1onion"};
        QTest::newRow("NEL ends a line") << QStringLiteral("1") + QChar(0x85) + QStringLiteral("onion")
                                         << "1 onion" << "1\nonion" << QStringList{"1", "onion"};
        // An empty outcome in each of the three forms. The line end between the two control
        // characters must not survive as an empty line.
        QTest::newRow("nothing but control characters") << "\x01\r\n\x02" << "" << "" << QStringList{};
        // Notes and instructions are the cook's text of several lines: the marks and
        // isolates that shape a line of mixed directions stay there, the embeddings and
        // overrides go; a title or an ingredient line, whose words must match words
        // typed, keeps none of them.
        const QString rlm = QChar(0x200F);
        // A mark, an isolate around Maldon and, at the end, an override. The notes lose the
        // override alone, while a title and an ingredient line lose all four characters, so that
        // their words compare equal to typed ones.
        const QString mixed = rlm + QStringLiteral("Tahini טחינה\n") + QChar(0x2067) + QStringLiteral("Maldon")
            + QChar(0x2069) + QStringLiteral(" מלח") + QChar(0x202E);
        // remove() changes the string it is called on, so the expected notes are made from a copy
        // and the constant stays as it is.
        QTest::newRow("writing direction")
            << mixed << "Tahini טחינה Maldon מלח" << QString(mixed).remove(QChar(0x202E))
            << QStringList{"Tahini טחינה", "Maldon מלח"};
        QTest::newRow("a mark before an amount") << QStringLiteral("2 cups ") + rlm + QStringLiteral("קמח")
                                                 << "2 cups קמח" << QStringLiteral("2 cups ") + rlm + QStringLiteral("קמח")
                                                 << QStringList{"2 cups קמח"};
    }

    // appended() is called twice: with no earlier text, where the cleaned piece is the whole
    // result, and after existing text, where a line feed comes between the two.
    void piecesForTheFields()
    {
        QFETCH(QString, piece);
        QFETCH(QString, oneLine);
        QFETCH(QString, notes);
        QFETCH(QStringList, lines);
        QCOMPARE(ImportFieldRules::singleLine(piece), oneLine);
        QCOMPARE(ImportFieldRules::appended(QString(), piece), notes);
        // An empty piece still adds the line feed after Kept., so the expected text is spelled out
        // for that case. It shows that appending does not first check whether the cleaned piece
        // has anything in it.
        QCOMPARE(ImportFieldRules::appended(QStringLiteral("Kept."), piece),
                 notes.isEmpty() ? QStringLiteral("Kept.\n") : QStringLiteral("Kept.\n") + notes);
        QCOMPARE(ImportedText::lines(piece), lines);
    }

    // Goes through readFile() from success to each refusal: a file that does not exist, a path
    // that is no file, and one byte too many, then the largest size that is accepted. The two
    // strings are reused, so the order of the steps matters for what they hold.
    void readingFiles()
    {
        QString text, message;
        QVERIFY(ImportedText::readFile(fixturePath(QStringLiteral("importer/creme-brulee-latin1.txt")), text,
                                       message));
        QCOMPARE(text, QStringLiteral("Crème Brûlée\nServes 6\n"));

        TempSupportFolders folders;
        // A known value in the out parameter, so that the check after the failed call can tell
        // that readFile() leaves the caller's text alone when it returns false. The text area can
        // then keep what it had.
        text = QStringLiteral("untouched");
        QVERIFY(!ImportedText::readFile(folders.scratchFile(QStringLiteral("missing.txt")), text, message));
        // The message names the file without its folders, although the full path was passed in.
        QCOMPARE(message, QStringLiteral("Sorry, the file 'missing.txt' could not be read."));
        QCOMPARE(text, QStringLiteral("untouched"));

        QVERIFY(!ImportedText::readFile(folders.scratch(), text, message));
        // A path that exists but is no file gets its own message, built from the last part of the
        // path. Comparing with notAFileMessage() keeps the wording in one place.
        QCOMPARE(message, ImportedText::notAFileMessage(QFileInfo(folders.scratch()).fileName()));

        // The path is kept because the same file is used twice, first one byte over the limit and
        // then exactly at it.
        const QString big = folders.scratchFile(QStringLiteral("big.txt"));
        {
            // The braces end the life of the QFile before the file is read. Its destructor closes
            // it and writes out what is still buffered; with the file still open, readFile() could
            // see fewer bytes than were written.
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(ImportedText::kMaxBytes + 1, 'a'));
        }
        QVERIFY(!ImportedText::readFile(big, text, message));
        // The limit is spelled out in this message, so a change of kMaxBytes has to be followed by
        // a change of the wording.
        QCOMPARE(message, QStringLiteral("Sorry, the file 'big.txt' is larger than 5 MB, too large to hold one recipe."));
        {
            QFile file(big);
            // Cuts off the single extra byte. resize() works on the named file without opening it
            // first, and the content need not be written again.
            QVERIFY(file.resize(ImportedText::kMaxBytes));
        }
        QVERIFY(ImportedText::readFile(big, text, message));
        // The limit itself is allowed; only what exceeds it is refused. The file is all ASCII, one
        // byte to a character, so the length of the text equals the number of bytes and shows that
        // nothing was cut.
        QCOMPARE(text.size(), qsizetype(ImportedText::kMaxBytes));
    }
};

// Makes a main() with a QCoreApplication and no display, which suffices because the code under
// test handles strings and files. The moc file has to be included after it, since a class with
// Q_OBJECT that is declared in a source file gets its meta-object code that way.
QTEST_GUILESS_MAIN(tst_htmltotext)
#include "tst_htmltotext.moc"
