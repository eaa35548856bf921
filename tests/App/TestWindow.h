#pragma once

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QString>

class QQuickItem;
class QQuickWindow;

// A Qt Quick window made from QML in the Fusion style with the app's module,
// shown on the offscreen platform, for tests that click real items.
class TestWindow
{
public:
    // Loads the QML (a window as its root) and waits until it is exposed.
    explicit TestWindow(const QByteArray &qml);
    explicit TestWindow(const QUrl &url);

    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine &engine() { return m_engine; }

    // The first object below root with this objectName, or null.
    static QObject *find(QObject *root, const QString &objectName);

    // A left click in the middle of the item, which must be visible.
    void click(QQuickItem *item);
    void clickObject(QObject *root, const QString &objectName);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    void show();

    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};
