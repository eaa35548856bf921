#pragma once

#include <QString>

#include <optional>

// The user's current locale as the number and date texts see it (ICU's
// default locale, which follows LANG / LC_ALL unless a test sets it).
class CurrentLocale
{
public:
    // The locale's currency symbol, or none when the locale has no currency
    // of its own (ICU then answers the generic sign or nothing).
    static std::optional<QString> currencySymbol();
};
