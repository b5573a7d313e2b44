/*
 * Keeps the six sort commands and ties each command's place to an employee ordering and to the
 * stored setting. chooseEmployeeSort() applies the index at that place and stores the place.
 * storedEmployeeSort() reads the place back, so the command table and the index list must stay in
 * the same order.
 */
#include "EmployeeSort.h"

#include "data/DataSet.h"
#include "data/IniFile.h"
#include "data/Schemas.h"

namespace rtb {

const std::array<SortCommand, 6>& sortCommands() {
    // Built once on first call and returned by reference, so callers share one table.
    static const std::array<SortCommand, 6> commands = {{
        {"ActByName", "&By Name    ", false, "Sort Employees by Last Name, First Name"},
        {"ActByNameDecending", "B&y Name Decending", true,
         "Sort Employees by Last Name, First Name Decending"},
        {"ActByLevel", "By &Position ", false, "Sort Employees by Position"},
        {"ActByLevelDecending", "By L&evel Decending", true,
         "Sort Employees by Position Decending"},
        {"BySeniority", "By &Seniority", false, "Sort Employees by Seniority"},
        {"BySeniorityDecending", "By Se&niority Decending", true,
         "Sort Employees by Seniority Decending"},
    }};
    return commands;
}

void chooseEmployeeSort(DataSet& CDSEmp, IniFile* ScheduleSettings, int sort) {
    if (sort < 0 || sort >= static_cast<int>(sortCommands().size()))
        return;
    CDSEmp.setIndexName(QString::fromLatin1(Schemas::kEmployeeSortIndexes[sort]));
    // With no settings, the ordering still changes but nothing is stored.
    if (ScheduleSettings)
        ScheduleSettings->writeInteger(QStringLiteral("ActionBar"), QStringLiteral("Sort"), sort);
}

int storedEmployeeSort(const IniFile& ScheduleSettings) {
    const int sort =
        ScheduleSettings.readInteger(QStringLiteral("ActionBar"), QStringLiteral("Sort"), 0);
    // A stored value such as 7 or -1 reads back as 0.
    return sort >= 0 && sort < static_cast<int>(sortCommands().size()) ? sort : 0;
}

} // namespace rtb
