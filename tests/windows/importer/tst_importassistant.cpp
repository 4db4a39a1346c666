// The import assistant offscreen: its layout, its sources of text (a web page, a file,
// the clipboard, the browser), and filling a new recipe editor from selected text.

#include "AppTestMain.h"
#include "FakeClipboardService.h"
#include "FakeHttpFetcher.h"
#include "FakeScreenService.h"
#include "FakeUrlOpener.h"
#include "LocalWebServer.h"
#include "ImportTestSupport.h"
#include "ScriptedPromptService.h"
#include "../editor/PanelTestSupport.h"

#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "platform/BrowserAddressProvider.h"
#include "windows/importer/BrowserAddressQuery.h"
#include "windows/importer/BusyWheel.h"
#include "windows/importer/ImportFieldRules.h"
#include "windows/importer/ImportMenuStates.h"
#include "windows/importer/ImportedText.h"
#include "windows/importer/PageFetch.h"
#include "windows/importer/IngredientLineParser.h"
#include "windows/importer/importAssistant.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QWindow>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace globals;

namespace {

const QUrl kPie(QStringLiteral("http://example.com/pie.html"));

// The design's place of every control, in the window's content area.
struct Place {
    const char *name;
    QRect rect;
};
const QList<Place> kPlaces = {
    {"importTabs", {19, 14, 710, 147}},      {"Label1", {38, 53, 207, 20}},
    {"urlEntry", {38, 85, 654, 22}},         {"webBusy", {704, 88, 16, 16}},
    {"fetchButton", {38, 119, 140, 20}},     {"getURLButton", {190, 119, 220, 20}},
    {"openPageButton", {472, 119, 220, 20}}, {"openFileButton", {309, 88, 130, 20}},
    {"fileBusy", {451, 90, 16, 16}},         {"pasteText", {39, 62, 672, 20}},
    {"pasteButton", {310, 100, 130, 20}},    {"instructionText", {19, 174, 455, 40}},
    {"clearButton", {486, 182, 80, 20}},     {"Label3", {593, 184, 145, 20}}, // widened for its caption
    {"recipeText", {19, 220, 563, 294}},     {"titleButton", {593, 220, 135, 20}},
    {"cookTimeButton", {593, 252, 135, 20}}, {"prepTimeButton", {593, 284, 135, 20}},
    {"servedButton", {593, 316, 135, 20}},   {"sourceButton", {593, 348, 135, 20}},
    {"notesButton", {593, 380, 135, 20}},    {"ingredientsButton", {593, 412, 135, 20}},
    {"instructionsButton", {593, 444, 135, 20}}, {"Separator1", {594, 479, 135, 4}},
    {"doneButton", {593, 494, 135, 20}},
};

// Browsers that show one page.
class OneBrowser : public BrowserAddressProvider
{
public:
    explicit OneBrowser(const QString &address) : m_address(address) { setCurrent(this); }
    ~OneBrowser() override { setCurrent(nullptr); }
    QString GetFirefoxURL(const QVariantList &) const override { return m_address; }

private:
    QString m_address;
};

// Opens a named pipe for writing and closes it again after a few seconds, which ends a
// read that blocked on it; tells whether it had to. Stops at once when it goes.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &pipe)
    {
        if (pipe.isEmpty())
            return;
        const QByteArray name = QFile::encodeName(pipe);
        m_thread = std::thread([this, name] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
                return;
            // Succeeds only while a reader waits on the pipe.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_steppedIn = true;
                ::close(fd);
            }
        });
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool hadToStepIn() const { return m_steppedIn; }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_steppedIn{false};
};

} // namespace

class tst_importassistant : public PanelTestBase
{
    Q_OBJECT

    std::unique_ptr<ScriptedPromptService> prompts;
    std::unique_ptr<FakeScreenService> screens;
    std::unique_ptr<FakeClipboardService> clipboard;
    std::unique_ptr<FakeUrlOpener> opener;

    static importAssistant *openAssistant()
    {
        importAssistant *a = importAssistant::instance();
        QApplication::setActiveWindow(a);
        return a;
    }

    // Puts the text into the text area and selects the piece, as the user would.
    static void select(importAssistant *a, const QString &piece, const QString &text = {})
    {
        if (!text.isEmpty())
            a->recipeText()->setPlainText(text);
        QVERIFY2(selectPiece(a->recipeText(), piece), qPrintable(piece));
    }

    static void resizeContent(importAssistant *a, const QSize &content)
    {
        a->resize(a->size() - a->contentArea()->size() + content);
        QCOMPARE(a->contentArea()->size(), content);
    }

    static QRect place(importAssistant *a, const char *name)
    {
        QWidget *control = a->controlNamed(QString::fromLatin1(name));
        return control ? control->geometry() : QRect();
    }

    // The control with the keys, by name: the tabs' bar stands for the tabs.
    static QString focusName(importAssistant *a)
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != a)
            return QStringLiteral("(elsewhere)");
        if (qobject_cast<QTabBar *>(focus) && qobject_cast<QTabWidget *>(focus->parentWidget()))
            focus = focus->parentWidget();
        return focus->objectName();
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Answers the confirm-additions sheet with Add after `during` has looked around.
    void answerAddThen(std::function<void()> during)
    {
        prompts->answerDialog([during](QDialog *d) {
            auto *sheet = qobject_cast<confirmAdditions *>(d);
            if (!sheet)
                return int(QDialog::Rejected);
            QPointer<confirmAdditions> alive(sheet);
            if (during)
                during();
            if (!alive)
                return int(QDialog::Rejected);
            sheet->addButton()->click();
            return sheet->result();
        });
    }

    // Done while a page is on its way: the window closes at once, the connection is
    // dropped (the server has seen `dropped` in all), and nothing is said afterwards.
    void doneDropsTheFetch(importAssistant *a, LocalWebServer &server, int dropped)
    {
        QPointer<importAssistant> alive(a);
        a->doneButton()->click();
        flushDeletes();
        QVERIFY(!alive);
        QTRY_COMPARE(server.droppedConnections(), dropped);
        QTest::qWait(100);
        QVERIFY(prompts->prompts().isEmpty());
    }

private slots:
    void init()
    {
        setUpPanels();
        prompts = std::make_unique<ScriptedPromptService>();
        screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{FakeScreenService::screen(QRect(0, 0, 1440, 900))});
        clipboard = std::make_unique<FakeClipboardService>();
        opener = std::make_unique<FakeUrlOpener>();
    }

    void cleanup()
    {
        for (importAssistant *a : WindowRegistry::instance().windowsOf<importAssistant>())
            a->close();
        flushDeletes();
        prompts.reset(); // answers left unused fail the test
        opener.reset();
        clipboard.reset();
        screens.reset();
        tearDownBook();
    }

    // --- The window -----------------------------------------------------------------------

    void theWindowAsItOpens()
    {
        importAssistant *a = openAssistant();
        QCOMPARE(WindowRegistry::instance().logicalTitle(a), QStringLiteral("Import Assistant"));
        QCOMPARE(a->controls().size(), 25);
        QCOMPARE(a->contentArea()->size(), QSize(750, 534));
        for (const Place &p : kPlaces)
            QCOMPARE(place(a, p.name), p.rect);

        QCOMPARE(a->importTabs()->count(), 3);
        QCOMPARE(a->importTabs()->tabText(0), QStringLiteral("Import From Web Site"));
        QCOMPARE(a->importTabs()->tabText(1), QStringLiteral("Import From a File"));
        QCOMPARE(a->importTabs()->tabText(2), QStringLiteral("Paste From Clipboard"));
        QCOMPARE(a->importTabs()->currentIndex(), 0);
        QCOMPARE(a->fetchButton()->text(), QStringLiteral("Fetch This Recipe"));
        QCOMPARE(a->getURLButton()->toolTip(),
                 QStringLiteral("Click to retrieve the recipe currently displayed in your web browser's front-most "
                                "window."));
        QCOMPARE(a->pasteText()->text(),
                 QStringLiteral("You can paste a recipe directly into the field below, or click the \"Paste\" "
                                "button."));
        QCOMPARE(a->Label3()->text(), QStringLiteral("Add selected text as:"));

        // Fetch, Clear and the add-as buttons wait for text; the label and wheels are hidden.
        QVERIFY(!a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());
        QVERIFY(!a->clearButton()->isEnabled());
        for (QPushButton *b : a->addAsButtons())
            QVERIFY(!b->isEnabled());
        QVERIFY(a->doneButton()->isEnabled());
        QVERIFY(!a->instructionText()->isVisible());
        QVERIFY(!a->webBusy()->isVisible());
        QVERIFY(!a->fileBusy()->isVisible());
        QVERIFY(a->urlEntry()->isVisible());
        QVERIFY(!a->openFileButton()->isVisible());
        QVERIFY(!a->pasteButton()->isVisible());
        QCOMPARE(a->focusWidget(), static_cast<QWidget *>(a->urlEntry()));
        QVERIFY(a->recipeText()->tabChangesFocus());
        QVERIFY(!a->localRecipeWindow);
    }

    // Captions are drawn in the design's size and family; none may be cut off.
    void textsFitTheirPlaces()
    {
        importAssistant *a = openAssistant();
        for (QWidget *control : a->controls()) {
            const QFontMetrics metrics(control->font());
            QCOMPARE(control->font().pixelSize(), 13);
            if (auto *button = qobject_cast<QPushButton *>(control)) {
                QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(), qPrintable(button->text()));
                QVERIFY2(metrics.height() <= button->height(), qPrintable(button->text()));
            } else if (auto *label = qobject_cast<QLabel *>(control)) {
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
                else
                    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
            }
        }
        for (int tab = 0; tab < a->importTabs()->count(); ++tab) {
            const QFontMetrics metrics(a->importTabs()->font());
            QVERIFY(metrics.horizontalAdvance(a->importTabs()->tabText(tab))
                    < a->importTabs()->tabBar()->tabRect(tab).width());
        }
    }

    void oneAssistantAtATime()
    {
        importAssistant *a = openAssistant();
        a->recipeText()->setPlainText(QStringLiteral("Pie"));
        a->importTabs()->setCurrentIndex(2);
        QCOMPARE(importAssistant::instance(), a);
        QCOMPARE(App::sharedWindow(QStringLiteral("importAssistant")), static_cast<QWidget *>(a));
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Pie"));
        QCOMPARE(a->importTabs()->currentIndex(), 2);

        a->doneButton()->click();
        flushDeletes();
        importAssistant *fresh = openAssistant();
        QVERIFY(fresh->recipeText()->toPlainText().isEmpty());
        QCOMPARE(fresh->importTabs()->currentIndex(), 0);
    }

    void resizing()
    {
        importAssistant *a = openAssistant();
        // A change of height alone re-centres: the page controls stand at half the width.
        resizeContent(a, QSize(750, 600));
        QCOMPARE(place(a, "openFileButton").left(), 310);
        QCOMPARE(place(a, "pasteButton").left(), 310);
        QCOMPARE(place(a, "pasteText").left(), 39);

        resizeContent(a, QSize(700, 500));
        QCOMPARE(place(a, "openFileButton").left(), 285);
        QCOMPARE(place(a, "pasteButton").left(), 285);
        QCOMPARE(place(a, "pasteText").left(), 14);
        QCOMPARE(place(a, "recipeText").size(), QSize(513, 260));
        for (QPushButton *b : a->addAsButtons())
            QCOMPARE(b->geometry().left(), 543);

        resizeContent(a, QSize(751, 534));
        QCOMPARE(place(a, "openFileButton").left(), 310);
        QCOMPARE(place(a, "pasteText").left(), 39);

        resizeContent(a, QSize(1200, 800));
        QCOMPARE(place(a, "fileBusy"), QRect(451, 90, 16, 16));
        QCOMPARE(place(a, "instructionText"), QRect(19, 174, 455, 40));
        QCOMPARE(place(a, "urlEntry").width(), 654 + 450);
        QCOMPARE(place(a, "importTabs").width(), 710 + 450);
        QCOMPARE(place(a, "recipeText").size(), QSize(563 + 450, 294 + 266));
        QCOMPARE(place(a, "doneButton").left(), 593 + 450);
        QCOMPARE(place(a, "openFileButton").left(), 600 - 65);

        // No smaller than the minimum.
        a->resize(200, 200);
        QVERIFY(a->contentArea()->width() >= 700);
        QVERIFY(a->contentArea()->height() >= 500);
    }

    void tabsShowTheirControls()
    {
        importAssistant *a = openAssistant();
        a->importTabs()->setCurrentIndex(1);
        QVERIFY(a->openFileButton()->isVisible());
        QVERIFY(!a->urlEntry()->isVisible());
        QVERIFY(!a->fetchButton()->isVisible());
        a->importTabs()->setCurrentIndex(2);
        QVERIFY(a->pasteButton()->isVisible());
        QVERIFY(a->pasteText()->isVisible());
        QVERIFY(!a->openFileButton()->isVisible());
        a->recipeText()->setFocus();
        a->importTabs()->setCurrentIndex(0);
        QVERIFY(a->urlEntry()->isVisible());
        QCOMPARE(a->focusWidget(), static_cast<QWidget *>(a->urlEntry()));
    }

    // Tab walks the controls as the window is read, top to bottom and left to right on a
    // line, on each page of the tabs: Prep Time between Cook Time and Servings, Clear
    // above the text before it, and every control reached once.
    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("chain");
        const QStringList below = {"clearButton",    "recipeText",     "titleButton",       "cookTimeButton",
                                   "prepTimeButton", "servedButton",   "sourceButton",      "notesButton",
                                   "ingredientsButton", "instructionsButton", "doneButton"};
        QTest::newRow("web site") << 0
                                  << QStringList{"importTabs", "urlEntry", "fetchButton", "getURLButton",
                                                 "openPageButton"} + below;
        QTest::newRow("file") << 1 << QStringList{"importTabs", "openFileButton"} + below;
        QTest::newRow("clipboard") << 2 << QStringList{"importTabs", "pasteButton"} + below;
    }
    void tabFollowsTheLayout()
    {
        QFETCH(int, page);
        QFETCH(QStringList, chain);
        importAssistant *a = openAssistant();
        QVERIFY(QTest::qWaitForWindowActive(a));
        a->importTabs()->setCurrentIndex(page);
        // Every button takes the focus once there is text with a piece chosen.
        a->urlEntry()->setText(QStringLiteral("https://example.com/soup"));
        select(a, QStringLiteral("Soup"), QStringLiteral("Soup\n1 cup water"));

        a->importTabs()->setFocus(Qt::TabFocusReason);
        QStringList walked;
        QList<QPoint> places;
        for (int step = 0; step <= chain.size() && !walked.contains(focusName(a)); ++step) {
            walked << focusName(a);
            places << QApplication::focusWidget()->mapTo(a, QPoint(0, 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, chain);
        for (qsizetype i = 1; i < places.size(); ++i) {
            const QPoint before = places.at(i - 1);
            const QPoint now = places.at(i);
            // On one line (tops within a few pixels) left to right; else further down.
            const bool sameLine = std::abs(now.y() - before.y()) <= 4;
            QVERIFY2(sameLine ? now.x() > before.x() : now.y() > before.y(),
                     qPrintable(walked.at(i - 1) + QStringLiteral(" before ") + walked.at(i)));
        }
    }

    void theMenusWhileTheAssistantIsInFront()
    {
        QVERIFY(openEditor(QString())); // an editor behind changes nothing
        importAssistant *a = openAssistant();
        WindowRegistry::instance().bringToFront(a);
        CommandRouter::instance().updateMenus();
        const QHash<QString, bool> states = theMenuBar::instance().enabledStates();
        QCOMPARE(ImportMenuStates::table().size(), 42);
        int enabled = 0;
        for (const ImportMenuStates::Row &row : ImportMenuStates::table()) {
            QCOMPARE(states.value(QString::fromLatin1(row.item)), row.enabled);
            enabled += row.enabled;
        }
        QCOMPARE(enabled, 7);
        QVERIFY(states.value(QStringLiteral("EditSelectAll")));
        QVERIFY(!states.value(QStringLiteral("RecipesNewRecipe")));

        // File > Close closes it like Done, asking nothing.
        ApplicationCommands::bindApplicationHandlers();
        a->recipeText()->setPlainText(QStringLiteral("unsaved text"));
        QPointer<importAssistant> alive(a);
        CommandRouter::instance().dispatch(QStringLiteral("FileClose"));
        flushDeletes();
        QVERIFY(!alive);
    }

    // --- Text from the web --------------------------------------------------------------------

    void typingEnablesFetch()
    {
        importAssistant *a = openAssistant();
        QTest::keyClicks(a->urlEntry(), QStringLiteral("  "));
        QVERIFY(a->fetchButton()->isEnabled());
        a->urlEntry()->clear();
        QVERIFY(!a->fetchButton()->isEnabled());
    }

    void fetchingAPage()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, "<h1>Apple Pie</h1>\n<p>Serves 8</p>");
        bool busyWhileWaiting = false, buttonsOffWhileWaiting = false;
        importAssistant *a = openAssistant();
        fake.setWhileWaiting([&](const QUrl &) {
            busyWhileWaiting = a->webBusy()->isVisible();
            buttonsOffWhileWaiting = !a->fetchButton()->isEnabled() && !a->getURLButton()->isEnabled();
        });
        a->urlEntry()->setText(QStringLiteral("example.com/pie.html"));
        // Return in the address field presses Fetch This Recipe.
        QTest::keyClick(a->urlEntry(), Qt::Key_Return);
        QCOMPARE(fake.requests().size(), 1);
        QTRY_COMPARE(a->recipeText()->toPlainText(), QStringLiteral("Apple Pie\nServes 8"));
        QVERIFY(busyWhileWaiting);
        QVERIFY(buttonsOffWhileWaiting);
        QVERIFY(!a->webBusy()->isVisible());
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());
        QVERIFY(a->instructionText()->isVisible());
        QVERIFY(a->clearButton()->isEnabled());
        QVERIFY(prompts->prompts().isEmpty());
    }

    void aFailedFetchSaysSo()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 404, "<h1>Not Found</h1>");
        importAssistant *a = openAssistant();
        a->recipeText()->setPlainText(QStringLiteral("earlier text"));
        a->urlEntry()->setText(kPie.toString());
        prompts->answerMessage(PromptButton::Action);
        a->fetchButton()->click();
        QTRY_COMPARE(prompts->texts(),
                 QStringList{"Unable to read recipe text from the web site 'http://example.com/pie.html'. Try copying "
                             "the text from your web browser and pasting the recipe into this window."});
        QVERIFY(a->recipeText()->toPlainText().isEmpty());
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());
        QVERIFY(!a->webBusy()->isVisible());

        // A refused address leaves the text as it was.
        a->recipeText()->setPlainText(QStringLiteral("earlier text"));
        a->urlEntry()->setText(QStringLiteral("file:///etc/passwd"));
        prompts->answerMessage(PromptButton::Action);
        a->fetchButton()->click();
        QCOMPARE(prompts->lastPrompt().text,
                 QStringLiteral("Sorry, the entered URL does not point to a valid recipe web page."));
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("earlier text"));
        QCOMPARE(fake.requests().size(), 1);
        QVERIFY(a->fetchButton()->isEnabled());
    }

    // Opening a book (as a second start hands one over) closes every window, also the
    // assistant while its page is on the way.
    void theWindowClosedWhileAPageIsOnTheWay()
    {
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, "<p>Pie</p>");
        importAssistant *a = openAssistant();
        QPointer<importAssistant> alive(a);
        fake.setWhileWaiting([a](const QUrl &) {
            a->close();
            flushDeletes();
        });
        a->urlEntry()->setText(kPie.toString());
        a->fetchButton()->click();
        QTRY_VERIFY(!alive);
        QCOMPARE(fake.cancelledRequests(), 1);
        QVERIFY(prompts->prompts().isEmpty());
    }

    // --- With a real web server --------------------------------------------------------------

    // While a page is on its way the window goes on working: the click that started the
    // fetch has returned, what the user types lands, and the page replaces it when it
    // comes.
    void aPageOnTheWayLeavesTheWindowWorking()
    {
        LocalWebServer server;
        QVERIFY(server.isListening());
        server.answer("/pie.html", LocalWebServer::response("200 OK", "<h1>Apple Pie</h1>"), 1500);
        importAssistant *a = openAssistant();
        a->urlEntry()->setText(server.url(QStringLiteral("/pie.html")).toString());
        a->fetchButton()->click();
        QVERIFY(a->isFetching());
        QVERIFY(a->webBusy()->isVisible());
        QVERIFY(!a->fetchButton()->isEnabled());
        QVERIFY(!a->getURLButton()->isEnabled());
        QVERIFY(a->doneButton()->isEnabled());
        QTRY_COMPARE(server.requestLines().size(), 1);
        QTest::keyClicks(a->recipeText(), QStringLiteral("typed meanwhile"));
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("typed meanwhile"));
        QVERIFY(a->isFetching());

        QTRY_VERIFY_WITH_TIMEOUT(!a->isFetching(), 20000);
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Apple Pie"));
        QVERIFY(!a->webBusy()->isVisible());
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(prompts->prompts().isEmpty());
    }

    // Pages as sites write them, fetched through the window from a web server as the
    // cook does it: the address typed key by key, Return: every ingredient line stands
    // whole on a line of the text area, and sent through Ingredients it gives the
    // recipe a line with its amount and its name.
    void sitePagesInTheTextArea_data() { addSitePageRows(); }
    void sitePagesInTheTextArea()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        QFETCH(QString, contentType);
        QFETCH(QStringList, ingredients);
        // The dictionaries the program ships, as a cook starts with them.
        QVERIFY(loadShippedDictionaries(folders->preferences()));
        LocalWebServer server;
        QVERIFY(server.isListening());
        const QByteArray path = "/recipes/" + fixture.toUtf8();
        const QByteArray body = importFixture(QStringLiteral("pages/") + fixture);
        server.answer(path, "HTTP/1.1 200 OK\r\nContent-Type: " + contentType.toLatin1() + "\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        importAssistant *a = openAssistant();
        a->urlEntry()->setFocus();
        QTest::keyClicks(a->urlEntry(), server.url(QString::fromUtf8(path)).toString());
        QTest::keyClick(a->urlEntry(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!a->isFetching(), 20000);
        QCOMPARE(server.requestLines().size(), 1);
        QVERIFY(prompts->prompts().isEmpty());
        const QString text = a->recipeText()->toPlainText();
        verifyLinesStandWhole(text, lines, absent);

        for (const QString &ingredient : std::as_const(ingredients)) {
            const QStringList parts = ingredient.split(QLatin1Char('|'));
            QCOMPARE(parts.size(), 3);
            QVERIFY2(selectPiece(a->recipeText(), parts.at(0)), qPrintable(parts.at(0)));
            answerAdd(*prompts);
            a->ingredientsButton()->click();
            if (prompts->pendingAnswers() > 0) {
                // The dictionaries held every word of the line: nothing was asked.
                prompts->setFailsTest(false);
                prompts.reset();
                prompts = std::make_unique<ScriptedPromptService>();
            }
            QVERIFY(a->localRecipeWindow);
            const QStringList recipeLines = PanelTestBase::lines(a->localRecipeWindow);
            QVERIFY(!recipeLines.isEmpty());
            const QStringList fields = recipeLines.last().split(QLatin1Char('|'));
            QCOMPARE(fields.value(0), parts.at(1));
            QCOMPARE(fields.value(2), parts.at(2));
        }
    }

    // The page a redirect page points to is not waited for: while it is on its way the
    // fetch buttons answer, a new fetch ends it, and closing the window drops it.
    void aRedirectTargetOnTheWayHoldsNothing()
    {
        LocalWebServer server;
        const QByteArray moved = "<p>This recipe has moved; you will be redirected.</p>"
                                 "<p><a href=\"/silent.html\">Follow this link</a></p>";
        server.answer("/moved.html", LocalWebServer::response("200 OK", moved));
        server.answer("/pie.html", LocalWebServer::response("200 OK", "<h1>Apple Pie</h1>"));
        importAssistant *a = openAssistant();
        a->urlEntry()->setText(server.url(QStringLiteral("/moved.html")).toString());
        a->fetchButton()->click();
        QTRY_COMPARE(server.requestLines().size(), 2);
        QCOMPARE(server.requestLines().at(1), QByteArray("GET /silent.html HTTP/1.1"));
        QVERIFY(a->isFetching());
        QVERIFY(a->webBusy()->isVisible());
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());

        // Another address, Return: the page on its way goes, the new one comes.
        a->urlEntry()->selectAll();
        QTest::keyClicks(a->urlEntry(), server.url(QStringLiteral("/pie.html")).toString());
        QVERIFY(a->fetchButton()->isEnabled());
        QTest::keyClick(a->urlEntry(), Qt::Key_Return);
        QTRY_COMPARE(a->recipeText()->toPlainText(), QStringLiteral("Apple Pie"));
        QTRY_COMPARE(server.droppedConnections(), 1);
        QVERIFY(!a->isFetching());
        QVERIFY(!a->webBusy()->isVisible());

        // Again, and Get Recipe Shown in Browser pressed meanwhile: that ends it too.
        a->urlEntry()->setText(server.url(QStringLiteral("/moved.html")).toString());
        a->fetchButton()->click();
        QTRY_COMPARE(server.requestLines().size(), 5);
        prompts->answerMessage(PromptButton::Action);
        a->getURLButton()->click();
        QCOMPARE(prompts->texts(), QStringList{BrowserAddressQuery::failureMessage()});
        QTRY_COMPARE(server.droppedConnections(), 2);
        QVERIFY(!a->isFetching());
        QVERIFY(!a->webBusy()->isVisible());
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Apple Pie"));
        prompts->clearPrompts();

        // Again, and the window closed while the redirect's page is on its way.
        a->fetchButton()->click();
        QTRY_COMPARE(server.requestLines().size(), 7);
        doneDropsTheFetch(a, server, 3);
    }

    // Done (or the close box) while the page is on its way: the window closes at once,
    // the connection is dropped, and nothing is said afterwards.
    void closingTheWindowCancelsTheFetch()
    {
        LocalWebServer server;
        importAssistant *a = openAssistant();
        a->urlEntry()->setText(server.url(QStringLiteral("/silent.html")).toString());
        a->fetchButton()->click();
        QTRY_COMPARE(server.requestLines().size(), 1);
        doneDropsTheFetch(a, server, 1);
    }

    // A site that never answers is named as one that did not answer in time; what was
    // in the text area before goes, as after any page that could not be had, but what
    // the user typed while waiting stays.
    void aSiteThatDoesNotAnswerTimesOut()
    {
        LocalWebServer server;
        importAssistant *a = openAssistant();
        a->pageFetch()->setTimeoutMilliseconds(400);
        const QString address = server.url(QStringLiteral("/silent.html")).toString();
        a->recipeText()->setPlainText(QStringLiteral("earlier text"));
        a->urlEntry()->setText(address);
        prompts->answerMessage(PromptButton::Action);
        a->fetchButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompts->texts(), QStringList{PageFetch::timedOutMessage(address)}, 20000);
        QVERIFY(prompts->lastPrompt().text.contains(QStringLiteral("did not answer within 30 seconds")));
        QVERIFY(a->recipeText()->toPlainText().isEmpty());
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());
        QVERIFY(!a->webBusy()->isVisible());

        prompts->answerMessage(PromptButton::Action);
        a->fetchButton()->click();
        QTest::keyClicks(a->recipeText(), QStringLiteral("my own"));
        QTRY_COMPARE_WITH_TIMEOUT(prompts->prompts().size(), 2, 20000);
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("my own"));
    }

    void theAddressFromTheBrowser()
    {
        importAssistant *a = openAssistant();
        prompts->answerMessage(PromptButton::Action);
        a->getURLButton()->click();
        QCOMPARE(prompts->lastPrompt().text,
                 QStringLiteral("Sorry, unable to get a web address from your browser. Make sure your web browser is "
                                "open and the frontmost window is displaying the desired recipe."));
        QVERIFY(a->getURLButton()->isEnabled());
        QVERIFY(!a->webBusy()->isVisible());

        OneBrowser browser(kPie.toString());
        FakeHttpFetcher fake;
        fake.respond(kPie, 200, "<p>Cherry Pie</p>");
        a->getURLButton()->click();
        QCOMPARE(a->urlEntry()->text(), kPie.toString());
        QTRY_COMPARE(a->recipeText()->toPlainText(), QStringLiteral("Cherry Pie"));
        QVERIFY(a->fetchButton()->isEnabled());
        QVERIFY(a->getURLButton()->isEnabled());
    }

    void showingTheWebPage()
    {
        importAssistant *a = openAssistant();
        a->openPageButton()->click();
        QVERIFY(opener->openedUrls().isEmpty());

        a->urlEntry()->setText(QStringLiteral("  example.com/pie.html "));
        a->openPageButton()->click();
        a->urlEntry()->setText(QStringLiteral("https://example.com/tart"));
        a->openPageButton()->click();
        QCOMPARE(opener->openedUrls(), (QList<QUrl>{kPie, QUrl(QStringLiteral("https://example.com/tart"))}));

        opener->setSucceeds(false);
        prompts->answerMessage(PromptButton::Action);
        a->openPageButton()->click();
        QTRY_COMPARE(prompts->lastPrompt().text, QStringLiteral("Sorry, the web page could not be shown in your web browser."));
        opener->setSucceeds(true);

        for (const char *typed : {"file:///etc/passwd", "   ", "mailto:cook@example.com"}) {
            a->urlEntry()->setText(QString::fromLatin1(typed));
            prompts->answerMessage(PromptButton::Action);
            a->openPageButton()->click();
            QCOMPARE(prompts->lastPrompt().text,
                     QStringLiteral("Sorry, the entered URL does not point to a valid recipe web page."));
        }
        QCOMPARE(opener->openedUrls().size(), 3);
    }

    // --- Text from a file or the clipboard ------------------------------------------------------

    void openingAFile()
    {
        importAssistant *a = openAssistant();
        a->importTabs()->setCurrentIndex(1);
        prompts->answerOpenFile(fixturePath(QStringLiteral("importer/creme-brulee-utf8.txt")));
        a->openFileButton()->click();
        // Its tab kept, as a paste keeps one.
        QCOMPARE(a->recipeText()->toPlainText(),
                 QStringLiteral("Crème Brûlée\n\nIngredients:\n2\tcups heavy cream\n½ cup sugar\n5 egg yolks\n"));
        QVERIFY(a->openFileButton()->isEnabled());
        QVERIFY(!a->fileBusy()->isVisible());

        prompts->answerOpenFile(QString()); // cancelled
        a->openFileButton()->click();
        QVERIFY(a->recipeText()->toPlainText().startsWith(QStringLiteral("Crème")));
        QVERIFY(a->openFileButton()->isEnabled());

        prompts->answerOpenFile(folders->scratchFile(QStringLiteral("gone.txt")));
        prompts->answerMessage(PromptButton::Action);
        a->openFileButton()->click();
        QCOMPARE(prompts->lastPrompt().text, QStringLiteral("Sorry, the file 'gone.txt' could not be read."));
        QVERIFY(a->recipeText()->toPlainText().startsWith(QStringLiteral("Crème")));
        QVERIFY(a->openFileButton()->isEnabled());
        QVERIFY(!a->fileBusy()->isVisible());
    }

    // A path the user may pick that is no file of text: a named pipe would hold the
    // program in its read until something writes to it, a device would feed it without
    // end. Each is refused with a message, at once.
    void openingSomethingThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("a device") << "device";
        QTest::newRow("a folder") << "folder";
    }
    void openingSomethingThatIsNoFile()
    {
        QFETCH(QString, kind);
        QString path = QStringLiteral("/dev/zero");
        if (kind == QLatin1String("pipe")) {
            path = folders->scratchFile(QStringLiteral("recipe.txt"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            path = folders->scratch();
        }
        // Should the read block after all, a writer comes by after a while and ends it,
        // so the test fails instead of hanging.
        PipeWatchdog watchdog(kind == QLatin1String("pipe") ? path : QString());

        importAssistant *a = openAssistant();
        a->importTabs()->setCurrentIndex(1);
        a->recipeText()->setPlainText(QStringLiteral("earlier text"));
        prompts->answerOpenFile(path);
        prompts->answerMessage(PromptButton::Action);
        a->openFileButton()->click();
        QVERIFY2(!watchdog.hadToStepIn(), "the read blocked on the pipe");
        QCOMPARE(prompts->lastPrompt().text, QStringLiteral("Sorry, '") + QFileInfo(path).fileName()
                     + QStringLiteral("' is not a file of text. Choose a text file to import."));
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("earlier text"));
        QVERIFY(a->openFileButton()->isEnabled());
        QVERIFY(!a->fileBusy()->isVisible());
    }

    void pasting()
    {
        importAssistant *a = openAssistant();
        a->importTabs()->setCurrentIndex(2);
        clipboard->setText(QStringLiteral("Crème brûlée\n\tServes 6"));
        select(a, QStringLiteral("old"), QStringLiteral("old text"));
        a->pasteButton()->click();
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Crème brûlée\n\tServes 6"));
        QVERIFY(a->instructionText()->isVisible());
        QVERIFY(a->clearButton()->isEnabled());

        clipboard->setText(QString());
        a->pasteButton()->click();
        QVERIFY(a->recipeText()->toPlainText().isEmpty());
        QVERIFY(!a->instructionText()->isVisible());
        QVERIFY(!a->clearButton()->isEnabled());

        a->recipeText()->setPlainText(QStringLiteral("some text"));
        select(a, QStringLiteral("text"));
        a->clearButton()->click();
        QVERIFY(a->recipeText()->toPlainText().isEmpty());
    }

    // Every way text comes into the area from outside gives it the same text: its tabs
    // and letters as they were, its line breaks as line feeds, no other control character.
    void everyWayInGivesTheSameText_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"Open a File...", "Paste button", "Ctrl+V", "Edit > Paste", "drop"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void everyWayInGivesTheSameText()
    {
        QFETCH(QString, way);
        const QString text = QStringLiteral("Crème\tbrûlée\x01 for\u00A0two\r\n2 cups\x1b cream\r\r\nSimmer\vgently.")
            + QChar(0x2028) + QStringLiteral("Serve\x7f hot.\r");
        // The area shows a non-breaking space as a blank.
        const QString taken = QStringLiteral("Crème\tbrûlée for two\n2 cups cream\nSimmer\ngently.\nServe hot.\n");

        importAssistant *a = openAssistant();
        QPlainTextEdit *area = a->recipeText();
        area->clear();
        if (way == QLatin1String("Open a File...")) {
            const QString path = folders->scratchFile(QStringLiteral("recipe.txt"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            file.close();
            a->importTabs()->setCurrentIndex(1);
            prompts->answerOpenFile(path);
            a->openFileButton()->click();
        } else if (way == QLatin1String("drop")) {
            QMimeData data;
            data.setText(text);
            const QPoint at(4, 4);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area->viewport(), &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area->viewport(), &dropped);
        } else {
            clipboard->setText(text);
            area->setFocus(Qt::MouseFocusReason);
            if (way == QLatin1String("Paste button")) {
                a->importTabs()->setCurrentIndex(2);
                a->pasteButton()->click();
            } else if (way == QLatin1String("Ctrl+V")) {
                QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
            } else {
                CommandRouter::instance().updateMenus();
                QAction *paste = theMenuBar::instance().item(QStringLiteral("EditPaste"));
                QVERIFY(paste && paste->isEnabled());
                paste->trigger();
            }
        }
        QCOMPARE(area->toPlainText(), taken);
    }

    // --- Filling a new recipe ---------------------------------------------------------------------

    // Where a new editor goes: beside the assistant, the add-as buttons left in view when
    // the screen has room for that, and never above or left of the screen's available
    // area (frames included throughout).
    void whereTheEditorGoes_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("assistant");
        QTest::addColumn<QSize>("editor");
        QTest::addColumn<QPoint>("corner");
        const QSize editor(813, 727);
        const QRect laptop(0, 25, 1440, 875);
        QTest::newRow("room beside it") << laptop << QRect(10, 40, 560, 600) << QSize(813, 700) << QPoint(575, 40);
        QTest::newRow("flush right, the buttons clear")
            << QRect(0, 0, 2560, 1440) << QRect(1000, 40, 758, 572) << editor << QPoint(2560 - 813 - 2, 40);
        QTest::newRow("left of it") << QRect(0, 0, 1920, 1080) << QRect(1100, 40, 758, 572) << editor
                                    << QPoint(1100 - 5 - 813, 40);
        // No room to keep the buttons clear: on the side with more room.
        QTest::newRow("no room, more on the right") << laptop << QRect(100, 40, 758, 572) << QSize(813, 700)
                                                    << QPoint(1440 - 813 - 2, 40);
        QTest::newRow("no room, more on the left") << laptop << QRect(600, 40, 758, 572) << QSize(813, 700)
                                                   << QPoint(0, 40);
        QTest::newRow("an assistant above the area") << laptop << QRect(10, -20, 560, 600) << QSize(813, 700)
                                                     << QPoint(575, 25);
        QTest::newRow("pulled up to end at the bottom") << laptop << QRect(10, 400, 560, 400) << QSize(813, 700)
                                                        << QPoint(575, 200);
        QTest::newRow("a small screen") << QRect(0, 0, 1280, 720) << QRect(265, 80, 758, 572) << editor
                                        << QPoint(0, 0);
    }

    // The servings a piece tells, as the Serves field takes them; nothing where it
    // tells none.
    void servingsOfAPiece_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("servings"); // empty: none
        QTest::newRow("Serves 12") << "Serves 12" << "12";
        QTest::newRow("4 servings") << "4 servings" << "4";
        QTest::newRow("Makes 4 to 6") << "Makes 4 to 6" << "4-6";
        QTest::newRow("a range with a dash") << "Serves 4-6 people" << "4-6";
        QTest::newRow("a range with blanks") << "Yield: 6 - 8" << "6-8";
        QTest::newRow("an en dash") << "Serves 4–6" << "4-6";
        QTest::newRow("on two lines") << "Serves\n 8\n" << "8";
        QTest::newRow("the number alone") << " 8 " << "8";
        QTest::newRow("a number after the range's words") << "Serves 4 (makes 12 cookies)" << "4";
        QTest::newRow("to without a number") << "Serves 4 to start" << "4";
        QTest::newRow("no number") << "Serves a crowd" << "";
        QTest::newRow("a decimal") << "1.5 litres" << "";
        QTest::newRow("a decimal comma") << "2,5 l" << "";
        QTest::newRow("blank") << "  " << "";
        QTest::newRow("servings after a pan") << "Yield: 1 9x13 pan (12 servings)" << "12";
        QTest::newRow("a pan alone") << "Yield: 1 9x13 pan" << "";
        QTest::newRow("a pan's size alone") << "Makes one 9x13 pan" << "";
        QTest::newRow("a range with or") << "Serves 4 or 6" << "4-6";
        QTest::newRow("or without a number") << "Serves 4 or more" << "4";
        QTest::newRow("dozens") << "Makes 1\u00BD dozen" << "18";
        QTest::newRow("dozens of cookies") << "Makes 2 dozen cookies" << "24";
        QTest::newRow("a part of a dozen") << "Makes 1/3 dozen" << "4";
        QTest::newRow("portions in German") << "Zutaten f\u00FCr 4 Portionen" << "4";
        QTest::newRow("people in French") << "Pour 6 personnes" << "6";
        QTest::newRow("a weight before the servings") << "500 g (4 porciones)" << "4";
        // What the page says it serves comes before any other number of portions or
        // things it makes, and a time is never a number of servings.
        QTest::newRow("serves, then portions") << "Serves 4 (makes 8 portions)" << "4";
        QTest::newRow("serves one way or another")
            << "Serves 4 as a main or 6 people as a starter" << "4-6";
        QTest::newRow("serves, the larger first") << "Serves 6 as a starter or 4 as a main" << "4-6";
        QTest::newRow("dozens, then serves") << "Makes 2 dozen cookies (serves 12)" << "12";
        QTest::newRow("times, then servings")
            << "Prep: 20 min · Bake: 25 min · Servings: 8" << "8";
        QTest::newRow("servings with a colon") << "Servings: 6" << "6";
        QTest::newRow("servings with a range") << "Servings: 4-6" << "4-6";
        QTest::newRow("portions with a colon") << "Portions: 10" << "10";
        QTest::newRow("times alone") << "Prep: 20 min · Bake: 25 min" << "";
        QTest::newRow("a time range alone") << "Cook 20-25 minutes" << "";
        QTest::newRow("a time, then a count") << "Ready in 1 hour, makes 12" << "12";
        QTest::newRow("or another number in brackets") << "Serves 4 (or 2 as a main)" << "4";
        // A thousand written with blanks is one count; a size is no yield; a second way
        // of serving after a comma makes a range, as with "or".
        QTest::newRow("a thousand with a blank") << "Serves 1 000" << "1000";
        QTest::newRow("a thousand with a blank, words after") << "Serves 1 200 guests" << "1200";
        QTest::newRow("a thousand alone") << "1 000 servings" << "1000";
        QTest::newRow("a thousand, nothing said") << "Makes 1 500" << "1500";
        QTest::newRow("a count, then a weight") << "Makes 2 500 g loaves" << "2";
        QTest::newRow("a size is no yield") << "Yield: one 9-inch layer cake" << "";
        QTest::newRow("a count of a size is no yield") << "Makes 1 9-inch cake" << "";
        QTest::newRow("servings after a size") << "Yield: one 9-inch cake (12 servings)" << "12";
        QTest::newRow("a main and a side") << "Serves 2 as a main, 4 as a side" << "2-4";
        QTest::newRow("a main and a side, the larger first") << "Serves 6 as a starter, 4 as a main" << "4-6";
        QTest::newRow("a comma, then no way of serving") << "Serves 4, 2 hours" << "4";
        // Dozens read as the grammar reads a number: a decimal comma, a mixed number, words.
        QTest::newRow("dozens with a decimal comma") << "Makes 1,5 dozen" << "18";
        QTest::newRow("dozens as a mixed number") << "Makes 1 1/2 dozen" << "18";
        QTest::newRow("dozens in words") << "Makes two dozen" << "24";
        QTest::newRow("half a dozen") << "Makes half a dozen" << "6";
    }
    void servingsOfAPiece()
    {
        QFETCH(QString, piece);
        QFETCH(QString, servings);
        QCOMPARE(ImportFieldRules::servings(piece).value_or(QString()), servings);
    }

    // Every piece given the Serves field passes its rule, as typing it would: the number
    // of the servings, or the field as it was and the cook told.
    void theServingsGoInByTheFieldsRule_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("serves");
        QTest::addColumn<bool>("told");
        QTest::newRow("Serves 12") << "Serves 12" << "12" << false;
        QTest::newRow("Makes 4 to 6") << "Makes 4 to 6" << "4-6" << false;
        QTest::newRow("4 servings") << "4 servings" << "4" << false;
        QTest::newRow("no number") << "Serves a crowd" << "3" << true;
        QTest::newRow("more than the field holds") << "Serves 123456" << "3" << true;
        QTest::newRow("a thousand with a blank") << "Serves 1 000" << "1000" << false;
        QTest::newRow("blank") << " \n" << "" << false;
    }
    void theServingsGoInByTheFieldsRule()
    {
        QFETCH(QString, piece);
        QFETCH(QString, serves);
        QFETCH(bool, told);
        importAssistant *a = openAssistant();
        a->recipeText()->setPlainText(QStringLiteral("Serves 3\n") + piece);
        select(a, QStringLiteral("Serves 3"));
        a->servedButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        QCOMPARE(editor->servesEntry()->text(), QStringLiteral("3"));
        prompts->clearPrompts();
        if (told)
            prompts->answerMessage(PromptButton::Action);
        select(a, piece);
        a->servedButton()->click();
        QCOMPARE(editor->servesEntry()->text(), serves);
        QCOMPARE(prompts->prompts().size(), told ? 1 : 0);
        if (told)
            QVERIFY2(prompts->texts().constFirst().contains(QStringLiteral("servings")), qPrintable(prompts->texts().constFirst()));
        // What the recipe takes is what the field shows.
        editor->updateLocalRecipe();
        QCOMPARE(editor->localRecipe->getServes(), serves);
    }

    void whereTheEditorGoes()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, assistant);
        QFETCH(QSize, editor);
        QFETCH(QPoint, corner);
        // The add-as buttons stand 22 from the assistant's right edge, 135 wide.
        const QRect buttons(assistant.right() - 22 - 135, assistant.top() + 250, 135, 276);
        QCOMPARE(ImportFieldRules::editorPlace(assistant, buttons, editor, area), corner);
    }

    void aTitleOpensANewEditorBesideTheAssistant()
    {
        importAssistant *a = openAssistant();
        a->move(100, 50);
        select(a, QStringLiteral(" Apple\nPie "), QStringLiteral("Recipe: Apple\nPie Serves 8"));
        for (QPushButton *b : a->addAsButtons())
            QVERIFY(b->isEnabled());
        // Raised before the window system has put the editor on the screen, the assistant
        // would end up behind it again: note whether the editor was there already.
        QList<bool> editorOnScreenWhenRaised;
        const QMetaObject::Connection watch = connect(
            &WindowRegistry::instance(), &WindowRegistry::frontWindowChanged, a, [&](QWidget *front) {
                if (front == a && a->localRecipeWindow)
                    editorOnScreenWhenRaised << (a->localRecipeWindow->windowHandle()
                                                 && a->localRecipeWindow->windowHandle()->isExposed());
            });
        a->titleButton()->click();

        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Apple Pie"));
        QCOMPARE(logicalTitle(editor), QStringLiteral("Cardovelle: Apple Pie"));
        QVERIFY(editor->itsChanged);
        // Beside the assistant at its top, unless that would leave the screen.
        QCOMPARE(editor->y(), a->y());
        QCOMPARE(editor->x(), std::min(a->x() + a->frameGeometry().width() + 5,
                                       1440 - editor->frameGeometry().width() - 2));
        // The assistant comes back in front once the editor is on the screen.
        QTRY_COMPARE(WindowRegistry::instance().frontWindow(), static_cast<QWidget *>(a));
        disconnect(watch);
        QVERIFY(!editorOnScreenWhenRaised.isEmpty());
        QVERIFY(!editorOnScreenWhenRaised.contains(false));

        // The selection collapsed to its start; the text is as it was.
        QVERIFY(!a->recipeText()->textCursor().hasSelection());
        QCOMPARE(a->recipeText()->textCursor().position(), 7);
        QCOMPARE(a->recipeText()->toPlainText(), QStringLiteral("Recipe: Apple\nPie Serves 8"));
        for (QPushButton *b : a->addAsButtons())
            QVERIFY(!b->isEnabled());

        // Later pieces go to the same editor: one-line fields are replaced...
        select(a, QStringLiteral("Recipe"));
        a->titleButton()->click();
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Recipe"));
        select(a, QStringLiteral("8"));
        a->servedButton()->click();
        select(a, QStringLiteral("Apple"));
        a->cookTimeButton()->click();
        select(a, QStringLiteral("Pie"));
        a->prepTimeButton()->click();
        select(a, QStringLiteral("Serves"));
        a->sourceButton()->click();
        QCOMPARE(editor->servesEntry()->text(), QStringLiteral("8"));
        QCOMPARE(editor->cookTimeEntry()->text(), QStringLiteral("Apple"));
        QCOMPARE(editor->prepTimeEntry()->text(), QStringLiteral("Pie"));
        QCOMPARE(editor->sourceEntry()->text(), QStringLiteral("Serves"));

        // ...notes and instructions grow by lines.
        select(a, QStringLiteral("Apple\nPie"));
        a->notesButton()->click();
        select(a, QStringLiteral(" Serves 8"));
        a->notesButton()->click();
        QCOMPARE(editor->notesEntry()->toPlainText(), QStringLiteral("Apple\nPie\nServes 8"));
        select(a, QStringLiteral("Recipe: "));
        a->instructionsButton()->click();
        QCOMPARE(editor->instructionField()->toPlainText(), QStringLiteral("Recipe:"));
        QCOMPARE(openEditors().size(), 1);
        QVERIFY(prompts->prompts().isEmpty());
    }

    void aBlankPieceEmptiesAOneLineField()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("Tart"), QStringLiteral("Tart \n \n"));
        a->titleButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        select(a, QStringLiteral(" \n \n"));
        QVERIFY(a->titleButton()->isEnabled());
        a->titleButton()->click();
        QCOMPARE(editor->titleField()->text(), QString());
    }

    void anEditorClosedMeansANewRecipe()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("Plum Cake"), QStringLiteral("Plum Cake"));
        a->titleButton()->click();
        QPointer<oneRecipeWindow> first = a->localRecipeWindow.data();
        QVERIFY(first);
        first->doneButton()->click(); // into the book
        flushDeletes();
        QVERIFY(theRecipes->findRecipe(QStringLiteral("Plum Cake")) >= 0);

        select(a, QStringLiteral("Cake"));
        a->notesButton()->click();
        QVERIFY(a->localRecipeWindow);
        QVERIFY(a->localRecipeWindow != first);
        QCOMPARE(a->localRecipeWindow->notesEntry()->toPlainText(), QStringLiteral("Cake"));
        QVERIFY(a->localRecipeWindow->recipeEditing().isEmpty()); // a new recipe
        QVERIFY(a->localRecipeWindow->titleField()->text() != QStringLiteral("Plum Cake"));
    }

    void closingTheAssistantLeavesTheEditor()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("Fig Roll"), QStringLiteral("Fig Roll"));
        a->titleButton()->click();
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        a->doneButton()->click();
        flushDeletes();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Fig Roll"));

        importAssistant *again = openAssistant();
        QVERIFY(!again->localRecipeWindow);
        select(again, QStringLiteral("Fig"), QStringLiteral("Fig"));
        again->notesButton()->click();
        QVERIFY(again->localRecipeWindow != editor);
        QCOMPARE(openEditors().size(), 2);
    }

    void aFullBookOpensNoEditor()
    {
        for (int i = 0; i < recipeList::kSlots; ++i) {
            auto r = std::make_shared<recipeClass>();
            r->setTitle(QStringLiteral("Recipe %1").arg(i));
            theRecipes->addRecipe(r);
        }
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("One more"), QStringLiteral("One more\n2 cups Flour"));
        prompts->answerMessage(PromptButton::Action);
        a->titleButton()->click();
        QCOMPARE(prompts->lastPrompt().text, RecipeCommands::bookFullMessage());
        QVERIFY(!a->localRecipeWindow);
        QVERIFY(openEditors().isEmpty());

        select(a, QStringLiteral("2 cups Flour"));
        prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        QVERIFY(openEditors().isEmpty());
        QVERIFY(a->doneButton()->isEnabled());
    }

    // --- Ingredients -------------------------------------------------------------------------------

    void aBlockOfIngredients()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("Dough:\n2 cups Flour, chopped"),
               QStringLiteral("Pizza\nDough:\n2 cups Flour, chopped\nBake."));
        a->ingredientsButton()->click();
        // A block as a file or the clipboard may hold it: every kind of line end, blank lines.
        prompts->answerMessage(PromptButton::Action);
        a->addRecipeIngredients(QStringLiteral("\r\n  \n1 tablespoon sugar\r3 egg\n2 cups\r\nTopping:\n"
                                               "1½ cups tomatoes, diced\n"));
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        // Every part is in the dictionaries: nothing was asked. "2 cups" names no
        // ingredient and adds nothing; the cook is told so.
        QCOMPARE(prompts->texts(), QStringList{IngredientLineParser::linesWithoutNameMessage({"2 cups"})});
        QCOMPARE(lines(editor), (QStringList{"label Dough:", "2|cup|Flour|chopped", "1|tablespoon|sugar|",
                                             "3||egg|", "label Topping:", "1-1/2|cup|tomatoes|diced"}));
        // The labels show at once.
        QCOMPARE(editor->ingredientBox()->rowCount(), 6);
        QVERIFY(editor->amountEntry()->text().isEmpty());
        QVERIFY(editor->ingredientEntry()->text().isEmpty());
        QVERIFY(editor->prepEntry()->text().isEmpty());
        QVERIFY(editor->itsChanged);
        QVERIFY(a->doneButton()->isEnabled());
        QVERIFY(!a->isAddingIngredients());
    }

    // Every line of a block reaches the recipe, or the cook is told which did not: a name
    // inside brackets beside a second amount is the line's name (the amount goes to the
    // notes), a line after an invisible mark begins with its amount, and a line that
    // names nothing is named in one message at the end.
    void noLineOfABlockIsLost()
    {
        importAssistant *a = openAssistant();
        const QString block = QStringLiteral("1 cup (2\u00BC tbsp Flour)\n1/2 cup ((4 tablespoons) sugar)\n"
                                             "1 tablespoon\n\uFEFF\uFEFF2 cups tomatoes\n\u200D3 egg\n2 pinches");
        select(a, block, block);
        prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        QCOMPARE(lines(editor), (QStringList{"1|cup|Flour|", "1/2|cup|sugar|", "2|cup|tomatoes|", "3||egg|"}));
        QCOMPARE(editor->notesEntry()->toPlainText(), QStringLiteral("Flour: 2-1/4 tbsp\nsugar: 4 tablespoons"));
        QCOMPARE(prompts->texts(),
                 QStringList{IngredientLineParser::linesWithoutNameMessage({"1 tablespoon", "2 pinches"})});
        QCOMPARE(dialogsShown(*prompts, QStringLiteral("confirmAdditions")), 0);
    }

    // Text pasted holds whatever the clipboard held: tabs, carriage returns and other
    // control characters. None of them reaches the recipe's fields (the notes keep
    // their lines), as none does from a file or a page.
    void pastedControlCharactersNeverReachTheFields()
    {
        importAssistant *a = openAssistant();
        a->importTabs()->setCurrentIndex(2);
        clipboard->setText(QStringLiteral("Pea\x01 Soup\tfor two\r\n2 cups\x1b Flour,\tchopped\r\n"
                                          "Simmer\x7f gently.\rServe\x02 hot.\r\n"));
        a->pasteButton()->click();
        const QString pasted = a->recipeText()->toPlainText();
        const auto piece = [&pasted](const char *start, const char *end) {
            const qsizetype from = pasted.indexOf(QLatin1String(start));
            return pasted.mid(from, pasted.indexOf(QLatin1String(end), from) + qsizetype(qstrlen(end)) - from);
        };
        select(a, piece("Pea", "two"));
        a->titleButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Pea Soup for two"));
        select(a, piece("Simmer", "hot."));
        a->notesButton()->click();
        QCOMPARE(editor->notesEntry()->toPlainText(), QStringLiteral("Simmer gently.\nServe hot."));
        select(a, piece("2 cups", "chopped"));
        a->ingredientsButton()->click();
        QCOMPARE(lines(editor), QStringList{"2|cup|Flour|chopped"});
    }

    void labelsAloneMarkTheRecipeChanged()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("Sauce:"), QStringLiteral("Sauce:"));
        a->ingredientsButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QCOMPARE(lines(editor), QStringList{"label Sauce:"});
        QCOMPARE(editor->ingredientBox()->rowCount(), 1);
        QVERIFY(editor->itsChanged); // so closing the editor asks before the label is lost
    }

    void newDictionaryEntriesAreAskedAbout()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("2 cups oats\n1 cup Flour"), QStringLiteral("2 cups oats\n1 cup Flour"));
        bool doneOffMeanwhile = false, addAsOffMeanwhile = false;
        answerAddThen([&] {
            doneOffMeanwhile = !a->doneButton()->isEnabled();
            select(a, QStringLiteral("oats")); // a selection made meanwhile enables nothing
            addAsOffMeanwhile = true;
            for (QPushButton *b : a->addAsButtons())
                addAsOffMeanwhile = addAsOffMeanwhile && !b->isEnabled();
        });
        a->ingredientsButton()->click();
        QVERIFY(doneOffMeanwhile);
        QVERIFY(addAsOffMeanwhile);
        QCOMPARE(dialogsShown(*prompts, QStringLiteral("confirmAdditions")), 1);
        QCOMPARE(lines(a->localRecipeWindow), (QStringList{"2|cup|oats|", "1|cup|Flour|"}));
        QVERIFY(theIngredients->contains(QStringLiteral("oats")) >= 0);
        QVERIFY(a->doneButton()->isEnabled());
        QVERIFY(a->addAsButtons().first()->isEnabled()); // the selection made meanwhile
    }

    // What a page wrote beside a name never enters the ingredients dictionary: an
    // alternative goes to the recipe's notes with the line it belongs to; a name that
    // begins with an apostrophe keeps it, as the page wrote it.
    void theNamesAsThePageWroteThem()
    {
        importAssistant *a = openAssistant();
        const QString block = QStringLiteral("2 cups '00' flour\n1 onion or 2 shallots, chopped");
        select(a, block, block);
        answerAddThen(nullptr);
        answerAddThen(nullptr);
        a->ingredientsButton()->click();
        oneRecipeWindow *editor = a->localRecipeWindow;
        QVERIFY(editor);
        QCOMPARE(lines(editor), (QStringList{"2|cup|'00' flour|", "1||onion|chopped"}));
        QVERIFY(theIngredients->contains(QStringLiteral("'00' flour")) >= 0);
        QCOMPARE(theIngredients->contains(QStringLiteral("00' flour")), -1);
        QCOMPARE(theIngredients->contains(QStringLiteral("onion or 2 shallots")), -1);
        QCOMPARE(editor->notesEntry()->toPlainText(), QStringLiteral("onion: or 2 shallots"));
    }

    void aRefusedLineDoesNotStopTheBlock()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("2 cups oats\n1 cup Flour"), QStringLiteral("2 cups oats\n1 cup Flour"));
        answerDontAdd(*prompts);
        prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        QCOMPARE(lines(a->localRecipeWindow), QStringList{"1|cup|Flour|"});
        QVERIFY(a->localRecipeWindow->ingredientEntry()->text().isEmpty());
        // The line declined is gone from the fields, but the cook is told which it was.
        QCOMPARE(prompts->texts().constLast(), IngredientLineParser::linesDeclinedMessage({"2 cups oats"}));
    }

    // No line of a block is lost untold when the cook answers Don't Add: each line
    // declined is named at the end, the lines taken are in the recipe with their
    // amounts whole, and a block that needs nothing new tells nothing.
    void linesDeclinedAreNamed_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("declined");
        QTest::newRow("sizes with a decimal comma")
            << "2 14,5 oz cans tomatoes\n2 1,5 l bottles water\n1 1,5 kg chicken"
            << QStringList{}
            << QStringList{"2 14,5 oz cans tomatoes", "2 1,5 l bottles water", "1 1,5 kg chicken"};
        QTest::newRow("one new name among known ones")
            << "2 cups Flour\n3 quail eggs\n1 cup sugar" << QStringList{"2|cup|Flour|", "1|cup|sugar|"}
            << QStringList{"3 quail eggs"};
        QTest::newRow("nothing new") << "2 cups Flour\n1 cup sugar" << QStringList{"2|cup|Flour|", "1|cup|sugar|"}
                                     << QStringList{};
    }
    void linesDeclinedAreNamed()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, added);
        QFETCH(QStringList, declined);
        importAssistant *a = openAssistant();
        select(a, block, block);
        for (qsizetype i = 0; i < declined.size(); ++i)
            answerDontAdd(*prompts);
        if (!declined.isEmpty())
            prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        QCOMPARE(lines(a->localRecipeWindow), added);
        QCOMPARE(dialogsShown(*prompts, QStringLiteral("confirmAdditions")), int(declined.size()));
        if (declined.isEmpty())
            QCOMPARE(prompts->texts(), QStringList{});
        else
            QCOMPARE(prompts->texts().constLast(), IngredientLineParser::linesDeclinedMessage(declined));
    }

    void theAssistantClosedInTheMiddleOfABlock()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("1 cup Flour\n2 cups oats\n3 cups rye"),
               QStringLiteral("1 cup Flour\n2 cups oats\n3 cups rye"));
        select(a, QStringLiteral("Flour"));
        a->titleButton()->click(); // the editor is open before the block
        QPointer<oneRecipeWindow> editor = a->localRecipeWindow.data();
        QPointer<importAssistant> alive(a);
        select(a, QStringLiteral("1 cup Flour\n2 cups oats\n3 cups rye"));
        // While the editor asks about "oats", opening a book closes the assistant.
        answerAddThen([a] {
            a->close();
            flushDeletes();
        });
        a->ingredientsButton()->click();
        QVERIFY(!alive);
        QVERIFY(editor);
        // Only the lines before and at the question: "rye" was never asked about.
        QCOMPARE(lines(editor), (QStringList{"1|cup|Flour|", "2|cup|oats|"}));
        QCOMPARE(dialogsShown(*prompts, QStringLiteral("confirmAdditions")), 1);
    }

    void theEditorClosedInTheMiddleOfABlock()
    {
        importAssistant *a = openAssistant();
        select(a, QStringLiteral("1 cup Flour\n2 cups oats\n3 cups rye"),
               QStringLiteral("1 cup Flour\n2 cups oats\n3 cups rye"));
        QPointer<oneRecipeWindow> editor;
        answerAddThen([&editor, a] {
            editor = a->localRecipeWindow.data();
            editor->itsChanged = false;
            editor->ingredientEntry()->clear();
            editor->close();
            flushDeletes();
        });
        a->ingredientsButton()->click();
        QVERIFY(!editor);
        QVERIFY(!a->localRecipeWindow);
        QVERIFY(!a->isAddingIngredients());
        QVERIFY(a->doneButton()->isEnabled());
        QCOMPARE(dialogsShown(*prompts, QStringLiteral("confirmAdditions")), 1);
        QVERIFY(openEditors().isEmpty());
    }

    void aFullRecipeStopsTheBlockWithOneMessage()
    {
        importAssistant *a = openAssistant();
        QStringList block;
        for (int i = 1; i <= 55; ++i)
            block << (i % 10 == 0 ? QStringLiteral("Part %1:").arg(i / 10) : QStringLiteral("%1 cup Flour").arg(i));
        select(a, block.join(QLatin1Char('\n')), block.join(QLatin1Char('\n')));
        prompts->answerMessage(PromptButton::Action);
        a->ingredientsButton()->click();
        QCOMPARE(prompts->texts(), QStringList{recipeClass::kNoRoomMessage});
        oneRecipeWindow *editor = a->localRecipeWindow;
        QCOMPARE(editor->localRecipe->getNumIngredients(), recipeClass::kMaxIngredients);
        QVERIFY(editor->ingredientEntry()->text().isEmpty());
        QVERIFY(a->doneButton()->isEnabled());
    }
};

CV_APP_TEST_MAIN(tst_importassistant)
#include "tst_importassistant.moc"
