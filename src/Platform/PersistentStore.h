#pragma once

#include "ManagedObjectModel.h"
#include "Predicate.h"
#include "SortDescriptor.h"
#include "StoreDescription.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite store file with a table per entity of the model. Every
// statement binds its values; the only names put into query text are those
// of the model, which admits plain identifiers only.
//
// The file is opened in WAL mode with full synchronous commits: a save that
// has returned survives a crash of the process or a loss of power. A file
// that cannot be opened, is no database, or holds a schema that does not fit
// the model is left exactly as it is.
class PersistentStore
{
public:
    // Opens (or creates) the store of description for model: makes the
    // schema of a new file, upgrades an older one when the description's
    // migration options are on. Throws ObjectStoreError.
    static std::shared_ptr<PersistentStore> open(const StoreDescription &description,
                                                 std::shared_ptr<const ManagedObjectModel> model);
    ~PersistentStore();
    PersistentStore(const PersistentStore &) = delete;
    PersistentStore &operator=(const PersistentStore &) = delete;

    // The store's own UUID, kept in the file.
    QString identifier() const { return m_identifier; }
    QString path() const { return m_path; }
    // The file has no write permission: it was opened for reading only,
    // and every save fails.
    bool isReadOnly() const { return m_readOnly; }
    const ManagedObjectModel &model() const { return *m_model; }
    std::shared_ptr<const ManagedObjectModel> sharedModel() const { return m_model; }

    using RowHandler = std::function<void(qint64 primaryKey, std::vector<QVariant> &&values)>;

    // Every row matching predicate (none: all), in the order of sorts, with
    // the values in the entity's attribute order, or none of them (only the
    // keys, read from the index alone where one fits). Throws
    // ObjectStoreError.
    void fetch(const ManagedObjectModel::Entity &entity, const Predicate *predicate,
               const QList<SortDescriptor> &sorts, bool withValues, const RowHandler &handler);
    // The values of one row; empty when there is no such row.
    std::vector<QVariant> fetchRow(const ManagedObjectModel::Entity &entity, qint64 primaryKey);
    qint64 count(const ManagedObjectModel::Entity &entity, const Predicate *predicate);
    // Deletes the matching rows in one transaction; the keys of the rows.
    QList<qint64> batchDelete(const ManagedObjectModel::Entity &entity, const Predicate *predicate);

    struct Insert
    {
        const ManagedObjectModel::Entity *entity;
        const std::vector<QVariant> *values;
    };
    struct Update
    {
        const ManagedObjectModel::Entity *entity;
        qint64 primaryKey;
        const std::vector<QVariant> *values;
        quint64 changedMask; // the attributes to write
    };
    struct Delete
    {
        const ManagedObjectModel::Entity *entity;
        qint64 primaryKey;
    };

    // Writes all changes in one transaction, or nothing of them; the new
    // keys of the inserted rows, in order. Throws ObjectStoreError.
    QList<qint64> save(const std::vector<Delete> &deletes, const std::vector<Update> &updates,
                       const std::vector<Insert> &inserts);

private:
    PersistentStore(sqlite3 *db, const QString &path, std::shared_ptr<const ManagedObjectModel> model);

    sqlite3_stmt *statement(const QString &sql);
    void execute(const char *sql);
    [[noreturn]] void fail(int code, const QString &what) const;
    void prepareSchema(const StoreDescription &description);
    void createIndexes(const ManagedObjectModel::Entity &entity);
    void createEntity(const ManagedObjectModel::Entity &entity);
    void migrateEntity(const ManagedObjectModel::Entity &entity);
    // An open transaction that rolls back when the scope ends uncommitted.
    class Transaction
    {
    public:
        enum class Kind { Read, Write };
        Transaction(PersistentStore &store, Kind kind);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        PersistentStore &m_store;
        bool m_committed = false;
    };
    struct SchemaState
    {
        int version = 0;
        qint64 tables = 0;
        std::optional<QString> identifier; // read when the version is the model's
    };
    SchemaState readSchemaState(int wanted);
    std::optional<QString> readIdentifier();
    void switchToWal();
    QString whereClause(const ManagedObjectModel::Entity &entity, const Predicate *predicate) const;
    void bindPredicate(sqlite3_stmt *stmt, int position, const ManagedObjectModel::Entity &entity,
                       const Predicate *predicate) const;

    sqlite3 *m_db;
    QString m_path;
    QString m_identifier;
    bool m_readOnly = false;
    std::shared_ptr<const ManagedObjectModel> m_model;
    QHash<QString, sqlite3_stmt *> m_statements;
};
