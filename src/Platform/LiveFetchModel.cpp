/*
 * Keeps a list of borrowed record pointers in step with a context. The constructor fills the rows
 * with one fetch; after that no query is run, and each objectsDidChange signal is turned into row
 * removals, moves and insertions by testing the records in memory. Deletions are handled first,
 * then updates, then insertions, and a binary search over the sort keys finds each place. When the
 * context announces its destruction, the rows are dropped before the records are freed.
 */
#include "LiveFetchModel.h"

#include "ManagedObject.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreError.h"
#include "PersistentStore.h"

#include <QJSEngine>

LiveFetchModel::LiveFetchModel(ManagedObjectContext *context, const FetchRequest &request, QObject *parent)
    : QAbstractListModel(parent), m_context(context), m_request(request)
{
    m_roleNames.insert(ItemRole, QByteArrayLiteral("item"));
    if (!context)
        return;
    // Without a store or a known entity m_entity stays null; then there are no attribute roles and
    // matches() refuses every record.
    if (context->persistentStore())
        m_entity = context->persistentStore()->model().entityNamed(request.entityName());
    if (m_entity) {
        for (size_t i = 0; i < m_entity->attributes.size(); ++i)
            m_roleNames.insert(FirstAttributeRole + int(i), m_entity->attributes[i].name.toUtf8());
        for (const SortDescriptor &sort : request.sortDescriptors())
            m_sortKeys.append({m_entity->attributeIndex(sort.key()), sort.ascending()});
    }
    try {
        m_rows = context->fetch(request);
    } catch (const ObjectStoreError &error) {
        m_fetchError = error.description();
        m_rows.clear();
    }
    connect(context, &ManagedObjectContext::objectsDidChange, this, &LiveFetchModel::contextDidChange);
    connect(context, &ManagedObjectContext::contextWillBeDestroyed, this, &LiveFetchModel::detach);
}

int LiveFetchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LiveFetchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    ManagedObject *object = m_rows.at(index.row());
    if (role == ItemRole) {
        // The context owns its records; QML must never collect one.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return QVariant::fromValue(static_cast<QObject *>(object));
    }
    if (m_entity && role >= FirstAttributeRole && role < FirstAttributeRole + int(m_entity->attributes.size()))
        return object->valueAt(role - FirstAttributeRole);
    return {};
}

QHash<int, QByteArray> LiveFetchModel::roleNames() const
{
    return m_roleNames;
}

ManagedObject *LiveFetchModel::objectAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

QObject *LiveFetchModel::get(int row) const
{
    // An object without a parent that an invokable method returns would otherwise pass to the
    // JavaScript engine, which could then collect it.
    ManagedObject *object = objectAt(row);
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

bool LiveFetchModel::matches(const ManagedObject *object) const
{
    // Entities are compared by address, so m_entity and the record's entity must come from the
    // same model object.
    if (!m_entity || &object->entity() != m_entity || object->isDeleted())
        return false;
    return !m_request.predicate() || m_request.predicate()->evaluate(*object);
}

bool LiveFetchModel::lessThan(const ManagedObject *a, const ManagedObject *b) const
{
    // The first key that differs decides. Records equal in every key are less in neither
    // direction, as the binary search in insertionRow() requires.
    for (const auto &[index, ascending] : m_sortKeys) {
        const int order = ManagedObjectModel::compare(m_entity->attributes[size_t(index)].type, a->valueAt(index),
                                                      b->valueAt(index));
        if (order != 0)
            return ascending ? order < 0 : order > 0;
    }
    return false;
}

int LiveFetchModel::insertionRow(const ManagedObject *object, int skip) const
{
    // With skip given, places are counted as if that row were already taken out, so the result is
    // the record's final row. For ascending values 1, 5, 3 with skip 1, the search sees 1, 3 and
    // returns 2 for the 5.
    const int size = int(m_rows.size()) - (skip >= 0 ? 1 : 0);
    if (m_sortKeys.isEmpty())
        return size;
    auto at = [&](int i) { return m_rows.at(skip >= 0 && i >= skip ? i + 1 : i); };
    // A new record goes before its equals in a descending order and after
    // them in an ascending one, as the store orders later records.
    const bool before = !m_sortKeys.first().second;
    int low = 0;
    int high = size;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        // The two tests differ only for equals: the first stops in front of them, the second
        // passes behind them.
        const bool goesLater = before ? lessThan(at(mid), object) : !lessThan(object, at(mid));
        if (goesLater)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void LiveFetchModel::removeRows(const QSet<ManagedObject *> &gone)
{
    // Working from the bottom up keeps the numbers of the rows still to be checked valid.
    // Neighbours go as one block: if B and C leave A, B, C, D, a single removal covers rows 1 to
    // 2.
    int row = int(m_rows.size()) - 1;
    while (row >= 0) {
        if (!gone.contains(m_rows.at(row))) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && gone.contains(m_rows.at(row - 1)))
            --row;
        beginRemoveRows(QModelIndex(), row, last);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        --row;
    }
}

void LiveFetchModel::contextDidChange(const QList<ManagedObject *> &inserted, const QList<ManagedObject *> &updated,
                                      const QList<ManagedObject *> &deleted)
{
    const int before = int(m_rows.size());

    if (!deleted.isEmpty())
        removeRows(QSet<ManagedObject *>(deleted.cbegin(), deleted.cend()));

    // A changed value can make a record enter the results, leave them, move, or just need
    // repainting.
    for (ManagedObject *object : updated) {
        int row = int(m_rows.indexOf(object));
        const bool belongs = matches(object);
        if (row < 0) {
            if (belongs) {
                const int target = insertionRow(object);
                beginInsertRows(QModelIndex(), target, target);
                m_rows.insert(target, object);
                endInsertRows();
            }
            continue;
        }
        if (!belongs) {
            beginRemoveRows(QModelIndex(), row, row);
            m_rows.remove(row);
            endRemoveRows();
            continue;
        }
        const bool inOrder = (row == 0 || !lessThan(object, m_rows.at(row - 1)))
            && (row == m_rows.size() - 1 || !lessThan(m_rows.at(row + 1), object));
        if (!inOrder) {
            const int target = insertionRow(object, row);
            if (target != row) {
                // Qt wants the destination as a row number from before the move, so a move down is
                // one higher: from row 1 to final row 2 it is 3. QList::move() takes the final row
                // itself.
                beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
                m_rows.move(row, target);
                endMoveRows();
                row = target;
            }
        }
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    }

    for (ManagedObject *object : inserted) {
        // The record may be here already, because a fetch includes new records whose insertion is
        // still waiting to be announced.
        if (!matches(object) || m_rows.contains(object))
            continue;
        const int target = insertionRow(object);
        beginInsertRows(QModelIndex(), target, target);
        m_rows.insert(target, object);
        endInsertRows();
    }

    // Sent once for a whole batch, and not when as many rows came as went.
    if (m_rows.size() != before)
        emit countChanged();
}

void LiveFetchModel::detach()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit countChanged();
    m_context = nullptr;
}
