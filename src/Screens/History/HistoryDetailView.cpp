/*
 * Turns one saved bill into the label and value rows and the footer of its page. Nothing is
 * cached: rows() and footer() read the record afresh on each call, so staying current depends on
 * rowsChanged. setItem() wires that signal to the record it is given, and the constructor wires it
 * to the currency switch.
 */
#include "HistoryDetailView.h"

#include "Formatting.h"
#include "Item.h"
#include "UserSettings.h"

namespace {

QString amountText(double value)
{
    return UserSettings::shared().showCurrency() ? formattedWithCurrency(value) : formattedWithSeparator(value);
}

QVariantMap row(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

// Maps a missing timestamp to nullopt, so that the footer passes "no date" on to the formatters
// instead of an invalid QDateTime.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDateTime();
}

} // namespace

HistoryDetailView::HistoryDetailView(QObject *parent) : QObject(parent)
{
    connect(&UserSettings::shared(), &UserSettings::showCurrencyChanged, this, &HistoryDetailView::rowsChanged);
}

QObject *HistoryDetailView::item() const
{
    return m_item;
}

void HistoryDetailView::setItem(QObject *item)
{
    // Anything that is not an Item casts to null, so passing such an object empties the page just
    // as null does.
    auto *bill = qobject_cast<Item *>(item);
    if (m_item == bill)
        return;
    // Drops every connection from the old bill to this page, or its later changes would still
    // announce new rows here.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = bill;
    if (bill) {
        // Any stored value may change under the page (a merge, a rename).
        for (auto changed : {&Item::billChanged, &Item::peopleChanged, &Item::serviceChanged, &Item::totalChanged,
                             &Item::shareChanged, &Item::tipChanged, &Item::everyoneChanged, &Item::roundtipChanged,
                             &Item::roundshareChanged, &Item::timestampChanged})
            connect(bill, changed, this, &HistoryDetailView::rowsChanged);
        // QPointer is already null when destroyed() is emitted, so the re-read this triggers finds
        // no bill and gets an empty list.
        connect(bill, &QObject::destroyed, this, &HistoryDetailView::rowsChanged);
    }
    emit itemChanged();
    emit rowsChanged();
}

QVariantList HistoryDetailView::rows() const
{
    if (!m_item)
        return {};
    const Item &bill = *m_item;
    return {
        row(tr("Bill"), amountText(bill.bill())),
        row(tr("People"), QString::asprintf("%d", int(bill.people()))),
        row(tr("Service"), strService(bill.service())),
        row(tr("Total"), amountText(bill.total())),
        row(tr("Share per person"), amountText(bill.share())),
        row(tr("Tip"), amountText(bill.tip())),
        row(tr("Everyone pays the tip"), yesOrNo(bill.everyone())),
        row(tr("Tip is rounded up"), yesOrNo(bill.roundtip())),
        row(tr("Share is rounded up"), yesOrNo(bill.roundshare())),
    };
}

QString HistoryDetailView::footer() const
{
    const std::optional<QDateTime> saved = m_item ? dateOf(m_item->timestamp()) : std::nullopt;
    return QStringLiteral("Saved on: ") + dateStr(saved) + QStringLiteral(" at ") + timeStr(saved);
}
