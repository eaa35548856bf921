/*
 * Checks the file helpers against real files: attributes, existence, deleting, renaming, disk
 * space and names. The fixture gives its tests a fresh temporary folder holding an empty "folder"
 * and a 12-byte march.txt, and at() and write() take names relative to it. Many calls run inside
 * printedBy(), so that both the result and the exact output are compared, silence included. A few
 * tests need more than that folder: the desktop trash under XDG_DATA_HOME, a second file system at
 * /dev/shm, or a folder in /tmp that another user can reach.
 */
#include "FileHelpers.h"
#include "FileURL.h"

#include "PrintedBy.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

class FileHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        write(QStringLiteral("march.txt"), "twelve bytes");
    }

    // Only builds the path. The item may be missing, and the name may lead into subfolders, as in
    // "trip/receipts/bill.txt".
    FileURL at(const QString &name) const { return FileURL(dir.filePath(name)); }

    // Replaces the content of an existing file. It returns void because ASSERT_TRUE needs that,
    // and a failed open ends only this function, not the test that called it. The file is closed,
    // and its bytes written out, when `file` goes out of scope.
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Removes the folder with all that a test left in it when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileHelpers, AttributesOfAFileAndOfAMissingOne)
{
    const FileURL march = at(QStringLiteral("march.txt"));
    EXPECT_EQ(printedBy([&] {
                  EXPECT_EQ(march.fileSize(), 12u);
                  // The expected text comes from the same locale call, so the check does not
                  // depend on the decimal separator of the machine.
                  EXPECT_EQ(march.fileSizeString(), QLocale().formattedDataSize(12, 1, QLocale::DataSizeSIFormat));
                  ASSERT_TRUE(march.modifiedDate().has_value());
                  EXPECT_LE(march.modifiedDate()->secsTo(QDateTime::currentDateTime()), 60);
              }),
              "");

    const FileURL missing = at(QStringLiteral("missing.txt"));
    // The whole output is compared with this one line, so each getter called on the missing file
    // must report the error exactly once and then give its empty value: no date, 0 or "0 bytes".
    const std::string line = QStringLiteral("FileAttribute error: The file \"%1\" does not exist.\n").arg(missing.path()).toStdString();
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.attributes().has_value()); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(missing.fileSize(), 0u); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(missing.fileSizeString(), QStringLiteral("0 bytes")); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.creationDate().has_value()); }), line);
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(missing.modifiedDate().has_value()); }), line);
}

// A link counts as what it names.
TEST_F(FileHelpers, FolderFileOrNothing)
{
    // A relative link target is resolved from the folder that holds the link, so "folder" here
    // means the one made in SetUp().
    ASSERT_TRUE(QFile::link(QStringLiteral("folder"), dir.filePath(QStringLiteral("folder link"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("march.txt"), dir.filePath(QStringLiteral("file link"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), dir.filePath(QStringLiteral("dangling link"))));
    struct Case
    {
        const char *name;
        bool exists;
        bool folder;
    } const cases[] = {{"folder", true, true},          {"march.txt", true, false},  {"missing", false, false},
                       {"folder link", true, true},     {"file link", true, false},  {"dangling link", false, false},
                       {"march.txt/inside", false, false}};
    // "march.txt/inside" leads through a file as if it were a folder. It has to count as missing,
    // not as march.txt.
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
    // Gives the folder some content, so that deleting it has to remove what it holds too.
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
        // Holds for the failed cases as well, because those items were missing from the start.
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
    // Five bytes is the length of "april". If march.txt had replaced the file, the size would be
    // 12.
    EXPECT_EQ(at(QStringLiteral("april.txt")).fileSize(), 5u);

    EXPECT_EQ(printedBy([&] { EXPECT_TRUE(renameFile(at(QStringLiteral("march.txt")), at(QStringLiteral("may.txt")))); }),
              "");
    EXPECT_FALSE(fileExists(at(QStringLiteral("march.txt"))));
    EXPECT_EQ(at(QStringLiteral("may.txt")).fileSize(), 12u);
}

namespace {

// The bytes statvfs(3) reports for the path; 0 where it fails.
std::pair<qint64, qint64> statvfsOf(const QString &path)
{
    struct statvfs volume;
    // An empty path gives the same pair of zeros as a failed call.
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &volume) != 0)
        return {0, 0};
    // The free space comes first, then the total. f_bavail counts the blocks open to ordinary
    // users, and both counts are in units of f_frsize: 1000 blocks of 4096 bytes make 4,096,000.
    return {qint64(volume.f_bavail * volume.f_frsize), qint64(volume.f_blocks * volume.f_frsize)};
}

} // namespace

// Also where /proc/self/mountinfo lists no mount for the path (a build chroot).
TEST_F(FileHelpers, DiskSpaceIsWhatTheVolumeOfThePathReports)
{
    // A link to the folder itself, so the volume has to be found through the link.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("link"))));
    const QString paths[] = {dir.path(), dir.filePath(QStringLiteral("link")), dir.filePath(QStringLiteral("march.txt")),
                             QStringLiteral("/no/such/volume"), QString()};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Measured on both sides of the helper calls, because the free space can move between
        // them. The helper's answer has to lie between the two readings, give or take the slack of
        // 268,435,456 bytes.
        const auto before = statvfsOf(path);
        const qint64 free = freeDiskSpace(FileURL(path));
        const qint64 total = totalDiskSpace(FileURL(path));
        const auto after = statvfsOf(path);
        EXPECT_EQ(total, before.second);
        // Other programs write to the volume meanwhile.
        constexpr qint64 slack = 256 << 20;
        EXPECT_GE(free, std::min(before.first, after.first) - slack);
        EXPECT_LE(free, std::max(before.first, after.first) + slack);
        // The slack alone would accept some free bytes for a path that does not exist. Zero must
        // therefore go with zero.
        EXPECT_EQ(free > 0, before.first > 0);
    }
    EXPECT_GT(totalDiskSpace(FileURL(dir.path())), 0);
    EXPECT_EQ(totalDiskSpace(FileURL(QString())), 0);
}

// rename(2) cannot cross file systems: the folder is copied with all it
// holds, then removed.
TEST_F(FileHelpers, RenameMovesAFolderOntoAnotherFileSystem)
{
    // Equal device numbers mean that both folders are on one file system. A plain rename would
    // then do and the copy would not be tested, so the test skips.
    struct stat here, shm;
    if (::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 || ::stat("/dev/shm", &shm) != 0
        || here.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system at /dev/shm";
    QTemporaryDir other(QStringLiteral("/dev/shm/varnel-test-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    const QString trip = other.filePath(QStringLiteral("trip"));
    ASSERT_TRUE(QDir().mkpath(trip + QStringLiteral("/receipts")));
    QFile bill(trip + QStringLiteral("/receipts/bill.txt"));
    ASSERT_TRUE(bill.open(QIODevice::WriteOnly));
    bill.write("bill");
    // Closed before the move, so the four bytes are in the file when it is copied.
    bill.close();
    // The target is relative to the link's own folder. After the move it must name the bill in the
    // new place, which the check of symLinkTarget() below confirms; a link rewritten to the old
    // absolute path would fail it.
    ASSERT_TRUE(QFile::link(QStringLiteral("receipts/bill.txt"), trip + QStringLiteral("/latest")));

    const FileURL moved = at(QStringLiteral("trip"));
    EXPECT_EQ(printedBy([&] { EXPECT_TRUE(renameFile(FileURL(trip), moved)); }), "");
    EXPECT_FALSE(QFileInfo::exists(trip));
    EXPECT_EQ(at(QStringLiteral("trip/receipts/bill.txt")).fileSize(), 4u);
    EXPECT_EQ(QFileInfo(moved.path() + QStringLiteral("/latest")).symLinkTarget().toStdString(),
              (moved.path() + QStringLiteral("/receipts/bill.txt")).toStdString());

    // Onto an existing item it fails as on one file system, and nothing moves.
    ASSERT_TRUE(QDir().mkpath(trip));
    // "folder" comes from SetUp(). The refusal has to print the same line as a rename within one
    // file system.
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(renameFile(FileURL(trip), at(QStringLiteral("folder")))); }),
              "error: Destination file exists\n");
    EXPECT_TRUE(QFileInfo(trip).isDir());
}

// What a user who may not enter a folder learns of the item in it: not that
// it is missing, and no free space.
TEST(FileHelpersUnprivileged, AnItemInAFolderTheUserMayNotEnter)
{
    QTemporaryDir reachable(QStringLiteral("/tmp/varnel-test-XXXXXX"));
    ASSERT_TRUE(reachable.isValid());
    // QTemporaryDir makes a folder that only its owner may enter. Others get read and enter rights
    // here, so that the refusal comes from the inner folder alone.
    ASSERT_TRUE(QFile::setPermissions(reachable.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
    const QString locked = reachable.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile inside(locked + QStringLiteral("/bill.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    // Done last, since the file inside could not be created once its folder is closed.
    ASSERT_TRUE(QFile::setPermissions(locked, {}));

    const FileURL item(inside.fileName());
    // The lambda gathers everything into one string, so the comparison is made outside it. The
    // order is the printed line, the free space, the total space and whether the file exists.
    const QString seen = asUnprivilegedUser([&] {
        const std::string printed = printedBy([&] { (void)item.fileSize(); });
        return QString::fromStdString(printed) + QString::number(freeDiskSpace(item)) + QLatin1Char(' ')
            + QString::number(totalDiskSpace(item)) + QLatin1Char(' ') + QString::number(fileExists(item));
    });
    EXPECT_EQ(seen.toStdString(),
              QStringLiteral("FileAttribute error: The file \"%1\" is not accessible.\n0 0 0").arg(item.path()).toStdString());
    // Gives the owner access again, so that the temporary folder can be removed with its content.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FileHelpersNames, RemoveFileExtAndTheDocumentsFolder)
{
    // Only the last extension goes: "archive.tar.gz" gives "archive.tar". A leading dot starts a
    // name, not an extension, so ".profile" stays whole. Closing slashes are ignored, and the root
    // keeps its slash.
    struct Case
    {
        const char *path;
        const char *name;
    } const cases[] = {
        {"/tmp/march.txt", "march"}, {"/tmp/march", "march"},   {"/tmp/archive.tar.gz", "archive.tar"},
        {"/tmp/.profile", ".profile"}, {"/tmp/dir.d/", "dir"},    {"/tmp/dir.d//", "dir"},
        {"/", "/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(removeFileExt(FileURL(QString::fromLatin1(c.path))), QString::fromLatin1(c.name)) << c.path;
    // Only checks that there is a path, since the folder itself depends on the user's environment.
    EXPECT_FALSE(userDocumentsFolder().path().isEmpty());
}
