#pragma once

#include <QString>
#include <QVariant>

namespace rtb {

// The weekly availability rule on its own, from the stored values of one weekday, so that the
// board's colouring of template items and the shift warnings judge alike.
namespace Availability {

// "Mon" ... "Sun" for weekdays 1 (Monday) to 7; empty for any other number.
QString weekdayPrefix(int weekday);

// Inclusive window of times of day in milliseconds: From <= t <= To', or, for a window past
// midnight (To' earlier than From), t >= From or t <= To'.
bool inWindow(qint64 t, qint64 from, qint64 toPrime);

// Milliseconds of the time of day of a stored date-time (the date dropped), to the nearest
// millisecond, so that stored 17:00 and a computed 17:00 compare equal.
qint64 msOfDay(double dateTime);

// The test for a slot from `s` to `e` (stored date-times; only their times of day count) with
// the weekday's stored AllDay, From and To. `toPlusOneSecond` widens the window's end by one
// second. An empty AllDay counts as not all day; a window missing From or To is unavailable.
bool availableIn(const QVariant& allDay, const QVariant& from, const QVariant& to, double s,
                 double e, bool toPlusOneSecond);

} // namespace Availability

} // namespace rtb
