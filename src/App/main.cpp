/*
 * Applies the renderer choice before VarnelApp::main runs, then returns its exit code.
 */
#include "RendererChoice.h"
#include "VarnelApp.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VarnelPlugin)

int main(int argc, char *argv[])
{
    RendererChoice::apply();
    return VarnelApp::main(argc, argv);
}
