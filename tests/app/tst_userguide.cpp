// The user guide has one text, the HTML, from which the build makes the PDF that goes
// beside the program; and what the guide tells the user is what the program does.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "TextRecordingDevice.h"
#include "UserGuidePages.h"

#include "app/HelpCommands.h"
#include "file/SupportPaths.h"
#include "model/ingredientList.h"
#include "platform/preferencesClass.h"
#include "windows/auxiliary/PreferencesWindow.h"
#include "windows/auxiliary/cantOpenFileWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QByteArray guideSource()
{
    QFile html(fixturePath(QStringLiteral("../../data/guide/user-guide.html")));
    return html.open(QIODevice::ReadOnly) ? html.readAll() : QByteArray();
}

// The guide as a reader sees it: the text without its markup, blanks made single.
QString guideText()
{
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(guideSource()));
    return doc.toPlainText().simplified();
}

// An environment variable set for the life of this object, then put back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};


QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

} // namespace

class tst_userguide : public QObject
{
    Q_OBJECT
private slots:
    // The guide beside the program is a PDF made from this very HTML, which it names
    // with its digest: a guide kept from another text would not carry it.
    void theGuideBesideTheProgramIsMadeFromTheHtml()
    {
        QFile pdf(QDir(QStringLiteral(CV_PROGRAM_DIR))
                      .filePath(QStringLiteral("Cardovelle Support Files/") + HelpCommands::userGuideName));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.size() > 10000);
        const QByteArray source = guideSource();
        QVERIFY(!source.isEmpty());
        const QByteArray digest = QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex();
        QVERIFY(bytes.contains("user-guide.html sha256:" + digest));
    }

    // One source only: no guide is kept among the files the install copies as they are.
    void noOtherGuideIsKept()
    {
        const QDir shipped(fixturePath(QStringLiteral("../../data/Cardovelle Support Files")));
        QVERIFY(shipped.exists());
        QCOMPARE(shipped.entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
    }

    // The folder the guide names for the dictionaries, menus and preferences is the
    // one the program keeps them in.
    void theGuideNamesTheSupportFolder()
    {
        QTemporaryDir home;
        QString folder;
        {
            ScopedEnvironment homeFolder("HOME", QFile::encodeName(home.path()));
            ScopedEnvironment configFolder("XDG_CONFIG_HOME", QByteArray());
            SupportPaths::setPreferencesFolder(QString());
            folder = SupportPaths::preferencesFolder();
        }
        QVERIFY2(folder.startsWith(home.path() + QLatin1Char('/')), qPrintable(folder));
        const QString named = QLatin1Char('~') + folder.mid(home.path().size());
        const QString text = guideText();
        QVERIFY2(text.contains(named + QLatin1Char(')')), qPrintable(named));
        QVERIFY(!text.contains(named + QLatin1Char('/')));
    }

    // At the first start there is no book: the guide says the program cannot find the
    // book it looks for, and names the buttons of the question it asks.
    void theGuideTellsTheFirstStartAsItIs()
    {
        const QString text = guideText();
        const QString book = QFileInfo(preferencesClass::defaultBookPath()).fileName();
        QCOMPARE(book, QStringLiteral("My Recipes.cvbook"));
        QVERIFY(text.contains(QStringLiteral("cannot find ") + book));
        cantOpenFileWindow question;
        for (const QPushButton *button : {question.openButton(), question.newButton(), question.quitButton()})
            QVERIFY2(text.contains(button->text()), qPrintable(button->text()));
    }

    // Each line of the guide is drawn once, on the page it shows on: none is drawn a
    // second time where the next or the last page hides it (copying, searching or
    // reading the PDF aloud would meet it twice).
    void everyLineOfTheGuideIsDrawnOnce()
    {
        const QPageLayout page = UserGuidePages::pageLayout();
        QTextDocument doc;
        UserGuidePages::prepare(doc, QString::fromUtf8(guideSource()), page.paintRectPoints().size());
        QCOMPARE(UserGuidePages::unsupported(doc), QString());
        const QList<UserGuidePages::Page> pages = UserGuidePages::pages(doc);
        QVERIFY2(pages.size() > 1, "the guide fills more than one page");
        // Every line stands whole on its page, and no page ends with a heading.
        for (const UserGuidePages::Page &page : pages) {
            if (&page != &pages.constLast())
                QVERIFY2(page.lines.constLast().block.blockFormat().headingLevel() == 0,
                         qPrintable(page.lines.constLast().block.text()));
            for (const UserGuidePages::Line &line : page.lines) {
                const QTextLine text = line.block.layout()->lineAt(line.line);
                const QRectF box(0, line.origin.y() + text.y(), page.area.width(), text.height());
                QVERIFY2(box.top() >= page.area.top() && box.bottom() <= page.area.bottom() + 0.5,
                         qPrintable(QStringLiteral("%1..%2 on a page %3..%4: %5").arg(box.top()).arg(box.bottom()).arg(page.area.top()).arg(page.area.bottom()).arg(line.block.text())));
            }
        }

        TextRecordingDevice device(page.paintRectPixels(300).size(), 300);
        QVERIFY(UserGuidePages::draw(doc, &device, [&device] {
            device.nextPage();
            return true;
        }));
        QCOMPARE(device.page() + 1, pages.size());

        QStringList hidden;
        for (const TextRecordingDevice::Run &run : device.runs())
            if (!run.shown)
                hidden << QStringLiteral("page %1: %2").arg(run.page + 1).arg(run.text);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
        // All of the text, in order, each part once.
        QCOMPARE(withoutBlanks(device.shownText()), withoutBlanks(doc.toPlainText()));
    }

    // The pages draw paragraphs and headings; a guide that holds what they would leave
    // out stops the build rather than lose it from the PDF.
    void whatThePagesDoNotDrawIsRefused_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("refused");
        QTest::newRow("paragraphs") << "<h2>Title</h2><p>Some <b>words</b>.</p>" << "";
        QTest::newRow("list") << "<p>Steps:</p><ul><li>one</li></ul>" << "a list";
        QTest::newRow("table") << "<table><tr><td>cell</td></tr></table>" << "a table or a frame";
        QTest::newRow("rule") << "<p>above</p><hr/><p>below</p>" << "a horizontal rule";
        QTest::newRow("picture") << "<p><img src=\"x.png\" width=\"10\" height=\"10\"/></p>" << "a picture";
    }

    void whatThePagesDoNotDrawIsRefused()
    {
        QFETCH(QString, html);
        QFETCH(QString, refused);
        QTextDocument doc;
        UserGuidePages::prepare(doc, html, UserGuidePages::pageLayout().paintRectPoints().size());
        QCOMPARE(UserGuidePages::unsupported(doc), refused);
    }

    // The PDF the build put beside the program, read as a reader's program reads it.
    void theShippedGuideHoldsEachLineOnce()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = QDir(QStringLiteral(CV_PROGRAM_DIR))
                                .filePath(QStringLiteral("Cardovelle Support Files/") + HelpCommands::userGuideName);
        QProcess reader;
        reader.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 0);
        QHash<QString, int> seen;
        QStringList twice;
        for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QString text = line.simplified();
            if (text.size() >= 12 && ++seen[text] == 2)
                twice << text;
        }
        QVERIFY(seen.size() > 50);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    }

    // The shortcuts are off unless the user chooses them: the guide says where, in the
    // preferences' own words.
    void theGuideSaysHowToStartWithTheShortcuts()
    {
        QVERIFY(!preferencesClass().showShortcutsOnStart);
        const QString text = guideText();
        QPointer<PreferencesWindow> preferences = PreferencesWindow::sharedInstance();
        QVERIFY(preferences);
        QVERIFY(preferences->radioStartNormal()->isChecked());
        const auto *group = qobject_cast<QGroupBox *>(preferences->radioStartShortcut()->parentWidget());
        QVERIFY(group);
        for (const QString &words : {group->title(), preferences->radioStartShortcut()->text()})
            QVERIFY2(text.contains(words), qPrintable(words));
        QVERIFY(!text.contains(QStringLiteral("Turn it off")));
        delete preferences;
    }

    // Deleting an ingredient keeps the recipes' lines, each showing the marker the
    // program puts in the ingredient's place, and the search that finds them.
    void theGuideSaysWhatDeletingAnIngredientDoes()
    {
        const QString text = guideText();
        QVERIFY2(text.contains(ingredientList::kDeletedMarker), qPrintable(ingredientList::kDeletedMarker));
        QVERIFY(text.contains(QStringLiteral("Find Deleted Ingredients")));
        QVERIFY(!text.contains(QStringLiteral("marks the recipes")));
    }
};

CV_APP_TEST_MAIN(tst_userguide)
#include "tst_userguide.moc"
