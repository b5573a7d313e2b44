#pragma once

namespace rtb {

class DataSet;

// The report work table CDSTemp between reports is closed and empty. A report opens it (created
// when closed, emptied should an earlier report have left rows), fills it, and after the
// preview sets its ordering back to none and closes it, which drops the rows.
void openWorkTable(DataSet& cdsTemp);
void closeWorkTable(DataSet& cdsTemp);

// Opens the work table for one report and closes it when the report ends, however it ends.
class WorkTableScope {
public:
    explicit WorkTableScope(DataSet& cdsTemp) : m_table(cdsTemp) { openWorkTable(m_table); }
    ~WorkTableScope() { closeWorkTable(m_table); }
    WorkTableScope(const WorkTableScope&) = delete;
    WorkTableScope& operator=(const WorkTableScope&) = delete;

private:
    DataSet& m_table;
};

} // namespace rtb
