/*
 * Works out planning weeks from a stored start day name and start time. A day name becomes a
 * weekday number in QDate's Monday 1 to Sunday 7 counting, from which a week start is found either
 * forward from today, moved by whole weeks, or backward from a given date. The same name and time
 * also give the two captions of the workweek group.
 */
#include "PlanningWeek.h"

#include "data/DateTimeUtil.h"

#include <QStringList>

namespace rtb {

const QStringList& workweekDayNames() {
    static const QStringList names{QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                   QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                   QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                   QStringLiteral("Sunday")};
    return names;
}

int workweekDayNumber(const QString& WorkweekStartDay) {
    const int at = workweekDayNames().indexOf(WorkweekStartDay);
    // indexOf counts Monday as 0, so adding 1 matches QDate::dayOfWeek; a name not in the list
    // gives Friday.
    return at >= 0 ? at + 1 : 5;
}

QDateTime workweekStart(const QString& WorkweekStartDay, QTime WorkweekStartTime,
                        int PlanningWeekOffset, QDate today) {
    const int target = workweekDayNumber(WorkweekStartDay);
    QDate d = today;
    // At most six steps forward, and none when today already falls on the start weekday.
    while (d.dayOfWeek() != target)
        d = d.addDays(1);
    if (PlanningWeekOffset != 0)
        d = d.addDays(7LL * PlanningWeekOffset);
    // An invalid stored time starts the week at midnight.
    return QDateTime(d, WorkweekStartTime.isValid() ? WorkweekStartTime : QTime(0, 0));
}

QDateTime workweekContaining(const QString& WorkweekStartDay, QTime WorkweekStartTime, QDate date) {
    // The number of days back to the start weekday; adding 7 keeps it from going negative. With a
    // Friday start (5), a Wednesday (3) gives (3 - 5 + 7) % 7 = 5, the Friday before, and a Friday
    // gives 0, the date itself.
    const int back = (date.dayOfWeek() - workweekDayNumber(WorkweekStartDay) + 7) % 7;
    return QDateTime(date.addDays(-back),
                     WorkweekStartTime.isValid() ? WorkweekStartTime : QTime(0, 0));
}

QString workweekDayCaption(const QString& WorkweekStartDay) {
    return QStringLiteral("Workweek Starts On ") + WorkweekStartDay;
}

QString workweekTimeCaption(QTime WorkweekStartTime) {
    return QStringLiteral("At The Time Of ") + formatHourMinuteAmPm(WorkweekStartTime);
}

} // namespace rtb
