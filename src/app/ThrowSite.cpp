#include "ThrowSite.h"

#include <QFileInfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

namespace {

constexpr int kMaxFrames = 48;

thread_local void *tFrames[kMaxFrames];
thread_local int tFrameCount = 0;
thread_local quint64 tThrows = 0;

bool isRuntimeLibrary(const char *path)
{
    if (!path)
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(path)).fileName();
    return name.startsWith(QLatin1String("libstdc++")) || name.startsWith(QLatin1String("libgcc"))
        || name.startsWith(QLatin1String("libc.so")) || name.startsWith(QLatin1String("libc-"));
}

bool isRuntimeName(const QString &name)
{
    return name.startsWith(QLatin1String("std::")) || name.startsWith(QLatin1String("__gnu_cxx::"))
        || name.startsWith(QLatin1String("__cxa")) || name.startsWith(QLatin1String("_Unwind"))
        || name.startsWith(QLatin1String("__cxxabi"));
}

} // namespace

// Keeps the call stack of a throw. It costs a few microseconds, and throws are rare
// in this program.
namespace {
__attribute__((noinline)) void recordThrowSite() noexcept
{
    constexpr int kOwnFrames = 2; // this function and the __cxa_throw below
    void *frames[kMaxFrames + kOwnFrames];
    const int count = backtrace(frames, kMaxFrames + kOwnFrames);
    tFrameCount = 0;
    for (int i = kOwnFrames; i < count; ++i)
        tFrames[tFrameCount++] = frames[i];
    ++tThrows;
}
} // namespace

// The runtime declares __cxa_throw in its ABI namespace (cxxabi.h); this definition
// takes its place in the program and passes every throw on to the runtime's own.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void *thrown, std::type_info *type, void (*destructor)(void *))
{
    using RuntimeThrow = void (*)(void *, std::type_info *, void (*)(void *));
    static const RuntimeThrow runtimeThrow =
        reinterpret_cast<RuntimeThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    recordThrowSite();
    if (!runtimeThrow)
        std::abort();
    runtimeThrow(thrown, type, destructor);
    __builtin_unreachable();
}
} // namespace __cxxabiv1

quint64 ThrowSite::throwCount()
{
    return tThrows;
}

QList<void *> ThrowSite::lastFrames()
{
    QList<void *> frames;
    frames.reserve(tFrameCount);
    for (int i = 0; i < tFrameCount; ++i)
        frames.append(tFrames[i]);
    return frames;
}

QStringList ThrowSite::frameTexts(const QList<void *> &frames)
{
    QStringList texts;
    for (void *address : frames) {
        Dl_info info{};
        if (!dladdr(address, &info) || !info.dli_sname)
            continue;
        int status = 0;
        char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const QString signature = QString::fromUtf8(status == 0 && demangled ? demangled : info.dli_sname);
        std::free(demangled);
        const QString name = functionName(signature);
        if (name.isEmpty())
            continue;
        if (isRuntimeLibrary(info.dli_fname) || isRuntimeName(name))
            texts.append(QStringLiteral("runtime ") + name);
        else
            texts.append(name);
    }
    return texts;
}

QString ThrowSite::functionName(const QString &signature)
{
    QString text = signature.trimmed();
    // Qualifiers after the parameter list.
    for (;;) {
        bool cut = false;
        for (const QLatin1String suffix : {QLatin1String(" const"), QLatin1String(" volatile"),
                                           QLatin1String(" &&"), QLatin1String(" &"),
                                           QLatin1String(" noexcept")}) {
            if (text.endsWith(suffix)) {
                text.chop(suffix.size());
                cut = true;
            }
        }
        if (!cut)
            break;
    }
    // The parameter list: the last balanced "(...)" at the end.
    if (text.endsWith(QLatin1Char(')'))) {
        int depth = 0;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char(')'))
                ++depth;
            else if (c == QLatin1Char('(') && --depth == 0) {
                text.truncate(i);
                break;
            }
        }
    }
    // A return type in front (templates are demangled with one): the name starts after
    // the last blank that stands outside any <...> or (...).
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char('}'))
            depth = qMax(0, depth - 1);
        else if (c == QLatin1Char(' ') && depth == 0)
            start = i + 1;
    }
    return text.mid(start).trimmed();
}
