/*
 * Reads a path's size and dates from the file system. attributes() does the reading, and the size
 * and date accessors each pick one value from the map it builds, so every such call reads the disk
 * again and, on failure, prints the reason again.
 */
#include "FileURL.h"

#include "StoreOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Why the item's attributes could not be read.
QString describe(int error, const QString &path)
{
    switch (error) {
    case ENOENT:
    // A parent in the path is not a folder, as in "/tmp/march.txt/x", so nothing can exist there.
    case ENOTDIR:
        return QStringLiteral("The file \"%1\" does not exist.").arg(path);
    case EACCES:
        return QStringLiteral("The file \"%1\" is not accessible.").arg(path);
    default:
        return QStringLiteral("The file \"%1\" could not be read: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
}

std::optional<QDateTime> dateAttribute(const std::optional<QVariantMap> &attributes, const QString &key)
{
    if (!attributes)
        return std::nullopt;
    const QVariant value = attributes->value(key);
    // A missing key gives an invalid QVariant, whose type does not match; an entry may also hold a
    // QDateTime that is itself invalid, so both are checked.
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime();
}

} // namespace

FileURL FileURL::fromUrl(const QUrl &url)
{
    // Any other URL becomes the empty path, which attributes() reports as a file that does not
    // exist.
    return url.isLocalFile() ? FileURL(url.toLocalFile()) : FileURL();
}

std::optional<QVariantMap> FileURL::attributes() const
{
    // The item itself, as a link when it is one; a dangling link still exists.
    struct stat status;
    if (m_path.isEmpty() || ::lstat(QFile::encodeName(m_path).constData(), &status) != 0) {
        // With an empty path lstat() was not called and errno would be left over from something
        // else, so ENOENT is used. Otherwise errno is saved before the calls that build the
        // message can change it.
        const int error = m_path.isEmpty() ? ENOENT : errno;
        Store::printLine(QStringLiteral("FileAttribute error: ") + describe(error, m_path));
        return std::nullopt;
    }
    QFileInfo info(m_path);
    QVariantMap attributes;
    attributes.insert(FileAttributeKey::size, qulonglong(info.size()));
    attributes.insert(FileAttributeKey::modificationDate, info.lastModified());
    if (info.birthTime().isValid())
        attributes.insert(FileAttributeKey::creationDate, info.birthTime());
    return attributes;
}

quint64 FileURL::fileSize() const
{
    const std::optional<QVariantMap> found = attributes();
    if (!found)
        return 0;
    const QVariant size = found->value(FileAttributeKey::size);
    return size.typeId() == QMetaType::ULongLong ? size.toULongLong() : 0;
}

QString FileURL::fileSizeString() const
{
    // Decimal units, as file managers count file sizes.
    return QLocale().formattedDataSize(qint64(fileSize()), 1, QLocale::DataSizeSIFormat);
}

std::optional<QDateTime> FileURL::creationDate() const
{
    return dateAttribute(attributes(), FileAttributeKey::creationDate);
}

std::optional<QDateTime> FileURL::modifiedDate() const
{
    return dateAttribute(attributes(), FileAttributeKey::modificationDate);
}
