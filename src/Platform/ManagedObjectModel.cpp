/*
 * Turns a JSON model description into an immutable schema object, and converts and orders
 * attribute values by the types that schema declares. Loading from a URL reads the file and passes
 * its bytes to the JSON parser, which checks each entity's name, then its attributes, then its
 * indexes, and gives up with null at the first problem. Lookups then return pointers into the
 * finished model, so they stay valid for as long as the model lives. Coercion and comparison keep
 * no state and belong together: values are expected to be coerced before they are compared.
 */
#include "ManagedObjectModel.h"

#include "Bundle.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <limits>
#include <optional>

namespace {

// Names become table and column names, so only plain identifiers pass;
// "pk" is the key column and names starting with "_" belong to the store.
bool isPlainName(const QString &name)
{
    // Case is ignored for the reserved name, so "PK" and "Pk" are refused as well.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch() && name.compare(QLatin1String("pk"), Qt::CaseInsensitive) != 0;
}

std::optional<ManagedObjectModel::AttributeType> typeNamed(const QString &name)
{
    using T = ManagedObjectModel::AttributeType;
    // Inverts typeName() by trying each type, so the spelling in the model file must match
    // exactly, including the space in "Integer 32". A new type has to be added to this list as
    // well as to the switch below, or models naming it are rejected.
    for (T type : {T::Integer32, T::Double, T::Boolean, T::String, T::Date}) {
        if (ManagedObjectModel::typeName(type) == name)
            return type;
    }
    return std::nullopt;
}

} // namespace

QString ManagedObjectModel::typeName(AttributeType type)
{
    switch (type) {
    case AttributeType::Integer32:
        return QStringLiteral("Integer 32");
    case AttributeType::Double:
        return QStringLiteral("Double");
    case AttributeType::Boolean:
        return QStringLiteral("Boolean");
    case AttributeType::String:
        return QStringLiteral("String");
    case AttributeType::Date:
        return QStringLiteral("Date");
    }
    return {};
}

QVariant ManagedObjectModel::coerced(AttributeType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool ok = false;
    switch (type) {
    case AttributeType::Integer32: {
        // Read as 64 bits first so that a number too large for the attribute is noticed instead of
        // wrapping: 3000000000 converts to qint64 but exceeds 2147483647, so the result is null.
        const qint64 number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
            return {};
        return QVariant(int(number));
    }
    case AttributeType::Double: {
        const double number = value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case AttributeType::Boolean:
        if (value.typeId() == QMetaType::Bool)
            return value;
        // This asks whether the types convert, not whether the content makes sense. A string then
        // counts as true unless it is empty, "0" or "false".
        if (!value.canConvert<bool>())
            return {};
        return QVariant(value.toBool());
    case AttributeType::String:
        if (!value.canConvert<QString>())
            return {};
        return QVariant(value.toString());
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return {};
        // The instant is kept and its offset dropped: 12:00 at +02:00 is held as 10:00 UTC.
        return QVariant(date.toUTC());
    }
    }
    return {};
}

int ManagedObjectModel::compare(AttributeType type, const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    // Two absent values are equal; otherwise the absent one is the smaller, whatever the type.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // Comparing instead of subtracting avoids integer overflow, as with -2147483648 and 1. Strings
    // are ordered by UTF-16 code units, not by locale, so "Z" comes before "a".
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case AttributeType::Integer32:
        return order(a.toInt(), b.toInt());
    case AttributeType::Double:
        return order(a.toDouble(), b.toDouble());
    case AttributeType::Boolean:
        return order(int(a.toBool()), int(b.toBool()));
    case AttributeType::String:
        return order(a.toString(), b.toString());
    case AttributeType::Date:
        return order(a.toDateTime().toMSecsSinceEpoch(), b.toDateTime().toMSecsSinceEpoch());
    }
    return 0;
}

std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::fromUrl(const QUrl &url)
{
    QFile file(Bundle::localPath(url));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // No error pointer is passed, so the caller can't tell an invalid model from an unreadable
    // file: both give null.
    return fromJson(file.readAll());
}

std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::fromJson(const QByteArray &json, QString *error)
{
    // The reason is written on failure alone; after a success *error holds whatever the caller
    // left in it.
    auto fail = [error](const QString &reason) -> std::shared_ptr<const ManagedObjectModel> {
        if (error)
            *error = reason;
        return nullptr;
    };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(QStringLiteral("not a JSON object: %1").arg(parseError.errorString()));
    const QJsonObject root = document.object();

    // The constructor is private, which rules out std::make_shared. The model is filled through
    // this non-const pointer and handed out as const.
    std::shared_ptr<ManagedObjectModel> model(new ManagedObjectModel);
    // A missing version, or one that is not a whole JSON number, reads as 0 and is refused by the
    // next check.
    model->m_version = root.value(QLatin1String("version")).toInt(0);
    if (model->m_version < 1)
        return fail(QStringLiteral("no version"));

    const QJsonArray entities = root.value(QLatin1String("entities")).toArray();
    if (entities.isEmpty())
        return fail(QStringLiteral("no entities"));

    // Holds lower-case names, so "Item" and "item" in one model count as a duplicate.
    QSet<QString> entityNames;
    for (const QJsonValue &entityValue : entities) {
        const QJsonObject object = entityValue.toObject();
        Entity entity;
        entity.name = object.value(QLatin1String("name")).toString();
        entity.className = object.value(QLatin1String("class")).toString();
        if (!isPlainName(entity.name) || entityNames.contains(entity.name.toLower()))
            return fail(QStringLiteral("bad entity name \"%1\"").arg(entity.name));
        entityNames.insert(entity.name.toLower());

        const QJsonArray attributes = object.value(QLatin1String("attributes")).toArray();
        // A record keeps its unsaved changes as one bit per attribute.
        if (attributes.isEmpty() || attributes.size() > 64)
            return fail(QStringLiteral("entity %1 has no attributes or more than 64").arg(entity.name));
        for (const QJsonValue &attributeValue : attributes) {
            const QJsonObject a = attributeValue.toObject();
            Attribute attribute;
            attribute.name = a.value(QLatin1String("name")).toString();
            const auto type = typeNamed(a.value(QLatin1String("type")).toString());
            if (!isPlainName(attribute.name) || entity.m_index.contains(attribute.name))
                return fail(QStringLiteral("bad attribute name \"%1\"").arg(attribute.name));
            if (!type)
                return fail(QStringLiteral("attribute %1 has no known type").arg(attribute.name));
            attribute.type = *type;
            attribute.optional = a.value(QLatin1String("optional")).toBool(false);
            // The size before the push is the position the attribute is about to take: 0 for the
            // first, 1 for the second. The two lines must stay in this order for the index to
            // match the vector.
            entity.m_index.insert(attribute.name, int(entity.attributes.size()));
            entity.attributes.push_back(attribute);
        }

        // Runs after the attribute loop because columns are checked against the finished attribute
        // index. Column order is kept as written, and the key column can't be listed since it is
        // never an attribute.
        for (const QJsonValue &indexValue : object.value(QLatin1String("indexes")).toArray()) {
            QStringList columns;
            for (const QJsonValue &column : indexValue.toArray()) {
                if (entity.attributeIndex(column.toString()) < 0)
                    return fail(QStringLiteral("index on unknown attribute \"%1\"").arg(column.toString()));
                columns << column.toString();
            }
            if (columns.isEmpty())
                return fail(QStringLiteral("empty index"));
            entity.indexes << columns;
        }
        model->m_entities.push_back(std::move(entity));
    }
    return model;
}

const ManagedObjectModel::Entity *ManagedObjectModel::entityNamed(const QString &name) const
{
    for (const Entity &entity : m_entities) {
        if (entity.name == name)
            return &entity;
    }
    return nullptr;
}

// Class names are not checked for uniqueness while parsing, so if two entities share one, the
// first in the model file is returned.
const ManagedObjectModel::Entity *ManagedObjectModel::entityForClassName(const QString &className) const
{
    for (const Entity &entity : m_entities) {
        if (entity.className == className)
            return &entity;
    }
    return nullptr;
}
