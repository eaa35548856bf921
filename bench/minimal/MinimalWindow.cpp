// The comparison program of the start-up benchmark: the same start as the
// app (application, Fusion, QML engine, one window) without the app itself.
// With --list it shows the long list of the frame-time benchmark instead.
#include "StartupProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    StartupProbe::mark("main");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    StartupProbe::mark("application");
    QQmlApplicationEngine engine;
    const bool list = QCoreApplication::arguments().contains(QStringLiteral("--list"));
    engine.load(QUrl(list ? QStringLiteral("qrc:/MinimalWindow/BillList.qml")
                          : QStringLiteral("qrc:/MinimalWindow/MinimalWindow.qml")));
    StartupProbe::mark("window built");
    if (engine.rootObjects().isEmpty())
        return 1;
    StartupProbe::watch(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
