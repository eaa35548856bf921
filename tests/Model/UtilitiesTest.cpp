#include "TestEnvironment.h"
#include "UserSettings.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>

// A window whose palette nothing has asked for yet, as a plain Qt Quick
// view's is, taking the theme "System" first.
TEST(Utilities, FollowsTheSystemOnAWindowWithoutAPaletteYet)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    QQuickWindow window;
    ASSERT_EQ(UserSettings().theme(), 0);
    Utilities().overrideDisplayMode();
    EXPECT_EQ(Utilities::windowPalette(&window).color(QPalette::Window), QGuiApplication::palette().color(QPalette::Window));
}
