#include "FileURL.h"

#include "StoreOutput.h"

#include <QFileInfo>
#include <QLocale>

namespace {

std::optional<QDateTime> dateAttribute(const std::optional<QVariantMap> &attributes, const QString &key)
{
    if (!attributes)
        return std::nullopt;
    const QVariant value = attributes->value(key);
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime();
}

} // namespace

FileURL FileURL::fromUrl(const QUrl &url)
{
    return url.isLocalFile() ? FileURL(url.toLocalFile()) : FileURL();
}

std::optional<QVariantMap> FileURL::attributes() const
{
    QFileInfo info(m_path);
    // The item itself, as a link when it is one; a dangling link still exists.
    if (m_path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        Store::printLine(QStringLiteral("FileAttribute error: ")
                         + QStringLiteral("The file \"%1\" does not exist.").arg(m_path));
        return std::nullopt;
    }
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
