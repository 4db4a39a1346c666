#pragma once

#include "PageFetch.h"

#include "platform/CommandWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class BusyWheel;
class LockedLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class oneRecipeWindow;

// The import assistant: the user brings the text of one recipe into a large text area
// (from a web page, a text file or the clipboard), corrects it there, selects one piece
// after another and sends each into a new recipe with one of the eight add-as buttons.
// The pieces go into the fields of an ordinary recipe editor, which this window opens
// beside itself and keeps in `localRecipeWindow`; the recipe reaches the book only
// through that editor's own Done.
//
// There is at most one assistant. The window is thin: the address rules, the fetch,
// the HTML conversion, the text clean-up, the field rules and the ingredient parser are
// rule classes of this folder.
//
// A page is fetched while the window goes on working (only the two fetch buttons wait
// for it), and closing the window drops it. Every other wait (a message, a file dialog,
// the editor's question about new dictionary entries) lets other events run, and one of
// them may close this window (opening a book closes every window) or the editor. Each
// handler therefore checks after every wait that the window is still there, and stops
// without touching it when it is not.
class importAssistant : public QMainWindow, public CommandWindow
{
    Q_OBJECT
public:
    // The open assistant; when there is none, a new one, shown at once with the focus in
    // the address field. Callers show it again (WindowRegistry::bringToFront) to bring it
    // forward.
    static importAssistant *instance();
    // Makes instance() the program's way to the window (the menu command and the
    // shortcuts window's button ask for it by class name).
    static void installFactory();

    ~importAssistant() override;

    // The window events it handles.
    static bool IsEventImplemented(const QString &eventName);

    // The editor being filled; empty until the first piece is sent.
    QPointer<oneRecipeWindow> localRecipeWindow;

    // --- Controls -------------------------------------------------------------------------
    QTabWidget *importTabs() const { return m_importTabs; }
    QLineEdit *urlEntry() const { return m_urlEntry; }
    QPushButton *fetchButton() const { return m_fetchButton; }
    QPushButton *getURLButton() const { return m_getURLButton; }
    QPushButton *openPageButton() const { return m_openPageButton; }
    QPushButton *openFileButton() const { return m_openFileButton; }
    QPushButton *pasteButton() const { return m_pasteButton; }
    QLabel *Label1() const { return m_label1; }
    BusyWheel *webBusy() const { return m_webBusy; }
    BusyWheel *fileBusy() const { return m_fileBusy; }
    QLabel *pasteText() const { return m_pasteText; }
    QPlainTextEdit *recipeText() const { return m_recipeText; }
    QPushButton *titleButton() const { return m_titleButton; }
    QPushButton *cookTimeButton() const { return m_cookTimeButton; }
    QPushButton *servedButton() const { return m_servedButton; }
    QPushButton *sourceButton() const { return m_sourceButton; }
    QPushButton *notesButton() const { return m_notesButton; }
    QPushButton *ingredientsButton() const { return m_ingredientsButton; }
    QPushButton *instructionsButton() const { return m_instructionsButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QLabel *Label3() const { return m_label3; }
    QFrame *Separator1() const { return m_separator1; }
    QLabel *instructionText() const { return m_instructionText; }
    QPushButton *prepTimeButton() const { return m_prepTimeButton; }

    // The 25 controls by name, in the order they are made.
    const QList<QWidget *> &controls() const { return m_controlList; }
    QWidget *controlNamed(const QString &name) const { return m_controls.value(name); }
    // The eight add-as buttons, title first.
    QList<QPushButton *> addAsButtons() const;

    QWidget *contentArea() const { return m_content; }

    // --- Control event handlers -----------------------------------------------------------
    void importTabs_Change();
    void urlEntry_TextChange();
    void urlEntry_MouseEnter();
    void fetchButton_Action();
    void getURLButton_Action();
    void openPageButton_Action();
    void openFileButton_Action();
    void pasteButton_Action();
    void recipeText_TextChange();
    void recipeText_SelChange();
    void titleButton_Action();
    void cookTimeButton_Action();
    void servedButton_Action();
    void sourceButton_Action();
    void notesButton_Action();
    void ingredientsButton_Action();
    void instructionsButton_Action();
    void doneButton_Action();
    void clearButton_Action();
    void prepTimeButton_Action();

    // --- Window events ----------------------------------------------------------------------
    void Event_Open();
    void Event_Resizing();
    void Event_Resized();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

    // --- Methods ------------------------------------------------------------------------------
    // Starts fetching the page and returns at once; when it has come its text goes into
    // the text area, or the user is told why not, and the two fetch buttons are enabled
    // again. Closing the window cancels it.
    void fetchRecipeFromURL(const QString &url);
    // Whether a page is on its way.
    bool isFetching() const { return m_fetching; }
    // The fetch of the page (tests shorten its time-out).
    PageFetch *pageFetch() const { return m_pageFetch; }
    // An older browser's page address, or an "ERROR" text.
    QString getCurrentURL(const QString &signature);

    // The field routines: each makes sure of an editor (opening a new one when none is
    // being filled) and writes the piece into one of its fields.
    void addRecipeTitle(const QString &text);
    void addRecipeCookTime(const QString &text);
    void addRecipePrepTime(const QString &text);
    void addRecipeServings(const QString &text);
    void addRecipeSource(const QString &text);
    void addToRecipeNotes(const QString &text);
    void addToRecipeInstructions(const QString &text);
    // Opens a new editor on a new recipe beside the assistant; when the book is full
    // the user is told and `localRecipeWindow` is left empty.
    void makeNewLocalRecipe();

    // Adds the lines of a block as ingredient lines and divider labels of the recipe
    // being filled, one after another; the add buttons and Done stay disabled meanwhile.
    void addRecipeIngredients(const QString &text);
    // One line; false when the block must stop (the editor is gone or its recipe full).
    // The assistant itself may be gone when it returns: the caller checks.
    bool addIngredient(const QString &line);

    // The add-as buttons follow the selection of the text area (none while a block of
    // ingredients is being added).
    void updateButtonEnableStates();

    // While a block of ingredient lines is being added.
    bool isAddingIngredients() const { return m_addingIngredients; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit importAssistant(QWidget *parent = nullptr);
    void Layout();
    void CreateControls();
    void registerControl(const QString &name, QWidget *control);

    // The controls of a page are shown only while their page is selected; a busy wheel
    // only while its work runs.
    void showPageControls();
    void setWebBusy(bool busy);
    void setFileBusy(bool busy);
    // Enables the two fetch buttons when no fetch runs (Fetch only with an address).
    void enableFetchButtons();
    void redirectFollowed();
    void pageFetched(const PageFetch::Outcome &outcome);
    void setAddingIngredients(bool adding);

    // Sends the selected text to a routine: the selection collapses first.
    void sendSelection(void (importAssistant::*routine)(const QString &));
    // The editor to write control C of, opening a new one when needed; nullptr when none
    // can be had. The assistant may be gone when it returns: the caller checks.
    template <class C> oneRecipeWindow *editorFor(C *(oneRecipeWindow::*control)() const);
    template <class C> bool replaceField(const QString &text, C *(oneRecipeWindow::*control)() const);
    template <class C> void appendToField(const QString &text, C *(oneRecipeWindow::*control)() const);
    // Shows a message; answers whether the window is still there afterwards.
    bool tell(const QString &text, QWidget *over = nullptr);

    QWidget *m_content = nullptr;
    LockedLayout *m_layout = nullptr;
    QHash<QString, QWidget *> m_controls;
    QList<QWidget *> m_controlList;

    QTabWidget *m_importTabs = nullptr;
    QLabel *m_label1 = nullptr;
    QLineEdit *m_urlEntry = nullptr;
    BusyWheel *m_webBusy = nullptr;
    QPushButton *m_fetchButton = nullptr;
    QPushButton *m_getURLButton = nullptr;
    QPushButton *m_openPageButton = nullptr;
    QPushButton *m_openFileButton = nullptr;
    BusyWheel *m_fileBusy = nullptr;
    QLabel *m_pasteText = nullptr;
    QPushButton *m_pasteButton = nullptr;
    QLabel *m_instructionText = nullptr;
    QPushButton *m_clearButton = nullptr;
    QLabel *m_label3 = nullptr;
    QPlainTextEdit *m_recipeText = nullptr;
    QPushButton *m_titleButton = nullptr;
    QPushButton *m_cookTimeButton = nullptr;
    QPushButton *m_prepTimeButton = nullptr;
    QPushButton *m_servedButton = nullptr;
    QPushButton *m_sourceButton = nullptr;
    QPushButton *m_notesButton = nullptr;
    QPushButton *m_ingredientsButton = nullptr;
    QPushButton *m_instructionsButton = nullptr;
    QFrame *m_separator1 = nullptr;
    QPushButton *m_doneButton = nullptr;

    bool m_webBusyShown = false;
    bool m_fileBusyShown = false;
    bool m_fetching = false;
    bool m_textEditedWhileFetching = false;
    PageFetch *m_pageFetch = nullptr;
    bool m_addingIngredients = false;
    // The lines of the block being added that name no ingredient: the cook is told.
    QStringList m_linesWithoutName;
    // The lines of the block the cook declined in the confirm-additions sheet: told too.
    QStringList m_linesDeclined;
};
