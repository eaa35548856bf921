#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class DecimalFormat;
U_NAMESPACE_END

// A number formatter of the current locale over ICU: decimal, currency or
// plain whole-number style, half-even rounding. The currency style follows
// the money locale, the others the number locale. Made once and then only read,
// so one instance serves every caller.
class NumberFormatter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("number formatters are shared by the app")

public:
    enum class Style { None, Decimal, Currency };

    struct Options
    {
        Style style = Style::Decimal;
        // Replaces the locale's grouping separator (plain and monetary), and
        // groups also where the locale does not; unless it is the decimal
        // separator the formatter writes ("," in de_DE), where "1,234,56"
        // could not be read: the locale's own grouping then stays.
        std::optional<QString> groupingSeparator;
        std::optional<int> maximumFractionDigits;
    };

    explicit NumberFormatter(const Options &options);
    ~NumberFormatter() override;

    // The text of a number, or the empty text when ICU gives none.
    Q_INVOKABLE QString string(double value) const;
    // The same for a number given exactly as decimal text ("-1234.56"),
    // which no double rounds on the way.
    QString string(const QByteArray &decimal) const;
    // The whole text read as a number; none when it is not one.
    std::optional<double> number(const QString &text) const;

    Q_INVOKABLE QString decimalSeparator() const;
    Q_INVOKABLE QString groupingSeparator() const;
    Q_INVOKABLE int maximumFractionDigits() const;
    // Digits in the group next to the decimal separator, and in each group
    // before it (the same unless the locale groups as 12,34,567); 0 when
    // the formatter does not group.
    int groupingSize() const;
    int secondaryGroupingSize() const;

private:
    std::unique_ptr<icu::DecimalFormat> m_format;
};
