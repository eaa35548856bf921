#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// The app's connected window scenes: each top-level Qt Quick window is one
// scene with one window, in the order the windows were created. QML reaches
// it as the singleton WindowScenes for a window's first size.
class WindowScenes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QList<QQuickWindow *> windows();
    // The first window of the first scene, or nullptr when there is none.
    static QQuickWindow *firstWindow();

    // The wanted size as far as a screen with this available geometry has
    // room for it below a title bar: only its height is ever lowered.
    static QSize fittingSize(const QSize &wanted, const QRect &availableGeometry);

    // The window's minimum size: the wanted one, as far as its screen has
    // room for it, and again each time the window moves to another screen.
    static void setMinimumSize(QWindow *window, const QSize &wanted);

    // The size a window opens at: the wanted one, as far as the screen it
    // opens on has room for it.
    Q_INVOKABLE QSize firstSize(QWindow *window, const QSize &wanted) const;
};
