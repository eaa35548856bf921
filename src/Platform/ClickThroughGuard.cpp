/*
 * Parks a suspicious mouse press until the next events show what it was. popupClosed() arms the
 * filter if a click is being handled, and the next press, if it matches the last one, goes into
 * m_held. A double-click event then discards it and starts swallowing; otherwise another mouse
 * event or a queued call replays it to its window. Guards share the filter, which goes away with
 * the last of them.
 */
#include "ClickThroughGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include <cmath>

// One filter on the application serves every guard while any exists.
class ClickThroughGuard::Filter : public QObject
{
public:
    static std::shared_ptr<Filter> acquire()
    {
        // Weak, so that only guards keep the filter alive; the next guard after that makes a new
        // one.
        static std::weak_ptr<Filter> running;
        auto filter = running.lock();
        if (!filter) {
            filter.reset(new Filter);
            running = filter;
        }
        return filter;
    }

    void popupClosed()
    {
        if (m_inClick)
            m_armed = true;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The replayed press passes through this filter again and must not be held a second time.
        if (m_replaying || !watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // The platform sends it straight after the second press.
            if (m_held) {
                m_held.reset();
                m_swallowing = true;
            }
            return m_swallowing;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // Any of these events means no double-click followed the held press, so it goes out
            // first to keep the order.
            replayHeldPress();
            return mouse(static_cast<QWindow *>(watched), *static_cast<const QMouseEvent *>(event));
        case QEvent::KeyPress:
            m_armed = false;
            m_inClick = false;
            return false;
        default:
            return false;
        }
    }

private:
    Filter()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

    bool mouse(QWindow *window, const QMouseEvent &event)
    {
        if (m_swallowing) {
            // The event that reports no button down, normally the release, is still swallowed but
            // ends the swallowing.
            m_swallowing = event.buttons() != Qt::NoButton;
            return true;
        }
        if (event.type() == QEvent::MouseButtonRelease)
            startClick();
        if (event.type() != QEvent::MouseButtonPress)
            return false;
        // Compared before the fields below are overwritten with this press. Arming lasts for one
        // press, whether or not it matches.
        const bool held = m_armed && event.button() == m_button && isNearLastPress(event.globalPosition());
        m_armed = false;
        m_button = event.button();
        m_position = event.globalPosition();
        m_lastPress.start();
        startClick();
        if (!held)
            return false;
        // The original event does not outlive its delivery, so a copy is kept.
        m_held.reset(event.clone());
        m_heldWindow = window;
        // Queued, so a double-click sent straight after the press is seen before this runs.
        QMetaObject::invokeMethod(this, [this] { replayHeldPress(); }, Qt::QueuedConnection);
        return true;
    }

    void replayHeldPress()
    {
        // Taken out first, so whichever of the two callers comes second finds nothing to send. A
        // press whose window has gone is dropped.
        const std::unique_ptr<QMouseEvent> press = std::move(m_held);
        if (!press || !m_heldWindow)
            return;
        m_replaying = true;
        QCoreApplication::sendEvent(m_heldWindow, press.get());
        m_replaying = false;
    }

    // The press or release is being handled until the event loop next runs.
    void startClick()
    {
        m_inClick = true;
        QMetaObject::invokeMethod(this, [this] { m_inClick = false; }, Qt::QueuedConnection);
    }

    // Only worth holding a press that may be a second click; the platform
    // has the last word (a test's synthetic double-click, for one, spaces
    // the timestamps of its presses further apart than the double-click time).
    bool isNearLastPress(const QPointF &position) const
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        const qreal distance = hints->mouseDoubleClickDistance();
        // With a distance of 5, a press at x 104 matches one at 100, but 106 does not.
        return m_lastPress.elapsed() < hints->mouseDoubleClickInterval()
            && std::abs(position.x() - m_position.x()) <= distance
            && std::abs(position.y() - m_position.y()) <= distance;
    }

    QElapsedTimer m_lastPress;
    Qt::MouseButton m_button = Qt::NoButton;
    QPointF m_position;
    std::unique_ptr<QMouseEvent> m_held;
    QPointer<QWindow> m_heldWindow;
    bool m_inClick = false;
    bool m_armed = false;
    bool m_swallowing = false;
    bool m_replaying = false;
};

ClickThroughGuard::ClickThroughGuard(QObject *parent) : QObject(parent), m_filter(Filter::acquire()) {}

ClickThroughGuard::~ClickThroughGuard() = default;

void ClickThroughGuard::popupClosed()
{
    m_filter->popupClosed();
}
