/*
 * Picks an ICU locale from the POSIX locale variables and asks ICU for the currency symbol of the
 * money locale. The lookup reads variables through a function it is given, and locale() hands it
 * the process environment.
 */
#include "CurrentLocale.h"

#include <QtGlobal>

#include <unicode/dcfmtsym.h>

icu::Locale CurrentLocale::locale(Category category)
{
    const QByteArray name =
        posixName(category, [](const char *variable) { return qgetenv(variable); });
    return name.isEmpty() ? icu::Locale::getDefault() : fromPosixName(name);
}

QByteArray CurrentLocale::posixName(Category category, const std::function<QByteArray(const char *)> &variable)
{
    const char *own = "LC_NUMERIC";
    if (category == Category::Monetary)
        own = "LC_MONETARY";
    else if (category == Category::Time)
        own = "LC_TIME";
    // The first non-empty value wins; a variable set to an empty string is passed over as if it
    // were unset.
    for (const char *name : {"LC_ALL", own, "LANG"}) {
        const QByteArray value = variable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

icu::Locale CurrentLocale::fromPosixName(const QByteArray &name)
{
    QByteArray id = name;
    const qsizetype end = id.indexOf('@');
    if (end >= 0)
        id.truncate(end);
    const qsizetype codeset = id.indexOf('.');
    if (codeset >= 0)
        id.truncate(codeset);
    // The suffixes are gone by now, so "C.UTF-8" arrives here as "C" and also becomes en_US_POSIX.
    if (id.isEmpty() || id == "C" || id == "POSIX")
        return icu::Locale("en_US_POSIX");
    return icu::Locale(id.constData());
}

std::optional<QString> CurrentLocale::currencySymbol()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale(Category::Monetary), status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString symbol = symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol);
    // U+00A4 is ICU's generic currency sign, given for a locale with no region.
    if (symbol.isEmpty() || symbol == icu::UnicodeString(static_cast<UChar>(0x00A4)))
        return std::nullopt;
    // Both sides hold UTF-16, and the length is passed because ICU's buffer need not end in a
    // null. QString makes its own copy, which outlives symbol.
    return QString(reinterpret_cast<const QChar *>(symbol.getBuffer()), symbol.length());
}
