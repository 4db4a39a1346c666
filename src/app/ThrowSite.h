#pragma once

#include <QList>
#include <QStringList>

// Where the last C++ exception was thrown. A failure that no code handles is caught at
// the top of its event, after the stack it came from has unwound; the call stack is
// therefore taken at the throw itself (every throw passes through the C++ runtime's
// __cxa_throw, which this program wraps) and kept until the next throw.
class ThrowSite
{
public:
    // Counts the throws so far, so a caller can tell whether the kept stack belongs to
    // a throw that happened after a given moment.
    static quint64 throwCount();

    // The return addresses of the last throw, innermost first (the wrapper itself
    // left out).
    static QList<void *> lastFrames();

    // One text per frame that has a name, innermost first: the function's name
    // without its parameter list, e.g. "recipeList::save". Frames of the C++ runtime
    // (its library, std::, the exception machinery) are written "runtime " + name, so
    // the crash report passes over them. File names and addresses are never part of a
    // text: they could tell where the user keeps the program.
    static QStringList frameTexts(const QList<void *> &frames);

    // A demangled function signature cut to its name: parameters, qualifiers and the
    // return type of a template dropped ("int Foo::bar(QString const&) const" gives
    // "Foo::bar").
    static QString functionName(const QString &signature);
};
