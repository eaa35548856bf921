/*
 * Formats a store error's domain, code, words and details into one printable line.
 */
#include "ObjectStoreError.h"

#include <QStringList>

ObjectStoreError::ObjectStoreError(Code code, const QString &localizedDescription, const QVariantMap &userInfo)
    : m_code(code), m_description(localizedDescription), m_userInfo(userInfo)
{
    m_what = description().toStdString();
}

QString ObjectStoreError::description() const
{
    // The message and the details go in through one arg() call, so a "%4" inside the message is
    // not taken for a place to fill.
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\" UserInfo=%4")
        .arg(domain)
        .arg(int(m_code))
        .arg(m_description, userInfoDescription());
}

QString ObjectStoreError::userInfoDescription() const
{
    QStringList parts;
    for (auto it = m_userInfo.constBegin(); it != m_userInfo.constEnd(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}
