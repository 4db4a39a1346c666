// The user guide has one text, the HTML, from which the build makes the PDF that goes
// beside the program; and what the guide tells the user is what the program does.

#include "AppTestMain.h"
#include "TestSupport.h"

#include "app/HelpCommands.h"
#include "model/SupportPaths.h"
#include "platform/preferencesClass.h"
#include "windows/auxiliary/cantOpenFileWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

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
};

CV_APP_TEST_MAIN(tst_userguide)
#include "tst_userguide.moc"
