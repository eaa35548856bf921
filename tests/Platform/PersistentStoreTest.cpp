/*
 * Checks how a store file is opened: upgraded to a newer model, refused without being altered, or
 * opened for reading only. Files are made through the same container code or directly with bytes
 * and SQL, then loaded again, and the result is compared with the file's contents and its folder
 * listing. nextModel() supplies the version 2 schema that makes a version 1 file old, or a file
 * written with it too new. A separate test feeds faulty JSON to the model parser.
 */
#include "Store/StoreTestSupport.h"

#include "ManagedObjectContext.h"
#include "ObjectStoreError.h"
#include "PersistentStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace StoreTest;

namespace {

// The bundled model one version on, with two more attributes.
std::shared_ptr<const ManagedObjectModel> nextModel()
{
    QFile file(QStringLiteral(":/Varnel/Bundle/Varnel.momd"));
    // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray entities = root.value(QLatin1String("entities")).toArray();
    QJsonObject item = entities.first().toObject();
    QJsonArray attributes = item.value(QLatin1String("attributes")).toArray();
    attributes.append(QJsonObject{{"name", "currency"}, {"type", "String"}, {"optional", true}});
    // Not optional and without a default, so rows from before the upgrade need a value; the
    // upgrade test expects 0.
    attributes.append(QJsonObject{{"name", "percent"}, {"type", "Integer 32"}});
    item.insert(QLatin1String("attributes"), attributes);
    // The JSON arrays and objects taken out above are copies. Each changed level has to be put
    // back into its parent, or root would still describe the old model.
    entities.replace(0, item);
    root.insert(QLatin1String("entities"), entities);
    root.insert(QLatin1String("version"), 2);
    QString error;
    auto model = ManagedObjectModel::fromJson(QJsonDocument(root).toJson(), &error);
    EXPECT_NE(model, nullptr) << error.toStdString();
    return model;
}

// Loads a container on path with model; the error of the load, if any.
std::optional<ObjectStoreError> loadError(const QString &path, std::shared_ptr<const ManagedObjectModel> model,
                                          bool migrate)
{
    ObjectStoreContainer container(QStringLiteral("Varnel"), std::move(model));
    // A reference into the container's own list, so the settings below reach the store. They have
    // to be made before the load.
    StoreDescription &description = container.persistentStoreDescriptions().first();
    description.setUrl(QUrl::fromLocalFile(path));
    // Both options follow the one flag: a test either allows the whole automatic upgrade or none
    // of it.
    description.setOption(migrate, StoreDescription::migratePersistentStoresAutomaticallyOption);
    description.setOption(migrate, StoreDescription::inferMappingModelAutomaticallyOption);
    std::optional<ObjectStoreError> result;
    // The callback writes to a local variable that is returned right afterwards, so this relies on
    // the load reporting before loadPersistentStores returns.
    container.loadPersistentStores(
        [&result](const StoreDescription &, const std::optional<ObjectStoreError> &error) { result = error; });
    return result;
}

class StoreFile : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it.
    QString path = folder.filePath(QStringLiteral("Varnel.sqlite"));

    void saveBills(const QStringList &refs)
    {
        // The container lives only for this call, so the helper's own hold on the file ends before
        // a test opens it again.
        auto container = openStore(path);
        for (const QString &ref : refs)
            makeBill(*container->viewContext(), ref, QDateTime::currentDateTimeUtc());
        container->viewContext()->save();
    }
};

} // namespace

TEST_F(StoreFile, OlderSchemaIsUpgradedWithItsRows)
{
    saveBills({QStringLiteral("one"), QStringLiteral("two")});
    // The file records the version of its model in user_version: 1 for the bundled model, 2 once
    // it has been opened with nextModel().
    ASSERT_EQ(queryValue(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));

    auto container = openStore(path, nextModel());
    EXPECT_EQ(queryValue(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("2"));
    const QList<ManagedObject *> rows = container->viewContext()->fetch(FetchRequest(QStringLiteral("Item")));
    ASSERT_EQ(rows.size(), 2);
    // Old rows get the new columns filled in: the optional currency has no value, the required
    // percent is 0. The existing people value of 2 has to survive.
    for (const ManagedObject *row : rows) {
        EXPECT_FALSE(row->value(QStringLiteral("currency")).isValid());
        EXPECT_EQ(row->value(QStringLiteral("percent")), QVariant(0));
        EXPECT_EQ(row->value(QStringLiteral("people")), QVariant(2));
    }
    EXPECT_EQ(storedRefs(path), QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(queryValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// A file the store cannot use is never rewritten: not garbage, not another
// program's database, not a newer schema, not an older one without the
// migration options.
TEST_F(StoreFile, UnusableFilesStayAsTheyAre)
{
    // make prepares the file, then model and migrate say how it is opened, and code is the error
    // expected from that.
    struct Case
    {
        const char *name;
        std::function<void()> make;
        std::shared_ptr<const ManagedObjectModel> model;
        bool migrate;
        ObjectStoreError::Code code;
    };
    const Case cases[] = {
        {"no database", [this] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, '\x5a'));
         },
         bundledModel(), true, ObjectStoreError::StoreOpenFailed},
        {"another program's database", [this] {
             ASSERT_TRUE(executeSql(path, QStringLiteral("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x')")));
         },
         bundledModel(), true, ObjectStoreError::IncompatibleVersion},
        {"older schema, no migration", [this] { saveBills({QStringLiteral("kept")}); }, nextModel(), false,
         ObjectStoreError::IncompatibleVersion},
        {"newer schema", [this] {
             // Written with version 2 and later opened with the version 1 model. Migration is
             // allowed in this case, yet it must not lead back to an older schema.
             auto newer = openStore(path, nextModel());
             makeBill(*newer->viewContext(), QStringLiteral("kept"), QDateTime());
             newer->viewContext()->save();
         },
         bundledModel(), true, ObjectStoreError::IncompatibleVersion},
        // Reported as the damage it is, not as a schema of another model.
        {"damaged metadata page", [this] {
             saveBills({QStringLiteral("kept")});
             // SQLite tells where the metadata table begins, so the damage hits that page and
             // leaves the rest of the file intact.
             const qint64 page = queryValue(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '_store_metadata'")).toLongLong();
             const qint64 size = queryValue(path, QStringLiteral("PRAGMA page_size")).toLongLong();
             // Page 1 holds the file header and the schema table. Damage there would make the file
             // unreadable as a database, which is a different case from this one.
             ASSERT_GT(page, 1);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // SQLite counts pages from 1: with pages of 4096 bytes, page 3 starts at byte 8192.
             ASSERT_TRUE(file.seek((page - 1) * size));
             file.write(QByteArray(int(size), '\xff'));
             // Left empty by the two reads above.
             QFile::remove(path + QStringLiteral("-wal"));
             QFile::remove(path + QStringLiteral("-shm"));
         },
         bundledModel(), true, ObjectStoreError::StoreOpenFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path. A write-ahead log left by the previous case could otherwise be
        // taken for part of the new file.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        c.make();
        // Taken after make() and before the load, so a difference found later comes from the load
        // alone.
        const QByteArray before = fileBytes(path);
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);

        const std::optional<ObjectStoreError> error = loadError(path, c.model, c.migrate);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), c.code) << error->description().toStdString();
        EXPECT_EQ(fileBytes(path), before);
        // Also catches files the failed load would leave beside the store, such as a log or a
        // backup copy.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);
    }
}

TEST(ManagedObjectModel, RefusesModelsItCannotMapToTables)
{
    // In order: no text, an array instead of an object, no version, a space in the entity name, a
    // quote in an attribute name, the name "pk", the same attribute twice, and an index on an
    // attribute that does not exist.
    const char *const models[] = {
        "",
        "[]",
        R"({"entities": [{"name": "Item", "attributes": [{"name": "a", "type": "Double"}]}]})",
        R"({"version": 1, "entities": [{"name": "It em", "attributes": [{"name": "a", "type": "Double"}]}]})",
        R"({"version": 1, "entities": [{"name": "Item", "attributes": [{"name": "a\"; DROP", "type": "Double"}]}]})",
        R"({"version": 1, "entities": [{"name": "Item", "attributes": [{"name": "pk", "type": "Double"}]}]})",
        R"({"version": 1, "entities": [{"name": "Item", "attributes": [{"name": "a", "type": "Double"},
                                                                         {"name": "a", "type": "String"}]}]})",
        R"({"version": 1, "entities": [{"name": "Item", "attributes": [{"name": "a", "type": "Double"}],
                                        "indexes": [["b"]]}]})",
    };
    for (const char *json : models) {
        QString error;
        EXPECT_EQ(ManagedObjectModel::fromJson(json, &error), nullptr) << json;
        // A refusal has to come with a reason, not just a null model.
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

// A store file without write permission opens for reading: its bills are
// there, a save fails, and nothing is written or left beside it.
TEST_F(StoreFile, ReadOnlyFileOpensForReadingOnly)
{
    saveBills({QStringLiteral("one"), QStringLiteral("two")});
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = fileBytes(path);
    {
        // The block destroys the container before the file and the folder are compared, so
        // anything done on closing is covered as well.
        auto container = openStore(path);
        ManagedObjectContext &context = *container->viewContext();
        ASSERT_NE(context.persistentStore(), nullptr);
        EXPECT_TRUE(context.persistentStore()->isReadOnly());
        EXPECT_EQ(context.fetch(FetchRequest(QStringLiteral("Item"))).size(), 2);
        // Adding the bill to the context is allowed; only the save has to fail.
        makeBill(context, QStringLiteral("three"), QDateTime::currentDateTimeUtc());
        try {
            context.save();
            // Reached only if save() did not throw. Without it a save that wrongly succeeded would
            // go unnoticed here.
            ADD_FAILURE() << "a save into a read-only file succeeded";
        } catch (const ObjectStoreError &error) {
            EXPECT_EQ(error.code(), ObjectStoreError::SaveFailed);
        }
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList(QStringLiteral("Varnel.sqlite")));

    // With write permission back, it is a store like any other.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The read-only state comes from the file's permissions at opening and is not remembered from
    // the earlier load.
    auto container = openStore(path);
    EXPECT_FALSE(container->viewContext()->persistentStore()->isReadOnly());
}
