#pragma once

#include <QAccessibleWidget>

class EditorCanvas;

// The editor's rating strip as a screen reader meets it: a slider named "Rating" whose
// value is the rating (0 not rated to 6 five stars) and reads as words ("Untried",
// "3 stars"), which the Tab key reaches and the arrow keys move. A canvas draws only
// pictures of stars, so without this the bus would carry a nameless, valueless pane.
class AccessibleRating : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleRating(EditorCanvas *canvas);

    // Makes the editor's rating canvases known to screen readers this way; once is
    // enough, more is harmless.
    static void installFactory();
    // Tells a screen reader that listens that the rating shown changed.
    static void ratingChanged(EditorCanvas *canvas);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface: the rating, set as a drag or the keys set it.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    EditorCanvas *canvas() const;
};
