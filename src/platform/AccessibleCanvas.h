#pragma once

#include <QAccessibleWidget>

class QWidget;

// What a screen reader meets in a drawn page (a recipe page, a shopping list): a
// read-only document with a name and the page's text, which it can read line by line
// and word by word. The widget gives the text through AccessibleTextSource; while it
// gives none the widget is an ordinary one.
class AccessibleCanvas : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleCanvas(QWidget *widget);

    // Makes every widget that is an AccessibleTextSource known to screen readers this
    // way; once is enough, more is harmless.
    static void installFactory();
    // Tells a screen reader that listens that the widget's text changed (another
    // recipe shown, the list made again), when it did. Called at every paint; the text
    // is made again once the event loop is free, once for all the paints until then (a
    // scroll), and never while no reader listens.
    static void textMayHaveChanged(QWidget *widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: the text, read-only, without a selection.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    bool givesText() const;
    // The widget's text now, made when asked (a reader asks at a reader's pace);
    // remembered, so that a change can be told with what it was.
    QString currentText() const;
    // Tells a change since the text last remembered, if there is one.
    void tellChange();

    mutable QString m_text;
    bool m_lookQueued = false;
    int m_cursor = 0;
};
