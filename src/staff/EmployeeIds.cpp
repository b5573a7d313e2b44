/*
 * Walks the employee table from its first record to collect every ID and the next ID to offer.
 * contains compares typed text with the collected IDs.
 */
#include "EmployeeIds.h"

#include "data/DataSet.h"

#include <algorithm>

namespace rtb {

EmployeeIdList EmployeeIdList::collect(DataSet& CDSEmp) {
    EmployeeIdList result;
    if (!CDSEmp.active() || CDSEmp.isEmpty())
        return result;
    // The field index is looked up once, before the walk.
    const int id = CDSEmp.field(u"ID");
    CDSEmp.first();
    // Starting from the first record's value keeps the maximum right even when every ID is zero or
    // negative. For example, IDs 4, 9 and 2 give NextAvailableID 10.
    int largest = CDSEmp.value(id).toInt();
    result.EmployeeIDs.reserve(CDSEmp.recordCount());
    while (!CDSEmp.eof()) {
        const int value = CDSEmp.value(id).toInt();
        largest = std::max(largest, value);
        result.EmployeeIDs.append(value);
        CDSEmp.next();
    }
    result.NextAvailableID = largest + 1;
    return result;
}

bool EmployeeIdList::contains(const QString& text) const {
    if (text.isEmpty())
        return false;
    return std::any_of(EmployeeIDs.begin(), EmployeeIDs.end(),
                       [&text](int id) { return QString::number(id) == text; });
}

} // namespace rtb
