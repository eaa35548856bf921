#include "StartupProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>

namespace {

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
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "0";
}

} // namespace

bool StartupProbe::enabled()
{
    static const bool on = qEnvironmentVariableIsSet("VARNEL_STARTUP_PROBE");
    return on;
}

void StartupProbe::mark(const char *phase)
{
    if (!enabled())
        return;
    std::printf("phase %s ms=%.1f\n", phase, milliseconds());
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
    // frameSwapped comes from the render thread with the threaded render
    // loop; the report runs on the main thread, once.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            std::printf("first-frame ms=%.1f rss-kb=%s\n", milliseconds(), residentKiloBytes().constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}
