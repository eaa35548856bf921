#pragma once

class QQuickWindow;
class QString;

// Start-up measurement for the benchmarks, silent unless VARNEL_STARTUP_PROBE
// is set. Then mark() prints "phase <name> ms=<time since the first mark>"
// and the first frame of the watched window prints
// "first-frame ms=<time since the first mark> rss-kb=<resident memory>
// api=<software|opengl|...>" and closes the window, which ends the app. The
// process that started it takes the time from its spawn to that line. Under
// callgrind the counts up to the first frame are dumped as a part of their
// own ("first-frame").
//
// With VARNEL_STARTUP_PROBE=frames the window is not quit at its first frame
// but driven for the frame-time benchmark: sized to VARNEL_PROBE_SIZE
// (<width>x<height>) when that is set, its first scrolling view is
// scrolled down and up one step per frame, then the buttons named in
// VARNEL_PROBE_DIALOGS (object names, comma-separated) are clicked in turn
// and each opened dialog is closed with Escape. It prints
// "frames scroll ..." and "frames dialog <name> ..." lines (milliseconds from
// a change to its frame on screen; for a dialog, from the click to its first
// frame, then between the frames of its first 300 ms), then quits.
class StartupProbe
{
public:
    static bool enabled();
    static void mark(const char *phase);
    // Prints "<name> <value>", for a check of what the app found at start.
    static void report(const char *name, const QString &value);
    static void watch(QQuickWindow *window);
};
