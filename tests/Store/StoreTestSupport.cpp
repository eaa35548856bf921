/*
 * Gives the store tests their common tools: access to the model loader's private members,
 * ready-made containers and bills, and direct reads and writes of the store file. The SQL helpers
 * open a separate SQLite connection for each call and close it again, so they see what has reached
 * the file and not the unsaved state of a context. Problems come back as values, such as an error
 * text, false or an empty list, except in openStore(), which fails the running test.
 */
#include "Store/StoreTestSupport.h"

#include "Bundle.h"
#include "CloudContainer.h"
#include "PrintedBy.h"
#include "ManagedObjectContext.h"
#include "PersistentContainer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

std::shared_ptr<const ManagedObjectModel> PersistentContainerTestAccess::loadModel(const QString &name,
                                                                                  const Bundle &bundle)
{
    return PersistentContainer::loadModel(name, bundle);
}

std::shared_ptr<const ManagedObjectModel> PersistentContainerTestAccess::cachedModel()
{
    return PersistentContainer::_model;
}

void PersistentContainerTestAccess::readModelFrom(const Bundle *bundle)
{
    // Only the pointer is kept, so the bundle must outlive every later read of the model.
    PersistentContainer::s_bundle = bundle;
}

namespace StoreTest {

std::shared_ptr<const ManagedObjectModel> bundledModel()
{
    // Loaded at the first call and kept; later calls return the same object, so containers built
    // from it share one model.
    static const auto model =
        ManagedObjectModel::fromUrl(Bundle::main().urlForResource(QStringLiteral("Varnel"), QStringLiteral("momd")));
    return model;
}

QString defaultStorePath()
{
    // On Linux this location follows XDG_DATA_HOME, which changes with every test. The path must
    // therefore be asked for anew and not kept from one test to the next.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Varnel/Varnel.sqlite");
}

std::shared_ptr<ObjectStoreContainer> openStore(const QString &path, std::shared_ptr<const ManagedObjectModel> model)
{
    auto container = std::make_shared<ObjectStoreContainer>(QStringLiteral("Varnel"), model ? model : bundledModel());
    // A reference, so the changes below reach the container's own description. They have to be
    // made before the stores are loaded.
    StoreDescription &description = container->persistentStoreDescriptions().first();
    if (!path.isEmpty())
        description.setUrl(QUrl::fromLocalFile(path));
    description.setOption(true, StoreDescription::migratePersistentStoresAutomaticallyOption);
    description.setOption(true, StoreDescription::inferMappingModelAutomaticallyOption);
    // A failure is recorded but does not stop the test, and the caller gets the container even
    // then.
    container->loadPersistentStores([](const StoreDescription &, const std::optional<ObjectStoreError> &error) {
        if (error)
            ADD_FAILURE() << error->description().toStdString();
    });
    return container;
}

Item *makeBill(ManagedObjectContext &context, const QString &ref, const QDateTime &timestamp, double bill)
{
    auto *item = new Item(&context);
    item->setRef(ref);
    // An invalid date leaves the timestamp as the new item has it.
    if (timestamp.isValid())
        item->setTimestamp(timestamp);
    item->setBill(bill);
    item->setPeople(2);
    item->setService(1);
    // The amounts fit a 15% tip split between two people: a bill of 10 gives a tip of 1.5, a total
    // of 11.5 and a share of 5.75.
    item->setTotal(bill * 1.15);
    item->setShare(bill * 1.15 / 2);
    item->setTip(bill * 0.15);
    return item;
}

QString queryValue(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        // A query without rows takes the error branch too, so its result starts with "error: " and
        // cannot be mistaken for an empty value.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        else
            result = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // The text belongs to the statement and has to be copied before this call. Finalizing a
        // null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(stmt);
    } else {
        result = QStringLiteral("error: cannot open");
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close_v2(db);
    return result;
}

bool executeSql(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    // A missing file is created. If opening fails, the SQL is not run; if one of several
    // statements fails, the later ones are skipped.
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

QStringList storedRefs(const QString &path)
{
    QStringList refs;
    sqlite3 *db = nullptr;
    // A file that cannot be opened or has no Item table gives an empty list, just like a table
    // without rows.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ref FROM Item", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
                // A NULL ref is listed as "<null>", which keeps it apart from an empty one.
                refs << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    // Without ORDER BY the row order is not guaranteed; sorting gives the tests a fixed list to
    // compare.
    refs.sort();
    return refs;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList printedLines(const std::function<void()> &run)
{
    const std::string printed = printedBy([&run] {
        run();
        CloudContainer::waitForPendingAnswers();
    });
    QStringList lines = QString::fromStdString(printed).split(QLatin1Char('\n'));
    // Removes every empty line, including blank ones in the middle of the output.
    lines.removeAll(QString());
    return lines;
}

} // namespace StoreTest
