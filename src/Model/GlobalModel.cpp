#include "GlobalModel.h"

#include "Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QJSEngine>
#include <QUrl>

namespace {

// The help page ships beside the binary (build/bin/help/index.html), so it
// opens in the desktop's browser without a network.
QString helpPageAddress()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    return QUrl::fromLocalFile(QDir(dir).filePath(QStringLiteral("help/index.html"))).toString();
}

} // namespace

GlobalModel::GlobalModel()
    : m_appName(AppName)
    , m_copyrightStr(QStringLiteral("© 2026 %1").arg(CompanyName))
    , m_website(QStringLiteral("https://varnel.invalid/"))
    , m_websiteHelp(helpPageAddress())
{
}

GlobalModel &GlobalModel::shared()
{
    static GlobalModel *instance = [] {
        auto *model = new GlobalModel;
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
        return model;
    }();
    return *instance;
}

GlobalModel *GlobalModelForeign::create(QQmlEngine *, QJSEngine *)
{
    return &GlobalModel::shared();
}
