#pragma once

#include <QString>

#include <functional>
#include <optional>

// A database of an iCloud container. Without iCloud on this system, each
// request is answered on a worker thread with an error.
class CloudDatabase
{
public:
    // The owner name that stands for the signed-in user.
    static inline const QString currentUserDefaultName = QStringLiteral("__defaultOwner__");

    using DeleteZoneHandler = std::function<void(const std::optional<QString> &errorDescription)>;

    explicit CloudDatabase(const QString &containerIdentifier) : m_container(containerIdentifier) {}

    QString containerIdentifier() const { return m_container; }

    // Deletes the record zone zoneName of ownerName; completion runs on a
    // worker thread, with the error's description on failure.
    void deleteRecordZone(const QString &zoneName, const QString &ownerName, DeleteZoneHandler completion) const;

private:
    QString m_container;
};
