// The one rule of what text from outside keeps of its control characters.

#include "WordProcessorLineBreaks.h"

#include "model/ControlCharacters.h"

#include <QtTest>

class tst_controlcharacters : public QObject
{
    Q_OBJECT

private slots:
    void cleaned_data()
    {
        using K = ControlCharacters::Keep;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("expected");
        const QString bells = QString::fromLatin1("a\x07" "b\x00" "c\x1B" "d\x08" "e\x7F" "f", 11) + QChar(0x9F)
            + QStringLiteral("g");
        for (const K keep : {K::LinesAndTabs, K::Lines, K::Nothing})
            QTest::addRow("controls go, %d", int(keep)) << bells << int(keep) << QStringLiteral("abcdefg");
        // What word processors put for a line or page break ends a line as CR LF does.
        for (const auto &[name, lineBreak] : kWordProcessorLineBreaks) {
            const QString twoLines = QStringLiteral("Line one") + lineBreak + QStringLiteral("Line two");
            QTest::addRow("%s, multi-line field", name) << twoLines << int(K::LinesAndTabs)
                                                        << QStringLiteral("Line one\nLine two");
            QTest::addRow("%s, import", name) << twoLines << int(K::Lines) << QStringLiteral("Line one\nLine two");
            QTest::addRow("%s, one-line field", name) << twoLines << int(K::Nothing)
                                                      << QStringLiteral("Line one Line two");
        }
        const QString text = QStringLiteral("one\r\ntwo\rthree\nfour\tfive");
        QTest::newRow("multi-line field") << text << int(K::LinesAndTabs) << text;
        QTest::newRow("import") << text << int(K::Lines) << QStringLiteral("one\r\ntwo\rthree\nfour five");
        QTest::newRow("one-line field") << text << int(K::Nothing) << QStringLiteral("one two three four five");
        QTest::newRow("two line ends are two blanks") << QStringLiteral("a\n\nb") << int(K::Nothing)
                                                      << QStringLiteral("a  b");
        // Where words must match words typed, the marks and controls of writing
        // direction go from every kind of text; the letters they steered stay, in the
        // order they are stored. (What the cook's own text keeps: directionControls.)
        for (const char16_t direction : {0x200E, 0x200F, 0x061C, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066,
                                         0x2067, 0x2068, 0x2069})
            for (const K keep : {K::LinesAndTabs, K::Nothing})
                QTest::addRow("U+%04X goes, %d", unsigned(direction), int(keep))
                    << QChar(direction) + QStringLiteral("Recipe 00042") + QChar(direction) << int(keep)
                    << QStringLiteral("Recipe 00042");
        const QString hebrew = QStringLiteral("עוגת גבינה (2)");
        QTest::newRow("right-to-left letters stay") << hebrew << int(K::Nothing) << hebrew;
        const QString letters = QStringLiteral("Crème brûlée ") + QChar(0xA0) + QStringLiteral("½ ") + QChar(0x200B)
            + QStringLiteral("é");
        QTest::newRow("no control: unchanged") << letters << int(K::Nothing) << letters;
        QTest::newRow("empty") << QString() << int(K::Nothing) << QString();
    }

    void cleaned()
    {
        QFETCH(QString, text);
        QFETCH(int, keep);
        QFETCH(QString, expected);
        const auto k = ControlCharacters::Keep(keep);
        QCOMPARE(ControlCharacters::cleaned(text, k), expected);
        QCOMPARE(ControlCharacters::holdsAny(text, k), text != expected);
    }

    // The two sides of the rule on writing direction. Where words must match words typed
    // (a search, a title, a dictionary's name: Marks::Dropped) every mark and control of
    // writing direction goes. The cook's own text of several lines (Marks::Kept) keeps
    // the marks and isolates that shape a line of mixed directions, so a line typed as a
    // right-to-left mark, a Latin word and Hebrew words reads as written after a cut and
    // a paste; it loses the embeddings and overrides, which reach beyond their words or
    // show letters in another order than they are stored, and every control but its
    // line breaks and tabs. Letters, joiners and spaces of every script pass untouched.
    void directionControls_data()
    {
        using K = ControlCharacters::Keep;
        using M = ControlCharacters::Marks;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("expected");
        const QString rlm = QChar(0x200F);
        const QString line = rlm + QStringLiteral("Tahini טחינה גולמית");
        const QString words = QStringLiteral("Tahini טחינה גולמית");
        QTest::newRow("a right-to-left line, cook's text") << line << int(K::LinesAndTabs) << int(M::Kept) << line;
        QTest::newRow("a right-to-left line, one-line field") << line << int(K::Nothing) << int(M::Dropped) << words;
        QTest::newRow("a right-to-left line, an imported line") << line << int(K::Lines) << int(M::Dropped) << words;
        QTest::newRow("a right-to-left line, imported text") << line << int(K::Lines) << int(M::Kept) << line;
        const QString isolated = QStringLiteral("מוסיפים ") + QChar(0x2066) + QStringLiteral("Maldon 2") + QChar(0x2069)
            + QStringLiteral(" מלח");
        QTest::newRow("an isolate pair, cook's text") << isolated << int(K::LinesAndTabs) << int(M::Kept) << isolated;
        QTest::newRow("an isolate pair, one-line field")
            << isolated << int(K::Nothing) << int(M::Dropped) << QStringLiteral("מוסיפים Maldon 2 מלח");
        for (const char16_t kept : {0x200E, 0x200F, 0x061C, 0x2066, 0x2067, 0x2068, 0x2069}) {
            const QString text = QChar(kept) + QStringLiteral("12 eggs") + QChar(kept);
            QTest::addRow("U+%04X stays in the cook's text", unsigned(kept))
                << text << int(K::LinesAndTabs) << int(M::Kept) << text;
            QTest::addRow("U+%04X goes from a one-line field", unsigned(kept))
                << text << int(K::Nothing) << int(M::Dropped) << QStringLiteral("12 eggs");
        }
        // An override shows "ba" where "ab" is stored; an embedding left open steers the
        // text after it.
        for (const char16_t unsafe : {0x202A, 0x202B, 0x202C, 0x202D, 0x202E})
            QTest::addRow("U+%04X goes from the cook's text", unsigned(unsafe))
                << rlm + QChar(unsafe) + QStringLiteral("ab") << int(K::LinesAndTabs) << int(M::Kept) << rlm + "ab";
        const QString controls = rlm + QString::fromLatin1("a\x00" "b\x1B" "c\x07" "d\x7F" "e", 9) + QChar(0x9B)
            + QStringLiteral("f\tg\nh") + QChar(0x2028) + QStringLiteral("i");
        QTest::newRow("controls go from the cook's text, its lines and tabs stay")
            << controls << int(K::LinesAndTabs) << int(M::Kept) << rlm + QStringLiteral("abcdef\tg\nh\ni");
        const QString joined = QStringLiteral("می") + QChar(0x200C) + QStringLiteral("خواهم ") + QChar(0x200D)
            + QChar(0x200B) + QChar(0xA0) + QStringLiteral("½ עוגה");
        QTest::newRow("joiners and spaces stay, cook's text") << joined << int(K::LinesAndTabs) << int(M::Kept) << joined;
        QTest::newRow("joiners and spaces stay, one-line field") << joined << int(K::Nothing) << int(M::Dropped) << joined;
    }

    void directionControls()
    {
        QFETCH(QString, text);
        QFETCH(int, keep);
        QFETCH(int, marks);
        QFETCH(QString, expected);
        const auto k = ControlCharacters::Keep(keep);
        const auto m = ControlCharacters::Marks(marks);
        QCOMPARE(ControlCharacters::cleaned(text, k, m), expected);
        QCOMPARE(ControlCharacters::holdsAny(text, k, m), text != expected);
        // What the rule lets through passes it again unchanged: a cut and a paste change
        // nothing more.
        QCOMPARE(ControlCharacters::cleaned(expected, k, m), expected);
    }

    // Line ends from any system end one line each, as a book file's are read.
    void withLineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("CR alone") << QStringLiteral("a\rb\r") << QStringLiteral("a\nb\n");
        QTest::newRow("CR CR LF is one") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("LF LF stays two") << QStringLiteral("a\n\nb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR LF CR LF is two") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\n\nb");
        QTest::newRow("CR CR is two") << QStringLiteral("a\r\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("a word processor's breaks")
            << QStringLiteral("a\vb\fc") + QChar(0x85) + QStringLiteral("d") + QChar(0x2028) + QStringLiteral("e")
                + QChar(0x2029) + QStringLiteral("f")
            << QStringLiteral("a\nb\nc\nd\ne\nf");
        QTest::newRow("other controls stay") << QStringLiteral("a\tb\x07") << QStringLiteral("a\tb\x07");
    }

    void withLineFeeds()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ControlCharacters::withLineFeeds(text), expected);
    }

    // A one-line value keeps its words apart where its lines broke; a book's value keeps
    // the line ends of its file's lines.
    void withBlanksForLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("fileLineEndsKept");
        QTest::newRow("CR LF is one blank") << QStringLiteral("a\r\nb") << QStringLiteral("a b")
                                            << QStringLiteral("a\r\nb");
        QTest::newRow("LF LF is two") << QStringLiteral("a\n\nb") << QStringLiteral("a  b") << QStringLiteral("a\n\nb");
        QTest::newRow("every break")
            << QStringLiteral("a\rb\vc\fd") + QChar(0x85) + QStringLiteral("e") + QChar(0x2028) + QStringLiteral("f")
                + QChar(0x2029) + QStringLiteral("g")
            << QStringLiteral("a b c d e f g") << QStringLiteral("a\rb c d e f g");
        QTest::newRow("tabs and other controls stay") << QStringLiteral("a\tb\x07") << QStringLiteral("a\tb\x07")
                                                      << QStringLiteral("a\tb\x07");
        QTest::newRow("no break") << QStringLiteral("Crème") << QStringLiteral("Crème") << QStringLiteral("Crème");
    }

    void withBlanksForLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QString, fileLineEndsKept);
        using Ends = ControlCharacters::FileLineEnds;
        QCOMPARE(ControlCharacters::withBlanksForLineBreaks(text), expected);
        QCOMPARE(ControlCharacters::withBlanksForLineBreaks(text, Ends::Kept), fileLineEndsKept);
        // Where the first break stands that each takes.
        const auto first = [&text](const QString &made) {
            qsizetype i = 0;
            while (i < text.size() && text.at(i) == made.at(i))
                ++i;
            return i;
        };
        QCOMPARE(ControlCharacters::firstLineBreak(text), first(expected));
        QCOMPARE(ControlCharacters::firstLineBreak(text, Ends::Kept), first(fileLineEndsKept));
    }

    // The line breaks one after another, each where it starts and where the next line
    // does: a CR LF pair is one break, a CR CR two.
    void nextLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("breaks"); // start, end, start, end ...
        QTest::newRow("none") << QStringLiteral("one line") << QList<int>{};
        QTest::newRow("CR LF is one") << QStringLiteral("a\r\nb") << QList<int>{1, 3};
        QTest::newRow("CR CR is two") << QStringLiteral("a\r\rb") << QList<int>{1, 2, 2, 3};
        QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QList<int>{1, 2, 2, 3};
        QTest::newRow("a word processor's")
            << QStringLiteral("a\vb\fc\u0085d\u2028e\u2029") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("CR at the end") << QStringLiteral("a\r") << QList<int>{1, 2};
    }
    void nextLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, breaks);
        QList<int> found;
        for (auto end = ControlCharacters::nextLineBreak(text); end.start >= 0;
             end = ControlCharacters::nextLineBreak(text, end.end))
            found << int(end.start) << int(end.end);
        QCOMPARE(found, breaks);
    }

    // Long texts are searched several characters at a time: a break is found wherever it
    // stands, at the start, inside or at the end of such a stretch and in the tail after
    // the last one, and the characters next to a break's codes are none.
    void lineBreakAtEveryPlace()
    {
        const QList<char16_t> breaks{u'\n', u'\r', 0x0B, 0x0C, 0x85, 0x2028, 0x2029};
        const QList<char16_t> neighbours{0x0E, 0x1F, 0x84, 0x86, 0x2027, 0x202A, 0x0A0D, 0x2D0A};
        constexpr int kLength = 27;
        for (const char16_t code : breaks) {
            for (int at = 0; at < kLength; ++at) {
                QString text(kLength, QLatin1Char('x'));
                text[at] = QChar(code);
                const auto found = ControlCharacters::nextLineBreak(text);
                QCOMPARE(found.start, qsizetype(at));
                QCOMPARE(ControlCharacters::nextLineBreak(text, at + 1).start, qsizetype(-1));
                QCOMPARE(ControlCharacters::firstLineBreak(text), qsizetype(at));
                const bool fileEnd = code == u'\n' || code == u'\r';
                QCOMPARE(ControlCharacters::firstLineBreak(text, ControlCharacters::FileLineEnds::Kept),
                         fileEnd ? qsizetype(kLength) : qsizetype(at));
                QCOMPARE(ControlCharacters::withLineFeeds(text).count(QLatin1Char('\n')), 1);
            }
        }
        QString plain;
        for (int i = 0; i < kLength; ++i)
            plain += QChar(neighbours.at(i % neighbours.size()));
        QCOMPARE(ControlCharacters::nextLineBreak(plain).start, qsizetype(-1));
        QCOMPARE(ControlCharacters::firstLineBreak(plain), qsizetype(kLength));
        QCOMPARE(ControlCharacters::withLineFeeds(plain), plain);
    }

    // A name from outside inside a sentence: one line, nothing that turns the text
    // around it, no blanks at its ends, cut with an ellipsis past its room.
    void inSentence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("bob") << QStringLiteral("bob");
        QTest::newRow("line breaks and tabs") << QStringLiteral("bob\nsmith\r\n\tjr\u2028x") << QStringLiteral("bob smith jr x");
        QTest::newRow("other controls") << QStringLiteral("b\x07o\x1B[31mb\u0085") << QStringLiteral("bo[31mb");
        QTest::newRow("overrides, embeddings, isolates, marks")
            << QStringLiteral("\u202Emallory\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200E\u200F\u061Ckoob")
            << QStringLiteral("mallorykoob");
        QTest::newRow("blanks at the ends") << QStringLiteral("  bob \n") << QStringLiteral("bob");
        QTest::newRow("longer than its room") << QString(70, QLatin1Char('b')) << QString(63, QLatin1Char('b')) + QChar(0x2026);
        QTest::newRow("a letter of two units at the cut")
            << QString(62, QLatin1Char('b')) + QStringLiteral("\U0001F600\U0001F600") << QString(62, QLatin1Char('b')) + QChar(0x2026);
        QTest::newRow("right-to-left letters stay") << QStringLiteral("\u05D3\u05E0\u05D4") << QStringLiteral("\u05D3\u05E0\u05D4");
    }
    void inSentence()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ControlCharacters::inSentence(text), expected);
    }

    // A line whose first word is read (an imported ingredient line): the invisible
    // characters of no width a page leaves at its ends go, with the blanks beside them;
    // inside a word, where they join a script's letters or an emoji, they stay.
    void withoutInvisibleEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a byte-order mark") << QStringLiteral("\uFEFF2 cups flour") << QStringLiteral("2 cups flour");
        QTest::newRow("two byte-order marks") << QStringLiteral("\uFEFF\uFEFFhot water") << QStringLiteral("hot water");
        QTest::newRow("a joiner") << QStringLiteral("\u200D1 egg") << QStringLiteral("1 egg");
        QTest::newRow("marks and blanks at both ends")
            << QStringLiteral(" \u200B 1 tsp salt \u2060\u200C") << QStringLiteral("1 tsp salt");
        QTest::newRow("only invisible") << QStringLiteral("\uFEFF\u200D") << QString();
        QTest::newRow("a joiner inside an emoji")
            << QStringLiteral("\U0001F468\u200D\U0001F373 pie") << QStringLiteral("\U0001F468\u200D\U0001F373 pie");
        QTest::newRow("a non-joiner inside a word")
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645");
        QTest::newRow("blanks alone stay the caller's") << QStringLiteral(" 2 eggs ") << QStringLiteral(" 2 eggs ");
        QTest::newRow("a no-break space first stays") << QStringLiteral("\u00A02 eggs") << QStringLiteral("\u00A02 eggs");
    }
    void withoutInvisibleEnds()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ControlCharacters::withoutInvisibleEnds(text), expected);
    }
};

QTEST_APPLESS_MAIN(tst_controlcharacters)
#include "tst_controlcharacters.moc"
