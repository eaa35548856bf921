#pragma once

#include <QString>

namespace Store {

// The key of the mirroring choice in the iCloud key-value store.
inline const QString iCloudSyncKey = QStringLiteral("icloud_sync");

// Whether saved bills are to be mirrored to iCloud: the stored choice,
// false when absent, read afresh each time. When it is false the iCloud
// account check is started as well; its answer only prints a line.
bool sync();

// Starts the iCloud account check and returns false at once; the answer
// prints "--> user has icloud account" or "--> iCloud not available " and
// the answer's error.
bool userHas_iCloudAccount();

} // namespace Store
