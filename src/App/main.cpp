#include "VarnelApp.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarnelPlugin)

int main(int argc, char *argv[])
{
    // Qt Quick's software renderer draws these screens the same as OpenGL
    // and well inside a frame, and starts in about half the time with less
    // than half the memory where OpenGL runs on Mesa's software rasterizer
    // (bench_StartupBench). A renderer the user chose still holds.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return VarnelApp::main(argc, argv);
}
