#include "OpenUrlAction.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenUrlAction::operator()(const QUrl &url) const
{
    return QDesktopServices::openUrl(url);
}

bool OpenUrlAction::operator()(const QString &address) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return (*this)(url);
}
