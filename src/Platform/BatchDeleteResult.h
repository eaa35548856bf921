#pragma once

#include "BatchDeleteRequest.h"
#include "ManagedObjectID.h"

#include <QVariant>

// What a batch delete did, in the form its request asked for: result() is a
// bool (done) for StatusOnly, the number of records for Count, and a
// QList<ManagedObjectID> of the deleted records for ObjectIDs.
class BatchDeleteResult
{
public:
    BatchDeleteResult(BatchDeleteRequest::ResultType type, const QList<ManagedObjectID> &deleted);

    BatchDeleteRequest::ResultType resultType() const { return m_type; }
    QVariant result() const { return m_result; }

private:
    BatchDeleteRequest::ResultType m_type;
    QVariant m_result;
};
