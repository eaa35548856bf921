/*
 * Builds the version text from two entries of a bundle's information, each with its own
 * placeholder; the overloads without an argument read the main bundle.
 */
#include "AppVersion.h"

#include "Bundle.h"

namespace {

QString textOr(const Bundle &bundle, const QString &key, const QString &fallback)
{
    const QVariant value = bundle.objectForInfoDictionaryKey(key);
    // The type is tested, not converted: a number stored under the key gives the fallback.
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

} // namespace

QString AppVersion::release(const Bundle &bundle)
{
    return textOr(bundle, QStringLiteral("CFBundleShortVersionString"), QStringLiteral("x.x"));
}

QString AppVersion::build(const Bundle &bundle)
{
    return textOr(bundle, QStringLiteral("CFBundleVersion"), QStringLiteral("x"));
}

QString AppVersion::version(const Bundle &bundle)
{
    const QString first = release(bundle);
    // With both entries absent this gives "x.x.x".
    return first + QLatin1Char('.') + build(bundle);
}

QString AppVersion::release() { return release(Bundle::main()); }
QString AppVersion::build() { return build(Bundle::main()); }
QString AppVersion::version() { return version(Bundle::main()); }
