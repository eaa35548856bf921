// Every test process gets its own settings folder and every test its own
// data folder, a fixed locale and time zone and empty settings, on the
// offscreen platform, so no test touches the user's files or depends on the
// machine it runs on or on the tests before it.
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    TestEnvironment::prepare();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment::installPerTestState();
    return RUN_ALL_TESTS();
}
