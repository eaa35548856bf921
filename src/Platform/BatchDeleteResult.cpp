/*
 * Converts the deleted identifiers once, on construction, into the variant the result type calls
 * for.
 */
#include "BatchDeleteResult.h"

BatchDeleteResult::BatchDeleteResult(BatchDeleteRequest::ResultType type, const QList<ManagedObjectID> &deleted)
    : m_type(type)
{
    switch (type) {
    case BatchDeleteRequest::ResultType::StatusOnly:
        // The list is ignored here, so deleting nothing still gives true.
        m_result = true;
        break;
    case BatchDeleteRequest::ResultType::Count:
        m_result = qint64(deleted.size());
        break;
    case BatchDeleteRequest::ResultType::ObjectIDs:
        m_result = QVariant::fromValue(deleted);
        break;
    }
}
