#pragma once

#include <QDate>
#include <QString>

namespace rtb {

class DataSet;

// Whether an employee can work a slot, from the weekly availability stored with the employee
// (prefix + "AllDay", "From", "To" for the slot's weekday). Advice only: nothing enforces it.
namespace Availability {

// "Mon" ... "Sun" for weekdays 1 (Monday) to 7; empty for any other number.
QString weekdayPrefix(int weekday);

// Inclusive window of times of day in milliseconds: From <= t <= To', or, for a window past
// midnight (To' earlier than From), t >= From or t <= To'.
bool inWindow(qint64 t, qint64 from, qint64 toPrime);

// Milliseconds of the time of day of a stored date-time (the date dropped), to the nearest
// millisecond, so that stored 17:00 and a computed 17:00 compare equal.
qint64 msOfDay(double dateTime);

// The test of the current row of CDSEmp for a slot on `day` from time of day `s` to `e`
// (stored date-times; only their times of day count). `toPlusOneSecond` widens the window's
// end by one second (the test run for a clicked template item). An empty AllDay column counts
// as not all day; a window missing From or To makes the employee unavailable.
bool isAvailable(const DataSet& CDSEmp, QDate day, double s, double e, bool toPlusOneSecond);

} // namespace Availability

} // namespace rtb
