#pragma once

#include <QString>
#include <QStringList>

namespace rtb {

// "9:05 PM": the time of day of a stored date-time, read straight from its day fraction (the
// same rounding to the millisecond as fromOleDateTime, without a trip through local time).
// Empty for no value, as an invalid QTime formats.
QString timeOfDayText(double dateTime);

// "9:00 AM - 5:00 PM": an item's caption shows its start and end times.
QString timesCaption(double s, double e);

// An item's notes as the plain text its box shows: one line per note, broken with line
// separators, blanks collapsed the way the board always showed them (runs of blanks are one
// space, a line's leading blanks are dropped, non-breaking spaces are kept).
QString itemBodyText(const QStringList& notes);

} // namespace rtb
