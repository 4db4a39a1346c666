#pragma once

#include <QString>

#include <functional>

// A drawn widget that has a text to give a screen reader: a recipe page, a shopping
// list. What it paints is pictures of letters; this is what those letters say.
class AccessibleTextSource
{
public:
    virtual ~AccessibleTextSource() = default;

    // The text a screen reader is given for what the widget shows (the text Copy makes
    // of it); unset for a widget that only draws a picture.
    std::function<QString()> accessibleTextSource;

    // The text the widget shows now, as plain text; empty while it shows nothing.
    QString accessibleText() const { return accessibleTextSource ? accessibleTextSource() : QString(); }
    // Whether it has a text to give at all.
    bool givesAccessibleText() const { return bool(accessibleTextSource); }
};
