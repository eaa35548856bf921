/*
 * Runs the saved-bills history on one object context, which setViewContext() must supply before
 * the list or any deletion works. Row deletions and renames edit records and save the context, and
 * report a failure through an error text. The two bulk deletions go through runBatchDelete(),
 * which only prints its failures. Using a bill copies its inputs into the shared settings and then
 * asks the presenter to close.
 */
#include "HistoryView.h"

#include "BatchDeleteRequest.h"
#include "Constants.h"
#include "CurrentCalendar.h"
#include "ExecuteAndMergeChanges.h"
#include "Formatting.h"
#include "Item.h"
#include "ObjectStoreError.h"
#include "Predicate.h"
#include "SortDescriptor.h"
#include "StoreOutput.h"
#include "UserSettings.h"

#include <algorithm>

// The share/total choice lives in the shared settings, so the button's word is announced from
// there, whoever changes it.
HistoryView::HistoryView(QObject *parent) : QObject(parent)
{
    connect(&UserSettings::shared(), &UserSettings::showShareInSavedBillsListChanged, this,
            &HistoryView::shareTotalWordChanged);
}

HistoryView::~HistoryView() = default;

void HistoryView::setViewContext(ManagedObjectContext *context)
{
    if (m_viewContext == context)
        return;
    m_viewContext = context;
    // The list is bound to the context it was built with, so a new context needs a new model. It
    // is replaced before itemsChanged goes out, and with a null context the list stays null.
    delete m_items;
    m_items = nullptr;
    if (context) {
        FetchRequest request = Item::fetchRequest();
        request.setSortDescriptors({SortDescriptor(QStringLiteral("timestamp"), false)});
        m_items = new LiveFetchModel(context, request, this);
        // A failed fetch is only printed; the model is kept and still handed out as items.
        if (!m_items->fetchError().isEmpty())
            Store::printLine(m_items->fetchError());
    }
    emit viewContextChanged();
    emit itemsChanged();
}

void HistoryView::deleteItems(const QList<int> &offsets)
{
    if (!m_viewContext || !m_items)
        return;
    // Sorting puts repeats side by side, which std::unique needs: {4, 1, 4} becomes {1, 4}, and no
    // record is deleted twice.
    QList<int> rows = offsets;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // All records are looked up before the first deletion, because positions in a live list can
    // shift once a record goes. Positions without a record are skipped.
    QList<ManagedObject *> records;
    for (int row : std::as_const(rows)) {
        if (ManagedObject *record = m_items->objectAt(row))
            records << record;
    }
    for (ManagedObject *record : std::as_const(records))
        m_viewContext->deleteObject(record);
    try {
        m_viewContext->save();
    } catch (const ObjectStoreError &error) {
        Store::printUnresolvedError(error);
        // Only these rows come back; other pending changes stay pending.
        for (ManagedObject *record : std::as_const(records))
            m_viewContext->undeleteObject(record);
        m_viewContext->processPendingChanges();
        setDeleteError(Store::failureReason(error));
    }
}

// Goes by calendar months, not a fixed number of days: 15 August gives 15 February at the same
// time of day. An empty result makes deleteOldBills() do nothing.
std::optional<QDateTime> HistoryView::cutOffDate(const QDateTime &now)
{
    return CurrentCalendar::dateByAddingMonths(-6, now);
}

void HistoryView::deleteOldBills()
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const std::optional<QDateTime> cutOff = cutOffDate(now);
    if (!cutOff || !m_viewContext)
        return;
    FetchRequest request(QStringLiteral("Item"));
    // The comparison is strict, so a bill saved exactly at the cut-off stays. The cut-off is fixed
    // here, at the call, not when the queued deletion runs.
    request.setPredicate(Predicate(QStringLiteral("timestamp < %@"), {*cutOff}));
    // The history may be destroyed before the queued block runs. The guard is therefore tested
    // before this is used, and the request is captured by value.
    m_viewContext->perform([this, guard = QPointer<HistoryView>(this), request] {
        if (guard)
            runBatchDelete(request);
    });
}

void HistoryView::deleteAllBills()
{
    // Without a predicate the request matches every Item. Unlike deleteOldBills(), this runs
    // straight away.
    runBatchDelete(FetchRequest(QStringLiteral("Item")));
}

void HistoryView::runBatchDelete(const FetchRequest &fetchRequest)
{
    // Checked again here because a queued deletion may find that the context has gone since it was
    // requested.
    if (!m_viewContext)
        return;
    BatchDeleteRequest request(fetchRequest);
    try {
        Store::executeAndMergeChanges(*m_viewContext, request);
        // This save also writes edits that were already pending, such as a rename whose own save
        // failed.
        if (m_viewContext->hasChanges())
            m_viewContext->save();
    } catch (const ObjectStoreError &error) {
        Store::printLine(error.description());
    }
}

// Returns 0 on failure too, so 0 alone does not prove an empty history. A missing context is
// thrown as an error to share the catch block's printing.
qint64 HistoryView::numRecords()
{
    try {
        if (!m_viewContext)
            throw ObjectStoreError(ObjectStoreError::InvalidRequest, QStringLiteral("The history has no context."));
        const qint64 count = m_viewContext->count(FetchRequest(QStringLiteral("Item")));
        Store::printLine(QStringLiteral("---> ") + QLatin1Char(' ') + QString::number(count));
        return count;
    } catch (const ObjectStoreError &error) {
        Store::printLine(error.localizedDescription());
        return 0;
    }
}

QString HistoryView::titleOf(QObject *item)
{
    // Only a missing object, a wrong type or an invalid ref gives the default title; a valid but
    // empty ref is returned as it is.
    const auto *bill = qobject_cast<Item *>(item);
    if (!bill || !bill->ref().isValid())
        return strBill;
    return bill->ref().toString();
}

void HistoryView::billPageShown(QObject *item)
{
    if (item)
        setBillDescription(titleOf(item));
}

// The new name comes from billDescription, not from an argument, so the field must hold the wanted
// text before this is called.
void HistoryView::renameBill(QObject *item)
{
    auto *bill = qobject_cast<Item *>(item);
    if (!bill || !m_viewContext)
        return;
    // Exactly the empty text: blanks are a description too.
    if (m_billDescription.isEmpty())
        setBillDescription(strBill);
    bill->setRef(m_billDescription);
    try {
        m_viewContext->save();
    } catch (const ObjectStoreError &error) {
        // The new name stays pending; the next save that works writes it.
        setRenameError(Store::failureReason(error));
    }
}

// Copies the six inputs only; the stored total, share and tip are left behind. dismiss() comes
// last, so the presenter finds all the settings in place.
void HistoryView::useThisBill(QObject *item)
{
    const auto *bill = qobject_cast<Item *>(item);
    if (!bill)
        return;
    UserSettings &settings = UserSettings::shared();
    settings.setBill(bill->bill());
    settings.setPeople(bill->people());
    settings.setService(bill->service());
    settings.setTipFromEveryone(bill->everyone());
    settings.setRoundTip(bill->roundtip());
    settings.setRoundShare(bill->roundshare());
    emit dismiss();
}

void HistoryView::toggleShareTotal()
{
    // Nothing is emitted here: the settings' own signal, connected in the constructor, updates the
    // button's word.
    UserSettings &settings = UserSettings::shared();
    settings.setShowShareInSavedBillsList(!settings.showShareInSavedBillsList());
}

QString HistoryView::shareTotalWord() const
{
    return UserSettings::shared().showShareInSavedBillsList() ? tr("Total") : tr("Share");
}

// Takes both switches as arguments rather than reading the settings. With share 12.5, total 50 and
// showShare true it formats 12.5.
QString HistoryView::rowAmount(double share, double total, bool showShare, bool showCurrency)
{
    const double value = showShare ? share : total;
    return showCurrency ? formattedWithCurrency(value) : formattedWithSeparator(value);
}

// Shared by the plain setters. An equal value emits nothing, which stops two-way bindings from
// looping, and the field is written before the signal so that handlers read the new value.
template <typename T>
void HistoryView::assign(T &field, const T &value, void (HistoryView::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void HistoryView::setIsEditing(bool value) { assign(m_isEditing, value, &HistoryView::isEditingChanged); }
void HistoryView::setPromptToDelete(bool value)
{
    assign(m_promptToDelete, value, &HistoryView::promptToDeleteChanged);
}
void HistoryView::setPromptToDeleteOld(bool value)
{
    assign(m_promptToDeleteOld, value, &HistoryView::promptToDeleteOldChanged);
}
void HistoryView::setShowUseThisBill(bool value)
{
    assign(m_showUseThisBill, value, &HistoryView::showUseThisBillChanged);
}
void HistoryView::setShowRename(bool value) { assign(m_showRename, value, &HistoryView::showRenameChanged); }
void HistoryView::setBillDescription(const QString &value)
{
    assign(m_billDescription, value, &HistoryView::billDescriptionChanged);
}
// Because equal texts are not announced, an error has to be cleared to empty before the same
// failure can be signalled again.
void HistoryView::setDeleteError(const QString &value)
{
    assign(m_deleteError, value, &HistoryView::deleteErrorChanged);
}
void HistoryView::setRenameError(const QString &value)
{
    assign(m_renameError, value, &HistoryView::renameErrorChanged);
}
