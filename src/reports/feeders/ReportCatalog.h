#pragma once

#include <QString>
#include <array>

namespace rtb {

// The eight reports the program prints. A report's name is its layout file's name without
// ".fr3"; the command line names reports by it.
enum class ReportKind {
    WeeklySchedule,
    WeeklyNotes,
    HoursReport,
    ContactList,
    Seniority,
    MailingLabels,
    Birthday,
    TerminatedEmployees
};

struct ReportInfo {
    ReportKind kind;
    const char* name;    // "WeeklySchedule": the layout file is name + ".fr3"
    const char* command; // the ribbon command's objectName ("ACTWeeklySchedule")
    const char* caption; // "&Weekly Schedule"
    const char* group;   // the ribbon group's objectName ("RGWeeklyReports")
    const char* hint;    // the command's screen tip
    int helpTopic;       // 810 ...
};

// In ribbon order: the three weekly reports, then the five list reports.
const std::array<ReportInfo, 8>& reportCatalog();
const ReportInfo& reportInfo(ReportKind kind);
// The report of that name (exact letter case), or null.
const ReportInfo* findReport(const QString& name);
QString layoutFileName(ReportKind kind);

} // namespace rtb
