#include "StartupProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QQuickWindow>

#include <cstdio>

namespace {

QByteArray residentKiloBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

} // namespace

bool StartupProbe::enabled()
{
    return qEnvironmentVariableIsSet("VARNEL_STARTUP_PROBE");
}

void StartupProbe::watch(QQuickWindow *window)
{
    if (!window || !enabled())
        return;
    // frameSwapped comes from the render thread with the threaded render
    // loop; the report runs on the main thread, once.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            std::printf("first-frame rss-kb=%s\n", residentKiloBytes().constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}
