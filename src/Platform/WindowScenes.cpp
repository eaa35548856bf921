#include "WindowScenes.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace {

// Kept free for what the available geometry leaves out: the window
// manager's title bar and frame, which Qt learns only once the window is
// shown, and a panel on a desktop that reports no work area.
constexpr int kTitleBarAllowance = 72;

// The wanted minimum size, kept on the window for its next screen.
constexpr char kWantedMinimumSize[] = "varnelWantedMinimumSize";

QSize fittingOnScreen(const QWindow *window, const QSize &wanted)
{
    const QScreen *screen = window->screen();
    return screen ? WindowScenes::fittingSize(wanted, screen->availableGeometry()) : wanted;
}

void applyMinimumSize(QWindow *window)
{
    window->setMinimumSize(fittingOnScreen(window, window->property(kWantedMinimumSize).toSize()));
}

} // namespace

QList<QQuickWindow *> WindowScenes::windows()
{
    QList<QQuickWindow *> result;
    if (!qGuiApp)
        return result;
    const auto all = QGuiApplication::topLevelWindows();
    for (QWindow *window : all) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            result.append(quick);
    }
    return result;
}

QQuickWindow *WindowScenes::firstWindow()
{
    const auto all = windows();
    return all.isEmpty() ? nullptr : all.first();
}

QSize WindowScenes::fittingSize(const QSize &wanted, const QRect &availableGeometry)
{
    if (availableGeometry.isEmpty())
        return wanted;
    const int room = std::max(0, availableGeometry.height() - kTitleBarAllowance);
    return QSize(wanted.width(), std::min(wanted.height(), room));
}

void WindowScenes::setMinimumSize(QWindow *window, const QSize &wanted)
{
    const bool watched = window->property(kWantedMinimumSize).isValid();
    window->setProperty(kWantedMinimumSize, wanted);
    applyMinimumSize(window);
    if (!watched)
        QObject::connect(window, &QWindow::screenChanged, window, [window] { applyMinimumSize(window); });
}

QSize WindowScenes::firstSize(QWindow *window, const QSize &wanted) const
{
    return window ? fittingOnScreen(window, wanted) : wanted;
}
