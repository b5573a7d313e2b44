/*
 * Copies the current CDSPlan shift into a new CDSHours row: key, employee id, start and end, the
 * current CDSEmp names, the length in hours and the tags, then posts it.
 */
#include "ShiftHoursRow.h"

#include "BoardLayers.h"
#include "data/DataSet.h"

#include <cmath>

namespace rtb {

void addHoursRow(DataSet& CDSPlan, const DataSet& CDSEmp, DataSet& CDSHours) {
    const QVariant start = CDSPlan.value(u"StartTime");
    const QVariant end = CDSPlan.value(u"EndTime");
    // Names are copied only when the employee table is open and has a current row; otherwise the
    // new row keeps them unset.
    const bool hasEmployee = CDSEmp.active() && !CDSEmp.isEmpty();
    CDSHours.append();
    // Any failure while filling cancels the appended row before the exception goes on, so no
    // half-filled row stays behind.
    try {
        CDSHours.setValue(u"Key", CDSPlan.value(u"Key"));
        CDSHours.setValue(u"EmpID", CDSPlan.value(u"EmpID"));
        CDSHours.setValue(u"Date", start);
        CDSHours.setValue(u"DateEnd", end);
        if (hasEmployee) {
            CDSHours.setValue(u"FName", CDSEmp.value(u"FName"));
            CDSHours.setValue(u"LName", CDSEmp.value(u"LName"));
        }
        if (!start.isNull() && !end.isNull())
            CDSHours.setValue(u"Hours",
                              double(float(24.0 * std::fabs(end.toDouble() - start.toDouble()))));
        const QString tags = CDSPlan.asString(u"Tags");
        if (holdsTags(tags))
            CDSHours.setValue(u"Tags", tags);
        CDSHours.post();
    } catch (...) {
        CDSHours.cancel();
        throw;
    }
}

} // namespace rtb
