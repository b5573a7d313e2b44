#pragma once

#include <QString>
#include <QStringList>

namespace rtb {

class IniFile;
class Schedule;

// Reading a schedule as it is stored in its folder: the six table files and the settings file.

// The values the settings file keeps for the schedule (style, sort, days, time line, top row,
// shading, workweek start, default shift length, planning week offset) set on `schedule`.
// Stored values that are missing or out of range fall back to their defaults.
void applyStoredSettings(const IniFile& settings, Schedule& schedule);

// The weekly limit the settings file keeps ([ActionBar] WeeklyLimit): the default when the key
// is missing or its value is no number from 0 to 168.
int storedWeeklyLimit(const IniFile& settings);
void storeWeeklyLimit(IniFile& settings, int hours);

// The position list of the settings file, empty entries skipped.
QStringList storedPositions(const IniFile& settings);

// Opens the schedule `name` from `folder` (ending with '/') into `schedule` for reading only:
// the tables, the settings values and the positions, then tells its views it was opened.
// Creates and writes nothing. Throws DataError when the folder holds no settings file or a
// table file cannot be read.
void openStoredSchedule(const QString& folder, const QString& name, Schedule& schedule);

} // namespace rtb
