#pragma once

#include "Item.h"
#include "ManagedObjectModel.h"
#include "ObjectStoreContainer.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class Bundle;

// Reaches the model loader's private members.
struct PersistentContainerTestAccess
{
    static std::shared_ptr<const ManagedObjectModel> loadModel(const QString &name, const Bundle &bundle);
    static std::shared_ptr<const ManagedObjectModel> cachedModel();
    // Reads the model from bundle from now on (nullptr: the main bundle).
    static void readModelFrom(const Bundle *bundle);
};

namespace StoreTest {

std::shared_ptr<const ManagedObjectModel> bundledModel();

// The file every container "Varnel" opens in this test process.
QString defaultStorePath();

// A loaded container on path (the default file when empty) with the model
// given (the bundled one when null); fails the test when loading fails.
std::shared_ptr<ObjectStoreContainer> openStore(const QString &path = QString(),
                                                std::shared_ptr<const ManagedObjectModel> model = nullptr);

// A new bill in context, not saved.
Item *makeBill(ManagedObjectContext &context, const QString &ref, const QDateTime &timestamp, double bill = 10.0);

// The first value of the first row of sql on the file at path, as text,
// read through a connection of its own.
QString queryValue(const QString &path, const QString &sql);
// Runs sql on the file through a connection of its own; false on error.
bool executeSql(const QString &path, const QString &sql);

// The refs of every row of the file, sorted.
QStringList storedRefs(const QString &path);

QByteArray fileBytes(const QString &path);

// The lines a run printed, once every answer of the cloud stand-in is in.
QStringList printedLines(const std::function<void()> &run);

} // namespace StoreTest
