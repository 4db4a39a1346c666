// What a page's own style rules and its class names make of an element on a desktop
// screen 1280 px wide: the media conditions that hold there, the names that mean print
// only, and how an element is laid out.

#include "windows/importer/PageStyleRules.h"

#include <QtTest>

using Holds = PageStyleRules::Holds;
// Makes the type known to Qt's meta type system, which carries the value from a data row to
// QFETCH. The macro specialises a Qt template, so it has to stand at global scope, outside the
// test class.
Q_DECLARE_METATYPE(PageStyleRules::Holds)

class tst_pagestylerules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the slot of the same name without "_data" and then runs that slot
    // once per row. The rows go by answer: first Yes, then No, then Unknown for what cannot be
    // settled from the screen's width and the few fixed traits.
    void mediaHolds_data()
    {
        QTest::addColumn<QString>("queries");
        QTest::addColumn<Holds>("holds");

        QTest::newRow("no condition") << "" << Holds::Yes;
        QTest::newRow("all and screen") << "all" << Holds::Yes;
        QTest::newRow("screen in capitals") << "SCREEN" << Holds::Yes;
        QTest::newRow("a least width below") << "(min-width: 768px)" << Holds::Yes;
        // The bound is inclusive: 1280 >= 1280 holds. The row with 1281px below is the other side
        // of this edge.
        QTest::newRow("the least width the screen is") << "screen and (min-width:1280px)" << Holds::Yes;
        QTest::newRow("a greatest width it is") << "only screen and (max-width: 1280px)" << Holds::Yes;
        // At the usual 16 px to an em or rem this reads 768 <= 1280 <= 1440. Both conditions must
        // hold, since they are joined by "and".
        QTest::newRow("a width range in em") << "(min-width: 48em) and (max-width: 90rem)" << Holds::Yes;
        QTest::newRow("a range written as a comparison") << "(width >= 1024px)" << Holds::Yes;
        // With the width on the right the comparison has to be mirrored: 1024px < width means the
        // width is above 1024, not below it.
        QTest::newRow("a range with the width on the right") << "(1024px < width)" << Holds::Yes;
        // Both comparisons count: 1000 <= 1280 and 1280 <= 1300.
        QTest::newRow("a range of two comparisons") << "(1000px <= width <= 1300px)" << Holds::Yes;
        // A comma means "or": print fails, but 768 <= 1280 is enough for the whole list.
        QTest::newRow("one query of a list that holds") << "print, (min-width: 768px)" << Holds::Yes;
        QTest::newRow("not print") << "not print" << Holds::Yes;
        // These are the traits the desktop is taken to have besides its width. All four must be
        // answered Yes for the joined query to hold.
        QTest::newRow("landscape, a fine pointer, hover, light") << "(orientation: landscape) and (pointer: fine) "
                                                                   "and (hover: hover) and (prefers-color-scheme: light)"
                                                                << Holds::Yes;

        QTest::newRow("print") << "print" << Holds::No;
        // The width condition holds, and its zero needs no unit, so the No comes from the media
        // type alone.
        QTest::newRow("only print") << "only print and (min-width: 0)" << Holds::No;
        QTest::newRow("a greatest width below") << "(max-width: 767px)" << Holds::No;
        QTest::newRow("a least width above") << "screen and (min-width: 1281px)" << Holds::No;
        // 90em is 1440 px at 16 px to the em, which is more than 1280. Reading the number as plain
        // pixels would wrongly give Yes.
        QTest::newRow("a least width above in em") << "(min-width: 90em)" << Holds::No;
        QTest::newRow("a range it is not in") << "(400px <= width <= 700px)" << Holds::No;
        QTest::newRow("a comparison that fails") << "(width < 1024px)" << Holds::No;
        // "not" turns round the whole query, not just the type: screen and a width of at least 1px
        // both hold, so the negation fails.
        QTest::newRow("not screen") << "not screen and (min-width: 1px)" << Holds::No;
        // A list is No only when each of its queries fails, as both do here.
        QTest::newRow("portrait, a coarse pointer") << "(orientation: portrait), (pointer: coarse)" << Holds::No;

        // Only the width of the screen is settled, so a height is neither confirmed nor denied.
        QTest::newRow("a height") << "(min-height: 600px)" << Holds::Unknown;
        QTest::newRow("a resolution") << "(-webkit-min-device-pixel-ratio: 2)" << Holds::Unknown;
        // The unit is not converted, and the answer is Unknown rather than a guess from the bare
        // number 20.
        QTest::newRow("a width in a unit we do not read") << "(min-width: 20vw)" << Holds::Unknown;
        QTest::newRow("a type we do not know") << "hologram" << Holds::Unknown;
        // The inner width condition would hold by itself, but nested brackets are not taken apart,
        // so the whole is left undecided.
        QTest::newRow("a condition nested in brackets") << "((min-width: 1px) or (hover))" << Holds::Unknown;
        // The second query might hold, so the failing first one cannot make the list No. A query
        // that surely holds would still make it Yes, as in the "print, (min-width: 768px)" row.
        QTest::newRow("one that fails, one we cannot tell") << "print, (min-height: 600px)" << Holds::Unknown;
    }
    void mediaHolds()
    {
        QFETCH(QString, queries);
        QFETCH(Holds, holds);
        QCOMPARE(PageStyleRules::mediaHolds(queries), holds);
    }

    void printOnlyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("printOnly");

        QTest::newRow("print-only") << "print-only" << true;
        QTest::newRow("printOnly") << "printOnly" << true;
        // The two words are found inside a longer name, between the module's prefix and its hash,
        // with only a capital letter parting them.
        QTest::newRow("a module's hashed name") << "Shared_printOnly__wD2s_" << true;
        QTest::newRow("print_only") << "print_only" << true;
        QTest::newRow("printonly") << "printonly" << true;
        QTest::newRow("only-print") << "only-print" << true;
        QTest::newRow("visible-print-block") << "visible-print-block" << true;
        QTest::newRow("show-for-print") << "show-for-print" << true;

        // This is the opposite meaning, which isScreenOnly answers for; see the same name in
        // screenOnlyNames_data.
        QTest::newRow("no-print") << "no-print" << false;
        QTest::newRow("print-button") << "print-button" << false;
        QTest::newRow("printable") << "printable" << false;
        QTest::newRow("only") << "only" << false;
        // The letters "printOnly" do occur in this name, so a plain substring search would answer
        // true. The words have to begin and end at a word's edge.
        QTest::newRow("a blueprint's name") << "blueprintOnlyish" << false;
        QTest::newRow("wprm-recipe-print") << "wprm-recipe-print" << false;
    }
    void printOnlyNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, printOnly);
        QCOMPARE(PageStyleRules::isPrintOnly(name), printOnly);
    }

    void screenOnlyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("screenOnly");

        QTest::newRow("no-print") << "no-print" << true;
        QTest::newRow("a plugin's no-print") << "tasty-recipes-no-print" << true;
        // The doubled hyphen leaves an empty part between the two words, which must not keep them
        // from being read as neighbours.
        QTest::newRow("no--print") << "no--print" << true;
        QTest::newRow("noprint") << "noprint" << true;
        QTest::newRow("print-no") << "print-no" << true;
        QTest::newRow("hidden-print") << "hidden-print" << true;
        QTest::newRow("u-hidden-print") << "u-hidden-print" << true;
        QTest::newRow("hide-on-print") << "hide-on-print" << true;
        QTest::newRow("hide-for-print") << "hide-for-print" << true;
        QTest::newRow("print:hidden") << "print:hidden" << true;
        // The exclamation mark before the utility's name marks it as important and does not change
        // what it means.
        QTest::newRow("print:!hidden") << "print:!hidden" << true;
        QTest::newRow("d-print-none") << "d-print-none" << true;
        QTest::newRow("screen-only") << "screen-only" << true;
        QTest::newRow("a module's hashed name") << "Shared_screenOnly__Qd3Fz" << true;

        QTest::newRow("print-only") << "print-only" << false;
        // A print variant counts only when it hides: this one sets a display for paper and says
        // nothing against printing.
        QTest::newRow("print:block") << "print:block" << false;
        QTest::newRow("print-notes") << "print-notes" << false;
        QTest::newRow("wprm-recipe-print") << "wprm-recipe-print" << false;
        QTest::newRow("visible-print-block") << "visible-print-block" << false;
        // "print" must be a whole word here; as the mere beginning of "printer" it does not count.
        QTest::newRow("no-printer") << "no-printer" << false;
        QTest::newRow("hidden") << "hidden" << false;
        // "screen" without "only" does not bind the element to the screen. This name belongs to
        // text for screen readers, which clippedToNothing_data covers.
        QTest::newRow("screen-reader-text") << "screen-reader-text" << false;
        QTest::newRow("d-print-block") << "d-print-block" << false;
    }
    void screenOnlyNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, screenOnly);
        QCOMPARE(PageStyleRules::isScreenOnly(name), screenOnly);
    }

    // How an element is laid out: by the page's rules first, its own style attribute
    // over them, the frameworks' names where neither says.
    // A grid's columns as its grid-template-columns names them; none where the number
    // depends on the width.
    void columnCount_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("columns");
        QTest::newRow("two tracks") << "max-content 1fr" << 2;
        QTest::newRow("a repeat") << "repeat(3, 1fr)" << 3;
        // The repeat holds two tracks, minmax(...) and 40px, so it gives 2 x 2 = 4, and auto makes
        // 5. The comma inside minmax must not split it into two tracks.
        QTest::newRow("a repeat of two and a track") << "repeat(2, minmax(0, 1fr) 40px) auto" << 5;
        QTest::newRow("line names are no columns") << "[start] 10rem [middle] 1fr [end]" << 2;
        // Zero means that no fixed number can be given, not that the grid is empty; "none" and a
        // variable below answer the same.
        QTest::newRow("as many as the width holds") << "repeat(auto-fill, minmax(200px, 1fr))" << 0;
        QTest::newRow("none") << "none" << 0;
        QTest::newRow("a variable") << "var(--cols)" << 0;
    }
    void columnCount()
    {
        QFETCH(QString, value);
        QFETCH(int, columns);
        QCOMPARE(PageStyleRules::columnCount(value), columns);
    }

    void look_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("direction");

        QTest::newRow("nothing says") << "" << "div" << "" << "" << false << "" << "";
        QTest::newRow("a framework's flex row") << "" << "label" << "flex items-center" << "" << false << "flex" << "";
        // The md: name applies from a width that 1280 px is past, so its row wins over the plain
        // flex-col.
        QTest::newRow("a column that is a row at a desktop's width")
            << "" << "div" << "flex flex-col md:flex-row" << "" << false << "flex" << "row";
        // The same idea with the width written inside the name: flex-lg-column applies at 1280 px
        // and replaces flex-row.
        QTest::newRow("a row that is a column from a width on")
            << "" << "div" << "d-flex flex-row flex-lg-column" << "" << false << "flex" << "column";
        QTest::newRow("a column only below a width") << "" << "div" << "flex flex-col-reverse sm:flex-row" << ""
                                                     << false << "flex" << "row";
        QTest::newRow("its own style") << "" << "span" << "" << "display: flex; flex-direction: column" << false
                                       << "flex" << "column";
        // Two rules add up: .ingredient gives the display, and .ingredient.row, which needs both
        // classes, gives the direction.
        QTest::newRow("the page's rule for its class")
            << ".ingredient{display:grid}.ingredient.row{flex-direction:row}" << "span" << "ingredient row" << ""
            << false << "grid" << "row";
        QTest::newRow("its own style over the page's rule") << ".x{display:none}" << "p" << "x" << "display:block"
                                                           << false << "block" << "";
        // An important declaration in the sheet beats an ordinary one in the style attribute, the
        // reverse of the row before.
        QTest::newRow("the page's important rule over its own style")
            << ".x{display:none !important}" << "p" << "x" << "display:block" << true << "none" << "";
        // The class name would hide the element by itself, but the page defines that class as
        // inline-block, and the page's rule decides.
        QTest::newRow("the page's rule over a framework's name") << ".hidden{display:inline-block}" << "span"
                                                                  << "hidden" << "" << false << "inline-block" << "";
        // The doubled backslashes are C++ escapes; the sheet holds single ones, as in .w-1\/2.
        // Only that rule names this element's class, so the selector has to be unescaped before it
        // is compared.
        QTest::newRow("escaped names in the page's rules")
            << ".md\\:hidden{display:none}.w-1\\/2{display:none}.\\31 0col{display:none}" << "div" << "w-1/2" << ""
            << true << "none" << "";
        // A CSS name cannot start with a bare digit, so "1" is written as its hexadecimal code 31.
        // The blank ends the code and belongs to the escape, which leaves "10col" and not "1
        // 0col".
        QTest::newRow("a name escaped by its code") << ".\\31 0col{display:none}" << "div" << "10col" << "" << true
                                                    << "none" << "";
        // The nested rule must be skipped together with its braces. Read as a rule of its own, .x
        // would hide this div.
        QTest::newRow("a rule nested in a rule we do not read")
            << ".card{display:block; .x{display:none}}" << "div" << "x" << "" << false << "" << "";
        // The blocks are entered through both levels, so the rule inside counts as if it stood at
        // the top of the sheet.
        QTest::newRow("rules inside @supports and @layer count")
            << "@supports (display:grid){@layer base{.x{display:none}}}" << "p" << "x" << "" << true << "none" << "";
        // The condition is about the size of a container, not the screen, so even a bound of 1px
        // is left undecided and the rule is not applied.
        QTest::newRow("rules inside @container cannot be decided") << "@container (min-width: 1px){.x{display:none}}"
                                                                   << "p" << "x" << "" << false << "" << "";
        // The element is named "from" on purpose: if the frame's selector were taken for an
        // element's name, it would be hidden.
        QTest::newRow("key frames style no element") << "@keyframes x{from{display:none}}" << "from" << "" << ""
                                                     << false << "" << "";
    }
    void look()
    {
        QFETCH(QString, css);
        QFETCH(QString, name);
        QFETCH(QString, classes);
        QFETCH(QString, style);
        QFETCH(bool, hidden);
        QFETCH(QString, display);
        QFETCH(QString, direction);
        // Fresh rules for each row, so no sheet carries over to the next one. The sheet must be
        // added before look() is asked.
        PageStyleRules rules;
        rules.addSheet(css);
        const PageStyleRules::Look look = rules.look(name, {}, classes, style);
        QCOMPARE(look.hidden, hidden);
        QCOMPARE(look.display, display);
        QCOMPARE(look.direction, direction);
    }

    // Text kept for screen readers is clipped to nothing on the screen; a link that only
    // shows when the reader tabs to it stays so as the page loads. A clip that leaves
    // something, one on an element in the flow, and what the rules cannot decide show.
    void clippedToNothing_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("hidden");

        // The position carries "!important" with no blank before it and must still be read as
        // absolute, or the clip would not apply.
        QTest::newRow("a rectangle of nothing, taken out of the flow")
            << ".sr{border:0;clip:rect(0,0,0,0);height:1px;overflow:hidden;position:absolute!important}" << "sr"
            << "" << true;
        // The older form parts the edges by blanks. Top and bottom are both 1px, as are left and
        // right, so height and width are 1 - 1 = 0.
        QTest::newRow("a rectangle of one pixel's edges, fixed") << ".sr{clip: rect(1px 1px 1px 1px); position: fixed}"
                                                                 << "sr" << "" << true;
        // Half taken from each side leaves nothing in the middle. Unlike clip, clip-path also
        // works on an element in the flow, so no position is needed.
        QTest::newRow("a clip path inset by half") << ".sr{clip-path:inset(50%)}" << "sr" << "" << true;
        QTest::newRow("a circle without a radius") << ".sr{clip-path:circle(0)}" << "sr" << "" << true;
        QTest::newRow("by its own style") << "" << "" << "position:absolute;clip:rect(0px,0px,0px,0px)" << true;
        // The :focus rule comes later and is more specific, but it must not count while the page
        // is at rest, or it would undo both the clip and the position.
        QTest::newRow("shown only while it has the focus")
            << ".skip{position:absolute;clip:rect(0,0,0,0)}.skip:focus{clip:auto!important;position:static}"
            << "skip" << "" << true;
        // Here the name alone hides the text. The sheet's rules for that class apply only under
        // focus or the pointer, so they must not count as the page's say on it.
        QTest::newRow("a framework's name shown only while it has the focus or the pointer")
            << ".screen-reader-text:focus,.screen-reader-text:hover{display:block!important}"
            << "screen-reader-text" << "" << true;

        // The edges are top 0, right 10px, bottom 10px, left 0, so a square of 10 by 10 px stays
        // visible.
        QTest::newRow("a rectangle that leaves something")
            << ".a{clip:rect(0,10px,10px,0);position:absolute}" << "a" << "" << false;
        // The clip property works only on elements positioned absolute or fixed, so this one is
        // drawn in full.
        QTest::newRow("a clip on an element in the flow") << ".a{clip:rect(0,0,0,0)}" << "a" << "" << false;
        // Both rules weigh the same, so the later position wins; a relative element is not
        // clipped.
        QTest::newRow("put back in the flow by a later rule")
            << ".a{clip:rect(0,0,0,0);position:absolute}.a{position:relative}" << "a" << "" << false;
        // Whether the second rule applies depends on an ancestor of class box. As it might put the
        // element back in the flow, the element is shown.
        QTest::newRow("put back by a rule we cannot decide")
            << ".a{clip:rect(0,0,0,0);position:absolute}.box .a{position:static}" << "a" << "" << false;
        QTest::newRow("edges we do not read") << ".a{clip:rect(auto,auto,auto,auto);position:absolute}"
                                              << "a" << "" << false;
        // A tenth off each side leaves 80% of the width and of the height.
        QTest::newRow("a clip path that leaves something") << ".a{clip-path:inset(10%)}" << "a" << "" << false;
        QTest::newRow("hidden only under the pointer") << ".a:hover{display:none}" << "a" << "" << false;
        QTest::newRow("hidden only while it has the focus") << ".a{display:block}.a:focus-within{display:none}"
                                                            << "a" << "" << false;
    }
    void clippedToNothing()
    {
        QFETCH(QString, css);
        QFETCH(QString, classes);
        QFETCH(QString, style);
        QFETCH(bool, hidden);
        PageStyleRules rules;
        rules.addSheet(css);
        // Only the hidden flag is compared, always for a span; look() above checks the display and
        // the direction.
        QCOMPARE(rules.look(QStringLiteral("span"), {}, classes, style).hidden, hidden);
    }
};

// Runs the slots under a QCoreApplication, so the test needs no window system. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_pagestylerules)
#include "tst_pagestylerules.moc"
