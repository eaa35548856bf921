/*
 * Loads a QML window with its own engine and blocks in a local event loop until that window is
 * hidden.
 */
#include "StartupFailure.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

void StartupFailure::show(const QString &message, const QString &storePath)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("message"), message}, {QStringLiteral("storePath"), storePath}});
    engine.load(QUrl(QStringLiteral("qrc:/Varnel/StartupFailureWindow.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return;
    // The engine owns the window and is itself a local, so returning without waiting would destroy
    // the window at once. If the QML fails to load, there is nothing to wait for.
    QEventLoop loop;
    QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible)
            loop.quit();
    });
    // QCoreApplication::quit() (SIGTERM) ends this loop too.
    loop.exec();
}
