/*
 * Builds the hours report's rows: one pass over the shifts totals each employee's tag pay for the
 * period, then one row per listed employee splits the stored hours and works out the pay. All pay
 * arithmetic runs in fixed-point Money, where sums are exact and each product or quotient is
 * rounded once to four decimals before it is written back as an amount.
 */
#include "reports/feeders/HoursReportRows.h"

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "reports/feeders/ReportTags.h"
#include "reports/feeders/ShiftRows.h"
#include "reports/feeders/TagPay.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace rtb {

namespace {

constexpr double kRegularHours = 40;
constexpr double kOvertimeRate = 1.5;
constexpr double kWeeksPerYear = 52;

// Money as a count of ten-thousandths, as a fixed-point currency holds it: sums are exact and
// each product or quotient is rounded once.
using Money = qint64;
// 12.34567 dollars becomes 123457 units.
constexpr double kMoneyUnits = 10000;

Money money(double amount) {
    return std::llround(amount * kMoneyUnits);
}
Money times(Money amount, double factor) {
    // An hourly rate of 15.00 is 150000 units; times 40 hours that is 6000000 units, or 600.00.
    return std::llround(double(amount) * factor);
}
// A yearly salary of 52000 is 520000000 units; divided by 52 that is 10000000 units, or 1000.00 a
// week.
Money dividedBy(Money amount, double divisor) {
    return std::llround(double(amount) / divisor);
}
double amountOf(Money value) {
    return double(value) / kMoneyUnits;
}

// The dollars each employee's shifts earn through pay tags in the period, by employee ID. A
// shift counts when it starts in the period, or when it started before and reaches into it.
QHash<int, int> tagPayByEmployee(DataSet& CDSHours, const DataSet& CDSTags,
                                 const CountingWindow& period) {
    const ReportTagTable tags = ReportTagTable::fromTags(CDSTags);
    QHash<int, int> pay;
    for (const ShiftRow& shift : readShiftRows(CDSHours)) {
        // Shifts with no employee or no tags add nothing.
        if (!shift.empId || shift.tags.isEmpty())
            continue;
        // The period runs from WS up to, but not including, WE. A shift that started earlier
        // counts only when it ends after WS; one that ends exactly at WS does not.
        const bool startsInPeriod = shift.start >= period.WS && shift.start < period.WE;
        const bool reachesIntoPeriod = shift.start < period.WS && shift.end > period.WS;
        if (startsInPeriod || reachesIntoPeriod)
            pay[*shift.empId] += tagPayAdjustment(shift.tags, shift.start, shift.end, period, tags);
    }
    return pay;
}

} // namespace

void fillHoursReport(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags, DataSet& CDSTemp,
                     const CountingWindow& period) {
    // With the employee table closed, the work table gets no rows.
    if (!CDSEmp.active())
        return;
    const QHash<int, int> tagPay = tagPayByEmployee(CDSHours, CDSTags, period);
    // The period's end uses the default locale's short date format, unlike the English names the
    // other reports use.
    const QString periodEnd = QLocale().toString(oleDateToDate(period.WE), QLocale::ShortFormat);

    const int id = CDSEmp.field(u"ID");
    const int name = CDSEmp.field(u"FLName");
    const int hoursField = CDSEmp.field(u"Hours");
    const int salaryField = CDSEmp.field(u"Salary");
    const int hourlyField = CDSEmp.field(u"Hourly");
    for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next()) {
        const QVariant empId = CDSEmp.value(id);
        const double hours = CDSEmp.value(hoursField).toDouble();
        const Money salary = money(CDSEmp.value(salaryField).toDouble());
        // 45 hours gives 40 regular and 5 overtime hours; 30 hours gives 30 and 0.
        const double regularHours = hours > kRegularHours ? kRegularHours : hours;
        const double overtimeHours = hours > kRegularHours ? hours - kRegularHours : 0;
        // An employee with a null ID, or with no tagged shifts in the period, gets no bonus.
        const Money bonusPay = money(empId.isNull() ? 0 : tagPay.value(empId.toInt()));

        Money regularPay = 0;
        Money overtimePay = 0;
        CDSTemp.append();
        CDSTemp.setValue(u"ID", empId);
        CDSTemp.setValue(u"Name", CDSEmp.value(name));
        CDSTemp.setValue(u"BonusHours", 0);
        if (CDSEmp.value(hourlyField).toBool()) {
            CDSTemp.setValue(u"Hourly", amountOf(salary));
            regularPay = times(salary, regularHours);
            // The overtime factor is applied in one product: a rate of 15.00 for 5 hours is 150000
            // × 7.5 = 1125000 units, or 112.50.
            overtimePay = times(salary, kOvertimeRate * overtimeHours);
        } else {
            CDSTemp.setValue(u"Salary", amountOf(salary));
            // Salaried employees get no overtime pay, though their OTHours is still written.
            regularPay = dividedBy(salary, kWeeksPerYear);
        }
        CDSTemp.setValue(u"RegHours", regularHours);
        CDSTemp.setValue(u"OTHours", overtimeHours);
        CDSTemp.setValue(u"RegPay", amountOf(regularPay));
        CDSTemp.setValue(u"OTPay", amountOf(overtimePay));
        CDSTemp.setValue(u"BonusPay", amountOf(bonusPay));
        // Added in units, so the total matches the three amounts shown exactly.
        CDSTemp.setValue(u"Total", amountOf(regularPay + overtimePay + bonusPay));
        CDSTemp.setValue(u"Seventh", periodEnd);
        CDSTemp.post();
    }
}

} // namespace rtb
