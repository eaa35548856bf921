/*
 * Loads the data model from a bundle and makes a plain or a mirrored container on it.
 * getContainer() gets the model from model(), which loads it once through loadModel() and then
 * hands out the same object, so the containers share it. A model that is missing or cannot be
 * loaded surfaces as a thrown CoreDataModelError.
 */
#include "PersistentContainer.h"

#include "Bundle.h"
#include "MirroredObjectStoreContainer.h"
#include "ObjectStoreContainer.h"

PersistentContainer::CoreDataModelError::CoreDataModelError(Kind kind, const QString &resourceName, const QUrl &url)
    : m_kind(kind), m_resourceName(resourceName), m_url(url)
{
    // Set in the body because description() reads m_kind and the name or URL, which the
    // initialisers above must have filled first.
    m_what = description().toStdString();
}

PersistentContainer::CoreDataModelError PersistentContainer::CoreDataModelError::modelURLNotFound(
    const QString &resourceName)
{
    return CoreDataModelError(Kind::ModelURLNotFound, resourceName, {});
}

PersistentContainer::CoreDataModelError PersistentContainer::CoreDataModelError::modelLoadingFailed(const QUrl &url)
{
    return CoreDataModelError(Kind::ModelLoadingFailed, {}, url);
}

QString PersistentContainer::CoreDataModelError::description() const
{
    // For the name "Varnel" the text is modelURLNotFound(forResourceName: "Varnel").
    if (m_kind == Kind::ModelURLNotFound)
        return QStringLiteral("modelURLNotFound(forResourceName: \"%1\")").arg(m_resourceName);
    return QStringLiteral("modelLoadingFailed(forURL: %1)").arg(m_url.toString());
}

std::shared_ptr<const ManagedObjectModel> PersistentContainer::loadModel(const QString &name, const Bundle &bundle)
{
    const QUrl url = bundle.urlForResource(name, QStringLiteral("momd"));
    if (url.isEmpty())
        throw CoreDataModelError::modelURLNotFound(name);
    std::shared_ptr<const ManagedObjectModel> loaded = ManagedObjectModel::fromUrl(url);
    if (!loaded)
        throw CoreDataModelError::modelLoadingFailed(url);
    return loaded;
}

std::shared_ptr<const ManagedObjectModel> PersistentContainer::model(const QString &name)
{
    // Once a model is kept, the name is no longer looked at. When loadModel() throws, nothing is
    // kept and the next call tries again. s_bundle, when set, takes the place of the main bundle.
    if (!_model)
        _model = loadModel(name, s_bundle ? *s_bundle : Bundle::main());
    return _model;
}

std::shared_ptr<ObjectStoreContainer> PersistentContainer::getContainer(bool iCloud)
{
    const QString name = QStringLiteral("Varnel");
    std::shared_ptr<const ManagedObjectModel> shared = model(name);
    if (iCloud)
        return std::make_shared<MirroredObjectStoreContainer>(name, shared);
    return std::make_shared<ObjectStoreContainer>(name, shared);
}
