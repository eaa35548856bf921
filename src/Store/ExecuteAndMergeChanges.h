#pragma once

#include "BatchDeleteRequest.h"

class ManagedObjectContext;

namespace Store {

// Runs a batch delete in the store and merges the deleted records into
// context, so that it (and every live fetch on it) drops them. Throws the
// ObjectStoreError of the deletion, with nothing merged. The context is not
// saved.
void executeAndMergeChanges(ManagedObjectContext &context, BatchDeleteRequest &request);

} // namespace Store
