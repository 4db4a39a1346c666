#include "importAssistant.h"

#include "BrowserAddressQuery.h"
#include "BusyWheel.h"
#include "ImportAddress.h"
#include "ImportFieldRules.h"
#include "ImportMenuStates.h"
#include "ImportedText.h"
#include "IngredientLineParser.h"
#include "PageFetch.h"

#include "platform/AppServices.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/recipeClass.h"
#include "platform/ClipboardService.h"
#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/ScreenUtils.h"
#include "platform/UrlOpener.h"
#include "platform/WindowRegistry.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/editor/IngredientListFill.h"
#include "windows/editor/RecipeFieldRules.h"
#include "windows/editor/oneRecipeWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

namespace {

constexpr int kDesignWidth = 750;
constexpr int kDesignHeight = 534;
constexpr int kMinimumWidth = 700;
constexpr int kMinimumHeight = 500;
constexpr int kMaximumSize = 32000;
// The desktop's text size in the design's units: every control uses it.
constexpr int kSystemFontSize = 13;

using E = LockedLayout;
const LockedLayout::Edges LT = E::LockLeft | E::LockTop;
const LockedLayout::Edges LTR = E::LockLeft | E::LockTop | E::LockRight;
const LockedLayout::Edges TR = E::LockTop | E::LockRight;
const LockedLayout::Edges LTRB = E::LockLeft | E::LockTop | E::LockRight | E::LockBottom;

enum Page { WebPage = 0, FilePage = 1, PastePage = 2 };

} // namespace

// --- The shared instance -----------------------------------------------------------------------

importAssistant *importAssistant::instance()
{
    // Only an open one: a closed assistant waits for its deletion, hidden.
    const QList<importAssistant *> open = WindowRegistry::instance().windowsOf<importAssistant>();
    if (!open.isEmpty())
        return open.first();
    auto *window = new importAssistant;
    window->show();
    WindowRegistry::instance().bringToFront(window);
    window->Event_Open();
    return window;
}

void importAssistant::installFactory()
{
    AppServices::setSharedWindowFactory(QStringLiteral("importAssistant"),
                                [] { return static_cast<QWidget *>(instance()); });
}

importAssistant::importAssistant(QWidget *parent)
    : QMainWindow(parent)
    , CommandWindow(this, WindowKind::Document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_pageFetch = new PageFetch(this);
    connect(m_pageFetch, &PageFetch::done, this, &importAssistant::pageFetched);
    connect(m_pageFetch, &PageFetch::following, this, &importAssistant::redirectFollowed);
    Layout();
    CreateControls();
}

importAssistant::~importAssistant() = default;

void importAssistant::closeEvent(QCloseEvent *event)
{
    // A page still on its way is not waited for.
    m_pageFetch->cancel();
    QMainWindow::closeEvent(event);
}

bool importAssistant::IsEventImplemented(const QString &eventName)
{
    static const QStringList events = {QStringLiteral("Open"), QStringLiteral("Resizing"),
                                       QStringLiteral("Resized"), QStringLiteral("EnableMenuItems")};
    return events.contains(eventName);
}

// --- Building the window -----------------------------------------------------------------------

void importAssistant::Layout()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("importAssistantContent"));
    setCentralWidget(m_content);
    m_layout = new LockedLayout(m_content, QSize(kDesignWidth, kDesignHeight));
    m_content->setFont(DesignFont::font(kSystemFontSize));

    installMenuBar();

    setWindowTitle(QStringLiteral("Import Assistant"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_content->setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_content->setMaximumSize(kMaximumSize, kMaximumSize);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(kDesignWidth, kDesignHeight + menuHeight);
}

void importAssistant::registerControl(const QString &name, QWidget *control)
{
    control->setObjectName(name);
    m_controls.insert(name, control);
    m_controlList.append(control);
}

void importAssistant::CreateControls()
{
    QWidget *c = m_content;
    auto place = [this](QWidget *w, int left, int top, int width, int height, LockedLayout::Edges locks) {
        m_layout->add(w, QRect(left, top, width, height), locks);
    };
    auto button = [&](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, c);
        registerControl(QString::fromLatin1(name), b);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, c);
        registerControl(QString::fromLatin1(name), l);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };

    // The tab panel draws the pages; their controls stand above it in window coordinates
    // and are shown with their page.
    m_importTabs = new QTabWidget(c);
    registerControl(QStringLiteral("importTabs"), m_importTabs);
    m_importTabs->addTab(new QWidget, QStringLiteral("Import From Web Site"));
    m_importTabs->addTab(new QWidget, QStringLiteral("Import From a File"));
    m_importTabs->addTab(new QWidget, QStringLiteral("Paste From Clipboard"));
    m_importTabs->setCurrentIndex(WebPage);
    place(m_importTabs, 19, 14, 710, 147, LTR);
    connect(m_importTabs, &QTabWidget::currentChanged, this, [this] { importTabs_Change(); });

    m_label1 = label("Label1", QStringLiteral("Enter Web Address (URL):"));
    place(m_label1, 38, 53, 207, 20, LTR);

    m_urlEntry = new QLineEdit(c);
    registerControl(QStringLiteral("urlEntry"), m_urlEntry);
    place(m_urlEntry, 38, 85, 654, 22, LTR);
    // An address pasted or dropped from a browser or a message comes in without control
    // characters, its line breaks and tabs blanks, as in every field of one line.
    FieldPasteRule::attach(m_urlEntry, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
    m_urlEntry->installEventFilter(this);
    // The caption names the field, for a screen reader too.
    m_label1->setBuddy(m_urlEntry);
    connect(m_urlEntry, &QLineEdit::textChanged, this, [this] { urlEntry_TextChange(); });
    // Fetch This Recipe is the window's default button.
    connect(m_urlEntry, &QLineEdit::returnPressed, this, [this] {
        if (m_fetchButton->isEnabled() && m_fetchButton->isVisible())
            m_fetchButton->click();
    });

    m_webBusy = new BusyWheel(c);
    registerControl(QStringLiteral("webBusy"), m_webBusy);
    place(m_webBusy, 704, 88, 16, 16, TR);

    m_fetchButton = button("fetchButton", QStringLiteral("Fetch This Recipe"),
                           QStringLiteral("Click to retrieve the recipe from the URL entered above."));
    m_fetchButton->setDefault(true);
    m_fetchButton->setEnabled(false);
    place(m_fetchButton, 38, 119, 140, 20, LT);
    connect(m_fetchButton, &QPushButton::clicked, this, [this] { fetchButton_Action(); });

    m_getURLButton = button("getURLButton", QStringLiteral("Get Recipe Shown in Browser"),
                            QStringLiteral("Click to retrieve the recipe currently displayed in your web "
                                           "browser's front-most window."));
    place(m_getURLButton, 190, 119, 220, 20, LT);
    connect(m_getURLButton, &QPushButton::clicked, this, [this] { getURLButton_Action(); });

    m_openPageButton = button("openPageButton", QStringLiteral("Show Web Page in Browser"),
                              QStringLiteral("Click to show the entered URL in your web browser."));
    place(m_openPageButton, 472, 119, 220, 20, TR);
    connect(m_openPageButton, &QPushButton::clicked, this, [this] { openPageButton_Action(); });

    m_openFileButton = button("openFileButton", QStringLiteral("Open a File..."),
                              QStringLiteral("Click to open a file and import it."));
    place(m_openFileButton, 309, 88, 130, 20, LT);
    connect(m_openFileButton, &QPushButton::clicked, this, [this] { openFileButton_Action(); });

    m_fileBusy = new BusyWheel(c);
    registerControl(QStringLiteral("fileBusy"), m_fileBusy);
    place(m_fileBusy, 451, 90, 16, 16, LT);

    m_pasteText = label("pasteText", QStringLiteral("You can paste a recipe directly into the field below, or "
                                                    "click the \"Paste\" button."));
    m_pasteText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    place(m_pasteText, 39, 62, 672, 20, LT);

    m_pasteButton = button("pasteButton", QStringLiteral("Paste"),
                           QStringLiteral("Click to paste the text on the clipboard into the recipe field below."));
    place(m_pasteButton, 310, 100, 130, 20, LT);
    connect(m_pasteButton, &QPushButton::clicked, this, [this] { pasteButton_Action(); });

    m_recipeText = new QPlainTextEdit(c);
    registerControl(QStringLiteral("recipeText"), m_recipeText);
    m_recipeText->setToolTip(QStringLiteral("Enter or paste text here to import it into a new recipe."));
    // No caption stands beside the text area; a screen reader still needs its name.
    m_recipeText->setAccessibleName(QStringLiteral("Recipe Text"));
    m_recipeText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_recipeText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_recipeText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_recipeText->setTabChangesFocus(true);
    {
        // The selection shows only while the text area has the focus.
        QPalette p = m_recipeText->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
        m_recipeText->setPalette(p);
    }
    place(m_recipeText, 19, 220, 563, 294, LTRB);
    // Text pasted or dropped into the area comes in as by the Paste button and a file.
    FieldPasteRule::attach(m_recipeText,
                           [](const QString &, qsizetype, qsizetype, const QString &pasted) -> std::optional<QString> {
                               const QString taken = ImportedText::forTextArea(pasted);
                               if (taken.isEmpty())
                                   return std::nullopt;
                               return taken;
                           });
    connect(m_recipeText, &QPlainTextEdit::textChanged, this, [this] { recipeText_TextChange(); });
    connect(m_recipeText, &QPlainTextEdit::selectionChanged, this, [this] { recipeText_SelChange(); });

    m_titleButton = button("titleButton", QStringLiteral("Title"),
                           QStringLiteral("Click to add the selected text to the recipe as its title."));
    place(m_titleButton, 593, 220, 135, 20, TR);
    connect(m_titleButton, &QPushButton::clicked, this, [this] { titleButton_Action(); });

    m_cookTimeButton = button("cookTimeButton", QStringLiteral("Cook Time"),
                              QStringLiteral("Click to add the selected text to the recipe as the required "
                                             "cooking time."));
    place(m_cookTimeButton, 593, 252, 135, 20, TR);
    connect(m_cookTimeButton, &QPushButton::clicked, this, [this] { cookTimeButton_Action(); });

    m_servedButton = button("servedButton", QStringLiteral("Servings"),
                            QStringLiteral("Click to add the selected text to the recipe as the number of "
                                           "servings."));
    place(m_servedButton, 593, 316, 135, 20, TR);
    connect(m_servedButton, &QPushButton::clicked, this, [this] { servedButton_Action(); });

    m_sourceButton = button("sourceButton", QStringLiteral("Source"),
                            QStringLiteral("Click to add the selected text to the recipe as its source."));
    place(m_sourceButton, 593, 348, 135, 20, TR);
    connect(m_sourceButton, &QPushButton::clicked, this, [this] { sourceButton_Action(); });

    m_notesButton = button("notesButton", QStringLiteral("Notes"),
                           QStringLiteral("Click to add the selected text to the recipe as notes."));
    place(m_notesButton, 593, 380, 135, 20, TR);
    connect(m_notesButton, &QPushButton::clicked, this, [this] { notesButton_Action(); });

    m_ingredientsButton = button("ingredientsButton", QStringLiteral("Ingredients"),
                                 QStringLiteral("Click to add the selected text to the recipe as ingredients."));
    place(m_ingredientsButton, 593, 412, 135, 20, TR);
    connect(m_ingredientsButton, &QPushButton::clicked, this, [this] { ingredientsButton_Action(); });

    m_instructionsButton = button("instructionsButton", QStringLiteral("Instructions"),
                                  QStringLiteral("Click to add the selected text to the recipe as instructions."));
    place(m_instructionsButton, 593, 444, 135, 20, TR);
    connect(m_instructionsButton, &QPushButton::clicked, this, [this] { instructionsButton_Action(); });

    m_doneButton = button("doneButton", QStringLiteral("Done"),
                          QStringLiteral("Click to close the Import Assistant window."));
    place(m_doneButton, 593, 494, 135, 20, TR);
    connect(m_doneButton, &QPushButton::clicked, this, [this] { doneButton_Action(); });

    m_clearButton = button("clearButton", QStringLiteral("Clear"),
                           QStringLiteral("Click to clear the text from the recipe field below."));
    m_clearButton->setEnabled(false);
    place(m_clearButton, 486, 182, 80, 20, TR);
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearButton_Action(); });

    m_label3 = label("Label3", QStringLiteral("Add selected text as:"));
    // Ten wider than drawn, into the window's margin: the caption needs 137 pixels in
    // its face here. It starts where the buttons below it start.
    place(m_label3, 593, 184, 145, 20, TR);

    m_separator1 = new QFrame(c);
    registerControl(QStringLiteral("Separator1"), m_separator1);
    m_separator1->setFrameShape(QFrame::HLine);
    m_separator1->setFrameShadow(QFrame::Sunken);
    place(m_separator1, 594, 479, 135, 4, TR);

    m_instructionText = label("instructionText",
                              QStringLiteral("Make any corrections below then select the text for each portion of "
                                             "the recipe. Click a button to the right to add it to the new "
                                             "recipe."));
    m_instructionText->setWordWrap(true);
    m_instructionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(m_instructionText, 19, 174, 455, 40, LT);

    m_prepTimeButton = button("prepTimeButton", QStringLiteral("Prep Time"),
                              QStringLiteral("Click to add the selected text to the recipe as the required "
                                             "preparation time."));
    place(m_prepTimeButton, 593, 284, 135, 20, TR);
    connect(m_prepTimeButton, &QPushButton::clicked, this, [this] { prepTimeButton_Action(); });

    // What the window starts with.
    for (QPushButton *b : addAsButtons())
        b->setEnabled(false);
    m_instructionText->hide();
    m_webBusy->hide();
    m_fileBusy->hide();
    showPageControls();

    // Tab walks the controls as they are read: the tabs and the page shown, Clear above
    // the text, the text, then the buttons beside it from the top.
    const QList<QWidget *> order = {m_importTabs,     m_urlEntry,       m_fetchButton,      m_getURLButton,
                                    m_openPageButton, m_openFileButton, m_pasteButton,      m_clearButton,
                                    m_recipeText,     m_titleButton,    m_cookTimeButton,   m_prepTimeButton,
                                    m_servedButton,   m_sourceButton,   m_notesButton,      m_ingredientsButton,
                                    m_instructionsButton, m_doneButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QList<QPushButton *> importAssistant::addAsButtons() const
{
    return {m_titleButton, m_cookTimeButton, m_prepTimeButton,    m_servedButton,
            m_sourceButton, m_notesButton,   m_ingredientsButton, m_instructionsButton};
}

void importAssistant::showPageControls()
{
    const int page = m_importTabs->currentIndex();
    for (QWidget *w : {static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_urlEntry),
                       static_cast<QWidget *>(m_fetchButton), static_cast<QWidget *>(m_getURLButton),
                       static_cast<QWidget *>(m_openPageButton)})
        w->setVisible(page == WebPage);
    m_webBusy->setVisible(page == WebPage && m_webBusyShown);
    m_openFileButton->setVisible(page == FilePage);
    m_fileBusy->setVisible(page == FilePage && m_fileBusyShown);
    m_pasteText->setVisible(page == PastePage);
    m_pasteButton->setVisible(page == PastePage);
}

// --- Window events -----------------------------------------------------------------------------

void importAssistant::Event_Open()
{
    m_urlEntry->setFocus(Qt::OtherFocusReason);
}

void importAssistant::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The size given when the window is first shown is the one it was made with: only
    // changes after that re-centre (the design's first places stand until then).
    if (!event->oldSize().isValid())
        return;
    Event_Resizing();
    Event_Resized();
}

void importAssistant::Event_Resizing()
{
    // Three controls stay centred in the window on their pages whatever its width.
    const int half = m_content->width() / 2;
    for (QWidget *w : {static_cast<QWidget *>(m_openFileButton), static_cast<QWidget *>(m_pasteText),
                       static_cast<QWidget *>(m_pasteButton)}) {
        QRect design = m_layout->designRect(w);
        design.moveLeft(half - design.width() / 2);
        m_layout->setDesignRect(w, design);
        w->setGeometry(design);
    }
}

void importAssistant::Event_Resized()
{
    Event_Resizing();
}

void importAssistant::Event_EnableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(ImportMenuStates::states());
}

bool importAssistant::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_urlEntry && event->type() == QEvent::Enter)
        urlEntry_MouseEnter();
    return QMainWindow::eventFilter(watched, event);
}

// --- The source tabs ------------------------------------------------------------------------------

void importAssistant::importTabs_Change()
{
    showPageControls();
    if (m_importTabs->currentIndex() == WebPage)
        m_urlEntry->setFocus(Qt::OtherFocusReason);
}

void importAssistant::urlEntry_TextChange()
{
    // A text of blanks counts: the fetch tells the user what is wrong with it.
    if (!m_fetching || m_pageFetch->isFollowingRedirect())
        m_fetchButton->setEnabled(!m_urlEntry->text().isEmpty());
}

void importAssistant::urlEntry_MouseEnter()
{
    m_urlEntry->setCursor(Qt::IBeamCursor);
}

void importAssistant::setWebBusy(bool busy)
{
    m_webBusyShown = busy;
    showPageControls();
    repaint();
}

void importAssistant::setFileBusy(bool busy)
{
    m_fileBusyShown = busy;
    showPageControls();
    repaint();
}

void importAssistant::enableFetchButtons()
{
    m_fetching = false;
    m_getURLButton->setEnabled(true);
    m_fetchButton->setEnabled(!m_urlEntry->text().isEmpty());
}

bool importAssistant::tell(const QString &text, QWidget *over)
{
    QPointer<importAssistant> self(this);
    PromptService::instance()->inform(over ? over : this, text);
    return !self.isNull();
}

void importAssistant::fetchButton_Action()
{
    m_fetching = true;
    m_fetchButton->setEnabled(false);
    m_getURLButton->setEnabled(false);
    setWebBusy(true);
    fetchRecipeFromURL(m_urlEntry->text());
}

void importAssistant::fetchRecipeFromURL(const QString &url)
{
    // The page comes while the window goes on working: every other control stays in
    // use, and closing the window drops the request.
    m_textEditedWhileFetching = false;
    m_pageFetch->start(url);
}

void importAssistant::redirectFollowed()
{
    // The page the user asked for has come and points on: the page it points to is
    // not waited for. Another fetch ends it; the wheel turns until it comes.
    m_getURLButton->setEnabled(true);
    m_fetchButton->setEnabled(!m_urlEntry->text().isEmpty());
}

void importAssistant::pageFetched(const PageFetch::Outcome &outcome)
{
    switch (outcome.result) {
    case PageFetch::Result::Text:
        m_recipeText->setPlainText(outcome.text);
        break;
    case PageFetch::Result::Unreadable:
    case PageFetch::Result::TimedOut:
    case PageFetch::Result::TooLarge:
        // What the user typed or pasted while waiting is theirs: only the text from
        // before the fetch goes.
        if (!m_textEditedWhileFetching)
            m_recipeText->clear();
        break;
    case PageFetch::Result::Nothing:
    case PageFetch::Result::BadAddress:
    case PageFetch::Result::NoRecipe:
        break;
    }
    enableFetchButtons();
    setWebBusy(false);
    const QString message = PageFetch::message(outcome);
    if (!message.isEmpty())
        tell(message);
}

void importAssistant::getURLButton_Action()
{
    // Asking for another page ends the wait for the one a redirect points to.
    m_pageFetch->cancel();
    m_fetching = true;
    m_getURLButton->setEnabled(false);
    m_fetchButton->setEnabled(false);
    setWebBusy(true);

    const QString candidate = BrowserAddressQuery::candidate();
    if (!BrowserAddressQuery::isUsable(candidate)) {
        enableFetchButtons();
        setWebBusy(false);
        tell(BrowserAddressQuery::failureMessage());
        return;
    }
    m_urlEntry->setText(candidate);
    repaint();
    fetchRecipeFromURL(m_urlEntry->text());
}

QString importAssistant::getCurrentURL(const QString &signature)
{
    return BrowserAddressQuery::getCurrentURL(signature);
}

void importAssistant::openPageButton_Action()
{
    const QString typed = m_urlEntry->text();
    if (typed.isEmpty())
        return;
    // Only a web address goes to the browser: what was typed could name a file or a
    // program to run.
    const QUrl url = ImportAddress::webUrl(ImportAddress::withScheme(typed));
    if (url.isEmpty()) {
        tell(PageFetch::badAddressMessage());
        return;
    }
    UrlOpener::instance()->openUrl(url, this, [this](bool opened) {
        if (!opened)
            tell(QStringLiteral("Sorry, the web page could not be shown in your web browser."));
    });
}

void importAssistant::openFileButton_Action()
{
    QPointer<importAssistant> self(this);
    m_openFileButton->setEnabled(false);
    const QString path = PromptService::instance()->openFile(this, QStringLiteral("Open a File"), {});
    if (!self)
        return;
    if (!path.isEmpty()) {
        setFileBusy(true);
        QString text;
        QString failure;
        const bool read = ImportedText::readFile(path, text, failure);
        if (read)
            m_recipeText->setPlainText(text);
        setFileBusy(false);
        if (!read && !tell(failure))
            return;
    }
    m_openFileButton->setEnabled(true);
}

void importAssistant::pasteButton_Action()
{
    m_recipeText->setPlainText(ImportedText::forTextArea(ClipboardService::instance()->text()));
}

// --- The text area and the add-as buttons ------------------------------------------------------

void importAssistant::recipeText_TextChange()
{
    if (m_fetching)
        m_textEditedWhileFetching = true;
    const bool hasText = !m_recipeText->document()->isEmpty();
    m_instructionText->setVisible(hasText);
    m_clearButton->setEnabled(hasText);
}

void importAssistant::recipeText_SelChange()
{
    updateButtonEnableStates();
}

void importAssistant::updateButtonEnableStates()
{
    const bool selected = m_recipeText->textCursor().hasSelection() && !m_addingIngredients;
    for (QPushButton *b : addAsButtons())
        b->setEnabled(selected);
}

void importAssistant::sendSelection(void (importAssistant::*routine)(const QString &))
{
    QTextCursor cursor = m_recipeText->textCursor();
    const int start = cursor.selectionStart();
    const QString piece = m_recipeText->toPlainText().mid(start, cursor.selectionEnd() - start);
    cursor.setPosition(start);
    m_recipeText->setTextCursor(cursor);
    updateButtonEnableStates();
    (this->*routine)(piece);
}

void importAssistant::titleButton_Action() { sendSelection(&importAssistant::addRecipeTitle); }
void importAssistant::cookTimeButton_Action() { sendSelection(&importAssistant::addRecipeCookTime); }
void importAssistant::prepTimeButton_Action() { sendSelection(&importAssistant::addRecipePrepTime); }
void importAssistant::servedButton_Action() { sendSelection(&importAssistant::addRecipeServings); }
void importAssistant::sourceButton_Action() { sendSelection(&importAssistant::addRecipeSource); }
void importAssistant::notesButton_Action() { sendSelection(&importAssistant::addToRecipeNotes); }
void importAssistant::ingredientsButton_Action() { sendSelection(&importAssistant::addRecipeIngredients); }
void importAssistant::instructionsButton_Action() { sendSelection(&importAssistant::addToRecipeInstructions); }

void importAssistant::clearButton_Action()
{
    m_recipeText->clear();
}

void importAssistant::doneButton_Action()
{
    close();
}

// --- Filling the recipe --------------------------------------------------------------------------

template <class C> oneRecipeWindow *importAssistant::editorFor(C *(oneRecipeWindow::*control)() const)
{
    // A closed editor is hidden until it is deleted; it takes no more pieces.
    auto usable = [control](oneRecipeWindow *editor) {
        return editor && editor->isVisible() && (editor->*control)();
    };
    if (!usable(localRecipeWindow)) {
        QPointer<importAssistant> self(this);
        makeNewLocalRecipe();
        if (!self)
            return nullptr;
    }
    return usable(localRecipeWindow) ? localRecipeWindow.data() : nullptr;
}

template <class C> bool importAssistant::replaceField(const QString &text, C *(oneRecipeWindow::*control)() const)
{
    QPointer<importAssistant> self(this);
    oneRecipeWindow *editor = editorFor(control);
    // The piece goes in by the field's own rule, as a paste over its text would; a field
    // holds no more than its length: what it cannot hold is cut, with a word.
    if (self && editor)
        return FieldPasteRule::replaceText((editor->*control)(), ImportFieldRules::singleLine(text));
    return true;
}

template <class C> void importAssistant::appendToField(const QString &text, C *(oneRecipeWindow::*control)() const)
{
    QPointer<importAssistant> self(this);
    oneRecipeWindow *editor = editorFor(control);
    if (self && editor) {
        C *field = (editor->*control)();
        field->setPlainText(ImportFieldRules::appended(field->toPlainText(), text));
    }
}

void importAssistant::addRecipeTitle(const QString &text) { replaceField(text, &oneRecipeWindow::titleField); }
void importAssistant::addRecipeCookTime(const QString &text) { replaceField(text, &oneRecipeWindow::cookTimeEntry); }
void importAssistant::addRecipePrepTime(const QString &text) { replaceField(text, &oneRecipeWindow::prepTimeEntry); }
void importAssistant::addRecipeServings(const QString &text)
{
    // The Serves field takes a number of servings or a range: the one the piece tells
    // ("12" of "Serves 12"). A blank piece empties it.
    const bool blank = ImportFieldRules::singleLine(text).isEmpty();
    const std::optional<QString> servings = ImportFieldRules::servings(text);
    QPointer<importAssistant> self(this);
    if ((blank || servings) && replaceField(servings.value_or(QString()), &oneRecipeWindow::servesEntry))
        return;
    if (!self)
        return;
    PromptService::instance()->inform(this, QStringLiteral("The text chosen gives no number of servings that the Serves field takes."),
                                      RecipeFieldRules::kServesRule + QStringLiteral(" Choose the number alone, or type it into the recipe."),
                                      PromptMessage::Icon::Caution);
}
void importAssistant::addRecipeSource(const QString &text) { replaceField(text, &oneRecipeWindow::sourceEntry); }
void importAssistant::addToRecipeNotes(const QString &text) { appendToField(text, &oneRecipeWindow::notesEntry); }

void importAssistant::addToRecipeInstructions(const QString &text)
{
    appendToField(text, &oneRecipeWindow::instructionField);
}

void importAssistant::makeNewLocalRecipe()
{
    QPointer<importAssistant> self(this);
    // The editor hand-over: a new recipe, when the book has room (else it says so).
    QWidget *made = RecipeCommands::openEditor(QString());
    if (!self)
        return;
    localRecipeWindow = qobject_cast<oneRecipeWindow *>(made);
    if (!localRecipeWindow)
        return;

    // Beside the assistant, at its top, where it leaves the add-as buttons in view when
    // the screen has room; frames counted, and within the screen.
    QRect buttons;
    for (const QPushButton *button : addAsButtons())
        buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QMargins frame = ScreenUtils::frameMarginsOf(localRecipeWindow);
    const QRect editorFrame = ScreenUtils::frameRect(localRecipeWindow);
    const QPoint corner = ImportFieldRules::editorPlace(ScreenUtils::frameRect(this), buttons, editorFrame.size(),
                                                        ScreenUtils::availableAreaOf(this));
    localRecipeWindow->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), localRecipeWindow->size()));

    // The editor comes up in front of the assistant; the assistant goes back in front
    // of it, once the window system has put it on the screen (raised before that, the
    // assistant would be covered again).
    WindowRegistry::whenOnScreen(localRecipeWindow, this, [this] {
        if (isVisible())
            WindowRegistry::instance().bringToFront(this);
    });
}

void importAssistant::setAddingIngredients(bool adding)
{
    m_addingIngredients = adding;
    m_doneButton->setEnabled(!adding);
    updateButtonEnableStates();
}

void importAssistant::addRecipeIngredients(const QString &text)
{
    QPointer<importAssistant> self(this);
    QPointer<oneRecipeWindow> editor = editorFor(&oneRecipeWindow::titleField);
    if (!self || !editor)
        return;

    // The editor asks about new dictionary entries and waits; meanwhile nothing here may
    // start another piece or close the window under the running block.
    setAddingIngredients(true);
    m_linesWithoutName.clear();
    m_linesDeclined.clear();
    for (const QString &line : ImportedText::lines(text)) {
        const bool goOn = addIngredient(line);
        if (!self)
            return;
        if (!goOn)
            break;
    }
    setAddingIngredients(false);

    if (editor && editor->isVisible()) {
        editor->amountEntry()->clear();
        editor->ingredientEntry()->clear();
        editor->prepEntry()->clear();
        // No line of the block goes missing without a word.
        if (!m_linesWithoutName.isEmpty())
            PromptService::instance()->inform(editor, IngredientLineParser::linesWithoutNameMessage(m_linesWithoutName),
                                              IngredientLineParser::linesWithoutNameExplanation());
        // Nor one the cook answered Don't Add for: the fields it stood in are emptied
        // for the next line, so the cook is told which lines stayed out.
        if (editor && !m_linesDeclined.isEmpty())
            PromptService::instance()->inform(editor, IngredientLineParser::linesDeclinedMessage(m_linesDeclined),
                                              IngredientLineParser::linesDeclinedExplanation());
    }
}

bool importAssistant::addIngredient(const QString &line)
{
    QPointer<importAssistant> self(this);
    QPointer<oneRecipeWindow> editor = localRecipeWindow;
    if (!editor || !editor->isVisible())
        return false;
    const std::shared_ptr<recipeClass> recipe = editor->getLocalRecipe();
    if (!recipe)
        return false;

    // A full recipe ends the block with one message, labels included.
    if (recipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
        PromptService::instance()->inform(editor, recipeClass::kNoRoomMessage);
        return false;
    }

    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    if (parts.isLabel) {
        recipe->addLabel(parts.label, QString());
        // Shown at once, and the editor asks to save it like any other change.
        IngredientListFill::updateList(*recipe, editor->ingredientBox(), true);
        editor->recipeChanged();
        return true;
    }

    // A line that names no ingredient ("2 cups") is one the editor cannot add.
    if (parts.ingredient.isEmpty()) {
        m_linesWithoutName << line;
        return true;
    }
    editor->amountEntry()->setText(parts.amount());
    editor->ingredientEntry()->setText(IngredientEntryRules::asFieldText(parts.ingredient));
    editor->prepEntry()->setText(IngredientEntryRules::asFieldText(parts.preparation));
    const qint64 linesBefore = recipe->getNumIngredients();
    editor->doAddIngredient();
    // Either window may have gone while the editor waited for the user's answer.
    if (!self || !editor || !editor->isVisible())
        return false;
    // The line stayed out (Don't Add, or a name the sheet could not take): its fields
    // are emptied at the end of the block, so it is listed for the cook.
    const std::shared_ptr<recipeClass> now = editor->getLocalRecipe();
    if (now && now->getNumIngredients() == linesBefore && !editor->ingredientEntry()->text().isEmpty())
        m_linesDeclined << line;
    // What the line said beside its amount (a second amount, a size) belongs in no
    // dictionary: it goes with the recipe's notes, once the line is in.
    const QString note = IngredientLineParser::noteLine(parts);
    const std::shared_ptr<recipeClass> after = editor->getLocalRecipe();
    if (!note.isEmpty() && after && after->getNumIngredients() > linesBefore) {
        QPlainTextEdit *notes = editor->notesEntry();
        notes->setPlainText(ImportFieldRules::appended(notes->toPlainText(), note));
    }
    return true;
}
