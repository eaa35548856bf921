#pragma once

#include <QList>

class QQuickWindow;

// The app's connected window scenes: each top-level Qt Quick window is one
// scene with one window, in the order the windows were created.
class WindowScenes
{
public:
    static QList<QQuickWindow *> windows();
    // The first window of the first scene, or nullptr when there is none.
    static QQuickWindow *firstWindow();
};
