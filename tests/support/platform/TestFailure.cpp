/*
 * Warns in the log first, then records a QtTest failure, leaving the caller running.
 */
#include "TestFailure.h"

#include <QtTest>

void failRunningTest(const QString &message)
{
    qWarning("%s", qPrintable(message));
    if (QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}
