#include "App/TestWindow.h"
#include "App/UrlRecorder.h"

#include "GlobalModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The settings sheet opened in the calculator's window, with "Help" scrolled
// into view.
QQuickItem *openHelpButton(TestWindow &window)
{
    QObject *root = window.window()->contentItem();
    window.clickObject(root, QStringLiteral("settingsButton"));
    QQuickItem *help = nullptr;
    if (!QTest::qWaitFor([&] {
            help = qobject_cast<QQuickItem *>(TestWindow::find(root, QStringLiteral("helpButton")));
            return help && help->isVisible();
        }))
        return nullptr;
    // Below the fold: the focus scrolls it into view.
    help->forceActiveFocus(Qt::TabFocusReason);
    return help;
}

const QByteArray calculatorWindow = R"(
    import QtQuick
    import QtQuick.Controls
    import Varnel
    ApplicationWindow {
        width: 500
        height: 800
        CalculatorScreen { anchors.fill: parent }
    }
)";

} // namespace

// "Help" in the settings sheet, clicked in the calculator's window: the help
// page's address goes to the desktop's handler (recorded here instead).
TEST(SettingsScreen, HelpOpensTheHelpPage)
{
    UrlRecorder file(QStringLiteral("file"));
    UrlRecorder https(QStringLiteral("https"));
    TestWindow window(calculatorWindow);
    ASSERT_NE(window.window(), nullptr);
    QQuickItem *help = openHelpButton(window);
    ASSERT_NE(help, nullptr);
    window.click(help);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !file.urls.isEmpty() || !https.urls.isEmpty(); }, 2000));
    const QUrl expected(GlobalModel::shared().websiteHelp());
    EXPECT_EQ(file.urls + https.urls, QList<QUrl>{expected});
}

// With no browser, "Help" says that the page could not be opened and where
// it is; Enter closes the alert and the sheet stays.
TEST(SettingsScreen, HelpWithoutABrowserSaysSo)
{
    const QString page = QUrl(GlobalModel::shared().websiteHelp()).toLocalFile();
    for (const auto how : {FailingOpener::EndsWith3, FailingOpener::Missing}) {
        SCOPED_TRACE(FailingOpener::name(how));
        FailingOpener noBrowser(QStringLiteral("file"), how);
        TestWindow window(calculatorWindow);
        ASSERT_NE(window.window(), nullptr);
        QQuickItem *help = openHelpButton(window);
        ASSERT_NE(help, nullptr);
        window.click(help);
        QObject *alert = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            alert = TestWindow::find(window.window(), QStringLiteral("helpNotOpenedAlert"));
            return alert && alert->property("opened").toBool();
        }, 5000));
        EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Help is not available"));
        EXPECT_EQ(alert->property("message").toString().toStdString(),
                  ("The help page could not be opened: " + page).toStdString());
        window.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("visible").toBool(); }));
        EXPECT_TRUE(help->isVisible());
    }
}
