#include "FileHelpers.h"

#include "StoreOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

bool isFolder(const FileURL &url)
{
    return QFileInfo(url.path()).isDir();
}

bool fileExists(const FileURL &url)
{
    const QFileInfo info(url.path());
    return info.exists() || info.isSymLink();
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

bool renameFile(const FileURL &from, const FileURL &to)
{
    // QFile refuses an existing target, where rename(2) alone would replace it.
    QFile item(from.path());
    if (item.rename(to.path()))
        return true;
    Store::printLine(QStringLiteral("error:") + QLatin1Char(' ') + item.errorString());
    return false;
}

namespace {

QStorageInfo volumeOf(const FileURL &url)
{
    QStorageInfo volume(url.path());
    volume.refresh();
    return volume;
}

qint64 orZero(qint64 bytes)
{
    return bytes > 0 ? bytes : 0;
}

} // namespace

qint64 freeDiskSpace(const FileURL &url)
{
    const QStorageInfo volume = volumeOf(url);
    return volume.isValid() && volume.isReady() ? orZero(volume.bytesAvailable()) : 0;
}

qint64 totalDiskSpace(const FileURL &url)
{
    const QStorageInfo volume = volumeOf(url);
    return volume.isValid() && volume.isReady() ? orZero(volume.bytesTotal()) : 0;
}

FileURL userDocumentsFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return FileURL(folders.isEmpty() ? QDir::homePath() : folders.constFirst());
}

QString removeFileExt(const FileURL &url)
{
    const QString name = QFileInfo(url.path()).fileName();
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}
