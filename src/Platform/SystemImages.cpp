/*
 * Makes the app's icon set either the theme or the fallback.
 */
#include "SystemImages.h"

#include <QIcon>

namespace {
const QString ownTheme = QStringLiteral("varnel");
}

void SystemImages::prepare()
{
    const QString desktop = QIcon::themeName();
    // After a first call the current name may already be ownTheme.
    if (desktop.isEmpty() || desktop == QLatin1String("hicolor") || desktop == ownTheme)
        QIcon::setThemeName(ownTheme);
    else
        QIcon::setFallbackThemeName(ownTheme);
}
