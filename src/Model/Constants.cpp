/*
 * Looks up the currency symbol once and keeps it afterwards.
 */
#include "Constants.h"

#include "CurrentLocale.h"

const QString &currencySymbol()
{
    static const QString symbol = CurrentLocale::currencySymbol().value_or(QStringLiteral("$"));
    return symbol;
}
