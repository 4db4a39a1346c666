#pragma once

#include <QString>

// A drawn widget that has a text to give a screen reader: a recipe page, a shopping
// list. What it paints is pictures of letters; this is what those letters say.
class AccessibleTextSource
{
public:
    virtual ~AccessibleTextSource() = default;
    // The text the widget shows now, as plain text; empty while it shows nothing.
    virtual QString accessibleText() const = 0;
    // Whether it has a text to give at all (a canvas that only draws a picture has none).
    virtual bool givesAccessibleText() const = 0;
};
