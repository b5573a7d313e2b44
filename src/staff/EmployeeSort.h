#pragma once

#include <array>

namespace rtb {

class DataSet;
class IniFile;

// The six commands of the "Sort Employees" group, in group order: the place is the value
// stored under ActionBar/Sort.
struct SortCommand {
    const char* objectName;
    const char* text; // the command's caption; the descending twins show only their icon
    bool iconOnly;
    const char* hint; // its ordering is Schemas::kEmployeeSortIndexes at the same place
};

const std::array<SortCommand, 6>& sortCommands();

// Makes the command's ordering current (while the table is open it shows at once) and stores
// the choice in the schedule's settings.
void chooseEmployeeSort(DataSet& CDSEmp, IniFile* ScheduleSettings, int sort);
// The stored choice: ActionBar/Sort, 0 (by name) when missing or out of range.
int storedEmployeeSort(const IniFile& ScheduleSettings);

} // namespace rtb
