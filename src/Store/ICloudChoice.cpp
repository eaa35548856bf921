/*
 * Combines the stored mirroring choice with an account check that is made only for the line it
 * prints.
 */
#include "ICloudChoice.h"

#include "CloudContainer.h"
#include "StoreOutput.h"
#include "UbiquitousKeyValueStore.h"

bool Store::sync()
{
    if (UbiquitousKeyValueStore::defaultStore().boolForKey(iCloudSyncKey))
        return true;
    return userHas_iCloudAccount();
}

bool Store::userHas_iCloudAccount()
{
    CloudContainer::defaultContainer().accountStatus(
        [](CloudContainer::AccountStatus status, const std::optional<QString> &error) {
            if (status == CloudContainer::AccountStatus::Available)
                printLine(QStringLiteral("--> user has icloud account"));
            else
                printLine(QStringLiteral("--> iCloud not available ") + error.value_or(QStringLiteral("nil")));
        });
    // The same value whatever status the callback receives, so it tells nothing about whether an
    // account exists.
    return false;
}
