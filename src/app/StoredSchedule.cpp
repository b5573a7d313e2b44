/*
 * Reads a schedule's stored settings into a Schedule without writing anything back.
 * openStoredSchedule checks that the settings file exists and loads the tables. It then lets
 * applyStoredSettings and storedPositions read one in-memory IniFile, and calls markOpened last,
 * after every value is set. Out-of-range choices fall back through inRange, shift lengths are
 * clamped, and list counts are capped at kMaxListEntries.
 */
#include "StoredSchedule.h"

#include "SettingsValues.h"
#include "Workspace.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"
#include "data/IniFile.h"
#include "schedule/Schedule.h"

#include <QFileInfo>
#include <algorithm>

namespace rtb {

namespace {

// A damaged count must not make a reader read a million keys.
constexpr int kMaxListEntries = 1000;

const QString kActionBar = QStringLiteral("ActionBar");

// Unlike a clamp, a value outside low..high is replaced whole: a stored Style of 7 gives 0, not 3.
int inRange(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

} // namespace

void applyStoredSettings(const IniFile& s, Schedule& schedule) {
    // Out-of-range stored choices fall back to the first entry instead of ending start-up.
    schedule.setStyle(inRange(s.readInteger(kActionBar, QStringLiteral("Style"), 0), 0, 3, 0));
    schedule.setSort(inRange(s.readInteger(kActionBar, QStringLiteral("Sort"), 0), 0, 5, 0));

    schedule.setDays(s.readInteger(kActionBar, QStringLiteral("Days"), 7));
    // Radio commands checked in the order 15, 30, 60: the last one stored as checked wins.
    int timeLine = schedule.view().timeLine;
    // Show30 defaults to true. With none of the three keys present the result is 30, and a file
    // with only Show15 set still ends at 30 for the same reason.
    if (s.readBool(kActionBar, QStringLiteral("Show15"), false))
        timeLine = 15;
    if (s.readBool(kActionBar, QStringLiteral("Show30"), true))
        timeLine = 30;
    if (s.readBool(kActionBar, QStringLiteral("Show60"), false))
        timeLine = 60;
    schedule.setTimeLine(timeLine);
    schedule.setTopRow(s.readInteger(kActionBar, QStringLiteral("TopRow"), 6));
    schedule.setShadingStarts(s.readInteger(kActionBar, QStringLiteral("ShadingStarts"), 8));
    schedule.setShadingEnds(s.readInteger(kActionBar, QStringLiteral("ShadingEnds"), 20));

    // A time that does not parse is taken as midnight rather than ending start-up.
    schedule.setWorkweekStart(
        s.readString(kActionBar, QStringLiteral("WeekStart"), QStringLiteral("Friday")),
        parseLongTime(
            s.readString(kActionBar, QStringLiteral("TimeStart"), QStringLiteral("12:00:00 AM")))
            .value_or(QTime(0, 0)));

    // Hours and minutes are clamped, not reset: a stored 30 hours gives 24, and -5 minutes gives
    // 0.
    schedule.setDefaultShiftHours(
        std::clamp(s.readInteger(kActionBar, QStringLiteral("Hours"), 8), 0, 24));
    schedule.setDefaultShiftMinutes(
        std::clamp(s.readInteger(kActionBar, QStringLiteral("Minutes"), 0), 0, 59));
    schedule.setPlanningWeekOffset(
        s.readInteger(QStringLiteral("Feild"), QStringLiteral("wwinc"), 0));
}

int storedWeeklyLimit(const IniFile& settings) {
    return inRange(
        settings.readInteger(kActionBar, QStringLiteral("WeeklyLimit"), kDefaultWeeklyLimit), 0,
        kMaxWeeklyLimit, kDefaultWeeklyLimit);
}

void storeWeeklyLimit(IniFile& settings, int hours) {
    settings.writeInteger(kActionBar, QStringLiteral("WeeklyLimit"), hours);
}

QStringList storedPositions(const IniFile& settings) {
    const QString kLevel = QStringLiteral("Level");
    // A missing Count reads as 1, so Index0 alone is looked for; a damaged count of 5000 reads
    // only 1000 keys.
    const int count =
        std::clamp(settings.readInteger(kLevel, QStringLiteral("Count"), 1), 0, kMaxListEntries);
    QStringList positions;
    for (int i = 0; i < count; ++i) {
        const QString name =
            settings.readString(kLevel, QStringLiteral("Index%1").arg(i), QString());
        if (!name.isEmpty())
            positions << name;
    }
    return positions;
}

void openStoredSchedule(const QString& folder, const QString& name, Schedule& schedule) {
    const QString settingsPath = folder + Workspace::settingsFileName();
    if (!QFileInfo(settingsPath).isFile())
        throw DataError(QStringLiteral("There is no schedule \"%1\": \"%2\" is missing.")
                            .arg(name, settingsPath));
    // Held until the function returns, as in Workspace::initApp, so the schedule's views hear of
    // all the new values together.
    const auto changes = schedule.changes();
    schedule.setName(name);
    // Memory mode: the file is read once here, and nothing in this function writes it.
    const IniFile settings(settingsPath, IniFile::Mode::Memory);
    schedule.tables().load(folder);
    applyStoredSettings(settings, schedule);
    schedule.setPositions(storedPositions(settings));
    schedule.markOpened();
}

} // namespace rtb
