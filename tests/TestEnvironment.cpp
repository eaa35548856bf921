#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdlib>

namespace {
QTemporaryDir *temporaryRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/varnel-test-XXXXXX"));
    return &dir;
}
} // namespace

void TestEnvironment::prepare()
{
    const QString base = temporaryRoot()->path();
    QDir().mkpath(base + QStringLiteral("/config"));
    QDir().mkpath(base + QStringLiteral("/data"));
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("TZ", "UTC");
    setLocale("en_US");
}

QString TestEnvironment::root()
{
    return temporaryRoot()->path();
}

void TestEnvironment::setLocale(const char *locale, const char *timeZone)
{
    // As a user sets it, since the texts follow the environment's categories.
    qputenv("LC_ALL", QByteArray(locale) + ".UTF-8");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale), status);
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(timeZone, -1, US_INV)));
}
