#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLatin1StringView>
#include <QTimer>
#include <QWindow>

namespace {
QPointer<WindowRegistry> &current()
{
    static QPointer<WindowRegistry> c;
    return c;
}

const QLatin1StringView placeholder("[*]");
} // namespace

WindowRegistry::WindowRegistry(QObject *parent)
    : QObject(parent)
{
    m_previous = current();
    current() = this;
}

WindowRegistry::~WindowRegistry()
{
    for (const Entry &e : std::as_const(m_entries))
        if (e.window)
            e.window->removeEventFilter(this);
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
        return;
    }
    // A window registered while hidden waits at the back until it is shown.
    Entry e{ window, window, kind, className, commands };
    if (window->isVisible())
        m_entries.prepend(e);
    else
        m_entries.append(e);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    noteFrontChange();
}

void WindowRegistry::unregisterWindow(QWidget *window)
{
    if (!window || indexOf(window) < 0)
        return;
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    forget(window);
}

void WindowRegistry::forget(const QObject *window)
{
    m_entries.removeIf([window](const Entry &e) { return e.key == window || !e.window; });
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
    QList<QWidget *> result;
    for (const Entry &e : m_entries)
        if (e.window && e.window->isVisible())
            result.append(e.window);
    return result;
}

int WindowRegistry::count() const
{
    return int(openWindows().size());
}

QWidget *WindowRegistry::windowAt(int position) const
{
    if (position < 0)
        return nullptr;
    for (const Entry &e : m_entries) {
        if (!e.window || !e.window->isVisible())
            continue;
        if (position-- == 0)
            return e.window;
    }
    return nullptr;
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

// Waits on a window for its first exposure, then runs its task once and goes.
class ExposureWatch : public QObject
{
public:
    ExposureWatch(QWindow *window, QObject *context, std::function<void()> then)
        : QObject(window)
        , m_context(context)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && m_then) {
            watched->removeEventFilter(this);
            // After the window has handled its exposure.
            if (m_context)
                QTimer::singleShot(0, m_context, std::move(m_then));
            m_then = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_then;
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

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Sent before the window system shows the window: placed now, it appears where
        // it belongs.
        placeOnce(watched, &Entry::placed);
        if (watched->isWidgetType())
            moveToFront(static_cast<QWidget *>(watched));
        break;
    case QEvent::WindowActivate:
        // Placed before it had a frame, the window is placed again with the one it got.
        if (const Entry *e = watched->isWidgetType() ? entry(static_cast<const QWidget *>(watched)) : nullptr;
            e && e->placed)
            placeOnce(watched, &Entry::settled);
        if (watched->isWidgetType())
            moveToFront(static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide:
        noteFrontChange();
        break;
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
