#pragma once

#include "reports/PipeRegistry.h"

namespace rtb {

class DataSet;

// The three pipes the layouts read: frxDBDataset1 over CDSEmp, frxDBDataset2 over CDSHours and
// frxDBDataset3 over the report work table CDSTemp.
PipeRegistry programPipes(DataSet& cdsEmp, DataSet& cdsHours, DataSet& cdsTemp);

} // namespace rtb
