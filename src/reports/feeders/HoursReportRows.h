#pragma once

#include "staff/HoursTotals.h"

namespace rtb {

class DataSet;

// Fills the open work table for the hours report of `period`: one row per employee of CDSEmp's
// view, in its order, with the hours the totals last computed split at 40 into regular and
// overtime hours, the pay for them (hourly: the rate, overtime at one and a half; salaried: a
// week's salary), the dollars the shifts' pay tags add, the total, and in Seventh the period's
// end as a short date. Money is rounded to four decimals, as stored.
void fillHoursReport(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags, DataSet& CDSTemp,
                     const CountingWindow& period);

} // namespace rtb
