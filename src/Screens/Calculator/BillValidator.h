#pragma once

#include <QValidator>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the bill field takes, as typed: digits in the locale's decimal
// format (its decimal separator once, its grouping separators in the whole
// part), at most two decimals and below billLimit. Letters, signs and
// anything else are refused, so the field keeps its last good text.
class BillValidator : public QValidator
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Far above any bill, and low enough that every amount in cents, and
    // its tip, stays exact in a double (below 2^53 cents).
    static constexpr double billLimit = 1e12;

    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;

    // The amount of a text the validator accepts; an empty text (or one
    // without digits) is 0. None for a text it refuses.
    static std::optional<double> amount(const QString &text);
};
