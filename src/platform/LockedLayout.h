#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Places controls at fixed design rectangles and, when the container is resized, keeps
// each control's distance to the container edges it is locked to: locked left and right
// it stretches, locked right only it moves along, locked to neither it stays where it
// was designed (likewise top and bottom). A control is never made narrower or lower
// than zero.
//
// Install it on the container (a dialog, a window's central widget, a tab page or any
// panel that holds controls) as its layout; the container's size at design time is the
// reference all locks are measured from.
class LockedLayout : public QLayout
{
    Q_OBJECT
public:
    enum Edge {
        LockLeft = 0x1,
        LockTop = 0x2,
        LockRight = 0x4,
        LockBottom = 0x8,
        // A control standing in a picture the container stretches over itself (a search
        // field between the magnifier at its left and the frame's line at its foot):
        // its left, right and bottom edges move in proportion with the picture, each
        // rounded inwards so it never reaches over the glyph or the line; its top keeps
        // its design gap below the frame's top line. The other locks do not apply.
        InProportion = 0x10,
    };
    Q_DECLARE_FLAGS(Edges, Edge)

    LockedLayout(QWidget *container, const QSize &designSize);
    ~LockedLayout() override;

    QSize designSize() const { return m_designSize; }

    // Adds (or re-registers) a control of the container with its design rectangle.
    void add(QWidget *control, const QRect &designRect, Edges locks = Edges(LockLeft | LockTop));
    // A control moved by the program keeps its new design rectangle across later resizes.
    void setDesignRect(QWidget *control, const QRect &designRect);
    QRect designRect(const QWidget *control) const;
    Edges locks(const QWidget *control) const;

    // How much the design must grow, across and down, for the text of its labels and
    // buttons to show whole in the fonts they have now ((1, 1) where all of it fits): a
    // larger system font makes text wider and taller than the design allowed, and text
    // cut off tells the cook nothing. A label that wraps is measured down, at the width
    // it would have.
    QSizeF textScale() const;
    // Every design rectangle and the design size multiplied by the factors (never below
    // 1), so the controls keep their places to one another; placed anew when the
    // layout next runs.
    void scaleDesign(qreal across, qreal down);

    // Once, when the container is first shown: grows the design by textScale() and the
    // container (or the window it stands in) by as much as the design grew, so a larger
    // desktop font shows every text whole; at the usual font nothing changes. A fixed
    // size stays fixed, at the larger size; a window the cook may resize keeps its
    // smallest size in the same proportion. On unless the window does it itself.
    void setGrowsWithText(bool grows) { m_growsWithText = grows; }
    void growWithText();

    // Where a control designed at `design` goes when the container is `current` in size.
    static QRect place(const QRect &design, Edges locks, const QSize &designSize, const QSize &current);

    // QLayout
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QRect design;
        Edges locks;
    };
    int indexOf(const QWidget *control) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The most the design may grow across: to most of the screen's width.
    qreal widestScale() const;

    QList<Entry> m_entries;
    QSize m_designSize;
    bool m_growsWithText = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LockedLayout::Edges)
