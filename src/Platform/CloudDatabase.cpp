/*
 * Answers a zone deletion with an error through CloudContainer's worker, without using either
 * name.
 */
#include "CloudDatabase.h"

#include "CloudContainer.h"

void CloudDatabase::deleteRecordZone(const QString &, const QString &, DeleteZoneHandler completion) const
{
    CloudContainer::answer([completion = std::move(completion)] {
        if (completion)
            completion(CloudContainer::unavailableDescription());
    });
}
