#pragma once

namespace rtb {

class DataSet;

// addHoursRow: appends the hours row of the shift that is the current CDSPlan row, with the
// names of the current CDSEmp row, and leaves it the current CDSHours row (posted). The
// length is 24 x |EndTime - StartTime| hours as a 32-bit float. Tags: the shift's tag list
// when it holds tags (a pasted shift keeps the time tags it showed), else empty.
void addHoursRow(DataSet& CDSPlan, const DataSet& CDSEmp, DataSet& CDSHours);

} // namespace rtb
