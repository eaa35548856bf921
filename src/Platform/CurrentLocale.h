#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <unicode/locid.h>

// The user's current locale as the number, money and date texts see it.
// Each kind of text follows its own category, as Linux users set them:
// LC_ALL over the category's variable, LANG as the fallback, and ICU's
// default locale when none of them is set.
class CurrentLocale
{
public:
    enum class Category { Numeric, Monetary, Time };

    static icu::Locale locale(Category category);

    // The POSIX locale name a category follows under the given variables
    // (a variable's value, empty when it is unset); empty when none is set.
    static QByteArray posixName(Category category, const std::function<QByteArray(const char *)> &variable);

    // The ICU locale of a POSIX name: the codeset and modifier go
    // ("de_DE.UTF-8@euro" is de_DE); "C" and "POSIX" are en_US_POSIX.
    static icu::Locale fromPosixName(const QByteArray &name);

    // The currency symbol of the money locale, or none when that locale has
    // no currency of its own (ICU then answers the generic sign or nothing).
    static std::optional<QString> currencySymbol();
};
