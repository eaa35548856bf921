#pragma once

#include <QString>

// A start-up failure as the user sees it: a small window of its own with
// the message, the store's file and a Quit button.
class StartupFailure
{
public:
    // Shows the window and returns once the user quits it (or the process
    // is asked to quit). Without a GUI application it returns at once.
    static void show(const QString &message, const QString &storePath);
};
