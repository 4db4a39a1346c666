#pragma once

#include <QString>
#include <functional>

// The part of the application object that needs no window: the consistency check
// and (added beside it) the quantity operations. `App` derives from this class, so
// code above the model writes App::appAssert(...) and model code writes
// AppCore::appAssert(...) for the same function.
class AppCore
{
public:
    // Records the codes of a failed check and hands them to the installed handler
    // (the application opens the crash report). Returns the condition so the caller
    // can stop its step: `if (!AppCore::appAssert(p != nullptr, 60, 8)) return;`
    static bool appAssert(bool condition, int errorCode, int procedureCode);

    using AssertHandler = std::function<void(int errorCode, int procedureCode)>;
    static void setAssertHandler(AssertHandler handler);

    // The codes of the last failed check (mirrored into the globals as well).
    static int lastErrorCode();
    static int lastProcedureCode();
    static int failedAssertions();
    static void resetAssertions();
};
