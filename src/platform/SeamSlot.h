#pragma once

#include <QCoreApplication>
#include <QPointer>

// Holds the live implementation of one of the program's seams to the outside world
// (prompts, network, speech, clipboard, screens, clock): the one a test installed, else
// the program's own, made on first use. The program's own is a child of the application
// object, so it is destroyed while Qt still runs. An installed object that is destroyed
// drops out by itself (QPointer), so a forgotten uninstall cannot leave a dangling seam.
template <class Interface, class Real>
class SeamSlot
{
public:
    Interface *get()
    {
        if (m_installed)
            return m_installed;
        if (!m_real) {
            auto *real = new Real;
            real->setParent(QCoreApplication::instance());
            m_real = real;
        }
        return m_real;
    }

    // Installs a replacement (nullptr goes back to the real one) and returns the one
    // installed before, so a test double can put it back when it goes.
    Interface *install(Interface *replacement)
    {
        Interface *previous = m_installed;
        m_installed = replacement;
        return previous;
    }

    Interface *installed() const { return m_installed; }

private:
    QPointer<Interface> m_installed;
    QPointer<Interface> m_real;
};
