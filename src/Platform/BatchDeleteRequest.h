#pragma once

#include "FetchRequest.h"

// Deletes the records a fetch request matches, in the store itself, without
// loading them into any context. Contexts learn of it only through a merge
// of the identifiers the result gives.
class BatchDeleteRequest
{
public:
    enum class ResultType { StatusOnly, Count, ObjectIDs };

    explicit BatchDeleteRequest(const FetchRequest &fetchRequest) : m_fetchRequest(fetchRequest) {}

    const FetchRequest &fetchRequest() const { return m_fetchRequest; }

    ResultType resultType() const { return m_resultType; }
    void setResultType(ResultType type) { m_resultType = type; }

private:
    FetchRequest m_fetchRequest;
    ResultType m_resultType = ResultType::StatusOnly;
};
