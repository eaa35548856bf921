// Renders the app's own window, as a user sees it, to PNG files: the
// calculator, its dialogs, the settings and the history, in the themes
// System, Light and Dark picked on the settings screen, at 500 and 1280 px
// wide. The files go to VARNEL_SCREENSHOTS_DIR (scripts/screenshots sets
// it), else into the test's own folder. Fails when a shot shows the screen
// without what was opened, or a dialog or sheet in other colours than the
// window's palette.
#include "ActivitySheet.h"
#include "App/TestWindow.h"
#include "ContentView.h"
#include "SystemImages.h"
#include "TestEnvironment.h"
#include "UserSettings.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <utility>

namespace {

const QUrl kMainWindow(QStringLiteral("qrc:/Varnel/Main.qml"));

class Shots
{
public:
    explicit Shots(TestWindow &window) : m_window(window)
    {
        const QByteArray folder = qgetenv("VARNEL_SCREENSHOTS_DIR");
        m_folder = folder.isEmpty() ? TestEnvironment::testFolder() : QString::fromLocal8Bit(folder);
        QDir().mkpath(m_folder);
    }

    void setTheme(const QString &name) { m_theme = name; }

    QImage grab()
    {
        // Lets transitions and the software renderer settle.
        QTest::qWait(200);
        return m_window.window()->grabWindow();
    }

    QImage shoot(const QString &name)
    {
        const QImage image = grab();
        const QString file = m_folder + QStringLiteral("/%1-%2.png").arg(name, m_theme);
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        return image;
    }

    // Through the items, which reach what a repeater made, and the popups.
    QObject *find(const QString &objectName) const
    {
        return TestWindow::find(m_window.window()->contentItem(), objectName);
    }

    // Waits until the object is made, as a sheet's page is a moment after
    // its button's click.
    QObject *waitFor(const QString &objectName) const
    {
        QObject *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = find(objectName)) != nullptr; }))
            << "no " << objectName.toStdString();
        return found;
    }

    void click(const QString &objectName) { m_window.click(qobject_cast<QQuickItem *>(waitFor(objectName))); }

    // Clicks a button, waits for what it opens and shoots it: it must
    // change the picture and be drawn in the window's colour.
    void shootOpened(const QString &button, const QString &name, const std::function<QObject *()> &popup)
    {
        const QImage before = grab();
        click(button);
        QObject *opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            opened = popup();
            return opened && opened->property("opened").toBool();
        })) << name.toStdString();
        const QImage shot = shoot(name);
        EXPECT_NE(shot, before) << name.toStdString() << " shows the screen without what " << button.toStdString()
                                << " opens";
        expectFaceInWindowColour(shot, opened, name);
    }

    // A popup may go as it closes.
    void closeWithEscape(QObject *popup)
    {
        const QPointer<QObject> closing(popup);
        m_window.key(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([closing] { return !closing || !closing->property("visible").toBool(); }));
    }

    // A point of the popup's face near its trailing edge, where no text is.
    void expectFaceInWindowColour(const QImage &shot, QObject *popup, const QString &name) const
    {
        auto *face = popup->property("background").value<QQuickItem *>();
        ASSERT_NE(face, nullptr) << name.toStdString();
        const QPoint point = face->mapToScene(QPointF(face->width() - 4, face->height() / 2)).toPoint();
        const QColor window = Utilities::windowPalette(m_window.window()).color(QPalette::Window);
        EXPECT_EQ(shot.pixelColor(point).name(), window.name())
            << name.toStdString() << "-" << m_theme.toStdString() << " is drawn in other colours than the window";
    }

private:
    TestWindow &m_window;
    QString m_folder;
    QString m_theme;
};

void saveBills(ContentView &view)
{
    for (const char *description : {"Lunch", "Dinner at Luigi's", "Birthday dinner with the whole team at the harbour"}) {
        view.setBillDescription(QString::fromLatin1(description));
        EXPECT_TRUE(view.saveThisBill());
    }
}

} // namespace

TEST(Screenshots, EveryScreenInEveryTheme)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    SystemImages::prepare();
    UserSettings &settings = UserSettings::shared();
    settings.setBill(47.5);
    settings.setPeople(4);
    settings.setService(2);
    settings.setTipFromEveryone(true);
    settings.setRoundTip(true);
    TestWindow window(kMainWindow);
    ASSERT_NE(window.window(), nullptr);
    window.window()->resize(500, 800);
    Shots shots(window);
    QObject *screen = shots.find(QStringLiteral("calculatorScreen"));
    ASSERT_NE(screen, nullptr);
    auto *view = qobject_cast<ContentView *>(screen->property("view").value<QObject *>());
    ASSERT_NE(view, nullptr);
    saveBills(*view);

    // Each theme picked as a user picks it; the dialogs made in an earlier
    // theme must follow.
    for (const auto &[theme, row] : {std::pair{"system", "themeSystem"}, {"light", "themeLight"}, {"dark", "themeDark"}}) {
        shots.setTheme(QString::fromLatin1(theme));
        shots.click(QStringLiteral("settingsButton"));
        shots.click(QString::fromLatin1(row));
        shots.shoot(QStringLiteral("settings"));
        auto *scroll = shots.find(QStringLiteral("settingsScroll"))->property("contentItem").value<QObject *>();
        ASSERT_NE(scroll, nullptr);
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->property("height").toReal());
        shots.shoot(QStringLiteral("settings-end"));
        shots.click(QStringLiteral("settingsDone"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shots.find(QStringLiteral("settingsScreen")) == nullptr; }));
        ASSERT_FALSE(testing::Test::HasFailure());

        settings.setHighlightSums(false);
        shots.shoot(QStringLiteral("calculator-plain"));
        settings.setHighlightSums(true);
        shots.shoot(QStringLiteral("calculator"));

        const auto found = [&shots](const char *name) { return [&shots, name] { return shots.find(QString::fromLatin1(name)); }; };
        shots.shootOpened(QStringLiteral("saveButton"), QStringLiteral("save-dialog"), found("saveBillDialog"));
        shots.closeWithEscape(shots.find(QStringLiteral("saveBillDialog")));
        shots.shootOpened(QStringLiteral("clearButton"), QStringLiteral("clear-confirmation"), found("clearConfirmation"));
        shots.closeWithEscape(shots.find(QStringLiteral("clearConfirmation")));
        const auto shareSheet = [] { return ActivitySheet::shared().sheet(); };
        shots.shootOpened(QStringLiteral("shareButton"), QStringLiteral("share-sheet"), shareSheet);
        QObject *sheet = shareSheet();
        ASSERT_NE(sheet, nullptr);
        const auto saveDialog = [sheet] { return sheet->property("saveDialog").value<QObject *>(); };
        shots.shootOpened(QStringLiteral("saveActivity"), QStringLiteral("save-to-file"), saveDialog);
        shots.closeWithEscape(saveDialog());
        shots.closeWithEscape(sheet);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shareSheet() == nullptr; }));

        // The history with its newest row current, as the keyboard leaves it.
        for (const QSize size : {QSize(500, 800), QSize(1280, 1000)}) {
            window.window()->resize(size);
            const QString wide = size.width() > 500 ? QStringLiteral("-wide") : QString();
            if (!wide.isEmpty())
                shots.shoot(QStringLiteral("calculator") + wide);
            shots.click(QStringLiteral("historyButton"));
            ASSERT_NE(shots.waitFor(QStringLiteral("historyRow0")), nullptr);
            window.key(Qt::Key_Down);
            shots.shoot(QStringLiteral("history") + wide);
            shots.click(QStringLiteral("historyRow0"));
            shots.shoot(QStringLiteral("bill") + wide);
            // Back from the bill page, then out of the history.
            for (int escapes = 0; escapes < 3 && shots.find(QStringLiteral("historyScreen")); ++escapes) {
                window.key(Qt::Key_Escape);
                QTest::qWait(100);
            }
            ASSERT_EQ(shots.find(QStringLiteral("historyScreen")), nullptr);
        }
        window.window()->resize(500, 800);
    }
}
