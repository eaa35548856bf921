#include "CurrentLocale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

std::optional<QString> CurrentLocale::currencySymbol()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString symbol = symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol);
    // U+00A4 is ICU's generic currency sign, given for a locale with no region.
    if (symbol.isEmpty() || symbol == icu::UnicodeString(static_cast<UChar>(0x00A4)))
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(symbol.getBuffer()), symbol.length());
}
