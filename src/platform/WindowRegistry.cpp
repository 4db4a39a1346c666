#include "WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QLatin1StringView>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <iterator>

namespace {
QPointer<WindowRegistry> &current()
{
    static QPointer<WindowRegistry> c;
    return c;
}

const QLatin1StringView placeholder("[*]");

// When the registry looks again after handing the keys on, in milliseconds after the
// look before: the window manager answers within a few of them, a loaded one later.
constexpr int settleDelays[] = {40, 120, 300, 600};
// How long after a window went the keys are still handed back to the window they came
// from: the looks above, and a little more.
constexpr int keysBackTime = 2000;

WindowRegistry::ActivationRequest &activationRule()
{
    static WindowRegistry::ActivationRequest rule;
    return rule;
}

void requestActivation(QWidget *window)
{
    if (activationRule()) {
        activationRule()(window);
        return;
    }
    window->raise();
    window->activateWindow();
}

// A menu bar holds the focus only while its menus are walked by the keyboard, with one
// of its items lit; one left with the focus and no item lit is not in use.
bool isIdleMenuBar(const QWidget *widget)
{
    const auto *bar = qobject_cast<const QMenuBar *>(widget);
    return bar && !bar->activeAction();
}

bool canTakeFocus(const QWidget *widget, const QWidget *window)
{
    return widget && widget->window() == window && widget->isVisible() && widget->isEnabled()
        && widget->focusPolicy() != Qt::NoFocus && !qobject_cast<const QMenuBar *>(widget);
}
} // namespace

WindowRegistry::WindowRegistry(QObject *parent)
    : QObject(parent)
{
    m_previous = current();
    current() = this;
    // The windows' showing, activation and hiding are seen for the whole program: also
    // a window that is not ours to register (a message box, a file dialog) hands the
    // keys on when it goes.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { noteFocus(now); });
}

WindowRegistry::~WindowRegistry()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (current() == this)
        current() = m_previous;
}

WindowRegistry &WindowRegistry::instance()
{
    if (!current())
        new WindowRegistry(QCoreApplication::instance());
    return *current();
}

void WindowRegistry::registerWindow(QWidget *window, WindowKind kind, const QString &className,
                                    CommandWindow *commands)
{
    if (!window)
        return;
    if (const qsizetype i = indexOf(window); i >= 0) {
        Entry &e = m_entries[i];
        e.kind = kind;
        e.className = className;
        e.commands = commands;
        // A window that floats now, or no longer does, takes another rank.
        noteFrontChange();
        return;
    }
    // A window registered while hidden waits at the back until it is shown.
    Entry e{ window, window, kind, className, commands };
    if (window->isVisible())
        m_entries.prepend(e);
    else
        m_entries.append(e);
    connect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    noteFrontChange();
}

void WindowRegistry::unregisterWindow(QWidget *window)
{
    if (!window || indexOf(window) < 0)
        return;
    disconnect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    forget(window);
}

void WindowRegistry::forget(const QObject *window)
{
    m_entries.removeIf([window](const Entry &e) { return e.key == window || !e.window; });
    m_lastControl.remove(static_cast<const QWidget *>(window));
    noteFrontChange();
}

bool WindowRegistry::isRegistered(const QWidget *window) const
{
    return indexOf(window) >= 0;
}

qsizetype WindowRegistry::indexOf(const QWidget *window) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).key == window && m_entries.at(i).window)
            return i;
    return -1;
}

const WindowRegistry::Entry *WindowRegistry::entry(const QWidget *window) const
{
    const qsizetype i = indexOf(window);
    return i < 0 ? nullptr : &m_entries.at(i);
}

QList<QWidget *> WindowRegistry::openWindows() const
{
    // A floating window stands behind every other open window of ours: it floats beside
    // the window the cook works in and passes that window the commands (the router, the
    // selection, Close), whichever of the two was shown or clicked last. Among themselves
    // the floating windows keep their order.
    QList<QWidget *> result;
    QList<QWidget *> floating;
    for (const Entry &e : m_entries) {
        if (!e.window || !e.window->isVisible())
            continue;
        (e.kind == WindowKind::Floating ? floating : result).append(e.window);
    }
    result.append(floating);
    return result;
}

int WindowRegistry::count() const
{
    return int(openWindows().size());
}

QWidget *WindowRegistry::windowAt(int position) const
{
    return position < 0 ? nullptr : openWindows().value(position);
}

QWidget *WindowRegistry::findByTitle(const QString &title, const QString &className) const
{
    for (QWidget *w : openWindows()) {
        if (!className.isEmpty() && this->className(w) != className)
            continue;
        if (logicalTitle(w).compare(title, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QList<QWidget *> WindowRegistry::windowsOfClass(const QString &className) const
{
    QList<QWidget *> result;
    for (QWidget *w : openWindows())
        if (this->className(w) == className)
            result.append(w);
    return result;
}

QWidget *WindowRegistry::instanceOfClass(const QString &className) const
{
    if (QWidget *open = windowsOfClass(className).value(0))
        return open;
    for (const Entry &e : m_entries)
        if (e.window && this->className(e.window) == className)
            return e.window;
    return nullptr;
}

WindowKind WindowRegistry::kind(const QWidget *window) const
{
    const Entry *e = entry(window);
    return e ? e->kind : WindowKind::Document;
}

QString WindowRegistry::className(const QWidget *window) const
{
    const Entry *e = entry(window);
    if (e && !e->className.isEmpty())
        return e->className;
    return window ? QString::fromLatin1(window->metaObject()->className()) : QString();
}

QString WindowRegistry::logicalTitle(const QWidget *window) const
{
    return window ? logicalTitleOf(window->windowTitle()) : QString();
}

CommandWindow *WindowRegistry::commandWindow(const QWidget *window) const
{
    const Entry *e = entry(window);
    return e ? e->commands : nullptr;
}

void WindowRegistry::moveToFront(QWidget *window)
{
    const qsizetype i = indexOf(window);
    if (i < 0)
        return;
    if (i > 0)
        m_entries.move(i, 0);
    noteFrontChange();
}

void WindowRegistry::bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    moveToFront(window);
}

namespace {

// Waits on a window for its first exposure, then runs its task once and goes: after
// the window has handled the exposure, or just before, so that what the task changes
// is in the first frame drawn.
class ExposureWatch : public QObject
{
public:
    enum When { AfterFirstFrame, BeforeFirstFrame };

    ExposureWatch(QWindow *window, QObject *context, std::function<void()> then, When when = AfterFirstFrame)
        : QObject(window)
        , m_context(context)
        , m_then(std::move(then))
        , m_when(when)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && m_then) {
            watched->removeEventFilter(this);
            std::function<void()> then = std::move(m_then);
            m_then = nullptr;
            if (m_context && m_when == BeforeFirstFrame)
                then();
            else if (m_context)
                QTimer::singleShot(0, m_context, std::move(then));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_then;
    When m_when;
};

} // namespace

void WindowRegistry::whenOnScreen(QWidget *window, QObject *context, std::function<void()> then)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible() || handle->isExposed()) {
        if (context)
            then();
        return;
    }
    new ExposureWatch(handle, context, std::move(then));
}

void WindowRegistry::activateAtFirstFrame(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible() || handle->isExposed())
        return;
    new ExposureWatch(
        handle, window,
        [window] {
            if (window->isVisible() && QApplication::activeWindow() != window && !QApplication::activeModalWidget())
                QApplication::setActiveWindow(window);
        },
        ExposureWatch::BeforeFirstFrame);
}

void WindowRegistry::noteFrontChange()
{
    QWidget *front = frontWindow();
    if (front == m_lastFront)
        return;
    m_lastFront = front;
    emit frontWindowChanged(front);
}

namespace {
WindowRegistry::Placement &placementRule()
{
    static WindowRegistry::Placement rule;
    return rule;
}
} // namespace

void WindowRegistry::setPlacement(Placement placement)
{
    placementRule() = std::move(placement);
}

void WindowRegistry::placeOnce(QObject *watched, bool Entry::*done)
{
    const qsizetype i = watched->isWidgetType() ? indexOf(static_cast<const QWidget *>(watched)) : -1;
    if (i < 0 || m_entries[i].*done)
        return;
    Entry &e = m_entries[i];
    e.*done = true;
    if (placementRule() && e.window && (e.kind == WindowKind::Document || e.kind == WindowKind::Floating))
        placementRule()(e.window);
}

QWidget *WindowRegistry::keysCameFrom(const QWidget *window) const
{
    return m_cameFrom.value(window);
}

namespace {
bool canTakeKeys(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}
} // namespace

void WindowRegistry::noteKeysCameFrom(QWidget *window)
{
    // A window that has gone meanwhile (a message over this one) is not where the keys
    // came from: the record made before it stands.
    if (m_keysWith == window || !canTakeKeys(m_keysWith) || !m_keysWith->isWindow())
        return;
    // Kept past the window's unregistering (Find leaves the registry as it closes), until
    // it is destroyed.
    if (!m_cameFrom.contains(window))
        connect(window, &QObject::destroyed, this, &WindowRegistry::forgetWhereKeysCameFrom, Qt::UniqueConnection);
    m_cameFrom.insert(window, m_keysWith);
}

void WindowRegistry::forgetWhereKeysCameFrom(QObject *window)
{
    m_cameFrom.remove(static_cast<const QWidget *>(window));
}

QWidget *WindowRegistry::keysBackTo() const
{
    // A window shown since (the next message, a window the cook asked for) takes the keys.
    if (m_keysBackTo.isNull() || m_keysBackUntil.hasExpired() || m_shownSinceKeysWent)
        return nullptr;
    // The window the keys came from, else the one that one came from, and so on while
    // they have gone too.
    QWidget *back = m_keysBackTo;
    for (int step = 0; back && !canTakeKeys(back) && step < 16; ++step)
        back = m_cameFrom.value(back);
    return canTakeKeys(back) ? back : nullptr;
}

QWidget *WindowRegistry::windowForKeys() const
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget *back = keysBackTo())
        return back;
    for (QWidget *w : openWindows())
        if (kind(w) != WindowKind::Floating && !w->isMinimized())
            return w;
    return nullptr;
}

QWidget *WindowRegistry::lastControlOf(const QWidget *window) const
{
    QWidget *control = m_lastControl.value(window);
    return control && control->window() == window ? control : nullptr;
}

void WindowRegistry::noteFocus(QWidget *now)
{
    if (!now || now->isWindow() || qobject_cast<QMenuBar *>(now))
        return;
    if (QWidget *window = now->window(); indexOf(window) >= 0)
        m_lastControl.insert(window, now);
}

void WindowRegistry::setActivationRequest(ActivationRequest request)
{
    activationRule() = std::move(request);
}

void WindowRegistry::handKeysOnLater()
{
    if (m_handOverPending)
        return;
    m_handOverPending = true;
    // After the window has gone and whatever closed it has run on: a book opened from
    // the file dialog, a message that follows.
    QTimer::singleShot(0, this, [this] {
        m_handOverPending = false;
        handKeysOn();
    });
}

bool WindowRegistry::keysAreTaken(const QWidget *window) const
{
    QWidget *active = QApplication::activeWindow();
    if (!active || !active->isVisible() || active == window)
        return active == window && window;
    // A window shown meanwhile (the next message, a progress window) has the keys; one
    // the window system chose among those open (the main window, where the keys came
    // from the conversion tables) gives them back.
    return m_shownSinceKeysWent || window != keysBackTo();
}

void WindowRegistry::handKeysOn()
{
    if (current() != this)
        return;
    if (keysAreTaken(windowForKeys()))
        return;
    QWidget *window = windowForKeys();
    if (!window)
        return;
    activateForKeys(window);
    settleKeys(window, 0);
}

void WindowRegistry::activateForKeys(QWidget *window)
{
    // While a popup is up (a completion list that was closing with the dialog) Qt lets
    // any activation pass: the window is activated once it has gone.
    if (QApplication::activePopupWidget())
        return;
    // Qt gives the focus back to the window's focused control when it is activated:
    // that control is the one that had the keys.
    giveFocusBack(window);
    // It has the keys from now on, before the window system says so: when it goes in
    // its turn (a progress window), the keys are handed on again.
    m_keysWith = window;
    // The window system may have activated it while a popup was up; else the request
    // may be lost in the window manager's handling of the window that went, and is
    // made again at each look.
    if (!takeMissedActivation(window))
        requestActivation(window);
}

void WindowRegistry::settleKeys(const QPointer<QWidget> &window, int attempt)
{
    if (attempt >= int(std::size(settleDelays)))
        return;
    QTimer::singleShot(settleDelays[attempt], this, [this, window, attempt] {
        // Done when the window has the keys, or when another window has them now (a
        // message, a window the user opened), or the window went.
        if (current() != this || !window || !window->isVisible() || window->isMinimized())
            return;
        if (window != windowForKeys() || keysAreTaken(window))
            return;
        activateForKeys(window);
        settleKeys(window, attempt + 1);
    });
}

bool WindowRegistry::takeMissedActivation(QWidget *window)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || QGuiApplication::focusWindow() != handle || QApplication::activeWindow() == window
        || QApplication::activePopupWidget())
        return false;
    // What Qt does when the window system activates a window, had no popup been up.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    return QApplication::activeWindow() == window;
}

bool WindowRegistry::giveFocusBack(QWidget *window) const
{
    QWidget *focus = window->focusWidget();
    if (focus && focus->isVisible() && focus->isEnabled() && !isIdleMenuBar(focus))
        return false;
    // The control that had the keys last; a window whose control went meanwhile gets
    // its first control in the Tab order (the main window: its recipe list).
    QWidget *target = lastControlOf(window);
    if (!canTakeFocus(target, window)) {
        target = nullptr;
        for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && canTakeFocus(w, window)) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        return false;
    target->setFocus(isIdleMenuBar(focus) ? Qt::MenuBarFocusReason : Qt::ActiveWindowFocusReason);
    return true;
}

void WindowRegistry::afterPopupClosed()
{
    m_popupCheckPending = false;
    if (current() != this || QApplication::activePopupWidget())
        return;
    // A window of ours the window system activated while the popup was up: Qt let that
    // pass, and still takes another window (or none) for the active one.
    for (QWidget *w : openWindows()) {
        if (w->windowHandle() && w->windowHandle() == QGuiApplication::focusWindow()) {
            takeMissedActivation(w);
            break;
        }
    }
    if (QWidget *active = QApplication::activeWindow(); active && indexOf(active) >= 0)
        giveFocusBack(active);
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    // Seen for every object of the program: only the top-level windows' showing,
    // activation and hiding matter here, and a menu bar's Alt and a letter.
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut) {
        // Alt and a letter while the menu bar holds the focus: the menu bar would take
        // itself for the control to give the focus back to when its menus close. The
        // control that had the keys takes them first, as Qt gives them back.
        auto *bar = qobject_cast<QMenuBar *>(watched);
        if (bar && bar->hasFocus()) {
            if (QWidget *control = lastControlOf(bar->window()); canTakeFocus(control, bar->window()))
                control->setFocus(Qt::MenuBarFocusReason);
        }
        return false;
    }
    if ((type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow())
        return false;
    const bool ours = indexOf(widget) >= 0;
    switch (type) {
    case QEvent::Show:
        // Shown by the program, the window was opened from the one that has the keys
        // now: they go back there when it goes. A window the window system shows again
        // (un-minimized) keeps where it came from.
        if (!event->spontaneous() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
            m_shownSinceKeysWent = true;
            noteKeysCameFrom(widget);
        }
        if (!ours)
            break;
        // Sent before the window system shows the window: placed now, it appears where
        // it belongs.
        placeOnce(widget, &Entry::placed);
        moveToFront(widget);
        break;
    case QEvent::WindowActivate:
        noteKeysCameFrom(widget);
        m_keysWith = widget;
        // The keys are back where they belong; or a window shown meanwhile took them.
        if (widget == keysBackTo() || m_shownSinceKeysWent)
            m_keysBackTo = nullptr;
        if (!ours)
            break;
        // Placed before it had a frame, the window is placed again with the one it got.
        if (entry(widget)->placed)
            placeOnce(widget, &Entry::settled);
        moveToFront(widget);
        break;
    case QEvent::Hide: {
        if (ours)
            noteFrontChange();
        // A window that goes while it has the keys, ours or not (a message box, a file
        // dialog), hands them on; so does one that goes after the window that had them
        // went (a progress window up while the window system had given the keys to
        // none). A menu or a tooltip gives them back by itself. Qt has taken the
        // window's activation away by now, so the window that had the keys is the one
        // activated last; and only while the program is the one in use: the user may
        // have gone to another program meanwhile. A window the window system hid,
        // minimized, leaves the keys to it.
        const Qt::WindowType kindOfWindow = widget->windowType();
        if (kindOfWindow == Qt::Popup && !m_popupCheckPending) {
            // Once Qt has done with the popup's closing (a menu bar leaves its keyboard
            // walk after its menu has gone).
            m_popupCheckPending = true;
            QTimer::singleShot(0, this, &WindowRegistry::afterPopupClosed);
        }
        const bool keysGone = !m_keysWith || m_keysWith == widget || !m_keysWith->isVisible();
        if (keysGone && !event->spontaneous() && kindOfWindow != Qt::Popup && kindOfWindow != Qt::ToolTip
            && QGuiApplication::applicationState() == Qt::ApplicationActive) {
            // Back to the window they came from; a window that went after the one with
            // the keys (a progress window) leaves that choice as it was.
            if (m_keysWith == widget || !keysBackTo()) {
                m_keysBackTo = m_cameFrom.value(widget);
                m_keysBackUntil.setRemainingTime(keysBackTime);
                m_shownSinceKeysWent = false;
            }
            handKeysOnLater();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

QString WindowRegistry::escapeTitle(const QString &logicalTitle)
{
    // Qt shows a pair "[*][*]" as one literal "[*]".
    QString escaped = logicalTitle;
    escaped.replace(placeholder, QStringLiteral("[*][*]"));
    return escaped;
}

QString WindowRegistry::logicalTitleOf(const QString &windowTitle)
{
    // The reverse of Qt's reading: in each run of consecutive "[*]", an odd one out at
    // the end of the run is the modified-mark placeholder, and every pair stands for one
    // literal "[*]".
    QString result;
    result.reserve(windowTitle.size());
    qsizetype i = 0;
    while (i < windowTitle.size()) {
        const qsizetype found = windowTitle.indexOf(placeholder, i);
        if (found < 0) {
            result += QStringView(windowTitle).mid(i);
            break;
        }
        result += QStringView(windowTitle).mid(i, found - i);
        qsizetype run = 0;
        i = found;
        while (QStringView(windowTitle).mid(i).startsWith(placeholder)) {
            ++run;
            i += placeholder.size();
        }
        for (qsizetype k = 0; k < run / 2; ++k)
            result += placeholder;
    }
    return result;
}

void WindowRegistry::setLogicalTitle(QWidget *window, const QString &title, bool modifiedMark)
{
    if (!window)
        return;
    QString raw = escapeTitle(title);
    if (modifiedMark)
        raw += placeholder;
    window->setWindowTitle(raw);
}
