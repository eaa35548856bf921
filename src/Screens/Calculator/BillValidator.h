#pragma once

#include <QValidator>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the bill field takes: digits in the locale's decimal format. As
// typed, letters, signs, a second decimal separator, a third decimal and
// more whole digits than billLimit allows are refused, so the field keeps
// its last good text; grouping separators may stand anywhere in the whole
// part, since a group is unfinished while it is typed. When the edit ends,
// only a well-formed amount counts: grouping separators where the locale
// puts them (its primary and secondary group sizes), or none at all.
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

    // The amount of a well-formed text; an empty text (or one without
    // digits) is 0. None for a text that is not well formed.
    static std::optional<double> amount(const QString &text);

    // Why a text the field took is not a well-formed amount, in a few
    // words; empty when it is one.
    Q_INVOKABLE QString problem(const QString &text) const;
};
