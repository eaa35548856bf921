#pragma once

#include <QString>

// One key of a fetch's order.
class SortDescriptor
{
public:
    SortDescriptor(const QString &key, bool ascending) : m_key(key), m_ascending(ascending) {}

    QString key() const { return m_key; }
    bool ascending() const { return m_ascending; }

private:
    QString m_key;
    bool m_ascending;
};
