#include "App/TestWindow.h"
#include "App/UrlRecorder.h"

#include "GlobalModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// "Help" in the settings sheet, clicked in the calculator's window: the help
// page's address goes to the desktop's handler (recorded here instead).
TEST(SettingsScreen, HelpOpensTheHelpPage)
{
    UrlRecorder file(QStringLiteral("file"));
    UrlRecorder https(QStringLiteral("https"));
    TestWindow window(QByteArray(R"(
        import QtQuick
        import QtQuick.Controls
        import Varnel
        ApplicationWindow {
            width: 500
            height: 800
            CalculatorScreen { anchors.fill: parent }
        }
    )"));
    ASSERT_NE(window.window(), nullptr);
    QObject *root = window.window()->contentItem();
    window.clickObject(root, QStringLiteral("settingsButton"));
    QQuickItem *help = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        help = qobject_cast<QQuickItem *>(TestWindow::find(root, QStringLiteral("helpButton")));
        return help && help->isVisible();
    }));
    // Below the fold: the focus scrolls it into view.
    help->forceActiveFocus(Qt::TabFocusReason);
    window.click(help);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !file.urls.isEmpty() || !https.urls.isEmpty(); }, 2000));
    const QUrl expected(GlobalModel::shared().websiteHelp());
    EXPECT_EQ(file.urls + https.urls, QList<QUrl>{expected});
}
