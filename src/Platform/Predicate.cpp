/*
 * Parses a format with one comparison in the constructor, then tests records in memory against it
 * or gives its operator as SQL text. The constructor sets m_valid last and evaluate checks it
 * first, so a rejected format matches no record.
 */
#include "Predicate.h"

#include "ManagedObject.h"

#include <QRegularExpression>

Predicate::Predicate(const QString &format, const QVariantList &arguments) : m_format(format)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9_]*)\\s*(<=|>=|==|!=|<|>|=)\\s*%@\\s*$"));
    const QRegularExpressionMatch match = pattern.match(format);
    // Returning here leaves m_valid false and the key empty; only the format text is kept.
    if (!match.hasMatch() || arguments.size() != 1 || !arguments.first().isValid() || arguments.first().isNull())
        return;
    // Both "=" and "==" reach the last branch: "age == %@" gives Equal, which sqlOperator writes
    // as "=".
    const QString op = match.captured(2);
    if (op == QLatin1String("<"))
        m_op = Operator::Less;
    else if (op == QLatin1String("<="))
        m_op = Operator::LessOrEqual;
    else if (op == QLatin1String(">"))
        m_op = Operator::Greater;
    else if (op == QLatin1String(">="))
        m_op = Operator::GreaterOrEqual;
    else if (op == QLatin1String("!="))
        m_op = Operator::NotEqual;
    else
        m_op = Operator::Equal;
    m_key = match.captured(1);
    m_argument = arguments.first();
    m_valid = true;
}

QString Predicate::sqlOperator(Operator op)
{
    switch (op) {
    case Operator::Less:
        return QStringLiteral("<");
    case Operator::LessOrEqual:
        return QStringLiteral("<=");
    case Operator::Greater:
        return QStringLiteral(">");
    case Operator::GreaterOrEqual:
        return QStringLiteral(">=");
    case Operator::Equal:
        return QStringLiteral("=");
    case Operator::NotEqual:
        return QStringLiteral("!=");
    }
    return {};
}

bool Predicate::evaluate(const ManagedObject &object) const
{
    if (!m_valid)
        return false;
    const int index = object.entity().attributeIndex(m_key);
    if (index < 0)
        return false;
    const auto type = object.entity().attributes[size_t(index)].type;
    const QVariant value = object.valueAt(index);
    // The argument takes the attribute's type first, so that compare gets two values of one type.
    const QVariant argument = ManagedObjectModel::coerced(type, m_argument);
    // A null on either side fails even NotEqual, just as a comparison with NULL selects no row in
    // SQL.
    if (value.isNull() || argument.isNull())
        return false;
    // Only the sign counts: value 3 against argument 5 orders below zero, so Less, LessOrEqual and
    // NotEqual hold.
    const int order = ManagedObjectModel::compare(type, value, argument);
    switch (m_op) {
    case Operator::Less:
        return order < 0;
    case Operator::LessOrEqual:
        return order <= 0;
    case Operator::Greater:
        return order > 0;
    case Operator::GreaterOrEqual:
        return order >= 0;
    case Operator::Equal:
        return order == 0;
    case Operator::NotEqual:
        return order != 0;
    }
    return false;
}
