/*
 * Builds the rows of the weekly schedule work table. The hours are read once into a hash keyed by
 * employee ID, and each entry holds seven day slots of formatted time ranges. The employee walk
 * then looks up each employee and joins each day's ranges into that day's column. The heading row
 * goes in first, so it comes before every employee row.
 */
#include "reports/feeders/WeeklyScheduleRows.h"

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "reports/feeders/ShiftRows.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rtb {

namespace {

// Index 0 is the week's first day, so a day offset from firstDay picks its column directly.
constexpr int kDays = 7;
constexpr std::array<const char16_t*, kDays> kDayColumns = {
    u"First", u"Second", u"Third", u"Fourth", u"Fifth", u"Sixth", u"Seventh"};

// start is kept only to order the ranges within a day.
struct TimeRange {
    double start;
    QString text;
};
using WeekOfRanges = std::array<std::vector<TimeRange>, kDays>;

// Only the time of day is printed. A shift that runs past midnight shows its end time without the
// date.
QString rangeText(double start, double end) {
    return formatHourMinuteAmPm(fromOleDateTime(start).time()) + u" - " +
           formatHourMinuteAmPm(fromOleDateTime(end).time());
}

// Each employee's shifts of the week by day, from one pass over the hours rows.
QHash<int, WeekOfRanges> rangesByEmployee(DataSet& CDSHours, QDate firstDay) {
    QHash<int, WeekOfRanges> byEmployee;
    for (const ShiftRow& shift : readShiftRows(CDSHours)) {
        // Rows with no employee, or with an empty start or end, place nothing.
        if (!shift.empId || !std::isfinite(shift.start) || !std::isfinite(shift.end))
            continue;
        // For example, with firstDay a Friday, a shift starting on Sunday gives day 2, which is
        // the Third column.
        const qint64 day = firstDay.daysTo(fromOleDateTime(shift.start).date());
        // A shift starting before the week or after its seventh day is left out.
        if (day < 0 || day >= kDays)
            continue;
        byEmployee[*shift.empId][day].push_back({shift.start, rangeText(shift.start, shift.end)});
    }
    // stable_sort keeps the read order for two shifts with the same start.
    for (WeekOfRanges& week : byEmployee)
        for (std::vector<TimeRange>& ranges : week)
            std::stable_sort(
                ranges.begin(), ranges.end(),
                [](const TimeRange& a, const TimeRange& b) { return a.start < b.start; });
    return byEmployee;
}

void appendHeading(DataSet& CDSTemp, QDate firstDay) {
    // The C locale keeps the day names in English whatever the system locale is.
    const QLocale english = QLocale::c();
    CDSTemp.append();
    for (int k = 0; k < kDays; ++k)
        CDSTemp.setValue(kDayColumns[k], english.toString(firstDay.addDays(k), u"dddd, M/d"));
    CDSTemp.post();
}

} // namespace

void fillWeeklySchedule(DataSet& CDSEmp, DataSet& CDSHours, DataSet& CDSTemp,
                        const QDateTime& weekStart) {
    const QDate firstDay = weekStart.date();
    // The heading is written even when the employee set is closed.
    appendHeading(CDSTemp, firstDay);
    if (!CDSEmp.active())
        return;

    const QHash<int, WeekOfRanges> byEmployee = rangesByEmployee(CDSHours, firstDay);
    const int id = CDSEmp.field(u"ID");
    const int name = CDSEmp.field(u"FLName");
    for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next()) {
        CDSTemp.append();
        CDSTemp.setValue(u"Name", CDSEmp.value(name));
        const QVariant empId = CDSEmp.value(id);
        // An employee with a null ID gets no shifts.
        const auto week =
            empId.isNull() ? byEmployee.constEnd() : byEmployee.constFind(empId.toInt());
        if (week != byEmployee.constEnd()) {
            for (int k = 0; k < kDays; ++k) {
                QStringList lines;
                for (const TimeRange& range : (*week)[k])
                    lines << range.text;
                // A day without shifts leaves its column unset rather than empty text.
                if (!lines.isEmpty())
                    CDSTemp.setValue(kDayColumns[k], lines.join(u'\n'));
            }
        }
        CDSTemp.post();
    }
}

} // namespace rtb
