#pragma once

#include <QColor>
#include <QList>

// Contrast between colours as WCAG 2.1 measures it: text reads at 4.5:1
// against its background, a control's outline at 3:1.
class Contrast
{
public:
    static constexpr double text = 4.5;
    static constexpr double outline = 3.0;

    // The relative luminance of an opaque colour, 0 for black to 1 for white.
    static double luminance(const QColor &colour);
    // From 1 (the same luminance) to 21 (black and white), in either order.
    // A translucent colour counts as drawn over the other.
    static double ratio(const QColor &colour, const QColor &background);
    // A translucent colour drawn over an opaque one.
    static QColor over(const QColor &colour, const QColor &background);
    // The colour itself when it reaches the ratio against every background;
    // else the shade of its hue nearest to it in lightness that does, or
    // black or white when no shade does.
    static QColor readable(const QColor &colour, const QList<QColor> &backgrounds, double minimum);
};
