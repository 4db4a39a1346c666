#include "LockedLayout.h"

#include <QWidget>

#include <algorithm>

LockedLayout::LockedLayout(QWidget *container, const QSize &designSize)
    : QLayout(container)
    , m_designSize(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The container's own minimum size (set by the window) is the only one that counts.
    setSizeConstraint(QLayout::SetNoConstraint);
}

LockedLayout::~LockedLayout()
{
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

QRect LockedLayout::place(const QRect &design, Edges locks, const QSize &designSize, const QSize &current)
{
    const int dx = current.width() - designSize.width();
    const int dy = current.height() - designSize.height();
    int x = design.x();
    int y = design.y();
    int width = design.width();
    int height = design.height();
    if (locks.testFlag(LockRight)) {
        if (locks.testFlag(LockLeft))
            width += dx;
        else
            x += dx;
    }
    if (locks.testFlag(LockBottom)) {
        if (locks.testFlag(LockTop))
            height += dy;
        else
            y += dy;
    }
    return QRect(x, y, std::max(0, width), std::max(0, height));
}

int LockedLayout::indexOf(const QWidget *control) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).item->widget() == control)
            return i;
    }
    return -1;
}

void LockedLayout::add(QWidget *control, const QRect &designRect, Edges locks)
{
    if (!control)
        return;
    const int existing = indexOf(control);
    if (existing >= 0) {
        m_entries[existing].design = designRect;
        m_entries[existing].locks = locks;
    } else {
        addChildWidget(control);
        m_entries << Entry{new QWidgetItem(control), designRect, locks};
    }
    // Placed for the container's real size when the layout next runs.
    control->setGeometry(designRect);
    invalidate();
}

void LockedLayout::setDesignRect(QWidget *control, const QRect &designRect)
{
    const int index = indexOf(control);
    if (index >= 0)
        add(control, designRect, m_entries.at(index).locks);
}

QRect LockedLayout::designRect(const QWidget *control) const
{
    const int index = indexOf(control);
    return index >= 0 ? m_entries.at(index).design : QRect();
}

LockedLayout::Edges LockedLayout::locks(const QWidget *control) const
{
    const int index = indexOf(control);
    return index >= 0 ? m_entries.at(index).locks : Edges();
}

void LockedLayout::addItem(QLayoutItem *item)
{
    // Items arrive here only through QLayout's generic addWidget(); keep them where
    // their widget already is, locked to the top left.
    const QRect design = item->widget() ? item->widget()->geometry() : item->geometry();
    m_entries << Entry{item, design, Edges(LockLeft | LockTop)};
}

QLayoutItem *LockedLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *LockedLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int LockedLayout::count() const
{
    return int(m_entries.size());
}

QSize LockedLayout::sizeHint() const
{
    return m_designSize;
}

QSize LockedLayout::minimumSize() const
{
    return QSize(0, 0);
}

void LockedLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    for (const Entry &entry : std::as_const(m_entries)) {
        const QRect target = place(entry.design, entry.locks, m_designSize, rect.size()).translated(rect.topLeft());
        // Hidden controls are placed too, so they stand right when shown.
        if (QWidget *widget = entry.item->widget())
            widget->setGeometry(target);
        else
            entry.item->setGeometry(target);
    }
}
