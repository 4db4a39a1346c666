/*
 * Builds a dark palette and sets it, over the Fusion style, for the whole application. The palette
 * is filled group by group, with the same roles in each, so that no role is left at a light
 * default in one widget state. Only the disabled group departs from the others, in its text, field
 * and selection colours.
 */
#include "DarkDesktop.h"

#include <QApplication>
#include <QStyleFactory>

QPalette DarkDesktop::palette()
{
    // Near the colours of a common dark scheme; what matters is that every text colour
    // is light and every background dark, the selection too (a deep blue, on which its
    // light text reads as well as any other).
    const QColor window(42, 46, 50);
    const QColor text(252, 252, 252);
    const QColor base(27, 30, 32);
    const QColor button(49, 54, 59);
    const QColor dimText(110, 113, 117);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor ink = disabled ? dimText : text;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, ink);
        // Disabled fields take the window's colour, (42, 46, 50) in place of (27, 30, 32), and so
        // lose their sunken look.
        p.setColor(group, QPalette::Base, disabled ? window : base);
        p.setColor(group, QPalette::AlternateBase, QColor(35, 38, 41));
        p.setColor(group, QPalette::Text, ink);
        p.setColor(group, QPalette::PlaceholderText, QColor(161, 169, 177));
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::BrightText, QColor(255, 255, 255));
        p.setColor(group, QPalette::Light, QColor(64, 70, 76));
        p.setColor(group, QPalette::Midlight, QColor(54, 59, 64));
        p.setColor(group, QPalette::Mid, QColor(34, 37, 40));
        p.setColor(group, QPalette::Dark, QColor(25, 27, 29));
        p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        p.setColor(group, QPalette::Highlight, disabled ? QColor(65, 72, 79) : QColor(38, 104, 158));
        p.setColor(group, QPalette::HighlightedText, ink);
        p.setColor(group, QPalette::ToolTipBase, button);
        // Uses `text` rather than `ink`, so tool tips stay bright in the disabled group too.
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Link, QColor(29, 153, 243));
        p.setColor(group, QPalette::LinkVisited, QColor(155, 89, 182));
    }
    return p;
}

void DarkDesktop::apply()
{
    // The factory answers null for a style it does not have; the current style then stays and only
    // the colours change.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Comes after the style, since switching styles can reset the application's palette.
    QApplication::setPalette(palette());
}
