/*
 * Presents a widget that is also an AccessibleTextSource to screen readers as a read-only text
 * document. The factory makes the interface, and the reader's queries fetch the text from the
 * widget through currentText. Paints arrive at textMayHaveChanged, which queues one tellChange;
 * that compares the new text with the remembered m_text and sends an update event if they differ.
 */
#include "AccessibleCanvas.h"

#include "AccessibleTextSource.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// A cross-cast: the two types are unrelated, so it succeeds only for an object whose class derives
// from both, and gives nullptr for a null object.
AccessibleTextSource *sourceOf(QObject *object)
{
    return dynamic_cast<AccessibleTextSource *>(object);
}

QAccessibleInterface *canvasFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && sourceOf(object))
        return new AccessibleCanvas(static_cast<QWidget *>(object));
    // nullptr lets Qt go on to other factories for this object.
    return nullptr;
}

} // namespace

AccessibleCanvas::AccessibleCanvas(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Document)
{
}

void AccessibleCanvas::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void AccessibleCanvas::textMayHaveChanged(QWidget *widget)
{
    // Tested first, so that paints cost next to nothing and make no interface while no reader
    // listens.
    if (!widget || !QAccessible::isActive())
        return;
    auto *canvas = dynamic_cast<AccessibleCanvas *>(QAccessible::queryAccessibleInterface(widget));
    if (!canvas || !canvas->givesText())
        return;
    if (canvas->m_lookQueued)
        return;
    canvas->m_lookQueued = true;
    // The interface lives as long as its widget: the call goes with the widget.
    QTimer::singleShot(0, widget, [canvas] {
        // Cleared before the look, so that a paint set off by the event can queue another.
        canvas->m_lookQueued = false;
        canvas->tellChange();
    });
}

void AccessibleCanvas::tellChange()
{
    // Copied first, because currentText overwrites m_text.
    const QString before = m_text;
    const QString now = currentText();
    if (now == before || !QAccessible::isActive())
        return;
    // The old caret offset may lie beyond the end of the new text.
    m_cursor = 0;
    QAccessibleTextUpdateEvent changed(object(), 0, before, now);
    QAccessible::updateAccessibility(&changed);
}

// Asked anew at each use, since a widget may begin or stop giving text during its life.
bool AccessibleCanvas::givesText() const
{
    const AccessibleTextSource *source = sourceOf(object());
    return source && source->givesAccessibleText();
}

QString AccessibleCanvas::currentText() const
{
    if (givesText())
        m_text = sourceOf(object())->accessibleText();
    else
        m_text.clear();
    return m_text;
}

// Takes the place of the fixed Document role given to the base constructor, so the role follows
// givesText.
QAccessible::Role AccessibleCanvas::role() const
{
    return givesText() ? QAccessible::Document : QAccessible::Client;
}

QAccessible::State AccessibleCanvas::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (givesText()) {
        s.readOnly = true;
        s.multiLine = true;
    }
    return s;
}

QString AccessibleCanvas::text(QAccessible::Text t) const
{
    // A reader that asks for the value of a document is given its text too.
    if (t == QAccessible::Value && givesText())
        return currentText();
    return QAccessibleWidget::text(t);
}

void *AccessibleCanvas::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface && givesText())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleCanvas::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleCanvas::selectionCount() const
{
    return 0;
}

void AccessibleCanvas::addSelection(int, int) {}

void AccessibleCanvas::removeSelection(int) {}

void AccessibleCanvas::setSelection(int, int, int) {}

int AccessibleCanvas::cursorPosition() const
{
    return m_cursor;
}

// The position after the last character is allowed: a text of 4 characters takes 0 to 4.
void AccessibleCanvas::setCursorPosition(int position)
{
    m_cursor = std::clamp(position, 0, characterCount());
}

QString AccessibleCanvas::text(int startOffset, int endOffset) const
{
    const QString whole = currentText();
    const int from = std::clamp(startOffset, 0, int(whole.size()));
    // A negative end means the end of the text, and an end before the start gives an empty piece.
    // For "Soup", (1, -1) and (1, 9) both give "oup", while (3, 1) gives "".
    const int to = endOffset < 0 ? int(whole.size()) : std::clamp(endOffset, from, int(whole.size()));
    return whole.mid(from, to - from);
}

int AccessibleCanvas::characterCount() const
{
    return int(currentText().size());
}

QRect AccessibleCanvas::characterRect(int) const
{
    // The page draws its letters itself; where one stands is not kept.
    return QRect();
}

int AccessibleCanvas::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void AccessibleCanvas::scrollToSubstring(int, int) {}

// Answers an empty range at the offset and no attributes, as no formatting is reported.
QString AccessibleCanvas::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}
