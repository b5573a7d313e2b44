#pragma once

#include <QDateTime>

namespace rtb {

class DataSet;

// Fills the open work table for the weekly schedule: a heading row with the seven dates of the
// week starting at `weekStart` ("Friday, 4/18") in First ... Seventh, then one row per employee
// of CDSEmp's view, in its order, with the FLName and, under each day, the times of the shifts
// starting that day ("8:00 AM - 4:30 PM"), one line per shift in start order. A shift counts
// on its start day only; hours rows without start or end are no shifts.
void fillWeeklySchedule(DataSet& CDSEmp, DataSet& CDSHours, DataSet& CDSTemp,
                        const QDateTime& weekStart);

} // namespace rtb
