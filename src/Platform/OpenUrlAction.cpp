#include "OpenUrlAction.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <memory>

void OpenUrlAction::operator()(const QUrl &url, Completion done) const
{
    // QDesktopServices starts the opener detached and never learns how it
    // ended, so an address nobody took looked opened.
    auto *opener = new QProcess(QCoreApplication::instance());
    auto told = std::make_shared<bool>(false);
    const auto tell = [done = std::move(done), told](bool opened) {
        if (*told)
            return;
        *told = true;
        if (done)
            done(opened);
    };
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QString::fromUtf8(url.toEncoded())});
    opener->setStandardInputFile(QProcess::nullDevice());
    // Standard output is the app's printed lines; the opener's complaints go
    // to standard error, as they would from a terminal.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        opener->deleteLater();
    });
    QTimer::singleShot(patienceMs, opener, [tell] { tell(true); });
    opener->start();
}

bool OpenUrlAction::operator()(const QString &address, Completion done) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    (*this)(url, std::move(done));
    return true;
}
