#pragma once

#include "staff/AvailabilityRule.h"

#include <QDate>

namespace rtb {

class DataSet;

// Whether an employee can work a slot, from the weekly availability stored with the employee
// (prefix + "AllDay", "From", "To" for the slot's weekday). Advice only: nothing enforces it.
namespace Availability {

// The test of the current row of CDSEmp for a slot on `day` from time of day `s` to `e`
// (stored date-times; only their times of day count). `toPlusOneSecond` widens the window's
// end by one second (the test run for a clicked template item). An empty AllDay column counts
// as not all day; a window missing From or To makes the employee unavailable.
bool isAvailable(const DataSet& CDSEmp, QDate day, double s, double e, bool toPlusOneSecond);

} // namespace Availability

} // namespace rtb
