#pragma once

#include "staff/HoursTotals.h"

namespace rtb {

class DataSet;

// Fills the open work table for the weekly notes of `period`: one row for each hours row, of any
// employee, that starts in the period and whose tags carry notes, with the notes, the employee's
// ID and the names stored with the shift, its start date and that day's English name. Leaves the
// work table ordered by date.
void fillWeeklyNotes(DataSet& CDSHours, const DataSet& CDSTags, DataSet& CDSTemp,
                     const CountingWindow& period);

} // namespace rtb
