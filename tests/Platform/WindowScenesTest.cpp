#include "WindowScenes.h"

#include <gtest/gtest.h>

// 500 x 800 where the screen has room for it below a title bar; on a lower
// screen only the height gives way, by no more than a title bar needs.
TEST(WindowScenes, FittingSizeLowersOnlyTheHeightOnALowScreen)
{
    struct Row
    {
        QRect available;
        int lowest, highest;
    };
    const Row rows[] = {
        {QRect(0, 0, 1024, 600), 480, 540},
        {QRect(0, 0, 1366, 768), 640, 700},
        // The same laptop screen below a desktop's top panel.
        {QRect(0, 32, 1366, 736), 600, 680},
        {QRect(0, 0, 1600, 900), 800, 800},
        {QRect(0, 0, 1400, 1100), 800, 800},
        {QRect(1366, 0, 1920, 1080), 800, 800},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.available.height());
        const QSize size = WindowScenes::fittingSize(QSize(500, 800), row.available);
        EXPECT_EQ(size.width(), 500);
        EXPECT_GE(size.height(), row.lowest);
        EXPECT_LE(size.height(), row.highest);
    }
    // No screen to measure: what was wanted.
    EXPECT_EQ(WindowScenes::fittingSize(QSize(500, 800), QRect()), QSize(500, 800));
}
