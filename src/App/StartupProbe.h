#pragma once

class QQuickWindow;

// Start-up measurement for the benchmarks: when VARNEL_STARTUP_PROBE is set,
// the first frame the window shows prints one line to standard output,
// "first-frame rss-kb=<resident memory>", and quits the app. The process
// that started it takes the time from its spawn to that line.
class StartupProbe
{
public:
    static bool enabled();
    static void watch(QQuickWindow *window);
};
