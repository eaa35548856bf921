#pragma once

#include "LiveFetchModel.h"
#include "ManagedObjectContext.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Item;

// The saved-bills history: its state for one presentation, the live list
// of every saved bill newest first, the bill page's rename and "Use this
// bill", and the three ways of deleting bills.
class HistoryView : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The store's view context that the list, the deletions and the rename
    // work on; the presenter hands down its own.
    Q_PROPERTY(ManagedObjectContext *viewContext READ viewContext WRITE setViewContext NOTIFY viewContextChanged)
    // The rows, as records; null until a context is set.
    Q_PROPERTY(LiveFetchModel *items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool promptToDelete READ promptToDelete WRITE setPromptToDelete NOTIFY promptToDeleteChanged)
    Q_PROPERTY(bool promptToDeleteOld READ promptToDeleteOld WRITE setPromptToDeleteOld NOTIFY promptToDeleteOldChanged)
    Q_PROPERTY(bool showUseThisBill READ showUseThisBill WRITE setShowUseThisBill NOTIFY showUseThisBillChanged)
    Q_PROPERTY(bool showRename READ showRename WRITE setShowRename NOTIFY showRenameChanged)
    Q_PROPERTY(QString billDescription READ billDescription WRITE setBillDescription NOTIFY billDescriptionChanged)
    // Why the last deletion of rows or rename could not be saved, while the
    // alert that says so is shown; empty otherwise.
    Q_PROPERTY(QString deleteError READ deleteError WRITE setDeleteError NOTIFY deleteErrorChanged)
    Q_PROPERTY(QString renameError READ renameError WRITE setRenameError NOTIFY renameErrorChanged)
    // The share/total button's word: what the rows show after a press.
    Q_PROPERTY(QString shareTotalWord READ shareTotalWord NOTIFY shareTotalWordChanged)

public:
    explicit HistoryView(QObject *parent = nullptr);
    ~HistoryView() override;

    // Deletes the records at these row positions (any order, repeats
    // ignored) and saves. A failed save brings those records back and sets
    // deleteError.
    Q_INVOKABLE void deleteItems(const QList<int> &offsets);
    // Queues the deletion of every bill saved before six months ago; it
    // runs after the current event.
    Q_INVOKABLE void deleteOldBills();
    // Deletes every bill at once.
    Q_INVOKABLE void deleteAllBills();
    // The number of saved bills, also printed.
    Q_INVOKABLE qint64 numRecords();

    // A bill page is shown: the rename field starts from the bill's title.
    Q_INVOKABLE void billPageShown(QObject *item);
    // "Rename": the field's text (exactly "" becomes "Bill") into the bill,
    // then a save; a failed save keeps the change pending and sets
    // renameError.
    Q_INVOKABLE void renameBill(QObject *item);
    // "Use this bill": the bill's inputs into the settings, then dismiss().
    Q_INVOKABLE void useThisBill(QObject *item);
    // The share/total button.
    Q_INVOKABLE void toggleShareTotal();

    // The bill's description, or "Bill" when it has none.
    Q_INVOKABLE static QString titleOf(QObject *item);
    // A row's amount: the share or the grand total, with or without the
    // currency symbol.
    Q_INVOKABLE static QString rowAmount(double share, double total, bool showShare, bool showCurrency);

    // The moment six months before now, by the current calendar.
    static std::optional<QDateTime> cutOffDate(const QDateTime &now);
    // What "now" is; the system clock unless a test sets another.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    ManagedObjectContext *viewContext() const { return m_viewContext; }
    LiveFetchModel *items() const { return m_items; }
    bool isEditing() const { return m_isEditing; }
    bool promptToDelete() const { return m_promptToDelete; }
    bool promptToDeleteOld() const { return m_promptToDeleteOld; }
    bool showUseThisBill() const { return m_showUseThisBill; }
    bool showRename() const { return m_showRename; }
    QString billDescription() const { return m_billDescription; }
    QString deleteError() const { return m_deleteError; }
    QString renameError() const { return m_renameError; }
    QString shareTotalWord() const;

    void setViewContext(ManagedObjectContext *context);
    void setIsEditing(bool value);
    void setPromptToDelete(bool value);
    void setPromptToDeleteOld(bool value);
    void setShowUseThisBill(bool value);
    void setShowRename(bool value);
    void setBillDescription(const QString &value);
    void setDeleteError(const QString &value);
    void setRenameError(const QString &value);

signals:
    void viewContextChanged();
    void itemsChanged();
    void isEditingChanged();
    void promptToDeleteChanged();
    void promptToDeleteOldChanged();
    void showUseThisBillChanged();
    void showRenameChanged();
    void billDescriptionChanged();
    void deleteErrorChanged();
    void renameErrorChanged();
    void shareTotalWordChanged();
    // The history is done: its presenter closes it.
    void dismiss();

private:
    template <typename T>
    void assign(T &field, const T &value, void (HistoryView::*changed)());
    // Runs a batch delete through the view context, then saves if needed;
    // failures are printed.
    void runBatchDelete(const FetchRequest &request);

    QPointer<ManagedObjectContext> m_viewContext;
    LiveFetchModel *m_items = nullptr;
    bool m_isEditing = false;
    bool m_promptToDelete = false;
    bool m_promptToDeleteOld = false;
    bool m_showUseThisBill = false;
    bool m_showRename = false;
    QString m_billDescription;
    QString m_deleteError;
    QString m_renameError;
    std::function<QDateTime()> m_clock;
};
