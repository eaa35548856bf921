#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// Keys of the attributes of a file or folder (FileURL::attributes()).
namespace FileAttributeKey {
inline const QString size = QStringLiteral("size");                         // qulonglong, bytes
inline const QString creationDate = QStringLiteral("creationDate");         // QDateTime, when known
inline const QString modificationDate = QStringLiteral("modificationDate"); // QDateTime
} // namespace FileAttributeKey

// A file or folder named by its path, with its attributes read from the
// file system afresh at every call.
class FileURL
{
public:
    FileURL() = default;
    explicit FileURL(const QString &path) : m_path(path) {}
    // A local file URL (file:///...); any other URL names no file.
    static FileURL fromUrl(const QUrl &url);

    QString path() const { return m_path; }
    QUrl url() const { return QUrl::fromLocalFile(m_path); }

    // The item's attributes; none, after printing "FileAttribute error: "
    // and the reason, when they cannot be read.
    std::optional<QVariantMap> attributes() const;
    // Bytes; 0 without attributes.
    quint64 fileSize() const;
    // The size as the locale writes data sizes ("0 bytes", "1.5 kB").
    QString fileSizeString() const;
    // None when the file system does not record it.
    std::optional<QDateTime> creationDate() const;
    std::optional<QDateTime> modifiedDate() const;

    bool operator==(const FileURL &other) const = default;

private:
    QString m_path;
};
