/*
 * Copies every row of the hours set's current view into plain ShiftRow values in one walk, so the
 * weekly feeders can work on values instead of moving the data set's cursor. A KeepCurrentRow held
 * during the walk guards the set's current row.
 */
#include "reports/feeders/ShiftRows.h"

#include "data/DataSet.h"
#include "reports/feeders/KeepCurrentRow.h"

#include <limits>

namespace rtb {

namespace {

// An empty date becomes NaN rather than 0, so callers can test it with std::isfinite.
double dateTimeOf(const QVariant& v) {
    return v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble();
}

} // namespace

std::vector<ShiftRow> readShiftRows(DataSet& CDSHours) {
    std::vector<ShiftRow> rows;
    // A closed set gives an empty list.
    if (!CDSHours.active())
        return rows;
    // The field indexes are looked up once, before the walk, and reused for every row.
    const int empId = CDSHours.field(u"EmpID");
    const int date = CDSHours.field(u"Date");
    const int dateEnd = CDSHours.field(u"DateEnd");
    const int tags = CDSHours.field(u"Tags");
    const int fName = CDSHours.field(u"FName");
    const int lName = CDSHours.field(u"LName");
    KeepCurrentRow keep(CDSHours);
    rows.reserve(CDSHours.recordCount());
    for (CDSHours.first(); !CDSHours.eof(); CDSHours.next()) {
        ShiftRow row;
        const QVariant id = CDSHours.value(empId);
        // A null EmpID leaves empId empty, so such a row belongs to no employee.
        if (!id.isNull())
            row.empId = id.toInt();
        row.start = dateTimeOf(CDSHours.value(date));
        row.end = dateTimeOf(CDSHours.value(dateEnd));
        row.tags = CDSHours.value(tags).toString();
        row.firstName = CDSHours.value(fName).toString();
        row.lastName = CDSHours.value(lName).toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace rtb
