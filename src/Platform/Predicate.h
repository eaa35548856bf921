#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class ManagedObject;

// A condition on records: one attribute compared with one value, written as
// a format with a placeholder, "timestamp < %@", and the value apart. The
// value is never put into the store's query text; it is bound.
//
// An absent value matches no comparison, so a record without a timestamp
// is neither older nor newer than any date.
class Predicate
{
public:
    enum class Operator { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

    // A format that is not "<attribute> <op> %@" with one non-null argument
    // gives an invalid predicate, which every request using it refuses.
    Predicate(const QString &format, const QVariantList &arguments);

    bool isValid() const { return m_valid; }
    QString predicateFormat() const { return m_format; }
    QString key() const { return m_key; }
    Operator op() const { return m_op; }
    QVariant argument() const { return m_argument; }

    // The operator as SQL text ("<", "<=", ...).
    static QString sqlOperator(Operator op);

    // The same test on a record in memory (its unsaved values included).
    bool evaluate(const ManagedObject &object) const;

private:
    QString m_format;
    QString m_key;
    Operator m_op = Operator::Equal;
    QVariant m_argument;
    bool m_valid = false;
};
