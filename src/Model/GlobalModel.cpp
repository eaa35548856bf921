#include "GlobalModel.h"

#include "Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>
#include <QUrl>

#ifndef VARNEL_INSTALLED_HELP_DIR
#define VARNEL_INSTALLED_HELP_DIR "../share/varnel/help"
#endif

namespace {

// The help page ships with the app, so it opens in the desktop's browser
// without a network: beside the binary in the build tree (bin/help), in the
// data folder of the prefix the binary is installed under, or in one of the
// XDG data folders. None there: the build tree's place, as before.
QString helpPageAddress()
{
    const QString index = QStringLiteral("index.html");
    const QDir binDir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                   : QDir::currentPath());
    const QString besideBinary = binDir.filePath(QStringLiteral("help/") + index);
    QString page = besideBinary;
    if (!QFileInfo::exists(page))
        page = QDir::cleanPath(binDir.filePath(QStringLiteral(VARNEL_INSTALLED_HELP_DIR "/") + index));
    if (!QFileInfo::exists(page))
        page = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("varnel/help/") + index);
    if (page.isEmpty())
        page = besideBinary;
    return QUrl::fromLocalFile(page).toString();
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

QString GlobalModel::helpNotOpenedTitle() const
{
    return tr("Help is not available");
}

QString GlobalModel::helpNotOpenedMessage() const
{
    const QUrl page(m_websiteHelp);
    return tr("The help page could not be opened: %1").arg(page.isLocalFile() ? page.toLocalFile() : page.toString());
}

GlobalModel *GlobalModelForeign::create(QQmlEngine *, QJSEngine *)
{
    return &GlobalModel::shared();
}
