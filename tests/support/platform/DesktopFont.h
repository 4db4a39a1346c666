#pragma once

#include <QApplication>
#include <QFont>

// A desktop whose theme gives its own font, `scale` times the program's `usual` one, to
// the kinds of control a theme gives a font to (as a large-print setting does); a control
// with a size of its own keeps it. A theme such as qt6ct makes its general font the
// program's own as well (`wholeProgram`): a control that takes the program's font when it
// is made has it too.
namespace desktopfont {

inline void use(const QFont &usual, qreal scale, bool wholeProgram = false)
{
    QFont font = usual;
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    // First: the program's font replaces every kind's.
    QApplication::setFont(wholeProgram ? font : usual);
    for (const char *kind : {"QLabel", "QAbstractButton", "QLineEdit", "QComboBox", "QMenuBar"})
        QApplication::setFont(font, kind);
}

} // namespace desktopfont
