#pragma once

#include <QString>
#include <optional>

namespace rtb {

class DataSet;
class PlannerModel;
class Schedule;

// Template sets: named copies of the template items on the board, kept as one CDSTemplate row
// and one CDSTempItems row per item. The board lays a set out again (BoardPlacing).

// The description a set gets when none was typed.
inline QString defaultTemplateDescription() {
    return QStringLiteral("No Description");
}

// Saves the template items the board now holds as a new set named `name` and returns the set's
// ID. An empty name saves nothing. Afterwards no item on the board is selected.
std::optional<int> saveTemplateSet(Schedule& schedule, PlannerModel& board, const QString& name,
                                   const QString& description);

// Writes the board's template items as CDSTempItems rows of set `setId`, in the board's item
// order: Day is the item's column, Position its layer, Text its lines, Start and End its times,
// Image its image and Name its tag list (the columns cut what does not fit).
void saveTemplateSetItems(DataSet& CDSTempItems, int setId, const PlannerModel& board);

// Deletes set `setId` with all of its items; template items already on the board stay. False
// when there is no such set.
bool deleteTemplateSet(Schedule& schedule, int setId);

} // namespace rtb
