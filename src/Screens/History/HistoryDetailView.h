#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Item;

// The read-only body of a bill page: every stored value of one saved bill
// as labelled rows, and when it was saved. Amounts follow
// UserSettings.showCurrency.
class HistoryDetailView : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QObject *item READ item WRITE setItem NOTIFY itemChanged)
    // Nine rows of {label, value}, in order; none without a bill.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // "Saved on: <date> at <time>".
    Q_PROPERTY(QString footer READ footer NOTIFY rowsChanged)

public:
    explicit HistoryDetailView(QObject *parent = nullptr);

    QObject *item() const;
    void setItem(QObject *item);
    QVariantList rows() const;
    QString footer() const;

signals:
    void itemChanged();
    void rowsChanged();

private:
    QPointer<Item> m_item;
};
