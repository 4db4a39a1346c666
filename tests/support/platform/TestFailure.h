#pragma once

#include <QString>

// Reports a misuse of a test double (a prompt nobody scripted, a request to an address
// the test did not set up) as a failure of the running test, with a warning in the log.
// Outside a test function, or when the test has already failed, it only warns.
void failRunningTest(const QString &message);
