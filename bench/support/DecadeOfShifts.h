#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

#include <QRandomGenerator>
#include <vector>

namespace rtb::bench {

// A decade of a business's shifts, as the board and start benches use it: 500 employees, Cooks
// and Waiters in turn, and `rows` shifts each with its hours row. The last rows (as rows added
// lately are) make `busyWeeks` busy weeks from `busyMonday`, `busyWeekShifts` shifts each; the
// other rows keep out of those weeks.
constexpr int kDecadeEmployees = 500;

inline QString decadeKey(int i) {
    return QString::asprintf("{%08X-4A1B-4C2D-8E3F-%012X}", i, i * 7919);
}

inline void addDecadeEmployees(Schedule& schedule) {
    schedule.setPositions({QStringLiteral("Cook"), QStringLiteral("Waiter")});
    DataSet& emp = schedule.employees();
    for (int id = 1; id <= kDecadeEmployees; ++id) {
        emp.append();
        emp.setValue(u"FName", QStringLiteral("F%1").arg(id));
        emp.setValue(u"LName", QStringLiteral("L%1").arg(id));
        emp.setValue(u"Level", id % 2 ? QStringLiteral("Cook") : QStringLiteral("Waiter"));
        emp.setValue(u"ID", id);
        emp.post();
    }
}

inline void loadDecadeOfShifts(Schedule& schedule, int rows, QDate busyMonday, int busyWeeks,
                               int busyWeekShifts) {
    QRandomGenerator rng(7);
    std::vector<QList<QVariant>> planRows;
    std::vector<QList<QVariant>> hoursRows;
    planRows.reserve(size_t(rows));
    hoursRows.reserve(size_t(rows));
    const double monday = toOleDate(busyMonday);
    const double decadeStart = toOleDate(QDate(2005, 1, 3));
    const int busyDays = 7 * busyWeeks;
    for (int i = 0; i < rows; ++i) {
        const int recent = i - (rows - busyWeeks * busyWeekShifts);
        const bool busy = recent >= 0;
        double day = busy ? monday + 7 * (recent / busyWeekShifts) + rng.bounded(7)
                          : decadeStart + rng.bounded(3650);
        if (!busy && day >= monday && day < monday + busyDays)
            day += busyDays; // the busy weeks show their shifts and no more
        const double start = day + rng.bounded(40) / 48.0;
        const double end = start + (2 + rng.bounded(8)) / 24.0;
        const int empId = 1 + rng.bounded(kDecadeEmployees);
        planRows.push_back({start, end, decadeKey(i),
                            QStringLiteral("Employee %1\nBring keys").arg(empId), QVariant(),
                            empId % 2 ? 1 : 2, empId, int(rng.generate() & 0xFFFFFF), QVariant(),
                            QVariant(), -1});
        hoursRows.push_back({decadeKey(i), QStringLiteral("F%1").arg(empId),
                             QStringLiteral("L%1").arg(empId), double(float(24.0 * (end - start))),
                             start, empId, end, QVariant()});
    }
    schedule.shifts().loadRows(std::move(planRows), 0);
    schedule.hours().loadRows(std::move(hoursRows), 0);
}

} // namespace rtb::bench
