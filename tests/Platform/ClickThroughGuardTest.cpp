/*
 * Sends made-up mouse events to a bare window and checks which of them ClickThroughGuard lets
 * through after a popup has closed. The test plays the popup by calling popupClosed(), and the
 * moment of that call within or after the first click helps decide whether the second click is
 * swallowed. Events go through QCoreApplication::sendEvent, so application-wide event filters see
 * them before the window does. The window lists what reached it, and that list is cleared before
 * each click under test.
 */
#include "ClickThroughGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Counts the mouse events that reach it.
class Window : public QWindow
{
public:
    // Kept in order of arrival, so that a comparison also notices events handed on in the wrong
    // order.
    QList<QEvent::Type> received;

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            received.append(event->type());
            return true;
        default:
            return QWindow::event(event);
        }
    }
};

void send(Window &window, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    // A mouse event carries the buttons that are down after it: none for a release, the given one
    // for a press or a move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move is caused by no button, though one may be held. The same point serves as local and
    // global position, so distances agree in both.
    QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

constexpr auto Press = QEvent::MouseButtonPress;
constexpr auto Release = QEvent::MouseButtonRelease;
constexpr auto DoubleClick = QEvent::MouseButtonDblClick;
constexpr auto Move = QEvent::MouseMove;

struct Case
{
    const char *name;
    // When the popup closes: as the first click's press or its release is
    // handled, by a key after it, by the program once the click is over, never.
    enum { OnPress, OnRelease, ByKey, Later, Never } closes;
    // The platform makes the second click a double-click.
    bool doubleClick;
    QPointF second;
    Qt::MouseButton secondButton;
    // Measured against the double-click time of 100 ms that the test sets: 0 is within it, 150 is
    // past it.
    int pauseMs;
    bool secondArrives;
};

// GoogleTest finds this by its name and argument type, and then shows the case's name in messages
// instead of its raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ClickThroughGuardTest : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(ClickThroughGuardTest, SwallowsOnlyTheSecondClickOfTheDoubleClickThatClosedThePopup)
{
    const Case c = GetParam();
    QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    // A known, short time makes the pauses in the cases reliable. The setting is shared by the
    // whole application, so the old value is put back at the end.
    hints->setMouseDoubleClickInterval(100);
    ClickThroughGuard guard;
    Window window;
    const QPointF first(40, 40);

    send(window, Press, first, Qt::LeftButton);
    if (c.closes == Case::OnPress)
        guard.popupClosed();
    send(window, Release, first, Qt::LeftButton);
    if (c.closes == Case::OnRelease)
        guard.popupClosed();
    if (c.closes == Case::ByKey) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &key);
        guard.popupClosed();
    }
    if (c.closes == Case::Later) {
        // Lets the event loop turn once, so that the closing no longer falls within the handling
        // of the click.
        QCoreApplication::processEvents();
        guard.popupClosed();
    }
    QThread::msleep(c.pauseMs);
    window.received.clear();

    send(window, Press, c.second, c.secondButton);
    // The double-click event comes in addition to the second press and right after it, so a guard
    // sees the press before it can know of the double-click.
    if (c.doubleClick)
        send(window, DoubleClick, c.second, c.secondButton);
    send(window, Move, c.second + QPointF(1, 0), c.secondButton);
    send(window, Release, c.second, c.secondButton);
    QList<QEvent::Type> all {Press, DoubleClick, Move, Release};
    if (!c.doubleClick)
        all.removeOne(DoubleClick);
    // When the click is let through, each event must arrive once and in the order sent, even if
    // the press was held back for a while.
    if (c.secondArrives)
        EXPECT_EQ(window.received, all);
    else
        EXPECT_TRUE(window.received.isEmpty());

    // The click after it is a click of its own.
    window.received.clear();
    // Swallowing must end with the release of the second click, or the user's next click would be
    // lost too.
    send(window, Press, c.second, c.secondButton);
    send(window, Release, c.second, c.secondButton);
    EXPECT_EQ(window.received, (QList<QEvent::Type> {Press, Release}));
    hints->setMouseDoubleClickInterval(interval);
}

// The point {44, 36} is 4 away from the first click on each axis and still counts as the same
// place; {60, 40} is 20 away and does not.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickThroughGuardTest,
    ::testing::Values(
        Case {"closedOnRelease", Case::OnRelease, true, {40, 40}, Qt::LeftButton, 0, false},
        Case {"closedOnPress", Case::OnPress, true, {40, 40}, Qt::LeftButton, 0, false},
        Case {"withinTheDistance", Case::OnRelease, true, {44, 36}, Qt::LeftButton, 0, false},
        Case {"notADoubleClick", Case::OnRelease, false, {40, 40}, Qt::LeftButton, 0, true},
        Case {"nothingClosed", Case::Never, true, {40, 40}, Qt::LeftButton, 0, true},
        Case {"closedByAKey", Case::ByKey, true, {40, 40}, Qt::LeftButton, 0, true},
        Case {"closedLater", Case::Later, true, {40, 40}, Qt::LeftButton, 0, true},
        Case {"fartherAway", Case::OnRelease, true, {60, 40}, Qt::LeftButton, 0, true},
        Case {"otherButton", Case::OnRelease, true, {40, 40}, Qt::RightButton, 0, true},
        Case {"afterTheDoubleClickTime", Case::OnRelease, true, {40, 40}, Qt::LeftButton, 150, true}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A press held back goes on by itself once no double-click followed it.
TEST(ClickThroughGuard, HandsOnAHeldPressThatNoDoubleClickFollows)
{
    ClickThroughGuard guard;
    Window window;
    send(window, Press, {40, 40}, Qt::LeftButton);
    send(window, Release, {40, 40}, Qt::LeftButton);
    guard.popupClosed();
    window.received.clear();
    send(window, Press, {40, 40}, Qt::LeftButton);
    EXPECT_TRUE(window.received.isEmpty());
    // One turn of the event loop is enough to hand on the press; the double-click time need not
    // pass.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.received, QList<QEvent::Type> {Press});
}
