#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace rtb {

// The weekday number (Monday 1 ... Sunday 7) of a stored start day name, matched exactly and
// with letter case; any other text counts as Friday (5).
int workweekDayNumber(const QString& WorkweekStartDay);

// The start of the planning week: from `today` the first day (today included) on the start
// weekday, at the start time, moved by whole weeks by the offset.
QDateTime workweekStart(const QString& WorkweekStartDay, QTime WorkweekStartTime,
                        int PlanningWeekOffset, QDate today);

// The start of the workweek that contains `date`: the last day on or before it on the start
// weekday, at the start time.
QDateTime workweekContaining(const QString& WorkweekStartDay, QTime WorkweekStartTime, QDate date);

// The seven day names of the workweek dialog, Monday first.
const QStringList& workweekDayNames();

// The two captions of the workweek group: "Workweek Starts On Friday", "At The Time Of 6:00 AM".
QString workweekDayCaption(const QString& WorkweekStartDay);
QString workweekTimeCaption(QTime WorkweekStartTime);

} // namespace rtb
