/*
 * Turns the widget's paint, key, mouse, drop and context-menu events into calls of the callbacks
 * its owner assigns. Each callback is tested before it is called, so an owner may set just the
 * ones it needs. A left press that onMouseDown takes sets m_dragging, which lets moves through to
 * onMouseDrag until a release clears it. Drops pass the same picture test on entering, moving and
 * dropping.
 */
#include "EditorCanvas.h"

#include "PhotoText.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// Picture data, or a local JPEG, PICT or BMP file; anything else is refused while it is
// still being dragged.
bool isPictureDrop(const QMimeData *data)
{
    return PhotoText::acceptsDrop(data);
}
} // namespace

EditorCanvas::EditorCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter);
    // The ring comes after onPaint so that the picture cannot cover it. It shares the painter, so
    // a transform or clip that onPaint leaves set applies to the ring too.
    if (hasFocus()) {
        QStyleOptionFocusRect ring;
        ring.initFrom(this);
        ring.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
    }
}

void EditorCanvas::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys can carry KeypadModifier on some platforms, so that flag is masked out. With
    // Shift, Ctrl or Alt held, the key goes to QWidget and onKeyDown is not asked.
    if (onKeyDown && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && onKeyDown(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = onMouseDown && onMouseDown(event->position().toPoint());
    event->accept();
}

void EditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && onMouseDrag)
        onMouseDrag(event->position().toPoint());
    event->accept();
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

void EditorCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onConstructContextualMenu)
        return;
    QMenu menu;
    if (!onConstructContextualMenu(menu, event->pos()))
        return;
    // The canvas may go with its window while the menu is open.
    QPointer<EditorCanvas> self(this);
    QAction *chosen = menu.exec(event->globalPos());
    if (self && chosen && onContextualMenuAction)
        onContextualMenuAction(chosen);
}

void EditorCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (onDropObject && isPictureDrop(event->mimeData()))
        event->acceptProposedAction();
}

void EditorCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (onDropObject && isPictureDrop(event->mimeData()))
        event->acceptProposedAction();
}

void EditorCanvas::dropEvent(QDropEvent *event)
{
    if (!onDropObject || !isPictureDrop(event->mimeData()))
        return;
    // Accepting first sets the drop action to the proposed one, which dropAction() then hands to
    // onDropObject.
    event->acceptProposedAction();
    onDropObject(event->mimeData(), event->dropAction());
}
