#include "VarnelApp.h"

#include "App/SettingsKeys.h"
#include "App/TestWindow.h"
#include "App/UrlRecorder.h"
#include "GlobalModel.h"
#include "ManagedObjectContext.h"
#include "Store/StoreTestSupport.h"
#include "TestEnvironment.h"
#include "UserDefaults.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QUrl kMainWindow(QStringLiteral("qrc:/Varnel/Main.qml"));

// The app's own window, active, so that its shortcuts work.
std::unique_ptr<TestWindow> activeMainWindow()
{
    auto window = std::make_unique<TestWindow>(kMainWindow);
    // GoogleTest's ASSERT_ macros work only in functions that return void, so a window that failed
    // to load is passed on as it is and the caller has to check window() for null.
    if (window->window()) {
        window->window()->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }
    return window;
}

} // namespace

TEST(VarnelAppHelp, OpensOnlyAValidAddress)
{
    // The recorders form a chain: the one for file is made last and so stands first on PATH, and
    // it passes an https address on to the one made before it. They are destroyed in reverse
    // order, which puts PATH back step by step.
    UrlRecorder https(QStringLiteral("https"));
    UrlRecorder file(QStringLiteral("file"));
    // One text for each way to fail: empty, plain words, a path without a scheme, a space inside
    // the host, and a scheme that is missing before the colon.
    for (const QString &text : {QString(), QStringLiteral("not an address"), QStringLiteral("help/index.html"),
                                QStringLiteral("https://exa mple.invalid/"), QStringLiteral("://nothing")}) {
        EXPECT_FALSE(VarnelApp::shared().openAddress(text)) << text.toStdString();
    }
    EXPECT_TRUE(https.urls.isEmpty());
    EXPECT_TRUE(file.urls.isEmpty());

    // Empty means the callback has not run yet, which a plain bool could not tell from a callback
    // that reported false.
    std::optional<bool> opened;
    EXPECT_TRUE(VarnelApp::shared().openAddress(QStringLiteral("https://varnel.invalid/help"),
                                                [&](bool taken) { opened = taken; }));
    // The callback and the recorder's log arrive independently, the log being polled every 10 ms,
    // so either may come first and the wait needs both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value() && https.urls.size() == 1; }));
    EXPECT_TRUE(*opened);
    EXPECT_EQ(https.urls.first(), QUrl(QStringLiteral("https://varnel.invalid/help")));
}

// The app's own window is the first one here, as in the running app.
TEST(VarnelAppWindow, FirstLaunchStoresEverySettingWhenShown)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    // The precondition for everything below: a key left by an earlier run would make the window's
    // start something other than a first launch.
    ASSERT_EQ(UserDefaults::standard().allKeys(), QStringList());
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    // Both lists are sorted, so the comparison does not depend on the order in which the keys are
    // stored or declared.
    QStringList keys = UserDefaults::standard().allKeys();
    keys.sort();
    QStringList expected = kThirteenKeys;
    // The marker that settings have been stored is not one of the thirteen keys, so it is added by
    // hand.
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
    // Written before the window exists, since the stored values have to be there when the settings
    // are first read. With havePrefs at 100, the value a first launch leaves behind, this start
    // counts as a later one and the stored theme is kept.
    UserDefaults::standard().setValue(100, QStringLiteral("havePrefs"));
    UserDefaults::standard().setValue(2, QStringLiteral("theme"));
    UserDefaults::standard().setValue(3, QStringLiteral("people"));
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    // The window's palette property is itself an object, so the colour takes two steps: the
    // palette, then its window role.
    const QColor background = window.window()->property("palette").value<QObject *>()->property("window").value<QColor>();
    EXPECT_EQ(background, Utilities::darkPalette().color(QPalette::Window));
}

// F1 wherever the focus is: on the calculator, in each sheet and in a dialog
// over it, which stay open.
TEST(VarnelAppWindow, F1OpensTheHelpPageFromAnywhere)
{
    UrlRecorder file(QStringLiteral("file"));
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    window.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    QObject *root = window.window()->contentItem();
    // Each row is a button and the object it opens. The empty first row presses F1 on the
    // calculator itself, with nothing to open or close.
    const QList<QPair<QString, QString>> openers = {{QString(), QString()},
        {QStringLiteral("settingsButton"), QStringLiteral("settingsScreen")},
        {QStringLiteral("historyButton"), QStringLiteral("historyScreen")},
        {QStringLiteral("saveButton"), QStringLiteral("saveBillDialog")}};
    for (const auto &[button, opened] : openers) {
        SCOPED_TRACE(button.toStdString());
        // Looks the object up anew on each call, so one that does not exist yet, or no longer
        // does, counts as closed and no stale pointer is kept.
        const auto isOpen = [&] {
            QObject *page = TestWindow::find(root, opened);
            return page && page->property("visible").toBool();
        };
        if (!button.isEmpty()) {
            window.clickObject(root, button);
            ASSERT_TRUE(QTest::qWaitFor(isOpen, 2000));
        }
        // Drops the address of the round before, or the wait below would end at once on it. The
        // recorder remembers how far it has read, so old lines do not come back.
        file.urls.clear();
        window.key(Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file.urls.isEmpty(); }, 2000));
        EXPECT_EQ(file.urls, QList<QUrl>{QUrl(GlobalModel::shared().websiteHelp())});
        if (!button.isEmpty()) {
            EXPECT_TRUE(isOpen());
            // The next round clicks a button on the calculator, so this sheet or dialog has to be
            // gone first.
            window.key(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 2000));
        }
    }
}

// With no program to show it (the opener ends with 3, or there is none), F1
// tells the user where the help page is.
TEST(VarnelAppWindow, F1WithoutABrowserSaysTheHelpPageCouldNotBeOpened)
{
    const auto window = activeMainWindow();
    ASSERT_NE(window->window(), nullptr);
    // Found once for both rounds: the same object shows each notice, with its title and message
    // changed.
    QObject *notice = TestWindow::find(window->window(), QStringLiteral("noticeAlert"));
    ASSERT_NE(notice, nullptr);
    const QString page = QUrl(GlobalModel::shared().websiteHelp()).toLocalFile();
    for (const auto how : {FailingOpener::EndsWith3, FailingOpener::Missing}) {
        SCOPED_TRACE(FailingOpener::name(how));
        // Lives for one round only, so PATH is whole again before the next way of failing is set
        // up.
        FailingOpener noBrowser(QStringLiteral("file"), how);
        window->key(Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice->property("opened").toBool(); }, 5000));
        EXPECT_EQ(notice->property("title").toString(), QStringLiteral("Help is not available"));
        EXPECT_EQ(notice->property("message").toString().toStdString(),
                  ("The help page could not be opened: " + page).toStdString());
        // Only an opener that exists can record being asked; with PATH naming an empty folder
        // there is nothing to run. The notice may open before the log is polled, hence the wait.
        if (how == FailingOpener::EndsWith3) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return noBrowser.asked().size() == 1; }));
        }
        window->key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notice->property("visible").toBool(); }));
        // Closing the notice also clears it in VarnelApp, so the next round's notice is a new one
        // and not a leftover.
        EXPECT_EQ(VarnelApp::shared().noticeTitle(), QString());
    }
}

// What the user must know at start comes as notices, one after the other:
// the saved bills in a read-only file, settings that cannot be read (which
// stay as they are on disk).
TEST(VarnelAppWindow, ReadOnlyStoreAndUnreadableSettingsAreToldOneAfterTheOther)
{
    // The store and the settings are read once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    {
        // Saving a bill creates the store file, which has to exist before its permissions can
        // change. The block ends the use of this container before the window opens the same file.
        auto container = StoreTest::openStore();
        StoreTest::makeBill(*container->viewContext(), QStringLiteral("kept"), QDateTime::currentDateTimeUtc());
        container->viewContext()->save();
    }
    ASSERT_TRUE(QFile::setPermissions(StoreTest::defaultStorePath(), QFile::ReadOwner | QFile::ReadGroup));
    // A settings "file" no one can read as one.
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Varnel/Varnel.conf");
    // A folder takes the place of the settings file: the path exists, yet it can be neither read
    // nor written as a file.
    ASSERT_TRUE(QDir().mkpath(settings));

    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    window.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    QObject *notice = TestWindow::find(window.window(), QStringLiteral("noticeAlert"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->property("opened").toBool(); }, 2000));
    EXPECT_EQ(notice->property("title").toString(), QStringLiteral("Bills cannot be saved"));
    EXPECT_TRUE(notice->property("message").toString().contains(StoreTest::defaultStorePath()));

    window.key(Qt::Key_Return);
    // Both notices use the same object, so opened alone could still be true from the first one;
    // the title tells that the second has taken its place.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return notice->property("opened").toBool()
            && notice->property("title").toString() == QStringLiteral("Settings cannot be kept");
    }, 2000));
    EXPECT_TRUE(notice->property("message").toString().contains(settings));
    window.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice->property("visible").toBool(); }, 2000));
    EXPECT_EQ(VarnelApp::shared().noticeTitle(), QString());

    // The app goes on: a change is held in memory, the folder stays a folder.
    UserSettings::shared().setPeople(4);
    // Gives work queued by the change its turn, so that the checks below also cover an attempt to
    // write the settings.
    QCoreApplication::processEvents();
    EXPECT_EQ(UserSettings::shared().people(), 4);
    EXPECT_TRUE(QFileInfo(settings).isDir());

    // Removes the folder and gives the owner write access again, so that neither obstacle outlasts
    // the test.
    QDir(settings).removeRecursively();
    QFile::setPermissions(StoreTest::defaultStorePath(), QFile::ReadOwner | QFile::WriteOwner);
}
