/*
 * Checks that a Bundle gives its info values as text, and a URL for a resource only when the file
 * exists.
 */
#include "Bundle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(Bundle, MainBundleHoldsBothVersionKeysAsText)
{
    for (const char *key : {"CFBundleShortVersionString", "CFBundleVersion"}) {
        SCOPED_TRACE(key);
        const QVariant value = Bundle::main().objectForInfoDictionaryKey(QString::fromLatin1(key));
        // A number would also turn into a non-empty string below, so the type is checked by
        // itself.
        EXPECT_EQ(value.typeId(), QMetaType::QString);
        EXPECT_FALSE(value.toString().isEmpty());
    }
    EXPECT_FALSE(Bundle::main().objectForInfoDictionaryKey(QStringLiteral("NoSuchKey")).isValid());
}

TEST(Bundle, ResourceUrlsPointAtExistingFilesOnly)
{
    const QUrl info = Bundle::main().urlForResource(QStringLiteral("Info"), QStringLiteral("json"));
    ASSERT_FALSE(info.isEmpty());
    EXPECT_TRUE(QFile::exists(Bundle::localPath(info)));
    EXPECT_TRUE(Bundle::main().urlForResource(QStringLiteral("Missing"), QStringLiteral("wav")).isEmpty());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("beep.wav")));
    // An empty file will do, because only its existence matters.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Bundle bundle(dir.path());
    const QUrl beep = bundle.urlForResource(QStringLiteral("beep"), QStringLiteral("wav"));
    EXPECT_TRUE(beep.isLocalFile());
    EXPECT_EQ(Bundle::localPath(beep), dir.filePath(QStringLiteral("beep.wav")));
    // With an empty extension the name is taken whole, so "beep.wav" finds the same file as "beep"
    // with "wav".
    EXPECT_EQ(bundle.urlForResource(QStringLiteral("beep.wav"), QString()), beep);
}
