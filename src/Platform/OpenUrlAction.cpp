#include "OpenUrlAction.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenUrlAction::operator()(const QUrl &url) const
{
    return QDesktopServices::openUrl(url);
}
