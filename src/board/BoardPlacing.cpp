/*
 * Turns drags from the employee list, position templates, tag entries and template sets into board
 * items, and handles cut, copy and paste of single items and the availability marks. The public
 * flags CreateNewItem and LoadTemplateSet carry state from dragStarted through the drag-over
 * handlers to drop, which runs the cell drop first and the item drop after it. Each change opens a
 * schedule step and a changes scope, so a single action is grouped under one name. Shift rows,
 * hours rows and the employee cursor are read through the Schedule datasets, whose current row
 * several methods depend on.
 */
#include "BoardPlacing.h"

#include "Availability.h"
#include "BoardClipboard.h"
#include "ItemDrops.h"
#include "ShiftHoursRow.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"

#include <QScopeGuard>

namespace rtb {

namespace {

// The colour of an employee's shifts: the employee's colour, or for an employee without one
// the light blue the list paints such an employee in.
int shiftColorOf(const DataSet& CDSEmp) {
    const QVariant color = CDSEmp.value(u"Color");
    return color.isNull() ? kDefaultTrackColor : color.toInt();
}

} // namespace

BoardPlacing::BoardPlacing(BoardController& board, QObject* parent)
    : QObject(parent), m_board(board), m_schedule(board.schedule()) {}

// ---- drag state and drag over --------------------------------------------------------------

void BoardPlacing::dragStarted(const DragSource& source) {
    // Only sets flags: LoadTemplateSet is never cleared here, only by dropOnCell or
    // templateSetPressEnded; a tag entry with image index -1 or lower may create an item, one with
    // an image may not.
    switch (source.kind) {
    case DragSource::Kind::EmployeeList:
    case DragSource::Kind::PositionTemplate:
        CreateNewItem = true;
        break;
    case DragSource::Kind::TagEntry:
        CreateNewItem = source.imageIndex < 0;
        break;
    case DragSource::Kind::TemplateSet:
        LoadTemplateSet = true;
        break;
    case DragSource::Kind::None:
        break;
    }
}

bool BoardPlacing::dragOver(const DragSource&) const {
    // Answers with the flag as left by dragStarted or by the last cell or item handler.
    return CreateNewItem;
}

bool BoardPlacing::dragOverCell(const DragSource& source) {
    // Reset on every call, so a refusal over one cell does not outlast the pointer leaving it.
    CreateNewItem = true;
    if (source.isPanelEntry() && source.imageIndex != -1) {
        CreateNewItem = false;
        return false;
    }
    return true;
}

bool BoardPlacing::isTemplateItem(const PlannerItem* item) {
    // A null item counts as no template, which sets CreateNewItem to true.
    const bool templ = item && item->employeeId == -1;
    CreateNewItem = !templ;
    return templ;
}

bool BoardPlacing::dragOverItem(const DragSource&, const PlannerItem* item) {
    // Called for its effect on CreateNewItem; over an item the drag is always accepted.
    isTemplateItem(item);
    return true;
}

bool BoardPlacing::dragOver(const DragSource& source, bool overCell, const PlannerItem* item) {
    // Later answers overwrite earlier ones; for example, over a cell holding a template item,
    // dragOverCell sets CreateNewItem true, then dragOverItem sets it false, and the result is
    // true.
    bool accept = dragOver(source);
    if (overCell)
        accept = dragOverCell(source);
    if (item)
        accept = dragOverItem(source, item);
    return accept;
}

// ---- drop on a cell ------------------------------------------------------------------------

double BoardPlacing::defaultShiftLength() const {
    // Length in days, e.g. 8 h 30 min gives 8/24 + 30/1440 = 0.3333 + 0.0208 = 0.3542.
    return m_schedule.defaultShiftHours() / 24.0 + m_schedule.defaultShiftMinutes() / 1440.0;
}

// Leaves the employees cursor on the dropped employee, which dropEmployee then reads; false when
// the dataset is inactive, empty, unnamed or the ID is not found.
bool BoardPlacing::employeeForDrop(const DragSource& source) {
    DataSet& emp = m_schedule.employees();
    if (!emp.active() || emp.isEmpty() || emp.isNull(u"FLName"))
        return false;
    // The list makes the dragged employee current when the press starts the drag; should the
    // current one differ, the drag's own employee is the one meant.
    if (emp.isNull(u"ID") || emp.asInteger(u"ID") != source.employeeId)
        return emp.locate(u"ID", source.employeeId) && !emp.isNull(u"FLName");
    return true;
}

void BoardPlacing::dropEmployee(int X, int Y) {
    DataSet& emp = m_schedule.employees();
    // The step lives until the function returns, so the item and its hours row fall under one
    // named step.
    const auto step = m_schedule.step(QStringLiteral("Place Shift"), emp.asString(u"FLName"));
    PlannerItem& item = model().createItemAtSelection();
    // The times come from the drop cell, not from the selection the item was created at.
    const double start = model().cellToTime(X, Y);
    item.setTimes(start, start + defaultShiftLength());
    item.notes = QStringList{emp.asString(u"FLName")};
    item.employeeId = emp.asInteger(u"ID");
    item.layer = m_board.positionLayer(emp.asString(u"Level"));
    item.trackColor = shiftColorOf(emp);
    item.imageId = -1;
    model().updateItem(item.id);
    // The new shift's row is current (also when its end lies past the visible days).
    addHoursRow(m_schedule.shifts(), emp, m_schedule.hours());
    m_board.updateHours();
}

void BoardPlacing::dropPositionTemplate(const QString& position, int X, int Y) {
    const auto step = m_schedule.step(QStringLiteral("Place Open Slot"));
    PlannerItem& item = model().createItemAtSelection();
    const double start = model().cellToTime(X, Y);
    item.setTimes(start, start + defaultShiftLength());
    item.notes =
        QStringList{QStringLiteral("Template Item for ") + position + QStringLiteral(" Position")};
    // Employee -1 is what isTemplateItem and the availability code take as an open slot.
    item.employeeId = -1;
    item.layer = m_board.positionLayer(position);
    item.imageId = -1;
    item.captionBkg = item.captionBkgTo = item.trackColor = kTemplateColor;
    model().updateItem(item.id);
}

void BoardPlacing::applyTemplateSet(int setId, int X) {
    DataSet& sets = m_schedule.templates();
    DataSet& items = m_schedule.templateItems();
    if (!sets.active() || !items.active() || !sets.locate(u"ID", setId))
        return;
    // Template item rows carry their set's id in their own ID column, which the loop filters on.
    const int id = sets.asInteger(u"ID");
    const auto step = m_schedule.step(QStringLiteral("Lay Out Template Set"));
    // One board rebuild for the whole set, not one per item.
    model().beginUpdate();
    // endUpdate runs however the function leaves, so the board is never left mid-update.
    const auto rebuildOnce = qScopeGuard([this] { model().endUpdate(); });
    for (items.first(); !items.eof(); items.next()) {
        if (items.isNull(u"ID") || items.asInteger(u"ID") != id)
            continue;
        PlannerItem& item = model().createItem();
        // The item's Day is an offset from the drop position: dropped at 2 with Day 3, it lands at
        // position 5.
        const int pos = X + items.asInteger(u"Day");
        item.startDay = model().posToDay(pos);
        item.startTod = timeOfDay(items.asFloat(u"Start"));
        item.endDays = 0;
        item.endTod = timeOfDay(items.asFloat(u"End")); // earlier than the start: next day
        QString text = items.asString(u"Text");
        // Stored CR LF line ends leave no stray CR in the notes; an empty text gives no notes
        // rather than one empty line.
        text.remove(u'\r');
        item.notes = text.isEmpty() ? QStringList() : text.split(u'\n');
        // A Position text that is not a number gives layer 0.
        item.layer = items.asString(u"Position").toInt();
        item.imageId = items.isNull(u"Image") ? -1 : items.asInteger(u"Image");
        item.tagList = items.asString(u"Name");
        item.captionBkg = item.captionBkgTo = item.trackColor = kTemplateColor;
        item.employeeId = -1;
        // Past the last visible day the row is stored and the item leaves the board.
        model().updateItem(item.id);
    }
}

void BoardPlacing::dropOnCell(const DragSource& source, int X, int Y) {
    const auto step = m_schedule.step({});
    const auto changes = m_schedule.changes();
    // A. Employee.
    if (CreateNewItem && source.kind == DragSource::Kind::EmployeeList && employeeForDrop(source))
        dropEmployee(X, Y);
    // B. Template set.
    if (LoadTemplateSet) {
        if (source.kind == DragSource::Kind::TemplateSet)
            applyTemplateSet(source.numericTag, X);
        LoadTemplateSet = false;
        return;
    }
    // C. The rest.
    if (source.isPanelEntry() && source.imageIndex == -1) {
        if (source.kind == DragSource::Kind::PositionTemplate)
            dropPositionTemplate(source.caption, X, Y);
    }
    // A tag entry is handled by the drop on an item, if any.
}

void BoardPlacing::drop(const DragSource& source, int X, int Y, const QString& itemKey) {
    // The cell drop and the item drop are one step, named by whichever changed something.
    const auto step = m_schedule.step({});
    const auto changes = m_schedule.changes();
    dropOnCell(source, X, Y);
    if (itemKey.isEmpty())
        return;
    // Looked up by key after the cell drop, which may have changed the board; no item drop when
    // the key is no longer found.
    if (const PlannerItem* item = model().itemByKey(itemKey))
        dropOnItem(m_board, source, item->id);
}

// ---- cut, copy and paste -------------------------------------------------------------------

std::optional<QByteArray> BoardPlacing::copyItem() const {
    // Goes through the board directly because model() is not const.
    const PlannerItem* item = m_board.planner().selectedItem();
    if (!item)
        return std::nullopt;
    return BoardClipboard::encode(*item);
}

std::optional<QByteArray> BoardPlacing::cutItem() {
    const PlannerItem* item = model().selectedItem();
    if (!item)
        return std::nullopt;
    const auto step = m_schedule.step(QStringLiteral("Cut Shift"), shiftOwner(*item));
    const auto changes = m_schedule.changes();
    const QByteArray copy = BoardClipboard::encode(*item);
    // The hours row is found by the first 40 characters of the item's key; key and id are read
    // before the item is freed.
    const QString key = item->key.left(40);
    const int id = item->id;
    // The hours row belongs to the shift: it goes with it whoever the list shows, and the
    // totals are counted again (the shift may lie partly or wholly outside the counting
    // window, so subtracting its full length would be wrong).
    DataSet& hours = m_schedule.hours();
    if (hours.active() && !key.isEmpty() && hours.locate(u"Key", key))
        hours.remove();
    // Unselected before it is freed, so the board does not keep a selection on a removed item.
    m_board.itemUnselected(id);
    model().freeItem(id);
    return copy;
}

bool BoardPlacing::pasteItem(const QByteArray& clipboardItem) {
    const std::optional<PlannerItem> copied = BoardClipboard::decode(clipboardItem);
    if (!copied)
        return false;
    const auto step = m_schedule.step(QStringLiteral("Paste Shift"), shiftOwner(*copied));
    const auto changes = m_schedule.changes();
    PlannerItem& item = model().createItemAtSelection();
    // The new item keeps its own fresh key; it is used below to find its shift row again.
    const QString key = item.key;
    const double start = model().cellToTime(model().selPos(), model().selBegin());
    item.notes = copied->notes;
    item.caption = copied->caption;
    item.employeeId = copied->employeeId;
    item.tagList = copied->tagList;
    item.layer = copied->layer;
    item.trackColor = copied->trackColor;
    item.imageId = copied->imageId;
    item.imageIndexList = copied->imageIndexList;
    item.captionBkg = copied->captionBkg;
    item.captionBkgTo = copied->captionBkgTo;
    item.color = copied->color;
    item.shape = copied->shape;
    // The copied length is kept: a copy of 0.3333 days pasted at 9:00 ends at 17:00.
    item.setTimes(start, start + copied->length());
    model().updateItem(item.id);

    DataSet& plan = m_schedule.shifts();
    DataSet& emp = m_schedule.employees();
    // The shifts dataset's current row is taken as the pasted shift's row.
    const QVariant empId = plan.value(u"EmpID");
    if (!empId.isNull() && emp.active() && emp.locate(u"ID", empId)) {
        // The employee's colour of today; the board is read again to show it.
        plan.edit();
        plan.setValue(u"TrackColor", shiftColorOf(emp));
        plan.post();
        model().beginUpdate();
        // Moving a week forward and back reads the board again with the new colour inside one
        // update; it moves the shifts cursor, which the locate by key puts back for addHoursRow.
        m_board.forwardAWeek();
        m_board.backwardAWeek();
        model().endUpdate();
        plan.locate(u"Key", key);
    }
    // Runs also when no employee was found for the shift.
    addHoursRow(plan, emp, m_schedule.hours());
    m_board.updateHours();
    return true;
}

// ---- availability --------------------------------------------------------------------------

template <class F> void BoardPlacing::forEachListedEmployee(F&& visit) {
    DataSet& emp = m_schedule.employees();
    if (!emp.active() || emp.isEmpty())
        return;
    const auto changes = m_schedule.changes();
    // A pending edit is posted before the cursor moves, which would otherwise leave it half done.
    if (emp.state() != DataSet::State::Browse)
        emp.post();
    const DataSet::Bookmark current = emp.bookmark();
    for (emp.first(); !emp.eof(); emp.next())
        visit(emp);
    // When the saved row no longer exists, the cursor stays past the last row.
    if (current && emp.bookmarkValid(current))
        emp.gotoBookmark(current);
}

void BoardPlacing::unselectAll() {
    // With nothing selected, selecting item 0 is only there to repaint.
    if (const int selected = model().selectedId())
        m_board.itemUnselected(selected);
    else
        model().selectItem(0); // repaints the new caption colours
}

void BoardPlacing::itemClicked(int itemId) {
    const PlannerItem* item = model().itemById(itemId);
    // Also updates CreateNewItem; nothing is checked for a missing or non-template item.
    if (isTemplateItem(item))
        checkAvailableEmployees(*item);
}

void BoardPlacing::checkAvailableEmployees(const PlannerItem& item) {
    // The day comes from the item's column, its times from the item itself.
    const QDate day = oleDateToDate(model().posToDay(model().itemPos(item)));
    const double s = item.startTime();
    const double e = item.endTime();
    forEachListedEmployee([&](DataSet& emp) {
        const bool can = Availability::isAvailable(emp, day, s, e, true);
        emp.edit();
        emp.setValue(u"CanWork", can);
        emp.post();
    });
}

void BoardPlacing::checkAvailableItems() {
    const DataSet& emp = m_schedule.employees();
    const bool hasEmployee = emp.active() && !emp.isEmpty();
    for (PlannerItem& item : model().items()) {
        if (item.employeeId != -1)
            continue;
        item.captionBkg = kTemplateColor;
        // Each open slot ends in red unless the employees dataset reports it can be covered; with
        // no employees every slot stays red.
        item.captionBkgTo = 0x0000FF; // red
        if (hasEmployee && Availability::isAvailable(emp, oleDateToDate(dayOf(item.startTime())),
                                                     item.startTime(), item.endTime(), false))
            item.captionBkgTo = kTemplateColor;
    }
    unselectAll();
}

void BoardPlacing::cellClicked() {
    // Resets the open slots' colours and every listed employee's CanWork mark.
    for (PlannerItem& item : model().items())
        if (item.employeeId == -1)
            item.captionBkg = item.captionBkgTo = kTemplateColor;
    unselectAll();
    forEachListedEmployee([](DataSet& emp) {
        emp.edit();
        emp.setValue(u"CanWork", false);
        emp.post();
    });
}

} // namespace rtb
