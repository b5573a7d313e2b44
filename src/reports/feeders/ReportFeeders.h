#pragma once

#include "reports/PipeRegistry.h"
#include "reports/feeders/ReportCatalog.h"
#include "staff/HoursTotals.h"

#include <QDateTime>
#include <functional>

namespace rtb {

class DataSet;
class Schedule;

// What the report feeders read besides the schedule's tables.
struct ReportContext {
    Schedule& schedule;
    DataSet& workTable;    // CDSTemp: closed and empty between reports
    QDateTime weekStart;   // the first moment of the planning week
    CountingWindow period; // the hours and notes reports' period (the totals' counting window)
    // The sort commands' whole effect: the employee list's ordering and the stored choice.
    std::function<void(int sort)> chooseSort;
};

// Shows (or exports) a prepared report: the layout file name and the pipes it reads.
using ShowReportFn = std::function<void(const QString& layoutFileName, const PipeRegistry& pipes)>;

// Runs one report: prepares its data (orders or filters CDSEmp, or fills CDSTemp), calls `show`
// with the three pipes bound, then cleans up as the report's rules say, also when `show` throws.
// The schedule's views hear the outcome once, after the clean-up.
void runReport(ReportKind kind, ReportContext& context, const ShowReportFn& show);

} // namespace rtb
