/*
 * Turns a shift warning's reason bits into tooltip lines, one for each bit that is set, in the
 * order overlap, unavailability, over the weekly limit. Each line names the employee, writes days
 * in English and gives times through the same timesCaption the board's captions use.
 */
#include "ShiftWarningText.h"

#include "ItemText.h"
#include "PlannerItem.h"
#include "data/DateTimeUtil.h"
#include "staff/ShiftWarnings.h"

#include <QLocale>

namespace rtb {

namespace {

QString dayName(int weekday) {
    // English is fixed, so day names do not follow the system locale.
    return QLocale(QLocale::English).dayName(weekday, QLocale::LongFormat);
}

} // namespace

QStringList shiftWarningLines(const ShiftWarning& w, const QString& name, int limit) {
    QStringList lines;
    if (w.kinds & ShiftWarning::Overlap) {
        // dayOf drops the time of day, so the line names the day on which the other shift starts.
        const QDate day = oleDateToDate(dayOf(w.otherStart));
        lines << QStringLiteral("%1 has another shift at the same time: %2 %3 %4.")
                     .arg(name, dayName(day.dayOfWeek()),
                          day.toString(QStringLiteral("MM/dd/yyyy")),
                          timesCaption(w.otherStart, w.otherEnd));
    }
    if (w.kinds & ShiftWarning::Unavailable) {
        // When either end of the availability window is missing, the line says no hours were given
        // instead of showing times.
        const QString window = w.windowFrom.isNull() || w.windowTo.isNull()
                                   ? QStringLiteral("no hours given")
                                   : timesCaption(w.windowFrom.toDouble(), w.windowTo.toDouble());
        lines << QStringLiteral("Outside %1's availability on %2 (%3).")
                     .arg(name, dayName(w.weekday), window);
    }
    if (w.kinds & ShiftWarning::OverLimit)
        lines << QStringLiteral("Takes %1 to %2 hours this week, over the weekly limit of %3.")
                     .arg(name, QString::number(w.reached, 'g', 7), QString::number(limit));
    return lines;
}

} // namespace rtb
