/*
 * Measures contrast between colours with the WCAG formula and shifts a colour's lightness until it
 * reads on all the given backgrounds. readable() judges each candidate by its weakest ratio, and
 * ratio() flattens a translucent colour over the background before comparing luminances.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double weakest(const QColor &colour, const QList<QColor> &backgrounds)
{
    // Stays infinite without backgrounds, so readable() then returns the colour unchanged.
    double result = std::numeric_limits<double>::infinity();
    for (const QColor &background : backgrounds)
        result = std::min(result, Contrast::ratio(colour, background));
    return result;
}

} // namespace

double Contrast::luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast::ratio(const QColor &colour, const QColor &background)
{
    const double a = luminance(over(colour, background));
    const double b = luminance(background);
    // Runs from 1 for equal luminances to 21 for black on white, whichever is the lighter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Contrast::over(const QColor &colour, const QColor &background)
{
    const QColor top = colour.toRgb();
    const QColor bottom = background.toRgb();
    const float alpha = top.alphaF();
    if (alpha >= 1.0f)
        return top;
    // Black at alpha 0.5 over white gives 0.5 in each channel.
    const auto mix = [alpha](float upper, float lower) { return upper * alpha + lower * (1.0f - alpha); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

QColor Contrast::readable(const QColor &colour, const QList<QColor> &backgrounds, double minimum)
{
    if (weakest(colour, backgrounds) >= minimum)
        return colour;
    // A translucent colour is moved as it shows on the first background.
    const QColor start = backgrounds.isEmpty() ? colour : over(colour, backgrounds.constFirst());
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    start.getHslF(&hue, &saturation, &lightness);
    // QColor reports hue -1 for a grey; 0 serves as well, since its saturation is 0.
    hue = std::max(hue, 0.0f);
    for (int step = 1; step <= 255; ++step) {
        // Darker goes before lighter at each distance, so the first hit is the smallest shift:
        // from lightness 0.5, step 1 tries about 0.496, then 0.504.
        for (const int direction : {-1, 1}) {
            const float shadeLightness = lightness + static_cast<float>(direction * step) / 255.0f;
            if (shadeLightness < 0.0f || shadeLightness > 1.0f)
                continue;
            // In the 8 bits a channel is drawn with.
            const QColor shade(QColor::fromHslF(hue, saturation, shadeLightness).rgb());
            if (weakest(shade, backgrounds) >= minimum)
                return shade;
        }
    }
    // The better extreme may still fall below the minimum; a tie gives black.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return weakest(black, backgrounds) >= weakest(white, backgrounds) ? black : white;
}
