#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace rtb {

class DataSet;

// One hours row as the weekly reports read it. Start and end are stored date-times, NaN when
// empty.
struct ShiftRow {
    std::optional<int> empId;
    double start = 0;
    double end = 0;
    QString tags;
    QString firstName; // the names stored with the shift
    QString lastName;
};

// The rows of CDSHours in its current view, read in one walk; its current row stays.
std::vector<ShiftRow> readShiftRows(DataSet& CDSHours);

} // namespace rtb
