/*
 * Keeps the records of a model's entities in one SQLite file, a table per entity and a column per
 * attribute. Opening settles the access mode, then creates, upgrades or refuses the schema before
 * a caller gets the store. Reading and writing records builds SQL from model names, takes the
 * prepared statement for that text from a shared cache, binds the values, steps it and resets it
 * when its scope ends. Record and schema changes run in a transaction that rolls back unless
 * committed. Failures leave as ObjectStoreError, and opening, deleting and saving rewrap lower
 * ones under a code of their own.
 */
#include "PersistentStore.h"

#include "ObjectStoreError.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

namespace {

using Entity = ManagedObjectModel::Entity;
using AttributeType = ManagedObjectModel::AttributeType;

// A table of key and value texts; the store's identifier is the row with the key "uuid".
const char *const kMetadataTable = "_store_metadata";
// How long a connection waits for another one's lock before it fails.
const int kBusyTimeoutMs = 10000;

QString quoted(const QString &name)
{
    // Model names are plain identifiers (checked when the model is read).
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// These names define new columns and are also compared in migrateEntity with the types an existing
// table declares. Changing one here would make older stores fail to upgrade.
QString columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::Integer32:
    case AttributeType::Boolean:
    case AttributeType::Date: // milliseconds since 1970, UTC
        return QStringLiteral("INTEGER");
    case AttributeType::Double:
        return QStringLiteral("REAL");
    case AttributeType::String:
        return QStringLiteral("TEXT");
    }
    return {};
}

QString columnDefinition(const ManagedObjectModel::Attribute &attribute)
{
    QString definition = quoted(attribute.name) + QLatin1Char(' ') + columnType(attribute.type);
    // SQLite adds a NOT NULL column to an existing table only with a default that is not null.
    // createEntity uses the same text, so new and upgraded tables declare their columns alike.
    if (!attribute.optional)
        definition += QStringLiteral(" NOT NULL DEFAULT 0");
    return definition;
}

// Parameter positions count from 1. A null value is bound as NULL whatever the type, so for a
// required attribute the step then fails on the NOT NULL constraint.
int bindValue(sqlite3_stmt *stmt, int position, AttributeType type, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, position);
    switch (type) {
    case AttributeType::Integer32:
        return sqlite3_bind_int64(stmt, position, value.toInt());
    case AttributeType::Boolean:
        return sqlite3_bind_int64(stmt, position, value.toBool() ? 1 : 0);
    case AttributeType::Double:
        return sqlite3_bind_double(stmt, position, value.toDouble());
    case AttributeType::Date:
        // Only the moment is stored, not the time zone of the given value; columnValue gives it
        // back in UTC.
        return sqlite3_bind_int64(stmt, position, value.toDateTime().toMSecsSinceEpoch());
    case AttributeType::String: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is gone when this case
        // returns and the statement is stepped later.
        return sqlite3_bind_text64(stmt, position, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
    return SQLITE_MISUSE;
}

// Result columns count from 0, unlike the parameters in bindValue. NULL becomes an invalid
// QVariant, which keeps an absent value apart from 0, false or an empty text.
QVariant columnValue(sqlite3_stmt *stmt, int column, AttributeType type)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    switch (type) {
    case AttributeType::Integer32:
        return QVariant(int(sqlite3_column_int64(stmt, column)));
    case AttributeType::Boolean:
        return QVariant(sqlite3_column_int64(stmt, column) != 0);
    case AttributeType::Double:
        return QVariant(sqlite3_column_double(stmt, column));
    case AttributeType::Date:
        return QVariant(QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(stmt, column), Qt::UTC));
    case AttributeType::String: {
        // The text is asked for before its size: this call may convert the value to UTF-8, and
        // sqlite3_column_bytes then counts the converted bytes.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    }
    return {};
}

// Resets a cached statement when the scope ends, however it ends.
class Reset
{
public:
    explicit Reset(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~Reset()
    {
        // A statement left in the middle of its rows would keep its read open, and old bindings
        // would carry over to the next user of the cached statement. The result of the reset is
        // ignored, since it only repeats the error of the last step.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // A copy would reset the statement a second time, perhaps while someone else is using it.
    Reset(const Reset &) = delete;
    Reset &operator=(const Reset &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

ObjectStoreError sqliteError(ObjectStoreError::Code code, const QString &what, int sqliteCode, const QString &message,
                             const QString &path)
{
    QVariantMap info;
    // open reads the code back under this key to tell a damaged file from other failures, so the
    // key must stay the same in both places.
    info.insert(QStringLiteral("NSSQLiteErrorDomain"), sqliteCode);
    info.insert(QStringLiteral("reason"), message);
    info.insert(QStringLiteral("NSFilePath"), path);
    return ObjectStoreError(code, what, info);
}

} // namespace

// Returns a store whose schema fits the model and whose identifier is set, or throws
// ObjectStoreError; it never returns null or a half-prepared store.
std::shared_ptr<PersistentStore> PersistentStore::open(const StoreDescription &description,
                                                       std::shared_ptr<const ManagedObjectModel> model)
{
    const QString path = description.url().toLocalFile();
    // A URL that is not a local file gives an empty path too. SQLite would take an empty name as a
    // request for a temporary database that vanishes on closing.
    if (path.isEmpty())
        throw ObjectStoreError(ObjectStoreError::StoreOpenFailed, QStringLiteral("The store has no file location."));
    const QString folder = QFileInfo(path).absolutePath();
    // SQLite creates a missing file but not the folders above it. mkpath also succeeds when the
    // folder is already there.
    if (!QDir().mkpath(folder)) {
        throw ObjectStoreError(ObjectStoreError::StoreOpenFailed,
                               QStringLiteral("The folder of the store cannot be made."),
                               {{QStringLiteral("NSFilePath"), folder}});
    }

    // A store file without write permission is the user's choice: it is
    // opened for reading only, so that its bills can still be read, and
    // without leaving journal files of its mode behind.
    const QFileInfo file(path);
    // A missing file is not read-only, so it can be created. The permission bits are looked at as
    // well because isWritable holds for the superuser even where no write bit is set.
    const bool readOnly = file.exists()
        && (!file.isWritable() || !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
    QByteArray name = QFile::encodeName(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (readOnly) {
        // Without a write-ahead log left to read, nothing else can change
        // a file no one may write: it is read as it stands.
        const bool logLeft = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
        // Both parameters need the URI form, and toEncoded escapes a "?" or "#" in the path that
        // would otherwise end it. A log with content may hold commits that the main file lacks;
        // immutable=1 would pass over them, so mode=ro is used then. A missing log has size 0.
        name = QUrl::fromLocalFile(path).toEncoded() + (logLeft ? "?mode=ro" : "?immutable=1");
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    sqlite3 *db = nullptr;
    // One connection is used by one thread only.
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails; it has the fuller message and
        // must still be closed. Without one, only the general text for the code is left, and
        // closing null does nothing.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw sqliteError(ObjectStoreError::StoreOpenFailed, QStringLiteral("The store file cannot be opened."), rc,
                          message, path);
    }
    // From here the store owns the connection: when prepareSchema throws, the pointer goes out of
    // scope and the destructor closes the file.
    std::shared_ptr<PersistentStore> store(new PersistentStore(db, path, std::move(model)));
    store->m_readOnly = readOnly;
    try {
        store->prepareSchema(description);
    } catch (const ObjectStoreError &error) {
        // Pass on the failure of opening, not the bare SQL one.
        if (error.code() == ObjectStoreError::IncompatibleVersion || error.code() == ObjectStoreError::MigrationFailed
            || error.code() == ObjectStoreError::StoreOpenFailed)
            throw;
        // The low byte of an extended code is its basic code: SQLITE_CORRUPT_INDEX is 779, and 779
        // & 0xff is 11, SQLITE_CORRUPT.
        const bool damaged = (error.userInfo().value(QStringLiteral("NSSQLiteErrorDomain")).toInt() & 0xff) == SQLITE_CORRUPT;
        throw ObjectStoreError(ObjectStoreError::StoreOpenFailed,
                               damaged ? QStringLiteral("The store file is damaged.")
                                       : QStringLiteral("The store file cannot be opened."),
                               error.userInfo());
    }
    return store;
}

PersistentStore::PersistentStore(sqlite3 *db, const QString &path, std::shared_ptr<const ManagedObjectModel> model)
    : m_db(db), m_path(path), m_model(std::move(model))
{
    // Results now carry detail above the low byte, so a test for a kind of error has to mask with
    // 0xff, while SQLITE_OK, SQLITE_ROW and SQLITE_DONE compare directly.
    sqlite3_extended_result_codes(m_db, 1);
    // Two containers of one process may open the file; a writer waits for
    // the other's transaction rather than failing at once.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

PersistentStore::~PersistentStore()
{
    // The statements go first: sqlite3_close_v2 keeps a connection alive as long as one of its
    // statements is not finalized.
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
}

// Call it straight after the failing SQLite call, because the message is the connection's latest
// and another call may replace it. It always throws, so callers go on without an else branch.
void PersistentStore::fail(int code, const QString &what) const
{
    throw sqliteError(ObjectStoreError::FetchFailed, what, code, QString::fromUtf8(sqlite3_errmsg(m_db)), m_path);
}

// Prepares a SQL text once and keeps the statement under that text until the store is destroyed.
// Callers must not finalize it and should hold a Reset while using it. Values belong in
// parameters: written into the text, each new value would add another entry to the cache.
sqlite3_stmt *PersistentStore::statement(const QString &sql)
{
    if (sqlite3_stmt *cached = m_statements.value(sql))
        return cached;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      nullptr);
    // A failed prepare leaves the cache as it was, so the same text can be tried again later.
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("The store cannot run a query."));
    m_statements.insert(sql, stmt);
    return stmt;
}

// Runs SQL that takes no parameters and whose rows nobody needs, outside the statement cache.
void PersistentStore::execute(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        // sqlite3_exec allocates the message, so it is copied into text first and freed before the
        // throw.
        sqlite3_free(message);
        throw sqliteError(ObjectStoreError::FetchFailed, QStringLiteral("The store cannot run a query."), rc, text,
                          m_path);
    }
}

PersistentStore::Transaction::Transaction(PersistentStore &store, Kind kind) : m_store(store)
{
    // BEGIN IMMEDIATE takes the write lock now, so any wait for another writer happens here under
    // the busy timeout. A plain BEGIN that turned to writing later could fail at once if another
    // connection had written since its first read.
    m_store.execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

PersistentStore::Transaction::~Transaction()
{
    // Uses sqlite3_exec directly because execute throws, which a destructor must not do while an
    // error is already on its way. The result is ignored: after some errors SQLite has rolled back
    // by itself and there is nothing left to undo.
    if (!m_committed)
        sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PersistentStore::Transaction::commit()
{
    m_store.execute("COMMIT");
    // Set only once COMMIT has succeeded; when it throws, the destructor still rolls back.
    m_committed = true;
}

PersistentStore::SchemaState PersistentStore::readSchemaState(int wanted)
{
    SchemaState state;
    {
        // One statement reads both numbers. The count covers every entry of the schema, indexes
        // included, so 0 means that nothing has been created in the file yet.
        sqlite3_stmt *stmt = statement(
            QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master)"));
        Reset reset(stmt);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            fail(rc, QStringLiteral("The store file cannot be read."));
        state.version = sqlite3_column_int(stmt, 0);
        state.tables = sqlite3_column_int64(stmt, 1);
    }
    // At another version the metadata table may not exist, and preparing a query on it would
    // throw. The identifier therefore stays empty for a new or older file.
    if (state.version == wanted)
        state.identifier = readIdentifier();
    return state;
}

std::optional<QString> PersistentStore::readIdentifier()
{
    sqlite3_stmt *stmt = statement(QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(quoted(QLatin1String(kMetadataTable))));
    Reset reset(stmt);
    // The key is a literal that lives as long as the program, so SQLite may use it without a copy;
    // -1 means it ends at its terminating null.
    sqlite3_bind_text(stmt, 1, "uuid", -1, SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE)
        fail(rc, QStringLiteral("The store file cannot be read."));
    // The table is there but has no such row. That is not an error here; the callers decide what
    // it means.
    return std::nullopt;
}

void PersistentStore::switchToWal()
{
    // The switch needs the file to itself for a moment. When another
    // connection is setting the file up, SQLite reports "busy" at once here
    // instead of waiting out the busy timeout, so this waits as that would.
    sqlite3_stmt *mode = statement(QStringLiteral("PRAGMA journal_mode=WAL"));
    QDeadlineTimer deadline(kBusyTimeoutMs);
    for (;;) {
        // Made anew in each round, so every try starts from a reset statement.
        Reset reset(mode);
        const int rc = sqlite3_step(mode);
        if (rc == SQLITE_ROW) {
            const QString journal = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)));
            if (journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                throw sqliteError(ObjectStoreError::StoreOpenFailed,
                                  QStringLiteral("The store file cannot be opened for writing."), SQLITE_CANTOPEN,
                                  QStringLiteral("journal mode stays %1").arg(journal), m_path);
            }
            return;
        }
        // Masking catches the extended forms of busy as well: SQLITE_BUSY_RECOVERY is 261, and 261
        // & 0xff is 5, SQLITE_BUSY. Any other error fails at once, and a busy one only after the
        // deadline.
        if ((rc & 0xff) != SQLITE_BUSY || deadline.hasExpired())
            fail(rc, QStringLiteral("The store file cannot be opened for writing."));
        QThread::msleep(2);
    }
}

// First reads and judges the file, then sets the journal mode, and writes the schema only when the
// version differs. Every path that returns has set m_identifier; the others throw.
void PersistentStore::prepareSchema(const StoreDescription &description)
{
    const int wanted = m_model->versionNumber();
    // An upgrade needs both options; with either one off, an older store is refused as
    // incompatible.
    const bool migrate = description.boolOption(StoreDescription::migratePersistentStoresAutomaticallyOption)
        && description.boolOption(StoreDescription::inferMappingModelAutomaticallyOption);
    auto incompatible = [this](int storeVersion, int modelVersion) {
        return sqliteError(ObjectStoreError::IncompatibleVersion,
                           QStringLiteral("The model used to open the store is incompatible with the one used to "
                                          "create the store."),
                           SQLITE_OK, QStringLiteral("store version %1, model version %2").arg(storeVersion).arg(modelVersion),
                           m_path);
    };
    auto check = [&](const SchemaState &state) {
        // With a wanted version of 3: version 4 is refused, 2 passes only if migration is on, and
        // 3 needs an identifier. Version 0 passes when the file holds nothing, and is refused when
        // it has tables, since some other program made them.
        const int version = state.version;
        if (version > wanted || (version != 0 && version < wanted && !migrate) || (version == 0 && state.tables != 0)
            || (version == wanted && !state.identifier))
            throw incompatible(version, wanted);
    };

    // Everything is read before anything is written: a file that is no
    // database, a database of another program or a schema that does not fit
    // stays untouched, journal mode included. The reads share one
    // transaction, so another opener's set-up is seen whole or not at all.
    SchemaState found;
    {
        Transaction read(*this, Transaction::Kind::Read);
        found = readSchemaState(wanted);
        read.commit();
    }
    check(found);
    if (m_readOnly) {
        // Neither creating nor upgrading is possible without writing, so only an exact version
        // will do. The identifier can be read without a test because check has refused a matching
        // version that lacks one.
        if (found.version != wanted) {
            throw sqliteError(ObjectStoreError::StoreOpenFailed,
                              QStringLiteral("The store file is read-only and cannot be set up."), SQLITE_READONLY,
                              QStringLiteral("store version %1, model version %2").arg(found.version).arg(wanted),
                              m_path);
        }
        m_identifier = *found.identifier;
        return;
    }

    // Comes after the check because it changes the file, and before the write transaction because
    // SQLite does not switch to WAL inside one.
    switchToWal();
    execute("PRAGMA synchronous=FULL");
    // The usual case for an existing store: it opens without ever taking the write lock.
    if (found.version == wanted) {
        m_identifier = *found.identifier;
        return;
    }

    // A new file, or an older schema: make or upgrade it in one transaction,
    // so a crash leaves the file as it was before. Another opener may have
    // been first: what counts is the state under the write lock.
    Transaction write(*this, Transaction::Kind::Write);
    const SchemaState current = readSchemaState(wanted);
    // Judged again because another opener may have changed the file since the first read, even to
    // a version newer than this model. If it already made the wanted version, the block below is
    // skipped and its identifier is used.
    check(current);
    if (current.version != wanted) {
        execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
                    .arg(quoted(QLatin1String(kMetadataTable)))
                    .toUtf8()
                    .constData());
        // OR IGNORE keeps the identifier of a store being upgraded; the new one goes in only if
        // there is none.
        sqlite3_stmt *uuid = statement(QStringLiteral("INSERT OR IGNORE INTO %1 (key, value) VALUES (?, ?)")
                                           .arg(quoted(QLatin1String(kMetadataTable))));
        {
            Reset reset(uuid);
            const QByteArray value = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
            sqlite3_bind_text(uuid, 1, "uuid", -1, SQLITE_STATIC);
            sqlite3_bind_text(uuid, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(uuid);
            if (rc != SQLITE_DONE)
                fail(rc, QStringLiteral("The store cannot be set up."));
        }
        // Version 0 gets here only with an empty schema, so creating tables cannot meet existing
        // ones. The version number is written after the tables but in the same transaction, so the
        // two change together.
        for (const Entity &entity : m_model->entities()) {
            if (current.version == 0)
                createEntity(entity);
            else
                migrateEntity(entity);
        }
        // The pragma takes no bound value; the version is a number of the model.
        execute(QStringLiteral("PRAGMA user_version = %1").arg(wanted).toUtf8().constData());
    }
    const std::optional<QString> identifier = readIdentifier();
    // Guards the dereference below. The code makes open report the file as damaged.
    if (!identifier)
        fail(SQLITE_CORRUPT, QStringLiteral("The store has no identifier."));
    m_identifier = *identifier;
    write.commit();
}

void PersistentStore::createIndexes(const Entity &entity)
{
    // The name is built from the entity and its columns: for an entity Item with the index (date,
    // kind) it is "Item_date_kind". IF NOT EXISTS lets an upgrade run this over a table that
    // already has some of its indexes.
    for (const QStringList &index : entity.indexes) {
        QStringList names;
        for (const QString &column : index)
            names << quoted(column);
        execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(quoted(entity.name + QLatin1Char('_') + index.join(QLatin1Char('_'))), quoted(entity.name),
                         names.join(QStringLiteral(", ")))
                    .toUtf8()
                    .constData());
    }
}

void PersistentStore::createEntity(const Entity &entity)
{
    // SQLite assigns pk itself; it is no attribute of the model, and the row queries and deletes
    // by key refer to it by this name.
    QStringList columns{QStringLiteral("pk INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const auto &attribute : entity.attributes)
        columns << columnDefinition(attribute);
    // AUTOINCREMENT: a key is never given twice, so an identifier of a
    // deleted record can never name a newer one.
    execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(entity.name), columns.join(QStringLiteral(", "))).toUtf8().constData());
    createIndexes(entity);
}

void PersistentStore::migrateEntity(const Entity &entity)
{
    QHash<QString, QString> existing; // column name -> declared type
    {
        sqlite3_stmt *stmt = statement(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        Reset reset(stmt);
        const QByteArray table = entity.name.toUtf8();
        sqlite3_bind_text(stmt, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            existing.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
        }
        if (rc != SQLITE_DONE)
            fail(rc, QStringLiteral("The store cannot be upgraded."));
    }
    // No columns means no table: the entity is new in this model version and is created whole.
    if (existing.isEmpty()) {
        createEntity(entity);
        return;
    }
    // The mapping that can be inferred: new attributes become new columns
    // (absent or zero in the old rows); dropped ones stay unused; a changed
    // type cannot be mapped.
    for (const auto &attribute : entity.attributes) {
        const auto it = existing.constFind(attribute.name);
        if (it == existing.constEnd()) {
            execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(quoted(entity.name), columnDefinition(attribute))
                        .toUtf8()
                        .constData());
        } else if (it->compare(columnType(attribute.type), Qt::CaseInsensitive) != 0) {
            // Columns added before this point do not stay: the throw leaves prepareSchema, whose
            // transaction then rolls back.
            throw sqliteError(ObjectStoreError::MigrationFailed,
                              QStringLiteral("The store cannot be upgraded to the model: no mapping can be inferred."),
                              SQLITE_OK,
                              QStringLiteral("attribute %1.%2 changed its type").arg(entity.name, attribute.name), m_path);
        }
    }
    // Runs after the columns are added, since a new index may name one of them.
    createIndexes(entity);
}

// Gives only the text, with "?" for the argument: the key date and an operator written >= in SQL
// make ' WHERE "date" >= ?'. The argument follows through bindPredicate with the same predicate.
// No predicate gives an empty text, so all rows match.
QString PersistentStore::whereClause(const Entity &entity, const Predicate *predicate) const
{
    if (!predicate)
        return {};
    // The key becomes part of the SQL text, so it has to be an attribute of the entity. SQLite may
    // also read an unknown name in double quotes as a plain string and compare with that, without
    // an error.
    if (!predicate->isValid() || entity.attributeIndex(predicate->key()) < 0) {
        throw ObjectStoreError(ObjectStoreError::InvalidRequest,
                               QStringLiteral("The predicate \"%1\" does not fit the entity %2.")
                                   .arg(predicate->predicateFormat(), entity.name));
    }
    return QStringLiteral(" WHERE %1 %2 ?").arg(quoted(predicate->key()), Predicate::sqlOperator(predicate->op()));
}

void PersistentStore::bindPredicate(sqlite3_stmt *stmt, int position, const Entity &entity,
                                    const Predicate *predicate) const
{
    if (!predicate)
        return;
    // Relies on whereClause having accepted the predicate first; an unknown key would give a
    // negative index here.
    const auto type = entity.attributes[size_t(entity.attributeIndex(predicate->key()))].type;
    const QVariant argument = ManagedObjectModel::coerced(type, predicate->argument());
    // Refused because comparing with NULL by operators such as = or < is true for no row, and the
    // query would quietly find nothing.
    if (argument.isNull()) {
        throw ObjectStoreError(ObjectStoreError::InvalidRequest,
                               QStringLiteral("The argument of \"%1\" is no %2.")
                                   .arg(predicate->predicateFormat(), ManagedObjectModel::typeName(type)));
    }
    bindValue(stmt, position, type, argument);
}

// Calls handler for each row while the statement is still being stepped. The handler must not
// start a query with the same SQL on this store, as both would share one cached statement. A query
// that does not fit the entity throws before the first row.
void PersistentStore::fetch(const Entity &entity, const Predicate *predicate, const QList<SortDescriptor> &sorts,
                            bool withValues, const RowHandler &handler)
{
    // The key is always column 0, so attribute i is read from column i + 1 below. Without values
    // the handler gets the key and an empty vector.
    QStringList columns{QStringLiteral("pk")};
    if (withValues) {
        for (const auto &attribute : entity.attributes)
            columns << quoted(attribute.name);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoted(entity.name));
    sql += whereClause(entity, predicate);
    // With no sort given there is no ORDER BY either, and the order of the rows is up to SQLite.
    if (!sorts.isEmpty()) {
        QStringList order;
        for (const SortDescriptor &sort : sorts) {
            if (entity.attributeIndex(sort.key()) < 0) {
                throw ObjectStoreError(ObjectStoreError::InvalidRequest,
                                       QStringLiteral("The entity %1 has no attribute \"%2\" to sort by.")
                                           .arg(entity.name, sort.key()));
            }
            order << quoted(sort.key()) + (sort.ascending() ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        }
        // Among equal keys, the record saved later comes first when the
        // order is descending, and last when ascending.
        order << (sorts.first().ascending() ? QStringLiteral("pk ASC") : QStringLiteral("pk DESC"));
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }

    sqlite3_stmt *stmt = statement(sql);
    Reset reset(stmt);
    bindPredicate(stmt, 1, entity, predicate);
    const int count = withValues ? int(entity.attributes.size()) : 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<QVariant> values;
        values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            values.push_back(columnValue(stmt, i + 1, entity.attributes[size_t(i)].type));
        handler(sqlite3_column_int64(stmt, 0), std::move(values));
    }
    // The loop ends on an error as well as after the last row, and only SQLITE_DONE means the
    // latter. Rows handed over before a failure are not taken back.
    if (rc != SQLITE_DONE)
        fail(rc, QStringLiteral("The store cannot be read."));
}

// Returns the values in the order of the entity's attributes, or an empty vector when no row has
// the key. The key is not selected, so attribute i is column i here.
std::vector<QVariant> PersistentStore::fetchRow(const Entity &entity, qint64 primaryKey)
{
    QStringList columns;
    for (const auto &attribute : entity.attributes)
        columns << quoted(attribute.name);
    sqlite3_stmt *stmt = statement(QStringLiteral("SELECT %1 FROM %2 WHERE pk = ?")
                                       .arg(columns.join(QStringLiteral(", ")), quoted(entity.name)));
    Reset reset(stmt);
    sqlite3_bind_int64(stmt, 1, primaryKey);
    std::vector<QVariant> values;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        values.reserve(entity.attributes.size());
        for (size_t i = 0; i < entity.attributes.size(); ++i)
            values.push_back(columnValue(stmt, int(i), entity.attributes[i].type));
    } else if (rc != SQLITE_DONE) {
        fail(rc, QStringLiteral("The store cannot be read."));
    }
    return values;
}

qint64 PersistentStore::count(const Entity &entity, const Predicate *predicate)
{
    sqlite3_stmt *stmt = statement(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(entity.name))
                                   + whereClause(entity, predicate));
    Reset reset(stmt);
    bindPredicate(stmt, 1, entity, predicate);
    const int rc = sqlite3_step(stmt);
    // count(*) gives one row even for an empty table, so anything else is a failure.
    if (rc != SQLITE_ROW)
        fail(rc, QStringLiteral("The store cannot be read."));
    return sqlite3_column_int64(stmt, 0);
}

QList<qint64> PersistentStore::batchDelete(const Entity &entity, const Predicate *predicate)
{
    // The keys first, then the rows, under one write lock: the same rows.
    // (Faster than DELETE ... RETURNING, which makes two passes itself.)
    const QString where = whereClause(entity, predicate);
    // Both statements use the same condition, and each has its own parameter to bind.
    sqlite3_stmt *select = statement(QStringLiteral("SELECT pk FROM %1").arg(quoted(entity.name)) + where);
    sqlite3_stmt *remove = statement(QStringLiteral("DELETE FROM %1").arg(quoted(entity.name)) + where);
    QList<qint64> keys;
    try {
        Transaction transaction(*this, Transaction::Kind::Write);
        {
            // The scope resets the SELECT before the rows are deleted, so no read is still open on
            // the table at that point.
            Reset reset(select);
            bindPredicate(select, 1, entity, predicate);
            int rc;
            while ((rc = sqlite3_step(select)) == SQLITE_ROW)
                keys << sqlite3_column_int64(select, 0);
            if (rc != SQLITE_DONE)
                fail(rc, QStringLiteral("The records cannot be deleted."));
        }
        {
            Reset reset(remove);
            bindPredicate(remove, 1, entity, predicate);
            const int rc = sqlite3_step(remove);
            if (rc != SQLITE_DONE)
                fail(rc, QStringLiteral("The records cannot be deleted."));
        }
        transaction.commit();
    } catch (const ObjectStoreError &error) {
        // By now the transaction has been destroyed and has rolled back, so no record is gone. The
        // details of the first error are passed on.
        throw ObjectStoreError(ObjectStoreError::SaveFailed, QStringLiteral("The records cannot be deleted."),
                               error.userInfo());
    }
    return keys;
}

// Applies deletes, updates and inserts in one transaction: either all take effect or none. The
// returned keys belong to the inserts, in their order, so a caller can match them by position.
QList<qint64> PersistentStore::save(const std::vector<Delete> &deletes, const std::vector<Update> &updates,
                                    const std::vector<Insert> &inserts)
{
    QList<qint64> keys;
    keys.reserve(qsizetype(inserts.size()));
    try {
        Transaction transaction(*this, Transaction::Kind::Write);
        // A throw from here leaves the whole save, and the transaction undoes the steps before it.
        auto step = [this](sqlite3_stmt *stmt) {
            const int rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE)
                fail(rc, QStringLiteral("The changes cannot be saved."));
        };
        for (const Delete &d : deletes) {
            sqlite3_stmt *stmt = statement(QStringLiteral("DELETE FROM %1 WHERE pk = ?").arg(quoted(d.entity->name)));
            Reset reset(stmt);
            sqlite3_bind_int64(stmt, 1, d.primaryKey);
            step(stmt);
        }
        for (const Update &u : updates) {
            QStringList sets;
            for (size_t i = 0; i < u.entity->attributes.size(); ++i) {
                // Bit i of the mask stands for attribute i: a mask of 5, binary 101, sets
                // attributes 0 and 2 and leaves the others as they are in the file.
                if (u.changedMask & (quint64(1) << i))
                    sets << quoted(u.entity->attributes[i].name) + QStringLiteral(" = ?");
            }
            // SQL does not allow an UPDATE with an empty SET list.
            if (sets.isEmpty())
                continue;
            sqlite3_stmt *stmt = statement(QStringLiteral("UPDATE %1 SET %2 WHERE pk = ?")
                                               .arg(quoted(u.entity->name), sets.join(QStringLiteral(", "))));
            Reset reset(stmt);
            // Counts only the attributes that are set, in the same order as the list above, so it
            // ends on the parameter of the key. With a mask of 5 the values take positions 1 and
            // 2, and pk takes 3.
            int position = 1;
            for (size_t i = 0; i < u.entity->attributes.size(); ++i) {
                if (u.changedMask & (quint64(1) << i))
                    bindValue(stmt, position++, u.entity->attributes[i].type, (*u.values)[i]);
            }
            sqlite3_bind_int64(stmt, position, u.primaryKey);
            // A row another container deleted meanwhile has nothing left to
            // update; that is no failure of this save.
            step(stmt);
        }
        for (const Insert &in : inserts) {
            // All attributes are named, null ones too, so each entity needs just one cached
            // INSERT. The key is left out for SQLite to assign.
            QStringList names;
            QStringList marks;
            for (const auto &attribute : in.entity->attributes) {
                names << quoted(attribute.name);
                marks << QStringLiteral("?");
            }
            sqlite3_stmt *stmt = statement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(quoted(in.entity->name), names.join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", "))));
            Reset reset(stmt);
            for (size_t i = 0; i < in.entity->attributes.size(); ++i)
                bindValue(stmt, int(i) + 1, in.entity->attributes[i].type, (*in.values)[i]);
            step(stmt);
            // Read before the next insert replaces it. An INTEGER PRIMARY KEY column is the row id
            // itself, so this is the new record's pk.
            keys << sqlite3_last_insert_rowid(m_db);
        }
        transaction.commit();
    } catch (const ObjectStoreError &error) {
        // The new keys are dropped with the exception, as the rows they named were rolled back.
        throw ObjectStoreError(ObjectStoreError::SaveFailed, QStringLiteral("The changes cannot be saved."),
                               error.userInfo());
    }
    return keys;
}
