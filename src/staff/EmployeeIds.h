#pragma once

#include <QList>
#include <QString>

namespace rtb {

class DataSet;

// The IDs of all employee records in the table's current order (the walk moves the current
// record) and the next ID to offer: the largest plus one, or 1 when there are none. Gaps are
// never filled, so an ID once given, also to a terminated employee, is never given again.
struct EmployeeIdList {
    QList<int> EmployeeIDs;
    int NextAvailableID = 1;

    static EmployeeIdList collect(DataSet& CDSEmp);
    // Whether `text` equals the decimal text of one of the IDs; an empty text matches nothing.
    bool contains(const QString& text) const;
};

} // namespace rtb
