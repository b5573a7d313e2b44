#include "Availability.h"

#include "PlannerItem.h"
#include "data/DataSet.h"

#include <cmath>

namespace rtb::Availability {

namespace {
constexpr qint64 kMsPerDay = 86'400'000;
}

QString weekdayPrefix(int weekday) {
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    if (weekday < 1 || weekday > 7)
        return {};
    return QString::fromLatin1(names[weekday - 1]);
}

bool inWindow(qint64 t, qint64 from, qint64 toPrime) {
    if (toPrime >= from)
        return from <= t && t <= toPrime;
    return t >= from || t <= toPrime;
}

qint64 msOfDay(double dateTime) {
    const qint64 ms = std::llround(timeOfDay(dateTime) * kMsPerDay);
    return ms >= kMsPerDay ? ms - kMsPerDay : ms;
}

bool isAvailable(const DataSet& CDSEmp, QDate day, double s, double e, bool toPlusOneSecond) {
    const QString prefix = weekdayPrefix(day.dayOfWeek());
    if (prefix.isEmpty())
        return false;
    const QVariant allDay = CDSEmp.value(QString(prefix + QLatin1String("AllDay")));
    if (!allDay.isNull() && allDay.toBool())
        return true;
    const QVariant from = CDSEmp.value(QString(prefix + QLatin1String("From")));
    const QVariant to = CDSEmp.value(QString(prefix + QLatin1String("To")));
    if (from.isNull() || to.isNull())
        return false;
    const qint64 f = msOfDay(from.toDouble());
    // To plus one second is not folded back past midnight: a window ending 23:59:59 still
    // reaches the end of the day.
    const qint64 t = msOfDay(to.toDouble());
    const qint64 tPrime = toPlusOneSecond ? t + 1000 : t;
    return inWindow(msOfDay(s), f, t) && inWindow(msOfDay(e), f, tPrime);
}

} // namespace rtb::Availability
