/*
 * Prints timing lines on standard output for a process that measures the start, and can go on to
 * time single frames. mark(), report() and watch() do nothing unless the environment switches the
 * probe on, and all times count from one shared clock. watch() waits for the first frame, reports
 * it and then either closes the window or hands it to a FrameDriver. While scrolling, that driver
 * advances on the frames themselves; it opens and closes dialogs on timers, and quits the app when
 * no dialog is left.
 */
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VARNEL_CALLGRIND_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
// Without the valgrind header the macro expands to nothing, and its use in watch() is an empty
// statement.
#define VARNEL_CALLGRIND_DUMP(name)
#endif

namespace {

// The first call starts the timer, so the first enabled mark() sets the zero that later times
// refer to.
QElapsedTimer &clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

double milliseconds()
{
    return double(clock().nsecsElapsed()) / 1e6;
}

QByteArray residentKiloBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   51234 kB" loses its label and padding, and the part before the
        // space, "51234", is returned. "0" stands for a value that could not be read.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

const char *graphicsApiName(QQuickWindow *window)
{
    const QSGRendererInterface *renderer = window->rendererInterface();
    switch (renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "opengl";
    case QSGRendererInterface::Vulkan:
        return "vulkan";
    default:
        return "other";
    }
}

// Depth first, the item itself before its children, so the first match in tree order wins. A null
// item gives null.
QQuickItem *findItem(QQuickItem *item, const auto &matches)
{
    if (!item)
        return nullptr;
    if (matches(item))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, matches))
            return found;
    }
    return nullptr;
}

// Drives the window one change per frame and records, for each change, the
// time until the frame that shows it is on screen.
class FrameDriver : public QObject
{
public:
    // The window is the parent and deletes the driver with itself.
    explicit FrameDriver(QQuickWindow *window) : QObject(window), m_window(window)
    {
        // Queued, so frameShown() runs from the event loop on this object's thread and not inside
        // the signal's emission, which may be on the render thread.
        connect(window, &QQuickWindow::frameSwapped, this, &FrameDriver::frameShown, Qt::QueuedConnection);
        // Splitting an unset or empty value still yields one empty name, hence the check in the
        // loop.
        const QByteArray dialogs = qgetenv("VARNEL_PROBE_DIALOGS");
        for (const QByteArray &name : dialogs.split(','))
            if (!name.isEmpty())
                m_dialogs.push_back(QString::fromUtf8(name));
        // VARNEL_PROBE_SIZE=<width>x<height> sets the window's size first.
        const QList<QByteArray> size = qgetenv("VARNEL_PROBE_SIZE").split('x');
        // "800x600" resizes the window; a missing part, a zero or text that is no number leaves
        // its size alone.
        if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
            window->resize(size[0].toInt(), size[1].toInt());
        // Until the timer fires the mode is Idle, so frames still coming from the start are not
        // counted.
        QTimer::singleShot(300, this, &FrameDriver::startScrolling);
    }

private:
    void startScrolling()
    {
        m_flickable = findItem(m_window->contentItem(), [](QQuickItem *item) {
            return item->inherits("QQuickFlickable") && item->isVisible()
                && item->property("contentHeight").toReal() > item->height() + 1;
        });
        if (!m_flickable) {
            std::printf("frames scroll none: no view taller than the window\n");
            std::fflush(stdout);
            nextDialog();
            return;
        }
        const double range = m_flickable->property("contentHeight").toReal() - m_flickable->height();
        // Down and back up, in steps of a fast wheel or flick, at most 600 frames.
        m_step = std::max(8.0, range / 300);
        m_position = 0;
        m_direction = 1;
        m_range = range;
        m_mode = Mode::Scrolling;
        stepScroll();
    }

    // Makes one change and notes its time; frameShown() calls it again once the frame is there, so
    // there is one step per frame.
    void stepScroll()
    {
        m_position += m_direction * m_step;
        if (m_position >= m_range) {
            m_position = m_range;
            m_direction = -1;
        }
        m_flickable->setProperty("contentY", m_position);
        m_changed = milliseconds();
        // The way up can pass 0 (from 4 to -4 with a range of 900 and steps of 8), so the test is
        // not for equality. The frame of this last change is still to come, and LastScroll records
        // it before the scrolling ends.
        if (m_position <= 0 && m_direction < 0)
            m_mode = Mode::LastScroll;
    }

    // Takes the next name off the list, and quits the app once the list is empty. A name without a
    // button is reported and skipped.
    void nextDialog()
    {
        if (m_dialogs.empty()) {
            QCoreApplication::quit();
            return;
        }
        const QString name = m_dialogs.front();
        m_dialogs.erase(m_dialogs.begin());
        QQuickItem *button = findItem(m_window->contentItem(), [&](QQuickItem *item) {
            return item->objectName() == name;
        });
        if (!button) {
            std::printf("frames dialog %s none: no such button\n", qPrintable(name));
            nextDialog();
            return;
        }
        m_dialog = name;
        m_times.clear();
        m_mode = Mode::Dialog;
        const QPointF at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        // Taken before the click is sent, so the time spent handling the click counts towards the
        // first frame.
        m_changed = milliseconds();
        m_dialogStart = m_changed;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, at, m_window->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QGuiApplication::sendEvent(m_window, &event);
        }
        // Frames of the opening come on their own while it animates; the
        // dialog is closed once they have stopped.
        QTimer::singleShot(600, this, &FrameDriver::closeDialog);
    }

    void closeDialog()
    {
        // Set before Escape is sent, so that the frames of the closing are not recorded.
        m_mode = Mode::Idle;
        report(QStringLiteral("dialog ") + m_dialog, true);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Escape, Qt::NoModifier);
            QGuiApplication::sendEvent(m_window, &event);
        }
        // Gives the dialog time to close before the next button is clicked.
        QTimer::singleShot(600, this, &FrameDriver::nextDialog);
    }

    void frameShown()
    {
        const double now = milliseconds();
        switch (m_mode) {
        case Mode::Idle:
            return;
        case Mode::Scrolling:
            m_times.push_back(now - m_changed);
            stepScroll();
            return;
        case Mode::LastScroll:
            m_times.push_back(now - m_changed);
            m_mode = Mode::Idle;
            report(QStringLiteral("scroll"), false);
            m_times.clear();
            nextDialog();
            return;
        case Mode::Dialog:
            // The first frame after the click, then the gaps between the
            // frames of its opening; later ones (a text cursor's blink) are
            // not the opening's.
            if (now - m_dialogStart > kOpeningMs)
                return;
            m_times.push_back(now - m_changed);
            // Each later time is thus a gap between frames: a click at 1000 with frames at 1040,
            // 1056 and 1072 records 40, 16 and 16, and a total of 72.
            m_changed = now;
            m_dialogEnd = now;
            return;
        }
    }

    // Prints one line for the times collected since the last clear. Without a time it stops early,
    // as the first and last elements and size() - 1 below need at least one.
    void report(const QString &what, bool opening)
    {
        if (m_times.empty()) {
            std::printf("frames %s none: no frame\n", qPrintable(what));
            std::fflush(stdout);
            return;
        }
        // A sorted copy, because m_times.front() has to stay the first frame in time.
        std::vector<double> sorted = m_times;
        std::sort(sorted.begin(), sorted.end());
        // The index is rounded down: of ten times, p50 takes index 4 and p95 index 8.
        const auto at = [&](double share) { return sorted[size_t(share * double(sorted.size() - 1))]; };
        std::printf("frames %s n=%zu first=%.1f p50=%.1f p95=%.1f max=%.1f", qPrintable(what), m_times.size(),
                    m_times.front(), at(0.5), at(0.95), sorted.back());
        if (opening)
            std::printf(" total=%.1f", m_dialogEnd - m_dialogStart);
        std::printf(" size=%dx%d\n", m_window->width(), m_window->height());
        std::fflush(stdout);
    }

    // Decides what frameShown() does with a frame; in Idle it is ignored.
    enum class Mode { Idle, Scrolling, LastScroll, Dialog };
    static constexpr double kOpeningMs = 300;
    QQuickWindow *m_window;
    // Becomes null by itself if the view is destroyed.
    QPointer<QQuickItem> m_flickable;
    std::vector<QString> m_dialogs;
    std::vector<double> m_times;
    QString m_dialog;
    Mode m_mode = Mode::Idle;
    // Start of the time being measured: the last scroll step or the click, then the previous frame
    // while a dialog opens.
    double m_changed = 0;
    double m_dialogStart = 0;
    double m_dialogEnd = 0;
    double m_position = 0;
    double m_step = 0;
    double m_range = 0;
    int m_direction = 1;
};

} // namespace

bool StartupProbe::enabled()
{
    // Read once, so a later change of the variable has no effect.
    static const bool on = qEnvironmentVariableIsSet("VARNEL_STARTUP_PROBE");
    return on;
}

void StartupProbe::mark(const char *phase)
{
    if (!enabled())
        return;
    std::printf("phase %s ms=%.1f\n", phase, milliseconds());
    // Output to a pipe is buffered; without the flush the reading process would get the line late
    // and take a wrong time from it.
    std::fflush(stdout);
}

void StartupProbe::report(const char *name, const QString &value)
{
    if (!enabled())
        return;
    std::printf("%s %s\n", name, value.toUtf8().constData());
    std::fflush(stdout);
}

void StartupProbe::watch(QQuickWindow *window)
{
    if (!window || !enabled())
        return;
    const bool frames = qgetenv("VARNEL_STARTUP_PROBE") == "frames";
    // frameSwapped comes from the render thread with the threaded render
    // loop; the report runs on the main thread, once.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [window, frames] {
            // The connection stays for later frames, so this flag limits the report to one per
            // process.
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            // Under callgrind the counts up to here make a part of their own,
            // so that the benchmark compares starts without the teardown.
            VARNEL_CALLGRIND_DUMP("first-frame");
            std::printf("first-frame ms=%.1f rss-kb=%s api=%s\n", milliseconds(), residentKiloBytes().constData(),
                        graphicsApiName(window));
            std::fflush(stdout);
            if (frames)
                new FrameDriver(window);
            else
                window->close(); // as a user closes it: the app ends its own way
        },
        Qt::QueuedConnection);
}
