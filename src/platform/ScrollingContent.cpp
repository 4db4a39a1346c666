#include "ScrollingContent.h"

#include <QApplication>
#include <QScrollBar>

ScrollingContent::ScrollingContent(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollingContent"));
    setFrameShape(QFrame::NoFrame);
    // The content paints its own backdrop and fills the viewport whenever there is room.
    viewport()->setAutoFillBackground(false);
    setWidgetResizable(true);
    setWidget(content);
    // Only the content's fields take the keys; the frame passes Tab along.
    setFocusPolicy(Qt::NoFocus);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { showFocused(now); });
}

ScrollingContent::~ScrollingContent()
{
    // The content is deleted after this frame has stopped being one (in QWidget's
    // destructor), and a field of it giving up the focus there would call back into
    // what is left of the frame: stop listening first.
    disconnect(m_focusWatch);
}

ScrollingContent *ScrollingContent::around(const QWidget *content)
{
    const QWidget *viewport = content ? content->parentWidget() : nullptr;
    auto *frame = viewport ? qobject_cast<ScrollingContent *>(viewport->parentWidget()) : nullptr;
    return frame && frame->widget() == content ? frame : nullptr;
}

void ScrollingContent::showFocused(QWidget *now)
{
    QWidget *content = widget();
    if (!now || !content || !content->isAncestorOf(now))
        return;
    // A control clicked on is where the cook's pointer is: moving it away under the
    // pointer would put the next click elsewhere.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // A list or a text area takes the focus in a part of its own (its viewport): the
    // control the cook sees is the one standing directly on the content.
    QWidget *control = now;
    while (control->parentWidget() && control->parentWidget() != content)
        control = control->parentWidget();
    // The whole control, not only its text cursor (as QScrollArea would have it), with
    // a margin around it; where it is larger than the view, its top left corner.
    const QRect wanted = QRect(control->mapTo(content, QPoint(0, 0)), control->size())
                             .adjusted(-focusMargin, -focusMargin, focusMargin, focusMargin);
    const auto bring = [](QScrollBar *bar, int start, int length, int view) {
        int value = bar->value();
        if (start + length > value + view)
            value = start + length - view;
        if (start < value)
            value = start;
        bar->setValue(value);
    };
    bring(horizontalScrollBar(), wanted.left(), wanted.width(), viewport()->width());
    bring(verticalScrollBar(), wanted.top(), wanted.height(), viewport()->height());
}

bool ScrollingContent::focusNextPrevChild(bool next)
{
    // The focus moves as anywhere else; the change of focus brings the control into view.
    return QWidget::focusNextPrevChild(next);
}
