// What a message box shows of a message too long for the screen: the sentences that
// say what happened and what comes next stay whole, the long names and paths are
// shortened in their middle.

#include "AppTestMain.h"

#include "platform/MessageText.h"

#include <QFont>
#include <QFontMetrics>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

QString repeated(const QString &word, int times)
{
    return QString(word + QLatin1Char(' ')).repeated(times).trimmed();
}

} // namespace

class tst_messagetext : public QObject
{
    Q_OBJECT
private slots:
    void theSentencesAroundALongPartStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kept"); // what must be shown whole
        QTest::addColumn<bool>("shortened");
        const QString title = repeated(QStringLiteral("the very first loaf I ever baked and what my"), 20)
            + QStringLiteral(" grandmother wrote");
        const QString path = QStringLiteral("/home/cook/") + QStringLiteral("folder/").repeated(120) + QStringLiteral("Book.cvbook");
        // Caught: a long title or path in the middle of a message.
        QTest::newRow("a long title quoted")
            << QStringLiteral("The recipe \u201C") + title + QStringLiteral("\u201D was changed in another window. "
                                                                            "Your changes will be kept as a copy.")
            << QStringList{"The recipe \u201Cthe very", "\u201D was changed in another window.",
                           "Your changes will be kept as a copy."}
            << true;
        QTest::newRow("a long title in single quotes")
            << QStringLiteral("Do you want to save the recipe '") + title + QStringLiteral("' before closing? "
                                                                                          "Your changes will be lost.")
            << QStringList{"Do you want to save the recipe 'the very", "' before closing?", "Your changes will be lost."}
            << true;
        QTest::newRow("a long path") << QStringLiteral("Unable to locate the recipe book '") + path
                + QStringLiteral("'. Would you like to try opening another recipe book, create a new one, or quit?")
                                     << QStringList{"Unable to locate the recipe book '/home/cook/",
                                                    "Book.cvbook'. Would you like to try opening another recipe book, "
                                                    "create a new one, or quit?"}
                                     << true;
        QTest::newRow("two long titles")
            << QStringLiteral("\u201C") + title + QStringLiteral("\u201D and \u201C") + title
                + QStringLiteral("\u201D are the same recipe. The second one is not added.")
            << QStringList{"\u201D are the same recipe.", "The second one is not added.", "\u201D and \u201C"} << true;
        QTest::newRow("a long sentence without quotes")
            << QStringLiteral("Sorry. ") + repeated(QStringLiteral("word"), 300) + QStringLiteral(" end. Nothing was saved.")
            << QStringList{"Sorry.", " end.", "Nothing was saved."} << true;
        // Passed untouched: a message that fits, an apostrophe within a word.
        QTest::newRow("a short message") << QStringLiteral("Save changes to \u201CGran's Pie\u201D before closing?")
                                         << QStringList{"Save changes to \u201CGran's Pie\u201D before closing?"}
                                         << false;
        QTest::newRow("600 characters") << QStringLiteral("x").repeated(600) << QStringList{QStringLiteral("x").repeated(600)}
                                        << false;
    }
    void theSentencesAroundALongPartStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        QFETCH(bool, shortened);
        const QString shown = MessageText::shown(text);
        QVERIFY2(shown.size() <= MessageText::kLongestShown, qPrintable(QString::number(shown.size())));
        for (const QString &part : kept)
            QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral(" | ") + shown));
        QCOMPARE(shown.contains(kEllipsis), shortened);
        QCOMPARE(shown == text, !shortened);
    }

    // A box of a fixed width: a run (a path) wider than a line cannot wrap and would run
    // out of the box, so it is shortened in its middle until it fits, keeping its start
    // and its end; a short message, and the words around such a run, stay as they are.
    void aRunWiderThanALineIsShortenedToIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        const QString question = QStringLiteral(" Would you like to try opening another recipe book, create a new one, or quit?");
        QTest::newRow("a path that fits a line")
            << QStringLiteral("Unable to locate the recipe book '/home/cook/Soup.cvbook'.") + question << false;
        QTest::newRow("a name of 255 letters")
            << QStringLiteral("Unable to locate the recipe book '/home/cook/") + QString(243, QLatin1Char('n'))
                   + QStringLiteral(".cvbook'.") + question
            << true;
        QTest::newRow("a run of wide letters")
            << QStringLiteral("Unable to locate the recipe book '/home/cook/") + QString(120, QLatin1Char('W'))
                   + QStringLiteral(".cvbook'.") + question
            << true;
    }
    void aRunWiderThanALineIsShortenedToIt()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        const QFontMetrics metrics(QFont(QStringLiteral("Liberation Sans"), 12));
        const int line = 500;
        const QString shown = MessageText::shown(text, metrics, line);
        QCOMPARE(shown != text, shortened);
        for (const QString &run : shown.split(QLatin1Char(' ')))
            QVERIFY2(metrics.horizontalAdvance(run) <= line, qPrintable(run));
        QVERIFY(shown.startsWith(QStringLiteral("Unable to locate the recipe book '/home/cook/")));
        QVERIFY(shown.endsWith(QStringLiteral(".cvbook'. Would you like to try opening another recipe book, "
                                              "create a new one, or quit?")));
    }

    // A text of one unbroken run, a character outside the basic plane at the cut: it is
    // never halved.
    void aCharacterIsNeverHalved()
    {
        const QString text = QStringLiteral("\U0001F372").repeated(700);
        const QString shown = MessageText::shown(text);
        QVERIFY(shown.size() <= MessageText::kLongestShown);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown.at(i).isHighSurrogate())
                QVERIFY(i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate());
            if (shown.at(i).isLowSurrogate())
                QVERIFY(i > 0 && shown.at(i - 1).isHighSurrogate());
        }
    }
};

CV_APP_TEST_MAIN(tst_messagetext)
#include "tst_messagetext.moc"
