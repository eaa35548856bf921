#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QtGlobal>

#include <array>
#include <cstddef>

// The calculator's one computation: from the bill, the head count, the
// service level, the two tip percentages and the three switches to the bill
// cut to the cent, the whole tip, the grand total, the share per person and
// the bracketed per-person tip text. A pure function of its inputs.
//
// Amounts are worked out in whole cents: the bill's cut takes the decimal
// value of the double (0.29 stays 0.29), and every later cut and round-up
// works on exact cents. Shown and shared texts are made from these cents.
// Converted to doubles, for the screen's number properties and the saved
// bill's REAL columns, an amount keeps every cent only below 2^46 units of
// currency (70,368,744,177,664.00); above that, neighbouring cents share one
// double. A bill typed above it is already a double that has lost its cents.
class BillCalculation
{
public:
    __extension__ typedef __int128 Cents;

    struct Inputs
    {
        double bill = 0.0;
        qint64 people = 1;
        qint64 service = 0;
        qint64 serviceGood = 0;
        qint64 serviceExcellent = 0;
        bool tipFromEveryone = false;
        bool roundTip = false;
        bool roundShare = false;
    };

    struct Results
    {
        Cents sumTotal = 0;
        Cents sumTip = 0;
        Cents grandTotal = 0;
        Cents sumShare = 0;
        // The empty text, or "(" base tip " x " head count ")" when everyone
        // pays the tip; held in place, so a run allocates nothing.
        QLatin1StringView strTip() const { return {strTipText.data(), static_cast<qsizetype>(strTipLength)}; }

        std::array<char, 72> strTipText{};
        std::size_t strTipLength = 0;
    };

    // A bill that is not finite or of magnitude 10^15 and more computes as
    // 0, a head count below 1 as 1; percentages and head counts so large
    // that no 128-bit amount holds the results give no amounts.
    static Results calculate(const Inputs &inputs);

    // The percentage of the service level: good and excellent have their
    // own, any other level is poor and tips 0.
    static qint64 tipPercentage(qint64 service, qint64 serviceGood, qint64 serviceExcellent);

    // The double nearest the amount.
    static double amount(Cents cents);
    // The amount as decimal text with two decimals and a point ("-4.75"),
    // as ICU takes a decimal number.
    static QByteArray decimalText(Cents cents);
};
