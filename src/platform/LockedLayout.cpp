#include "LockedLayout.h"

#include "ScreenUtils.h"
#include "ScrollingContent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

LockedLayout::LockedLayout(QWidget *container, const QSize &designSize)
    : QLayout(container)
    , m_designSize(designSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The container's own minimum size (set by the window) is the only one that counts.
    setSizeConstraint(QLayout::SetNoConstraint);
    container->installEventFilter(this);
}

bool LockedLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == parentWidget() && m_growsWithText) {
        m_growsWithText = false;
        growWithText();
    }
    return QLayout::eventFilter(watched, event);
}

void LockedLayout::growWithText()
{
    QWidget *container = parentWidget();
    if (!container)
        return;
    // Measured in the fonts the controls will show: a style sheet or the desktop's theme
    // gives them their fonts when they are polished.
    container->ensurePolished();
    // A line that would make the window wider than the screen wraps instead.
    const qreal widest = widestScale();
    for (const Entry &entry : std::as_const(m_entries)) {
        auto *label = qobject_cast<QLabel *>(entry.item->widget());
        if (label && !label->wordWrap() && label->textFormat() != Qt::RichText
            && label->sizeHint().width() > entry.design.width() * widest)
            label->setWordWrap(true);
    }
    const QSizeF scale = textScale();
    QWidget *window = container->window();
    // The window's menu titles show whole too, none behind the bar's "»".
    int barWidth = 0;
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly))
        barWidth = std::max(barWidth, bar->sizeHint().width());
    if (barWidth > window->minimumWidth() && !window->isMinimized()
        && window->minimumSize() != window->maximumSize()) {
        window->setMinimumWidth(barWidth);
        window->resize(window->size().expandedTo(window->minimumSize()));
    }
    if (scale.width() <= 1.0 && scale.height() <= 1.0)
        return;
    const QSize before = m_designSize;
    scaleDesign(scale.width(), scale.height());
    const QSize grown = m_designSize - before;
    // A container placed by its window's own layout grows with the window; one that is
    // the window grows itself.
    // A window the cook may resize is never made to need more than the screen: past
    // that it opens as large as the screen allows and may be made smaller.
    const QScreen *screen = window->screen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(8, 40) : QSize(32000, 32000);
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (ScrollingContent *frame = ScrollingContent::around(container); frame && !fixed) {
        // Content that scrolls keeps all the room its controls need, so none slides over
        // another; only its frame, with the rest of the window around it (a menu bar), is
        // held to the screen.
        if (!container->minimumSize().isEmpty())
            container->setMinimumSize(container->minimumSize() + grown);
        const QSize around = window->size() - frame->size();
        frame->setMinimumSize((frame->minimumSize() + grown).boundedTo(room - around).expandedTo(QSize(0, 0)));
    } else if (window != container && !container->minimumSize().isEmpty()) {
        container->setMinimumSize(fixed ? container->minimumSize() + grown
                                        : (container->minimumSize() + grown).boundedTo(room));
    }
    if (fixed) {
        window->setFixedSize(window->size() + grown);
    } else {
        // Taken before the smallest size grows, which may already enlarge the window.
        const QSize target = window->size() + grown;
        const QSize least = window->minimumSize();
        window->setMinimumSize(QSize(qRound(least.width() * std::max<qreal>(1.0, scale.width())),
                                     qRound(least.height() * std::max<qreal>(1.0, scale.height())))
                                   .boundedTo(room));
        window->resize(target.expandedTo(window->minimumSize()).boundedTo(room.expandedTo(window->minimumSize())));
    }
    // A window placed before it grew (a dialog centred on its parent) would now reach past
    // the screen's edge: it is pulled back within it.
    if (window->isWindow())
        ScreenUtils::fitIntoAvailableArea(window);
}

LockedLayout::~LockedLayout()
{
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

QRect LockedLayout::place(const QRect &design, Edges locks, const QSize &designSize, const QSize &current)
{
    if (locks.testFlag(InProportion) && !designSize.isEmpty()) {
        // The glyph at its left, the picture's right end and the line at its foot move
        // as the picture stretches; each of those edges is rounded inwards, so the
        // control never reaches over them. Its top keeps its gap below the frame's top
        // line, whose few pixels' thickness that gap holds.
        const double across = double(current.width()) / designSize.width();
        const double down = double(current.height()) / designSize.height();
        const int left = int(std::ceil(design.left() * across - 1e-9));
        const int right = int(std::floor((design.left() + design.width()) * across + 1e-9));
        const int bottom = int(std::floor((design.top() + design.height()) * down + 1e-9));
        return QRect(left, design.top(), std::max(0, right - left), std::max(0, bottom - design.top()));
    }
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

QSizeF LockedLayout::textScale() const
{
    qreal across = 1.0;
    qreal down = 1.0;
    // Whether any text is cut at all: a button's size hint keeps the style's margin
    // around a caption that shows whole within it, and at the usual font the design
    // stays as drawn.
    bool cut = false;
    int slack = 0;
    const auto grow = [&cut, &slack](qreal &factor, int wanted, int designed) {
        if (designed > 0 && wanted > designed) {
            factor = std::max(factor, qreal(wanted) / qreal(designed));
            cut = cut || wanted > designed + slack;
        }
    };
    // Across first: a label that wraps is then measured at the width it will have.
    QList<std::pair<const QLabel *, QRect>> wrapping;
    for (const Entry &entry : m_entries) {
        const QWidget *widget = entry.item->widget();
        slack = 0;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->wordWrap()) {
                wrapping.append({label, entry.design});
                continue;
            }
            const QSize wanted = label->sizeHint();
            grow(across, wanted.width(), entry.design.width());
            grow(down, wanted.height(), entry.design.height());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // The style's frame may take more than the design's height; the caption shows
            // whole once its line and a little room fit.
            // A caption of one sign ("+") shows whole in a bevel a little wider than the
            // sign, whatever room the style would like around it.
            const int wide = button->text().size() == 1
                ? button->fontMetrics().horizontalAdvance(button->text()) + 6
                : button->sizeHint().width();
            if (button->text().size() > 1) {
                // The hint has the style's margins and its least width for a button; the
                // caption itself needs its line, its icon and a margin on either side.
                const QStyle *style = button->style();
                const int caption = button->fontMetrics().horizontalAdvance(button->text())
                    + (button->icon().isNull() ? 0 : button->iconSize().width() + 4)
                    + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) + style->pixelMetric(QStyle::PM_DefaultFrameWidth));
                slack = std::max(style->pixelMetric(QStyle::PM_ButtonMargin), wide - caption);
            }
            grow(across, wide, entry.design.width());
            slack = 0;
            grow(down, button->fontMetrics().height() + 4, entry.design.height());
        } else if (const auto *popup = qobject_cast<const QComboBox *>(widget)) {
            // The choice shown, beside the arrow the style draws at the right.
            const QFontMetrics fm = popup->fontMetrics();
            grow(across, fm.horizontalAdvance(popup->currentText()) + fm.height() + 12, entry.design.width());
            grow(down, fm.height() + 4, entry.design.height());
        } else if (const auto *field = qobject_cast<const QLineEdit *>(widget)) {
            // A field scrolls its text across, but cuts a line that is higher than it.
            grow(down, field->fontMetrics().height() + 4, entry.design.height());
        } else if (widget) {
            // A field drawn inside a picture of its box (a search field) needs its line
            // and the picture's rim around it.
            for (const QLineEdit *inner : widget->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
                const int rim = std::max(0, widget->height() - inner->height());
                grow(down, inner->fontMetrics().height() + 4 + rim, entry.design.height());
            }
        }
    }
    // A wrapping sentence would rather grow across than down: grown down alone it needs a
    // line more for every few words, and a window of several sentences outgrows the
    // screen. The design widens until each sentence fits the height the rest of the text
    // needs, as far as the screen has room; past that it grows down.
    const qreal widest = widestScale();
    for (const auto &[label, design] : wrapping) {
        cut = cut || label->heightForWidth(design.width()) > design.height();
        const int room = int(design.height() * down);
        for (qreal tried = across; tried <= widest; tried += 0.05) {
            if (label->heightForWidth(int(design.width() * tried)) <= room) {
                across = std::max(across, tried);
                break;
            }
        }
    }
    for (const auto &[label, design] : wrapping) {
        const int width = int(design.width() * across);
        grow(down, label->heightForWidth(width), design.height());
    }
    if (!cut)
        return QSizeF(1.0, 1.0);
    return QSizeF(across, down);
}

qreal LockedLayout::widestScale() const
{
    // As wide as most of the screen the container stands on.
    const QWidget *container = parentWidget();
    const QScreen *screen = container ? container->screen() : nullptr;
    if (!screen || m_designSize.width() <= 0)
        return 2.0;
    return std::max<qreal>(1.0, 0.9 * screen->availableGeometry().width() / m_designSize.width());
}

void LockedLayout::scaleDesign(qreal across, qreal down)
{
    across = std::max<qreal>(1.0, across);
    down = std::max<qreal>(1.0, down);
    if (across == 1.0 && down == 1.0)
        return;
    const auto scaled = [&](const QRect &r) {
        const int left = qRound(r.x() * across);
        const int top = qRound(r.y() * down);
        const int right = qRound((r.x() + r.width()) * across);
        const int bottom = qRound((r.y() + r.height()) * down);
        return QRect(left, top, right - left, bottom - top);
    };
    m_designSize = QSize(qRound(m_designSize.width() * across), qRound(m_designSize.height() * down));
    for (Entry &entry : m_entries)
        entry.design = scaled(entry.design);
    invalidate();
}
