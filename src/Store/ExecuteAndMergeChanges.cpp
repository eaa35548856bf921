/*
 * Deletes records in bulk in the store, then tells the context which ones went.
 */
#include "ExecuteAndMergeChanges.h"

#include "BatchDeleteResult.h"
#include "ManagedObjectContext.h"

void Store::executeAndMergeChanges(ManagedObjectContext &context, BatchDeleteRequest &request)
{
    // The merge needs the deleted records' ids, so this replaces any result type the caller had
    // set.
    request.setResultType(BatchDeleteRequest::ResultType::ObjectIDs);
    const BatchDeleteResult result = context.execute(request);
    QList<ManagedObjectID> deleted;
    if (result.result().canConvert<QList<ManagedObjectID>>())
        deleted = result.result().value<QList<ManagedObjectID>>();
    ManagedObjectContext::mergeChanges({{ManagedObjectContext::deletedObjectsKey, deleted}}, {&context});
}
