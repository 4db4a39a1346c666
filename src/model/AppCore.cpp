#include "AppCore.h"

#include <QDebug>

namespace {
AppCore::AssertHandler &handler()
{
    static AppCore::AssertHandler h;
    return h;
}
int gLastError = 0;
int gLastProc = 0;
int gFailures = 0;
}

bool AppCore::appAssert(bool condition, int errorCode, int procedureCode)
{
    if (condition)
        return true;
    gLastError = errorCode;
    gLastProc = procedureCode;
    ++gFailures;
    if (handler())
        handler()(errorCode, procedureCode);
    else
        qWarning("Consistency check failed: error %d, procedure %d", errorCode, procedureCode);
    return false;
}

void AppCore::setAssertHandler(AssertHandler h) { handler() = std::move(h); }
int AppCore::lastErrorCode() { return gLastError; }
int AppCore::lastProcedureCode() { return gLastProc; }
int AppCore::failedAssertions() { return gFailures; }
void AppCore::resetAssertions()
{
    gLastError = gLastProc = gFailures = 0;
}
