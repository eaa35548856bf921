#include "SystemImages.h"

#include <QIcon>
#include <QStandardPaths>

void SystemImages::prepare()
{
    if (!QIcon::themeName().isEmpty())
        return;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString &path : system) {
        if (!paths.contains(path))
            paths.append(path);
    }
    QIcon::setThemeSearchPaths(paths);
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setThemeName(fallback.isEmpty() ? QStringLiteral("hicolor") : fallback);
}
