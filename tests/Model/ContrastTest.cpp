#include "Contrast.h"

#include <gtest/gtest.h>

namespace {

struct Ratio
{
    const char *colour;
    const char *background;
    double ratio;
};

} // namespace

// WCAG's own examples and limits, in either order.
TEST(Contrast, RatioAsWcagMeasuresIt)
{
    const Ratio cases[] = {
        {"#000000", "#ffffff", 21.0}, {"#ffffff", "#ffffff", 1.0},  {"#767676", "#ffffff", 4.54},
        {"#777777", "#ffffff", 4.48}, {"#ffffff", "#3daee9", 2.49}, {"#ff3b30", "#ffffff", 3.55},
    };
    for (const Ratio &c : cases) {
        EXPECT_NEAR(Contrast::ratio(QColor(c.colour), QColor(c.background)), c.ratio, 0.01) << c.colour << c.background;
        EXPECT_NEAR(Contrast::ratio(QColor(c.background), QColor(c.colour)), c.ratio, 0.01) << c.colour << c.background;
    }
    // Half-transparent black shows as mid grey on white.
    EXPECT_NEAR(Contrast::ratio(QColor(0, 0, 0, 128), QColor(Qt::white)), Contrast::ratio(QColor("#7f7f7f"), QColor(Qt::white)),
                0.02);
}

TEST(Contrast, ReadableKeepsWhatReadsAndMovesWhatDoesNotJustEnough)
{
    const QColor white(Qt::white);
    const QColor page("#eff0f1");
    EXPECT_EQ(Contrast::readable(QColor("#232627"), {white, page}, Contrast::text), QColor("#232627"));

    // Grey text on white and the light page: the nearest darker grey.
    const QColor grey = Contrast::readable(QColor("#8c9196"), {white, page}, Contrast::text);
    EXPECT_GE(Contrast::ratio(grey, white), Contrast::text);
    EXPECT_GE(Contrast::ratio(grey, page), Contrast::text);
    EXPECT_LT(Contrast::ratio(grey, page), Contrast::text + 0.15);
    EXPECT_NEAR(grey.hslHueF(), QColor("#8c9196").hslHueF(), 0.02);

    // A translucent colour comes back opaque.
    const QColor placeholder = Contrast::readable(QColor(0, 0, 0, 128), {white}, Contrast::text);
    EXPECT_EQ(placeholder.alpha(), 255);
    EXPECT_GE(Contrast::ratio(placeholder, white), Contrast::text);

    // White on a mid blue cannot get lighter: it goes dark.
    const QColor onBlue = Contrast::readable(white, {QColor("#3daee9")}, Contrast::text);
    EXPECT_GE(Contrast::ratio(onBlue, QColor("#3daee9")), Contrast::text);
    EXPECT_LT(onBlue.lightness(), 64);

    // Nothing reaches 7:1 on both black and white: the better of the two.
    const QColor either = Contrast::readable(QColor("#808080"), {QColor(Qt::black), white}, 7.0);
    EXPECT_TRUE(either == QColor(Qt::black) || either == white);
}
