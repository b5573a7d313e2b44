/*
 * Saves and deletes template sets. A save appends one CDSTemplate row and posts it to learn its
 * ID. It then appends one CDSTempItems row for each board item whose employeeId is -1, and every
 * item row carries that ID. A delete removes the set row and then each item row whose ID matches.
 */
#include "TemplateSets.h"

#include "board/PlannerModel.h"
#include "data/DataSet.h"
#include "schedule/Schedule.h"

namespace rtb {

std::optional<int> saveTemplateSet(Schedule& schedule, PlannerModel& board, const QString& name,
                                   const QString& description) {
    if (name.isEmpty())
        return std::nullopt;
    // These locals live until the function returns, so they span both the set row and all of its
    // item rows.
    const auto step = schedule.step(QStringLiteral("Save Template Set"));
    const auto changes = schedule.changes();
    DataSet& sets = schedule.templates();
    sets.append();
    // If setting a value or posting throws, the unfinished row is cancelled so no half-filled set
    // stays appended, and the error still reaches the caller.
    try {
        sets.setValue(u"Name", name);
        sets.setValue(u"Description",
                      description.isEmpty() ? defaultTemplateDescription() : description);
        sets.post();
    } catch (...) {
        sets.cancel();
        throw;
    }
    // Read only after post, once the table has assigned the ID; every item row below is written
    // with it.
    const int id = sets.asInteger(u"ID");
    saveTemplateSetItems(schedule.templateItems(), id, board);
    board.selectItem(0);
    return id;
}

void saveTemplateSetItems(DataSet& CDSTempItems, int setId, const PlannerModel& board) {
    for (const PlannerItem& item : board.items()) {
        if (item.employeeId != -1)
            continue; // a shift of an employee
        CDSTempItems.append();
        // As with the set row, a failing item row is cancelled and rethrown, so the item rows
        // already posted for this set stay stored.
        try {
            CDSTempItems.setValue(u"ID", setId);
            CDSTempItems.setValue(u"Day", board.itemPos(item));
            // The layer is stored as text: layer 2 becomes "2".
            CDSTempItems.setValue(u"Position", QString::number(item.layer));
            // The notes are joined by newlines, so {"a", "b"} is stored as "a\nb".
            CDSTempItems.setValue(u"Text", item.notes.join(u'\n'));
            CDSTempItems.setValue(u"Start", item.startTime());
            CDSTempItems.setValue(u"End", item.endTime());
            CDSTempItems.setValue(u"Image", item.imageId);
            CDSTempItems.setValue(u"Name", item.tagList);
            CDSTempItems.post();
        } catch (...) {
            CDSTempItems.cancel();
            throw;
        }
    }
}

bool deleteTemplateSet(Schedule& schedule, int setId) {
    DataSet& sets = schedule.templates();
    DataSet& items = schedule.templateItems();
    const auto step = schedule.step(QStringLiteral("Delete Template Set"));
    const auto changes = schedule.changes();
    if (!sets.active() || !sets.locate(u"ID", setId))
        return false;
    sets.remove();
    if (!items.active())
        return true;
    // Scans every item row from the first. No next follows a remove, because the next row is
    // already current and stepping would skip it. A row with a null ID is stepped over rather than
    // read as a number.
    items.first();
    while (!items.eof()) {
        if (!items.isNull(u"ID") && items.asInteger(u"ID") == setId)
            items.remove(); // the next row becomes current
        else
            items.next();
    }
    return true;
}

} // namespace rtb
