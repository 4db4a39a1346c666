#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CommandWindow;

// How a window stands among the others: the selection looks past anything but a
// document window in front, Close looks past a floating one.
enum class WindowKind {
    Document,
    Floating, // Qt::Tool
    Modal,    // a dialog run application-modal (movable or not)
    Sheet,    // a window-modal dialog over its parent
};

// Every top-level window of ours, front to back. A window is open while it is shown:
// showing or activating it brings it to the front; hiding it (which is what closing
// does) takes it out of the open windows; destroying it forgets it. Hidden windows
// stay known, so a window kept alive while hidden (the main window behind the
// shortcuts window, the conversion window) is found again by class.
//
// Windows register themselves: a CommandWindow does it in its constructor, any other
// widget calls registerWindow.
//
// The keys always have a window: when the window that had them goes (a dialog, a
// message, a file dialog or a progress window closes; a window of ours is closed), the
// window left in front is raised and activated, its focus where it was, so that its
// shortcuts, its menu bar's keys and typing reach it without a click. A window system
// may leave no window active after a dialog closes, and Qt then matches no shortcut.
// The request to activate can lose the race with the window manager, which is still
// busy with the window that went: the registry looks again while things settle and asks
// again until the window is active. An activation that came while a menu or a completion
// list was up, which Qt lets pass, is taken as made.
//
// The focus where it was is the control that had the keys last, never the menu bar: the
// menu bar takes the focus while its menus are walked by the keyboard, and Qt may leave
// it there when a menu's command opens a dialog (or when Alt and a letter are pressed
// again while it holds the focus), with no ring and no current item anywhere.
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    // The newest registry alive becomes the current one (instance()); destroying it
    // brings back the one before. With none alive, instance() makes one owned by the
    // application object.
    explicit WindowRegistry(QObject *parent = nullptr);
    ~WindowRegistry() override;
    static WindowRegistry &instance();

    // An empty class name means the window's own class (its metaObject's name, read
    // when asked, so a registration made in a base-class constructor still reports the
    // final class).
    void registerWindow(QWidget *window, WindowKind kind, const QString &className = {},
                        CommandWindow *commands = nullptr);
    void unregisterWindow(QWidget *window);
    bool isRegistered(const QWidget *window) const;

    // --- The open windows, front to back ------------------------------------------------
    int count() const;
    QWidget *windowAt(int position) const; // nullptr outside 0..count()-1
    QWidget *frontWindow() const { return windowAt(0); }
    QList<QWidget *> openWindows() const;
    // The front-most open window whose logical title equals `title`, letter case ignored;
    // with a class name, only windows of that class are considered.
    QWidget *findByTitle(const QString &title, const QString &className = {}) const;
    // Open windows of a class, front to back.
    QList<QWidget *> windowsOfClass(const QString &className) const;
    // The window of a class to reuse as its one instance: the front-most open one, else a
    // hidden one; nullptr when none is alive.
    QWidget *instanceOfClass(const QString &className) const;

    template <class T> T *findByTitle(const QString &title) const
    {
        return static_cast<T *>(findByTitle(title, QString::fromLatin1(T::staticMetaObject.className())));
    }
    template <class T> QList<T *> windowsOf() const
    {
        QList<T *> result;
        for (QWidget *w : windowsOfClass(QString::fromLatin1(T::staticMetaObject.className())))
            result.append(static_cast<T *>(w));
        return result;
    }
    template <class T> T *instanceOf() const
    {
        return static_cast<T *>(instanceOfClass(QString::fromLatin1(T::staticMetaObject.className())));
    }

    // --- What is known of one window (defaults for an unknown one) --------------------
    WindowKind kind(const QWidget *window) const;
    QString className(const QWidget *window) const;
    QString logicalTitle(const QWidget *window) const;
    CommandWindow *commandWindow(const QWidget *window) const;

    // Shows the window, raises and activates it, and puts it at the front at once
    // (activation arrives later, or never on some platforms).
    void bringToFront(QWidget *window);
    void moveToFront(QWidget *window);
    // Calls `then` (while `context` lives) once the window system has put the shown
    // window on the screen, at once when it is there already. A window raised before a
    // newer one is mapped ends up behind it: the newer one comes up in front.
    static void whenOnScreen(QWidget *window, QObject *context, std::function<void()> then);
    // Makes a shown window the active one as its first frame is drawn, where the window
    // manager would make it so a moment after: that frame shows the focus of the control
    // that has the keys, and no frame follows to add it. The window manager is still
    // asked (bringToFront); when it answers, nothing changes. Nothing for a window not
    // shown or already on the screen.
    static void activateAtFirstFrame(QWidget *window);
    // The window that takes the keys when the active one goes: the modal window still
    // up, else the window the keys came from (the conversion tables that opened Find or
    // Print, the editor that opened a dialog), while it is still open, or the one that
    // one came from; else the front-most open window of ours that is not floating.
    // nullptr if none.
    QWidget *windowForKeys() const;
    // The window that had the keys before `window` took them (when it was shown, or last
    // activated from a window still open), while that one is alive.
    QWidget *keysCameFrom(const QWidget *window) const;
    // The control of a window of ours that had the keyboard focus last (never its menu
    // bar), while it is still in that window; nullptr when none had it.
    QWidget *lastControlOf(const QWidget *window) const;

    // How the window system is asked to put a window in front with the keys (raise and
    // activate). Tests install one that stands for a window manager losing requests;
    // an empty one restores the ordinary request.
    using ActivationRequest = std::function<void(QWidget *window)>;
    static void setActivationRequest(ActivationRequest request);

    // --- Placement ---------------------------------------------------------------------
    // What is done to a document or floating window of ours just before it is shown for
    // the first time: the program installs the rule that keeps it within its screen
    // (ScreenUtils::fitIntoAvailableArea). None until one is installed. The rule runs
    // once more when the window is first activated: only then does the window system
    // tell the frame it really gave the window.
    using Placement = std::function<void(QWidget *window)>;
    static void setPlacement(Placement placement);

    // --- Titles ------------------------------------------------------------------------------
    // Qt reads "[*]" in a window title as the place of the modified mark. A title of ours
    // (a recipe title may hold anything) is escaped so that it shows literally.
    static QString escapeTitle(const QString &logicalTitle);
    // The title as shown, without the modified-mark placeholder.
    static QString logicalTitleOf(const QString &windowTitle);
    // Sets `title` as the window's title, shown literally; with `modifiedMark` the
    // window's modified flag shows after it.
    static void setLogicalTitle(QWidget *window, const QString &title, bool modifiedMark = false);

signals:
    // The window at position 0 changed (another came forward, or it went away).
    void frontWindowChanged(QWidget *front);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Once the events of the moment have run: the window for the keys is raised and
    // activated, unless another window has taken the keys meanwhile.
    void handKeysOnLater();
    void handKeysOn();
    // Whether the keys are where they belong, or taken by a window that may keep them,
    // so that `window` need not be given them.
    bool keysAreTaken(const QWidget *window) const;
    // Looks again, `attempt` times after the hand-over, whether the window has the keys,
    // and asks again when it has not.
    void settleKeys(const QPointer<QWidget> &window, int attempt);
    // Gives `window` the keys and asks the window system to activate it, unless a popup
    // is up (then the next look does it).
    void activateForKeys(QWidget *window);
    // Brings Qt in line with a window system that activated `window` while a popup was
    // up. Answers whether it did.
    static bool takeMissedActivation(QWidget *window);
    // Gives the window's focus back to the control that had it: when its focused
    // control went, or the menu bar kept the focus after its menus closed. Answers
    // whether it moved the focus.
    bool giveFocusBack(QWidget *window) const;
    // After a popup closed: an activation Qt let pass while it was up, and a menu bar
    // left with the focus, are mended.
    void afterPopupClosed();
    void noteFocus(QWidget *now);

    struct Entry {
        QPointer<QWidget> window;
        const QWidget *key = nullptr; // identity, valid even while the window dies
        WindowKind kind = WindowKind::Document;
        QString className;
        CommandWindow *commands = nullptr;
        bool placed = false;  // the placement has run for its first showing
        bool settled = false; // and again at its first activation, its frame known by then
    };
    const Entry *entry(const QWidget *window) const;
    // Runs the placement on a document or floating window of ours, once per flag.
    void placeOnce(QObject *watched, bool Entry::*done);
    qsizetype indexOf(const QWidget *window) const;
    void forget(const QObject *window);
    void noteFrontChange();

    QList<Entry> m_entries; // front to back; hidden windows keep their place
    const QWidget *m_lastFront = nullptr;
    QPointer<WindowRegistry> m_previous;
    bool m_handOverPending = false;
    // The top-level window activated last, ours or not: it has the keys while the
    // program is in use.
    QPointer<QWidget> m_keysWith;
    // Each window's control that had the keys last.
    QHash<const QWidget *, QPointer<QWidget>> m_lastControl;
    // Where each top-level window, ours or not, took the keys from.
    QHash<const QWidget *, QPointer<QWidget>> m_cameFrom;
    // Where the keys go back to after the window that had them went, for as long as they
    // are being handed on: a window shown meanwhile (the next message) takes them
    // instead, but one the window system picked does not.
    QPointer<QWidget> m_keysBackTo;
    QDeadlineTimer m_keysBackUntil;
    bool m_shownSinceKeysWent = false;
    // The window the keys go back to, while one is due and can take them.
    QWidget *keysBackTo() const;
    // Where the keys came from into `window`, recorded when another window had them.
    void noteKeysCameFrom(QWidget *window);
    void forgetWhereKeysCameFrom(QObject *window);
    bool m_popupCheckPending = false;
};
