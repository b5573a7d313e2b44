#include "EntryDeletion.h"

#include "TagRecords.h"
#include "TemplateSets.h"
#include "board/BoardPlacing.h"
#include "data/DataSet.h"
#include "schedule/Schedule.h"

namespace rtb {

namespace {

// Whether an employee of the list's current view holds `position`; the current row stays.
bool positionHeld(DataSet& employees, const QString& position) {
    if (!employees.active())
        return false;
    const DataSet::Bookmark current = employees.bookmark();
    bool held = false;
    for (employees.first(); !employees.eof() && !held; employees.next())
        held = employees.asString(u"Level") == position;
    if (current && employees.bookmarkValid(current))
        employees.gotoBookmark(current);
    return held;
}

} // namespace

bool deleteImageAccepts(const DragSource& source) {
    return source.isPanelEntry();
}

EntryDeletion deleteDroppedEntry(Schedule& schedule, BoardPlacing& placing,
                                 const DragSource& source) {
    if (!deleteImageAccepts(source))
        return {};
    const auto changes = schedule.changes();
    if (source.kind == DragSource::Kind::TagEntry) {
        deleteTag(schedule, source.numericTag);
        return {EntryDeletion::Outcome::TagDeleted, {}};
    }
    // The entry's own kind says it is a set; a set press flag left over from an earlier drag
    // cannot turn a position entry into one.
    if (source.kind == DragSource::Kind::TemplateSet) {
        placing.LoadTemplateSet = false;
        deleteTemplateSet(schedule, source.numericTag);
        return {EntryDeletion::Outcome::SetDeleted, {}};
    }
    const QString& position = source.caption;
    if (positionHeld(schedule.employees(), position))
        return {
            EntryDeletion::Outcome::PositionInUse,
            QStringLiteral("All Employees with ") + position +
                QStringLiteral(" Position must be changed before you can delete this position.")};
    const auto step = schedule.step(QStringLiteral("Delete Position"));
    QStringList positions = schedule.positions();
    positions.removeOne(position);
    schedule.setPositions(positions);
    return {EntryDeletion::Outcome::PositionRemoved, {}};
}

} // namespace rtb
