#pragma once

#include "app/App.h"

#include <QtTest>

// Like QTEST_MAIN, but the application object is our App, as in the program.
#define CV_APP_TEST_MAIN(TestObject)                                   \
    int main(int argc, char *argv[])                                   \
    {                                                                  \
        App app(argc, argv);                                           \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
