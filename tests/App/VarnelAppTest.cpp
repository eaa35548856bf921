#include "VarnelApp.h"

#include "App/SettingsKeys.h"
#include "App/TestWindow.h"
#include "App/UrlRecorder.h"
#include "GlobalModel.h"
#include "UserDefaults.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

namespace {

const QUrl kMainWindow(QStringLiteral("qrc:/Varnel/Main.qml"));

} // namespace

TEST(VarnelAppHelp, OpensOnlyAValidAddress)
{
    UrlRecorder https(QStringLiteral("https"));
    UrlRecorder file(QStringLiteral("file"));
    for (const QString &text : {QString(), QStringLiteral("not an address"), QStringLiteral("help/index.html"),
                                QStringLiteral("https://exa mple.invalid/"), QStringLiteral("://nothing")}) {
        EXPECT_FALSE(VarnelApp::shared().openAddress(text)) << text.toStdString();
    }
    EXPECT_TRUE(https.urls.isEmpty());
    EXPECT_TRUE(file.urls.isEmpty());

    EXPECT_TRUE(VarnelApp::shared().openAddress(QStringLiteral("https://varnel.invalid/help")));
    ASSERT_EQ(https.urls.size(), 1);
    EXPECT_EQ(https.urls.first(), QUrl(QStringLiteral("https://varnel.invalid/help")));
}

// The app's own window is the first one here, as in the running app.
TEST(VarnelAppWindow, FirstLaunchStoresEverySettingWhenShown)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    ASSERT_EQ(UserDefaults::standard().allKeys(), QStringList());
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    QStringList keys = UserDefaults::standard().allKeys();
    keys.sort();
    QStringList expected = kThirteenKeys;
    expected << QStringLiteral("havePrefs");
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("havePrefs")), 100);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("people")), 2);
}

TEST(VarnelAppWindow, StoredDarkThemeDarkensTheWindowWhenFirstShown)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    UserDefaults::standard().setValue(100, QStringLiteral("havePrefs"));
    UserDefaults::standard().setValue(2, QStringLiteral("theme"));
    UserDefaults::standard().setValue(3, QStringLiteral("people"));
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    const QColor background = window.window()->property("palette").value<QObject *>()->property("window").value<QColor>();
    EXPECT_EQ(background, Utilities::darkPalette().color(QPalette::Window));
}

TEST(VarnelAppWindow, F1OpensTheHelpPage)
{
    UrlRecorder file(QStringLiteral("file"));
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    window.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    window.key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !file.urls.isEmpty(); }, 2000));
    EXPECT_EQ(file.urls, QList<QUrl>{QUrl(GlobalModel::shared().websiteHelp())});
}

