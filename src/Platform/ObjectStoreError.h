#pragma once

#include <QString>
#include <QVariantMap>

#include <exception>
#include <string>

// An error of the object store: what went wrong in words, a code of its
// domain, and details (the SQLite result code and message, the file).
// Thrown by every store operation that can fail.
class ObjectStoreError : public std::exception
{
public:
    enum Code {
        StoreOpenFailed = 1,        // the file cannot be opened or is no store
        IncompatibleVersion = 2,    // the store's schema does not fit the model
        MigrationFailed = 3,
        SaveFailed = 4,
        FetchFailed = 5,
        InvalidRequest = 6,         // unknown entity or attribute, bad predicate
        ValidationFailed = 7,       // a required value is missing
    };

    ObjectStoreError(Code code, const QString &localizedDescription, const QVariantMap &userInfo = {});

    static inline const QString domain = QStringLiteral("VarnelObjectStoreErrorDomain");

    Code code() const { return m_code; }
    QString localizedDescription() const { return m_description; }
    QVariantMap userInfo() const { return m_userInfo; }

    // "Error Domain=... Code=4 "..." UserInfo={...}", the error as printed.
    QString description() const;
    // "{key=value, ...}", the details as printed.
    QString userInfoDescription() const;

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Code m_code;
    QString m_description;
    QVariantMap m_userInfo;
    std::string m_what;
};
