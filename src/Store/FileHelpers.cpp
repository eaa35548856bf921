#include "FileHelpers.h"

#include "StoreOutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <limits>
#include <optional>

bool isFolder(const FileURL &url)
{
    return QFileInfo(url.path()).isDir();
}

bool fileExists(const FileURL &url)
{
    // Through a link to what it names: a dangling link names nothing.
    return !url.path().isEmpty() && QFileInfo::exists(url.path());
}

bool deleteFile(const FileURL &url, bool toTrash)
{
    const QString path = url.path();
    const QFileInfo info(path);
    if (path.isEmpty() || !(info.exists() || info.isSymLink()))
        return false;
    if (toTrash)
        return QFile::moveToTrash(path);
    // A link goes, not what it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

namespace {

std::optional<dev_t> deviceOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_dev;
}

// Copies the folder with all it holds (links as links, the owner's
// permission bits kept); on failure removes what it made.
bool copyFolder(const QString &from, const QString &to, QString *reason)
{
    const auto fail = [&](const QString &why) {
        *reason = why;
        QDir(to).removeRecursively();
        return false;
    };
    if (!QDir().mkdir(to))
        return fail(QStringLiteral("Cannot create %1").arg(to));
    QFile::setPermissions(to, QFileInfo(from).permissions());
    QDirIterator items(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QFileInfo item(items.next());
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(item.filePath());
        if (item.isSymLink()) {
            char link[4096];
            const ssize_t length = ::readlink(QFile::encodeName(item.filePath()).constData(), link, sizeof link);
            if (length < 0 || size_t(length) == sizeof link
                || ::symlink(QByteArray(link, length).constData(), QFile::encodeName(target).constData()) != 0)
                return fail(QStringLiteral("Cannot copy the link %1").arg(item.filePath()));
        } else if (item.isDir()) {
            if (!QDir().mkdir(target))
                return fail(QStringLiteral("Cannot create %1").arg(target));
            QFile::setPermissions(target, item.permissions());
        } else {
            QFile file(item.filePath());
            if (!file.copy(target))
                return fail(file.errorString());
        }
    }
    return true;
}

} // namespace

bool renameFile(const FileURL &from, const FileURL &to)
{
    // QFile refuses an existing target, where rename(2) alone would replace it.
    QFile item(from.path());
    if (item.rename(to.path()))
        return true;
    QString reason = item.errorString();
    // Across file systems QFile copies files only: a folder is copied with
    // all it holds, then removed.
    const QFileInfo source(from.path());
    const QFileInfo target(to.path());
    const std::optional<dev_t> sourceDevice = deviceOf(from.path());
    const std::optional<dev_t> targetDevice = deviceOf(target.absolutePath());
    if (source.isDir() && !source.isSymLink() && !target.exists() && !target.isSymLink() && sourceDevice
        && targetDevice && *sourceDevice != *targetDevice) {
        if (copyFolder(from.path(), to.path(), &reason)) {
            if (QDir(from.path()).removeRecursively())
                return true;
            reason = QStringLiteral("Copied to %1, but %2 could not be removed").arg(to.path(), from.path());
        }
    }
    Store::printLine(QStringLiteral("error:") + QLatin1Char(' ') + reason);
    return false;
}

namespace {

// The volume as the path itself reports it: QStorageInfo looks the path's
// mount up in /proc/self/mountinfo, which a build chroot does not list.
std::optional<struct statvfs> volumeOf(const FileURL &url)
{
    struct statvfs volume;
    if (url.path().isEmpty() || ::statvfs(QFile::encodeName(url.path()).constData(), &volume) != 0)
        return std::nullopt;
    return volume;
}

qint64 bytes(fsblkcnt_t blocks, unsigned long blockSize)
{
    constexpr auto most = quint64(std::numeric_limits<qint64>::max());
    if (blockSize != 0 && quint64(blocks) > most / blockSize)
        return std::numeric_limits<qint64>::max();
    return qint64(quint64(blocks) * blockSize);
}

} // namespace

qint64 freeDiskSpace(const FileURL &url)
{
    const std::optional<struct statvfs> volume = volumeOf(url);
    return volume ? bytes(volume->f_bavail, volume->f_frsize) : 0;
}

qint64 totalDiskSpace(const FileURL &url)
{
    const std::optional<struct statvfs> volume = volumeOf(url);
    return volume ? bytes(volume->f_blocks, volume->f_frsize) : 0;
}

FileURL userDocumentsFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return FileURL(folders.isEmpty() ? QDir::homePath() : folders.constFirst());
}

QString removeFileExt(const FileURL &url)
{
    // The last component of "/tmp/dir.d/" is "dir.d", as of "/tmp/dir.d".
    QString path = url.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path == QLatin1String("/"))
        return path;
    const QString name = path.section(QLatin1Char('/'), -1);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}
