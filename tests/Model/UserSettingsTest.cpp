#include "UserDefaults.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

TEST(UserSettings, EmptyStoreStartsFromFirstLaunchValuesAndWritesOnlyTheMarker)
{
    UserSettings settings;
    EXPECT_TRUE(settings.firstRun());
    EXPECT_EQ(settings.people(), 2);
    EXPECT_EQ(settings.service(), 1);
    EXPECT_EQ(UserDefaults::standard().allKeys(), QStringList{QStringLiteral("havePrefs")});
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("havePrefs")), 100);
}
