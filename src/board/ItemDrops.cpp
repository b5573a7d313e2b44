#include "ItemDrops.h"

#include "BoardController.h"
#include "BoardLayers.h"
#include "DragSource.h"
#include "ShiftHoursRow.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/FieldDef.h"

namespace rtb {

namespace {

// The stored tag lists (CDSPlan.Tags, CDSHours.Tags) hold this many characters.
constexpr int kTagListSize = 8;

// The text of `lines` with `note` appended as new last lines (a note of several lines adds
// several).
QStringList withNote(const QStringList& lines, const QString& note) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    text += note;
    return text.split(u'\n');
}

// The notes of the tags in `list`, in list order; pieces that are empty, not a number or name
// no tag are skipped.
QStringList notesOfTags(const DataSet& CDSTags, const QString& list) {
    QStringList notes;
    if (!holdsTags(list) || !CDSTags.active())
        return notes;
    const int idField = CDSTags.fieldIndex(u"ID");
    const int noteField = CDSTags.fieldIndex(u"Note");
    for (const QString& piece : list.split(u',')) {
        bool isNumber = false;
        const int id = piece.trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        for (int r = 0; r < CDSTags.storedRowCount(); ++r) {
            const QList<QVariant>& row = CDSTags.storedRow(r);
            if (row.at(idField).isNull() || row.at(idField).toInt() != id)
                continue;
            const QString note = row.at(noteField).toString();
            if (!note.isEmpty())
                notes << note;
            break;
        }
    }
    return notes;
}

void fillSlot(BoardController& board, int itemId) {
    Schedule& schedule = board.schedule();
    DataSet& emp = schedule.employees();
    PlannerModel& model = board.planner();
    PlannerItem* item = model.itemById(itemId);
    if (!item || !emp.active() || emp.isEmpty() || emp.isNull(u"FLName"))
        return;
    const auto step = schedule.step(QStringLiteral("Fill Slot"), emp.asString(u"FLName"));
    QStringList text{emp.asString(u"FLName")};
    for (const QString& note : notesOfTags(schedule.tags(), item->tagList))
        text = withNote(text, note);
    item->notes = text;
    item->employeeId = emp.asInteger(u"ID");
    item->layer = board.positionLayer(emp.asString(u"Level"));
    item->trackColor = emp.isNull(u"Color") ? kDefaultTrackColor : emp.asInteger(u"Color");
    item->captionBkg = item->captionBkgTo = kDefaultCaptionColor;
    model.updateItem(itemId); // its row becomes the current shift row
    addHoursRow(schedule.shifts(), emp, schedule.hours());
    board.updateHours();
}

void applyTag(BoardController& board, const DragSource& source, int itemId) {
    Schedule& schedule = board.schedule();
    PlannerModel& model = board.planner();
    PlannerItem* item = model.itemById(itemId);
    DataSet& tags = schedule.tags();
    if (!item || !tags.active() || !tags.locate(u"ID", source.numericTag))
        return;
    const int tagId = tags.asInteger(u"ID");
    const auto step = schedule.step(QStringLiteral("Apply Tag"), shiftOwner(*item));
    const QString list = appendedTagList(item->tagList, tagId);
    // A list cut to fit its column would lose part of an ID; the drop is refused instead.
    if (list.size() > kTagListSize)
        throw DataError(QStringLiteral("The tag cannot be added to the shift \"%1\": it already "
                                       "carries as many tags as it can hold.")
                            .arg(item->notes.value(0, item->caption)));
    const QString note = tags.asString(u"Note");
    if (!note.isEmpty())
        item->notes = withNote(item->notes, note);
    item->tagList = list;
    if (item->imageId < 0)
        item->imageId = source.imageIndex;
    else
        item->imageIndexList << source.imageIndex;
    const bool isShift = item->employeeId != -1;
    model.updateItem(itemId);
    if (!isShift)
        return; // an open slot's tags count once an employee fills it
    DataSet& plan = schedule.shifts();
    DataSet& hours = schedule.hours();
    const QString key = plan.asString(u"Key");
    if (hours.active() && !key.isEmpty() && hours.locate(u"Key", key)) {
        hours.edit();
        hours.setValue(u"Tags", plan.value(u"Tags"));
        hours.post();
        board.updateHours(); // the shift's employee becomes the list's current one
    }
}

} // namespace

QString appendedTagList(const QString& list, int tagId) {
    return holdsTags(list) ? list + u',' + QString::number(tagId) : QString::number(tagId);
}

void dropOnItem(BoardController& board, const DragSource& source, int itemId) {
    const auto step = board.schedule().step({});
    const auto changes = board.schedule().changes();
    const PlannerItem* item = board.planner().itemById(itemId);
    if (!item)
        return;
    if (item->employeeId == -1 && source.kind == DragSource::Kind::EmployeeList)
        fillSlot(board, itemId);
    else if (source.kind == DragSource::Kind::TagEntry && source.imageIndex >= 0)
        applyTag(board, source, itemId);
}

} // namespace rtb
