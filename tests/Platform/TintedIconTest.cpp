/*
 * Renders a theme icon through TintedIcon and compares pixels: a tint may change the colour but
 * not the shape. SystemImages::prepare comes first in both tests, then name, size and colour are
 * set and image is asked for the result.
 */
#include "SystemImages.h"
#include "TintedIcon.h"

#include <gtest/gtest.h>

namespace {

// The pixels the icon covers, by their alpha.
QList<int> coverage(const QImage &image)
{
    // Alphas are listed row by row, so two images of one size compare position by position.
    QList<int> alphas;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            alphas.append(qAlpha(image.pixel(x, y)));
    }
    return alphas;
}

} // namespace

TEST(TintedIcon, DrawsTheThemeIconInOneColourAtItsSize)
{
    SystemImages::prepare();
    TintedIcon icon;
    icon.setName(QStringLiteral("list-add"));
    icon.setIconSize(QSizeF(22, 22));
    EXPECT_EQ(icon.implicitWidth(), 22);
    EXPECT_EQ(icon.implicitHeight(), 22);

    // Taken before a colour is set: the untinted picture that the later ones are measured against.
    const QImage own = icon.image();
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.deviceIndependentSize(), QSizeF(22, 22));

    for (const QColor &colour : {QColor(Qt::red), QColor(QStringLiteral("#20c0ff"))}) {
        SCOPED_TRACE(colour.name().toStdString());
        icon.setColor(colour);
        const QImage tinted = icon.image();
        // The same shape, every covered pixel in the colour.
        EXPECT_EQ(coverage(tinted), coverage(own));
        int covered = 0;
        for (int y = 0; y < tinted.height(); ++y) {
            for (int x = 0; x < tinted.width(); ++x) {
                const QColor pixel = tinted.pixelColor(x, y);
                // Half-covered edge pixels can lose exact colour values to rounding, so only
                // opaque ones are compared.
                if (pixel.alpha() < 255)
                    continue;
                ++covered;
                EXPECT_EQ(pixel.rgb(), colour.rgb()) << x << "," << y;
            }
        }
        // Without an opaque pixel the loop above would have compared nothing and passed.
        EXPECT_GT(covered, 0);
    }

    // Transparent stands for "no tint" and brings the first picture back, not an invisible one.
    icon.setColor(Qt::transparent);
    EXPECT_EQ(icon.image(), own);
}

TEST(TintedIcon, DrawsNothingWithoutANameASizeOrAMatchingIcon)
{
    SystemImages::prepare();
    TintedIcon icon;
    icon.setColor(Qt::red);
    EXPECT_TRUE(icon.image().isNull());
    icon.setName(QStringLiteral("list-add"));
    // A name alone is not enough: the size is still unset.
    EXPECT_TRUE(icon.image().isNull());
    icon.setIconSize(QSizeF(14, 14));
    EXPECT_FALSE(icon.image().isNull());
    icon.setName(QStringLiteral("no-such-icon-anywhere"));
    EXPECT_TRUE(icon.image().isNull());
}
