#pragma once

class QQuickWindow;
class QString;

// Start-up measurement for the benchmarks, silent unless VARNEL_STARTUP_PROBE
// is set. Then mark() prints "phase <name> ms=<time since the first mark>"
// and the first frame of the watched window prints
// "first-frame ms=<time since the first mark> rss-kb=<resident memory>" and
// quits the app. The process that started it takes the time from its spawn
// to that line.
class StartupProbe
{
public:
    static bool enabled();
    static void mark(const char *phase);
    // Prints "<name> <value>", for a check of what the app found at start.
    static void report(const char *name, const QString &value);
    static void watch(QQuickWindow *window);
};
