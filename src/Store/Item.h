#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"

#include <QDateTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A saved bill: one record of the entity "Item". Every attribute lives in
// the record's store-backed values; the accessors only read and write them.
//
// `ref` and `timestamp` may be absent. Their properties are QVariants: a
// string (a date) when present, and undefined in QML (an invalid QVariant
// in C++) when absent; setting an invalid or null QVariant makes them
// absent.
class Item : public ManagedObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double bill READ bill WRITE setBill NOTIFY billChanged)
    Q_PROPERTY(bool everyone READ everyone WRITE setEveryone NOTIFY everyoneChanged)
    Q_PROPERTY(int people READ people WRITE setPeople NOTIFY peopleChanged)
    Q_PROPERTY(QVariant ref READ ref WRITE setRef NOTIFY refChanged)
    Q_PROPERTY(bool roundshare READ roundshare WRITE setRoundshare NOTIFY roundshareChanged)
    Q_PROPERTY(bool roundtip READ roundtip WRITE setRoundtip NOTIFY roundtipChanged)
    Q_PROPERTY(int service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(double share READ share WRITE setShare NOTIFY shareChanged)
    Q_PROPERTY(QVariant timestamp READ timestamp WRITE setTimestamp NOTIFY timestampChanged)
    Q_PROPERTY(double tip READ tip WRITE setTip NOTIFY tipChanged)
    Q_PROPERTY(double total READ total WRITE setTotal NOTIFY totalChanged)

public:
    // A new record inserted into context, of the entity whose class is Item
    // in the context's model.
    explicit Item(ManagedObjectContext *context);
    Item(const ManagedObjectModel::Entity &entity, ManagedObjectContext *insertInto);

    // Every Item, with no predicate and no order.
    static FetchRequest fetchRequest();

    double bill() const { return value(QStringLiteral("bill")).toDouble(); }
    bool everyone() const { return value(QStringLiteral("everyone")).toBool(); }
    qint32 people() const { return value(QStringLiteral("people")).toInt(); }
    QVariant ref() const { return value(QStringLiteral("ref")); }
    bool roundshare() const { return value(QStringLiteral("roundshare")).toBool(); }
    bool roundtip() const { return value(QStringLiteral("roundtip")).toBool(); }
    qint32 service() const { return value(QStringLiteral("service")).toInt(); }
    double share() const { return value(QStringLiteral("share")).toDouble(); }
    QVariant timestamp() const { return value(QStringLiteral("timestamp")); }
    double tip() const { return value(QStringLiteral("tip")).toDouble(); }
    double total() const { return value(QStringLiteral("total")).toDouble(); }

    void setBill(double value) { setValue(value, QStringLiteral("bill")); }
    void setEveryone(bool value) { setValue(value, QStringLiteral("everyone")); }
    void setPeople(qint32 value) { setValue(value, QStringLiteral("people")); }
    void setRef(const QVariant &value) { setValue(value, QStringLiteral("ref")); }
    void setRoundshare(bool value) { setValue(value, QStringLiteral("roundshare")); }
    void setRoundtip(bool value) { setValue(value, QStringLiteral("roundtip")); }
    void setService(qint32 value) { setValue(value, QStringLiteral("service")); }
    void setShare(double value) { setValue(value, QStringLiteral("share")); }
    void setTimestamp(const QVariant &value) { setValue(value, QStringLiteral("timestamp")); }
    void setTip(double value) { setValue(value, QStringLiteral("tip")); }
    void setTotal(double value) { setValue(value, QStringLiteral("total")); }

private:
    Item(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values);
    static ManagedObject *makeFetched(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values);
    static const bool s_registered;

signals:
    void billChanged();
    void everyoneChanged();
    void peopleChanged();
    void refChanged();
    void roundshareChanged();
    void roundtipChanged();
    void serviceChanged();
    void shareChanged();
    void timestampChanged();
    void tipChanged();
    void totalChanged();
};
