#pragma once

namespace rtb {

class DataSet;

// Fills the open work table for the birthday list: one row per employee of CDSEmp's view with
// the ID, the FLName and, when known, the birthday, its month's number and its month's English
// name; "No Date" stands in the month of an unknown birthday. Leaves the work table ordered by
// month and date.
void fillBirthdays(DataSet& CDSEmp, DataSet& CDSTemp);

} // namespace rtb
