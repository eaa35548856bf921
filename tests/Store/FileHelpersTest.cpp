#include "FileHelpers.h"
#include "FileURL.h"

#include "PrintedBy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

class FileHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        write(QStringLiteral("march.txt"), "twelve bytes");
    }

    FileURL at(const QString &name) const { return FileURL(dir.filePath(name)); }

    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileHelpers, AttributesOfAFileAndOfAMissingOne)
{
    const FileURL march = at(QStringLiteral("march.txt"));
    EXPECT_EQ(printedBy([&] {
                  EXPECT_EQ(march.fileSize(), 12u);
                  EXPECT_EQ(march.fileSizeString(), QLocale().formattedDataSize(12, 1, QLocale::DataSizeSIFormat));
                  ASSERT_TRUE(march.modifiedDate().has_value());
                  EXPECT_LE(march.modifiedDate()->secsTo(QDateTime::currentDateTime()), 60);
              }),
              "");

    const FileURL missing = at(QStringLiteral("missing.txt"));
    const std::string line = QStringLiteral("FileAttribute error: The file \"%1\" does not exist.\n").arg(missing.path()).toStdString();
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.attributes().has_value()); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(missing.fileSize(), 0u); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(missing.fileSizeString(), QStringLiteral("0 bytes")); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.creationDate().has_value()); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.modifiedDate().has_value()); }), line);
}

TEST_F(FileHelpers, FolderFileOrNothing)
{
    struct Case
    {
        const char *name;
        bool exists;
        bool folder;
    } const cases[] = {{"folder", true, true}, {"march.txt", true, false}, {"missing", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileExists(at(QString::fromLatin1(c.name))), c.exists);
        EXPECT_EQ(isFolder(at(QString::fromLatin1(c.name))), c.folder);
    }
}

// A failed move to the trash is a failure, like a failed removal.
TEST_F(FileHelpers, DeleteReportsWhetherTheItemWent)
{
    write(QStringLiteral("old.txt"), "old");
    write(QStringLiteral("folder/inside.txt"), "inside");
    struct Case
    {
        const char *name;
        bool toTrash;
        bool deleted;
    } const cases[] = {
        {"missing.txt", false, false}, {"missing.txt", true, false}, {"march.txt", false, true},
        {"old.txt", true, true},       {"folder", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.toTrash ? " to the trash" : " removed"));
        const FileURL item = at(QString::fromLatin1(c.name));
        EXPECT_EQ(printedBy([&] { EXPECT_EQ(deleteFile(item, c.toTrash), c.deleted); }), "");
        EXPECT_FALSE(fileExists(item));
    }
    // The trash is the desktop's, here under the test's own data folder.
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/old.txt")));
}

TEST_F(FileHelpers, RenameNeverReplacesAnExistingItem)
{
    write(QStringLiteral("april.txt"), "april");
    const std::string printed = printedBy(
        [&] { EXPECT_FALSE(renameFile(at(QStringLiteral("march.txt")), at(QStringLiteral("april.txt")))); });
    EXPECT_EQ(printed, "error: Destination file exists\n");
    EXPECT_TRUE(fileExists(at(QStringLiteral("march.txt"))));
    EXPECT_EQ(at(QStringLiteral("april.txt")).fileSize(), 5u);

    EXPECT_EQ(printedBy([&] { EXPECT_TRUE(renameFile(at(QStringLiteral("march.txt")), at(QStringLiteral("may.txt")))); }),
              "");
    EXPECT_FALSE(fileExists(at(QStringLiteral("march.txt"))));
    EXPECT_EQ(at(QStringLiteral("may.txt")).fileSize(), 12u);
}

TEST_F(FileHelpers, DiskSpaceOfTheTemporaryFolderAndOfNowhere)
{
    const FileURL temporary(dir.path());
    EXPECT_GT(freeDiskSpace(temporary), 0);
    EXPECT_GT(totalDiskSpace(temporary), 0);
    EXPECT_LE(freeDiskSpace(temporary), totalDiskSpace(temporary));
    EXPECT_EQ(freeDiskSpace(FileURL(QStringLiteral("/no/such/volume"))), 0);
    EXPECT_EQ(totalDiskSpace(FileURL()), 0);
}

TEST(FileHelpersNames, RemoveFileExtAndTheDocumentsFolder)
{
    struct Case
    {
        const char *path;
        const char *name;
    } const cases[] = {
        {"/tmp/march.txt", "march"}, {"/tmp/march", "march"}, {"/tmp/archive.tar.gz", "archive.tar"},
        {"/tmp/.profile", ".profile"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(removeFileExt(FileURL(QString::fromLatin1(c.path))), QString::fromLatin1(c.name)) << c.path;
    EXPECT_FALSE(userDocumentsFolder().path().isEmpty());
}
