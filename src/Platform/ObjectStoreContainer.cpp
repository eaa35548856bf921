/*
 * Sets up a store container around one view context and a list of store descriptions, which the
 * constructor seeds with the default file for the name. Loading walks that list, so a description
 * has to be changed before the load to count.
 */
#include "ObjectStoreContainer.h"

#include "PersistentStore.h"

#include <QDir>
#include <QStandardPaths>

ObjectStoreContainer::ObjectStoreContainer(const QString &name, std::shared_ptr<const ManagedObjectModel> model)
    : m_name(name), m_model(std::move(model)), m_viewContext(std::make_shared<ManagedObjectContext>())
{
    m_descriptions << StoreDescription(QUrl::fromLocalFile(defaultStorePath(name)));
}

ObjectStoreContainer::~ObjectStoreContainer() = default;

QUrl ObjectStoreContainer::defaultDirectoryURL()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QUrl::fromLocalFile(base + QStringLiteral("/Varnel"));
}

QString ObjectStoreContainer::defaultStorePath(const QString &name)
{
    return QDir(defaultDirectoryURL().toLocalFile()).filePath(name + QStringLiteral(".sqlite"));
}

void ObjectStoreContainer::loadPersistentStores(const LoadCompletion &completion)
{
    for (const StoreDescription &description : std::as_const(m_descriptions)) {
        try {
            std::shared_ptr<PersistentStore> store = PersistentStore::open(description, m_model);
            // The first store that opens is attached and kept. A further description, or a second
            // load, opens its file too but leaves the context's store in place.
            if (!m_viewContext->persistentStore())
                m_viewContext->setPersistentStore(std::move(store));
            if (completion)
                completion(description, std::nullopt);
        } catch (const ObjectStoreError &error) {
            if (completion)
                completion(description, error);
        }
    }
}
