/*
 * Redirects the process's settings and data folders through environment variables, which Qt reads
 * later, and fixes platform plugin, time zone and locale.
 */
#include "BenchEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <unicode/locid.h>

void BenchEnvironment::prepare()
{
    // Static, so the folder lasts until the process ends and is removed then.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/varnel-bench-XXXXXX"));
    QDir().mkpath(root.path() + QStringLiteral("/config"));
    QDir().mkpath(root.path() + QStringLiteral("/data"));
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
}
