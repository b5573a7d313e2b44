/*
 * Holds a static table of the eight reports and looks them up by kind or by name. The layout file
 * name is built from a report's name.
 */
#include "reports/feeders/ReportCatalog.h"

#include <algorithm>

namespace rtb {

const std::array<ReportInfo, 8>& reportCatalog() {
    // The entries are in ribbon order, three weekly reports then five list reports, with help
    // topics 810 to 880.
    static const std::array<ReportInfo, 8> catalog = {{
        {ReportKind::WeeklySchedule, "WeeklySchedule", "ACTWeeklySchedule", "&Weekly Schedule",
         "RGWeeklyReports", "Print every employee's shifts of the planning week, day by day.", 810},
        {ReportKind::WeeklyNotes, "Notes", "ActWeeklyNotes", "W&eekly Notes", "RGWeeklyReports",
         "Print the tag notes of the week's shifts, grouped by day.", 820},
        {ReportKind::HoursReport, "HoursReport", "ACTWeeklyHoursReport", "&Hours Report",
         "RGWeeklyReports",
         "Print each employee's regular and overtime hours and pay for the week.", 830},
        {ReportKind::ContactList, "EmployeeContactList", "ActEmpContactList",
         "&Employee Contact List", "RGListReports",
         "Print the phone numbers and addresses of the listed employees, by name.", 840},
        {ReportKind::Seniority, "SeniorityReport", "ActSeniority", "&Seniority Report",
         "RGListReports", "Print the listed employees in the order they were hired.", 850},
        {ReportKind::MailingLabels, "Mailing", "ActMailingLabels", "&Mailing Labels",
         "RGListReports", "Print address labels for the listed employees, by name.", 860},
        {ReportKind::Birthday, "Birthday", "ActBirthday", "Em&ployee Birthday List",
         "RGListReports", "Print the listed employees' birthdays, month by month.", 870},
        {ReportKind::TerminatedEmployees, "TerminationReport", "ActTermEmpRpt",
         "&Terminated Employees", "RGListReports",
         "Print every terminated employee with the date and notes of the termination.", 880},
    }};
    return catalog;
}

const ReportInfo& reportInfo(ReportKind kind) {
    const auto& catalog = reportCatalog();
    // Each of the eight ReportKind values has exactly one entry, so the search always finds one.
    return *std::find_if(catalog.begin(), catalog.end(),
                         [kind](const ReportInfo& info) { return info.kind == kind; });
}

// Names are compared exactly, letter case included, so "hoursreport" gives null.
const ReportInfo* findReport(const QString& name) {
    for (const ReportInfo& info : reportCatalog())
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

QString layoutFileName(ReportKind kind) {
    // HoursReport gives "HoursReport.fr3", and WeeklyNotes gives "Notes.fr3".
    return QLatin1String(reportInfo(kind).name) + QLatin1String(".fr3");
}

} // namespace rtb
