/*
 * Picks the software renderer for Qt Quick unless one of two environment variables holds a
 * non-empty value; apply() acts on what leftToTheApp() answers.
 */
#include "RendererChoice.h"

#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSGRendererInterface>

bool RendererChoice::leftToTheApp(const QProcessEnvironment &environment)
{
    // Qt itself treats an empty value as none.
    return environment.value(QStringLiteral("QT_QUICK_BACKEND")).isEmpty()
        && environment.value(QStringLiteral("QSG_RHI_BACKEND")).isEmpty();
}

void RendererChoice::apply()
{
    if (leftToTheApp(QProcessEnvironment::systemEnvironment()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
