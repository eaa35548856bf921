#pragma once

#include <QDateTime>

#include <optional>

// The user's current calendar (ICU's, for the default locale and time zone)
// and its date arithmetic.
class CurrentCalendar
{
public:
    // date moved by a number of months, same time of day; a day that the
    // target month lacks is pinned to its last day. None when the calendar
    // cannot do it.
    static std::optional<QDateTime> dateByAddingMonths(int months, const QDateTime &date);
};
