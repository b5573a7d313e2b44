/*
 * Splits stored date-times into a whole day and a fraction of a day, and places an item's start
 * and end from those two parts.
 */
#include "PlannerItem.h"

#include <cmath>

namespace rtb {

double dayOf(double t) {
    // A value a hair under a whole day, such as 44999.9999999999, counts as day 45000; its time of
    // day then comes out negative and is taken as 0.
    return std::floor(t + 1e-9);
}

double timeOfDay(double t) {
    const double f = t - dayOf(t);
    return f < 0 ? 0 : f;
}

double roundToMinutes(double t) {
    return std::round(t * 1440.0) / 1440.0;
}

void PlannerItem::setEndTime(double t) {
    endTod = timeOfDay(t);
    const double later = dayOf(t) - startDay;
    endDays = later > 0 ? static_cast<int>(later) : 0;
}

void PlannerItem::setTimes(double s, double e) {
    startDay = dayOf(s);
    startTod = timeOfDay(s);
    if (e < s)
        e = s;
    setEndTime(e);
}

} // namespace rtb
