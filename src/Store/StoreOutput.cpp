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

void Store::fatalError(const QString &message)
{
    std::fflush(stdout);
    StandardOutput::printLine(message, stderr);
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
