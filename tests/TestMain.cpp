// Every test process gets its own settings and data folders, a fixed locale
// and time zone, and the offscreen platform, so no test touches the user's
// files or depends on the machine it runs on.
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    TestEnvironment::prepare();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
