/*
 * Writes small Info.json files into temporary bundles and compares the version text AppVersion
 * builds from them, then checks the version of the app's own bundle.
 */
#include "AppVersion.h"
#include "Bundle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(AppVersion, FallsBackPerKeyWhenAValueIsMissingOrNotText)
{
    struct Case
    {
        const char *info; // nullptr: the bundle has no Info.json
        const char *version;
    };
    // Each key falls back by itself: the short version to "x.x", the build to "x". Numbers and
    // null count as missing because only JSON strings are taken, so 2.1 and 14 without quotes give
    // "x.x.x".
    const Case cases[] = {
        {R"({"CFBundleShortVersionString": "2.1", "CFBundleVersion": "14"})", "2.1.14"},
        {R"({"CFBundleShortVersionString": "2.1"})", "2.1.x"},
        {R"({"CFBundleVersion": "14"})", "x.x.14"},
        {R"({})", "x.x.x"},
        {nullptr, "x.x.x"},
        {R"({"CFBundleShortVersionString": 2.1, "CFBundleVersion": 14})", "x.x.x"},
        {R"({"CFBundleShortVersionString": "2.1", "CFBundleVersion": null})", "2.1.x"},
        {"not json", "x.x.x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.info ? c.info : "no Info.json");
        // A new folder for each case, so the nullptr case cannot find the Info.json of the one
        // before.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (c.info) {
            QFile file(dir.filePath(QStringLiteral("Info.json")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.info);
        }
        const Bundle bundle(dir.path());
        EXPECT_EQ(AppVersion::version(bundle), QString::fromUtf8(c.version));
    }
}

TEST(AppVersion, MainBundleCarriesTheBuiltVersion)
{
    const QString version = AppVersion::version();
    // The first two parts must be digits, so the fallback "x.x" fails here, while the build may be
    // any word.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\w+$")).match(version).hasMatch()) << version.toStdString();
    EXPECT_EQ(version, AppVersion::release() + QLatin1Char('.') + AppVersion::build());
}
