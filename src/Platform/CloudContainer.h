#pragma once

#include "CloudDatabase.h"

#include <QString>

#include <functional>
#include <optional>

// The user's iCloud container: the account check and the private database.
// There is no iCloud on this system, so every request is answered, on a
// worker thread and after the call has returned, with "no account" and an
// error saying that iCloud is not available here.
class CloudContainer
{
public:
    enum class AccountStatus { CouldNotDetermine, Available, Restricted, NoAccount, TemporarilyUnavailable };
    using AccountStatusHandler =
        std::function<void(AccountStatus status, const std::optional<QString> &errorDescription)>;

    // The app's own container.
    static CloudContainer defaultContainer();
    explicit CloudContainer(const QString &identifier) : m_identifier(identifier) {}

    QString containerIdentifier() const { return m_identifier; }

    // Asks for the status of the user's account; completion runs on a
    // worker thread.
    void accountStatus(AccountStatusHandler completion) const;

    CloudDatabase privateCloudDatabase() const { return CloudDatabase(m_identifier); }

    // The text of the error every request of this system answers with.
    static QString unavailableDescription();

    // Blocks until every answer given so far has run. The worker is also
    // joined when the process ends, so no answer outlives it half-done.
    static void waitForPendingAnswers();

    // Runs an answer on the worker thread (for the database too).
    static void answer(std::function<void()> reply);

private:
    QString m_identifier;
};
