#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Applies the stored colour theme to the app's first window: 2 dark, 1 light,
// anything else follows the desktop: its portal's light or dark preference
// when it states one, else the platform theme's own palette, with the shades
// that would not read moved until they do. Fusion draws every control from
// the window's palette, so the palette is the whole theme.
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
    // The palette with every text colour readable on what the screens draw
    // it on and the outline colours (mid, and highlight for focus frames and
    // checked tracks) visible against the window and the base; a colour that
    // already reads stays as it is, and no background changes.
    static QPalette readablePalette(const QPalette &palette);
    // The palette a window's controls are drawn with, in every group.
    static QPalette windowPalette(QQuickWindow *window);
    // What Fusion paints a button's face with in that group, behind its
    // text: the two ends of its gradient, hovered or not, and pressed.
    static QList<QColor> buttonFaces(const QPalette &palette, QPalette::ColorGroup group);
};
