/*
 * Prints lines, builds the texts for store errors and ends the process. fatalError prints its
 * message, hands it to the presenter if one has been set, and leaves through exitNow, which
 * synchronizes both settings stores before stopping the process. The presenter is shared by the
 * whole process, and the last one set replaces the one before.
 */
#include "StoreOutput.h"

#include "ObjectStoreError.h"
#include "StandardOutput.h"
#include "UbiquitousKeyValueStore.h"
#include "UserDefaults.h"

#include <cstdio>
#include <cstdlib>

void Store::printLine(const QString &line)
{
    StandardOutput::printLine(line);
}

namespace {
Store::FailurePresenter g_presenter = nullptr;
}

void Store::setFailurePresenter(FailurePresenter presenter)
{
    g_presenter = presenter;
}

void Store::fatalError(const QString &message, const QString &storePath)
{
    // Pushes out earlier buffered output first, so it precedes the error when both streams share a
    // terminal.
    std::fflush(stdout);
    StandardOutput::printLine(message, stderr);
    if (g_presenter)
        g_presenter(message, storePath);
    // No destructors: the stop may come from deep inside the event loop.
    exitNow(EXIT_FAILURE);
}

void Store::exitNow(int status)
{
    UserDefaults::standard().synchronize();
    UbiquitousKeyValueStore::defaultStore().synchronize();
    // _Exit does not flush stdio buffers, so buffered text would be lost without this.
    std::fflush(nullptr);
    std::_Exit(status);
}

QString Store::unresolvedErrorMessage(const ObjectStoreError &error)
{
    return QStringLiteral("Unresolved error ") + error.description() + QStringLiteral(", ")
        + error.userInfoDescription();
}

void Store::printUnresolvedError(const ObjectStoreError &error)
{
    const QByteArray text = (unresolvedErrorMessage(error) + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

QString Store::failureReason(const ObjectStoreError &error)
{
    QString reason = error.localizedDescription();
    const QString detail = error.userInfo().value(QStringLiteral("reason")).toString();
    // With the text "Save failed" and the reason "disk full" the result is "Save failed (disk
    // full)".
    if (!detail.isEmpty())
        reason += QStringLiteral(" (") + detail + QLatin1Char(')');
    return reason;
}
