/*
 * Reads the current employee row's AllDay, From and To columns for the day's weekday and passes
 * them, with the slot's times, to availableIn.
 */
#include "Availability.h"

#include "data/DataSet.h"

namespace rtb::Availability {

bool isAvailable(const DataSet& CDSEmp, QDate day, double s, double e, bool toPlusOneSecond) {
    const QString prefix = weekdayPrefix(day.dayOfWeek());
    // Without a prefix for the weekday there are no columns to read, and the answer is no.
    if (prefix.isEmpty())
        return false;
    return availableIn(CDSEmp.value(QString(prefix + QLatin1String("AllDay"))),
                       CDSEmp.value(QString(prefix + QLatin1String("From"))),
                       CDSEmp.value(QString(prefix + QLatin1String("To"))), s, e, toPlusOneSecond);
}

} // namespace rtb::Availability
