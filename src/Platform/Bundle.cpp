/*
 * Looks up information keys and files below one root, which may be a Qt resource path or a folder
 * on disk.
 */
#include "Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

Bundle::Bundle(const QString &rootPath) : m_root(rootPath)
{
    QFile file(QDir(m_root).filePath(QStringLiteral("Info.json")));
    // A missing or malformed Info.json leaves m_info empty, so each key then reads as absent.
    if (file.open(QIODevice::ReadOnly))
        m_info = QJsonDocument::fromJson(file.readAll()).object();
}

const Bundle &Bundle::main()
{
    static const Bundle bundle(QStringLiteral(":/Varnel/Bundle"));
    return bundle;
}

QVariant Bundle::objectForInfoDictionaryKey(const QString &key) const
{
    const auto it = m_info.constFind(key);
    if (it == m_info.constEnd())
        return {};
    return it->toVariant();
}

QUrl Bundle::urlForResource(const QString &name, const QString &extension) const
{
    QString file = extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
    // A name with a leading slash ("/Sounds/chime.wav") still lies inside the
    // bundle, never at the root of the file system.
    while (file.startsWith(QLatin1Char('/')))
        file.remove(0, 1);
    const QString path = QDir(m_root).filePath(file);
    if (!QFileInfo::exists(path))
        return {};
    // The path already starts with a colon, so ":/Varnel/Bundle/a.wav" becomes
    // "qrc:/Varnel/Bundle/a.wav"; localPath() reverses this by putting the colon back before the
    // URL's path.
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

QString Bundle::localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}
