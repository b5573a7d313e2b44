/*
 * Opens the report work table empty and unordered on its first row, and closes it with its
 * ordering cleared.
 */
#include "reports/WorkTable.h"

#include "data/DataSet.h"

namespace rtb {

void openWorkTable(DataSet& cdsTemp) {
    if (!cdsTemp.active()) {
        cdsTemp.createDataSet();
    } else {
        cdsTemp.emptyDataSet();
    }
    cdsTemp.setIndexName(QString());
    cdsTemp.first();
}

void closeWorkTable(DataSet& cdsTemp) {
    cdsTemp.setIndexName(QString());
    cdsTemp.close();
}

} // namespace rtb
