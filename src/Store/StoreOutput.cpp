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
    std::fflush(stdout);
    StandardOutput::printLine(message, stderr);
    if (g_presenter)
        g_presenter(message, storePath);
    UserDefaults::standard().synchronize();
    UbiquitousKeyValueStore::defaultStore().synchronize();
    // No destructors: the stop may come from deep inside the event loop.
    std::_Exit(EXIT_FAILURE);
}

QString Store::unresolvedErrorMessage(const ObjectStoreError &error)
{
    return QStringLiteral("Unresolved error ") + error.description() + QStringLiteral(", ")
        + error.userInfoDescription();
}
