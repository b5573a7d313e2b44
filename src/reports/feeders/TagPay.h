#pragma once

#include "staff/HoursTotals.h"

#include <QStringView>

namespace rtb {

class ReportTagTable;

// The pay a shift's tags add, in whole dollars, for the hours report of `period`. Only pay tags
// in "Dollars" act: "Add" and "Subtract" when the shift ends by the period's end, "Equals" when it
// starts within the period, both ends included. Start and end are stored date-times.
int tagPayAdjustment(QStringView tagList, double start, double end, const CountingWindow& period,
                     const ReportTagTable& tags);

} // namespace rtb
