#include "AvailabilityRule.h"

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
    // The day is taken as the board takes it: a hair below midnight still belongs to the next.
    const double fraction = dateTime - std::floor(dateTime + 1e-9);
    const qint64 ms = std::llround((fraction < 0 ? 0 : fraction) * kMsPerDay);
    return ms >= kMsPerDay ? ms - kMsPerDay : ms;
}

bool availableIn(const QVariant& allDay, const QVariant& from, const QVariant& to, double s,
                 double e, bool toPlusOneSecond) {
    if (!allDay.isNull() && allDay.toBool())
        return true;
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
