/*
 * Exposes an editor canvas that shows a rating to assistive technology as a slider. Once the
 * factory is installed, Qt gets this interface for such a canvas. It stores no rating: reads call
 * the canvas's shownRating, and a requested value goes out through onRatingChosen. ratingChanged
 * announces a new value to listeners.
 */
#include "AccessibleRating.h"

#include "EditorCanvas.h"
#include "RatingRules.h"

#include "model/RecipeRating.h"

#include <algorithm>
#include <climits>

namespace {

QAccessibleInterface *ratingFactory(const QString &, QObject *object)
{
    auto *canvas = qobject_cast<EditorCanvas *>(object);
    // Qt keeps the interface it first makes for an object, so shownRating must be set before the
    // canvas is first queried.
    if (canvas && canvas->shownRating)
        return new AccessibleRating(canvas);
    return nullptr;
}

// The rating rule's own ends: as far left and right as a drag can go.
qint64 lowestRating()
{
    return RatingRules::ratingForX(INT_MIN);
}
qint64 highestRating()
{
    return RatingRules::ratingForX(INT_MAX);
}

} // namespace

AccessibleRating::AccessibleRating(EditorCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::Slider)
{
}

void AccessibleRating::installFactory()
{
    // The static initialiser runs on the first call only, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(ratingFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void AccessibleRating::ratingChanged(EditorCanvas *canvas)
{
    if (!canvas || !canvas->shownRating || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent valueChange(canvas, QVariant(canvas->shownRating()));
    QAccessible::updateAccessibility(&valueChange);
    // The words go as the description, which the bus carries where it has no words for
    // a value.
    QAccessibleEvent description(canvas, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

EditorCanvas *AccessibleRating::canvas() const
{
    return static_cast<EditorCanvas *>(widget());
}

QAccessible::Role AccessibleRating::role() const
{
    return QAccessible::Slider;
}

QString AccessibleRating::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Value:
    case QAccessible::Description:
        return RecipeRating::spoken(canvas()->shownRating());
    default:
        return QAccessibleWidget::text(t);
    }
}

void *AccessibleRating::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with several bases, the value interface can lie at another address than
    // this, and a void pointer loses the type needed to adjust it.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleRating::currentValue() const
{
    return QVariant(canvas()->shownRating());
}

void AccessibleRating::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const qint64 wanted = value.toLongLong(&ok);
    if (!ok || !canvas()->onRatingChosen)
        return;
    // A number beyond either end becomes that end; text that is no number was already dropped
    // above.
    canvas()->onRatingChosen(std::clamp(wanted, lowestRating(), highestRating()));
}

QVariant AccessibleRating::maximumValue() const
{
    return QVariant(highestRating());
}

QVariant AccessibleRating::minimumValue() const
{
    return QVariant(lowestRating());
}

QVariant AccessibleRating::minimumStepSize() const
{
    // Whole steps, in the same qint64 as the value and its ends.
    return QVariant(qint64(1));
}
