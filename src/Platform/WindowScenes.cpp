#include "WindowScenes.h"

#include <QGuiApplication>
#include <QQuickWindow>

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
