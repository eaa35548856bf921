/*
 * Moves a date by months through ICU, exchanging instants as milliseconds since the epoch.
 */
#include "CurrentCalendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <memory>

std::optional<QDateTime> CurrentCalendar::dateByAddingMonths(int months, const QDateTime &date)
{
    if (!date.isValid())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !calendar)
        return std::nullopt;
    // ICU calls do nothing once status holds a failure, so the single check after getTime() covers
    // all three.
    calendar->setTime(static_cast<UDate>(date.toMSecsSinceEpoch()), status);
    // add() pins the day of the month to the target month's length.
    calendar->add(UCAL_MONTH, months, status);
    const UDate moved = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The result is in local time, whatever zone date carried.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(moved));
}
