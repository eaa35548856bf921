#pragma once

#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

// Applies the stored colour theme to the app's first window: 2 dark, 1 light,
// anything else follows the desktop: its portal's light or dark preference
// when it states one, else the platform theme's own palette. Fusion draws
// every control from the window's palette, so the palette is the whole theme.
class Utilities : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit Utilities(QObject *parent = nullptr);

    // Reads the stored theme through a fresh settings object (not the shared
    // one) and styles only the first window; with no window it does nothing.
    Q_INVOKABLE void overrideDisplayMode();

    static QPalette darkPalette();
    static QPalette lightPalette();
};
