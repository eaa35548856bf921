#pragma once

#include "FetchRequest.h"
#include "ManagedObjectModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class ManagedObject;
class ManagedObjectContext;

// The results of a fetch request on a context, kept up to date: records
// inserted, changed or deleted in the context (merges included) appear,
// move, change or go as single rows, in the request's order.
//
// Roles: "item", the record itself (a QObject whose properties are its
// attributes), and one role per attribute under the attribute's name.
class LiveFetchModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, FirstAttributeRole };

    LiveFetchModel(ManagedObjectContext *context, const FetchRequest &request, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    ManagedObject *objectAt(int row) const;
    QList<ManagedObject *> fetchedObjects() const { return m_rows; }
    Q_INVOKABLE QObject *get(int row) const;

    // Why the first fetch failed, or empty; the model is empty then.
    QString fetchError() const { return m_fetchError; }

signals:
    void countChanged();

private:
    void contextDidChange(const QList<ManagedObject *> &inserted, const QList<ManagedObject *> &updated,
                          const QList<ManagedObject *> &deleted);
    bool matches(const ManagedObject *object) const;
    bool lessThan(const ManagedObject *a, const ManagedObject *b) const;
    // Where object belongs among the rows, leaving out the row skip.
    int insertionRow(const ManagedObject *object, int skip = -1) const;
    void removeRows(const QSet<ManagedObject *> &gone);
    void detach();

    QPointer<ManagedObjectContext> m_context;
    FetchRequest m_request;
    QList<ManagedObject *> m_rows;
    QList<QPair<int, bool>> m_sortKeys; // attribute index, ascending
    QHash<int, QByteArray> m_roleNames;
    const ManagedObjectModel::Entity *m_entity = nullptr;
    QString m_fetchError;
};
