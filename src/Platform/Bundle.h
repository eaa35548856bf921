#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QVariant>

// A folder of the app's own resources with its information keys (Info.json),
// like an application bundle. The main bundle is compiled into the binary;
// tests make bundles of their own from a temporary folder.
class Bundle
{
public:
    explicit Bundle(const QString &rootPath);

    static const Bundle &main();

    QString rootPath() const { return m_root; }

    // The value of an information key, or an invalid QVariant when absent.
    QVariant objectForInfoDictionaryKey(const QString &key) const;

    // The URL of the resource "name.extension" (an empty extension takes the
    // name as it stands), or an empty URL when there is no such file. The name
    // may hold sub-folders of the bundle ("/Sounds/chime.wav").
    QUrl urlForResource(const QString &name, const QString &extension) const;

    // Local path of a resource URL of this bundle (qrc URLs become ":/...").
    static QString localPath(const QUrl &url);

private:
    QString m_root;
    QJsonObject m_info;
};
