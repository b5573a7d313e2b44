#pragma once

#include <QString>

namespace rtb {

class DataSet;

// The employee sort commands the list reports choose (places in Schemas::kEmployeeSortIndexes).
inline constexpr int kSortByName = 0;
inline constexpr int kSortBySeniority = 4;

// For the terminated employees report: while it lives CDSEmp shows the terminated employees,
// latest termination first. When it ends, however it ends, the list shows every active employee
// (the position filter entries are not consulted) in the ordering it had before.
class TerminatedEmployeesView {
public:
    explicit TerminatedEmployeesView(DataSet& CDSEmp);
    ~TerminatedEmployeesView();
    TerminatedEmployeesView(const TerminatedEmployeesView&) = delete;
    TerminatedEmployeesView& operator=(const TerminatedEmployeesView&) = delete;

private:
    DataSet& m_emp;
    QString m_ordering;
};

} // namespace rtb
