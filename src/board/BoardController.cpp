/*
 * Sits between the schedule's data sets and the board's PlannerModel. It follows the schedule's
 * signals to refresh the items, view settings, totals, headers and footer, and it turns board
 * gestures (move, resize, edit, delete, insert) into writes to the shifts and hours data sets.
 * Most actions hold a named step and a m_schedule.changes() scope until they return, so one
 * gesture makes one step and listeners hear of it once. Nothing is shown until startUp sets
 * m_started; scheduleOpened and planningWeekChanged return early before that. countingWindow is
 * either the shown days or the workweek, and its change signal drives the totals and the headers.
 */
#include "BoardController.h"

#include "BoardGeometry.h"
#include "BoardLayers.h"
#include "PlanningWeek.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rtb {

BoardController::BoardController(Schedule& schedule, QObject* parent)
    : QObject(parent), m_schedule(schedule), m_model(schedule.shifts(), this) {
    // Today at midnight, until startUp moves the picker to the workweek start.
    m_picker = QDateTime(Clock::today(), QTime(0, 0));
    // Every change made on the board finds the shift's hours row by key.
    m_schedule.hours().keepKeyIndex(u"Key");
    followSchedule();
}

void BoardController::followSchedule() {
    Schedule* s = &m_schedule;
    // Totals: whatever moves an hours row, a tag, the list's employees or the counting window.
    connect(s, &Schedule::hoursChanged, this, &BoardController::calculateHours);
    connect(s, &Schedule::tagsChanged, this, &BoardController::calculateHours);
    connect(s, &Schedule::employeeViewChanged, this, &BoardController::calculateHours);
    connect(this, &BoardController::countingWindowChanged, this, &BoardController::calculateHours);
    // The rows the totals remember are let go with the schedule.
    connect(s, &Schedule::closed, this, [this] { m_totals.forget(); });
    // Headers: the shown day and the week they name.
    connect(this, &BoardController::countingWindowChanged, this, [this] { updateHeaders(-1); });
    // Footer: the items on the board and the layer mask.
    connect(&m_model, &PlannerModel::changed, this, &BoardController::footerAdjust);
    // The board itself: the stored view settings, the planning week, another schedule.
    connect(s, &Schedule::viewSettingsChanged, this, &BoardController::viewSettingsChanged);
    connect(s, &Schedule::planningWeekChanged, this, &BoardController::planningWeekChanged);
    connect(s, &Schedule::opened, this, &BoardController::scheduleOpened);
    // Both closing and restoring reread the items from the shifts data set, so the board matches
    // what they left behind.
    connect(s, &Schedule::closed, &m_model, &PlannerModel::readItems);
    connect(s, &Schedule::restored, &m_model, &PlannerModel::readItems);
}

void BoardController::scheduleOpened() {
    if (!m_started)
        return; // start-up shows the schedule once it is there
    // Held to the end, so the settings, the items and the signal below count as one change to
    // listeners.
    const auto changes = m_schedule.changes();
    applyViewSettings();
    m_model.readItems();
    Q_EMIT countingWindowChanged();
}

void BoardController::viewSettingsChanged() {
    const CountingWindow before = countingWindow();
    applyViewSettings();
    const CountingWindow after = countingWindow();
    // Only a moved start or end emits. For example, with hours counted by view, going from 7 to 14
    // days moves WE by 7 and recounts the totals; a change that leaves both ends alone does not.
    if (before.WS != after.WS || before.WE != after.WE)
        Q_EMIT countingWindowChanged();
}

void BoardController::planningWeekChanged() {
    if (!m_started)
        return;
    // setDate keeps the picker's time of day and moves it to the new week's start date.
    m_picker.setDate(workweekStart().date());
    showDay(m_picker.date());
}

// ---- planning week and navigation ----------------------------------------------------------

QDateTime BoardController::workweekStart() const {
    // Computed afresh from the schedule and today on each call, so it follows the date.
    return rtb::workweekStart(m_schedule.workweekStartDay(), m_schedule.workweekStartTime(),
                              m_schedule.planningWeekOffset(), Clock::today());
}

void BoardController::showDay(QDate day) {
    const auto changes = m_schedule.changes();
    m_model.setDay(day);
    // Emitted even when the day is unchanged, so the totals and headers are redone on each call.
    Q_EMIT countingWindowChanged();
    Q_EMIT pickerChanged();
}

void BoardController::showPickerDate() {
    showDay(m_picker.date());
}

void BoardController::previousPlanningWeek() {
    // Only the offset changes here; the board follows through the planningWeekChanged connection
    // above.
    m_schedule.setPlanningWeekOffset(m_schedule.planningWeekOffset() - 1);
}

void BoardController::nextPlanningWeek() {
    m_schedule.setPlanningWeekOffset(m_schedule.planningWeekOffset() + 1);
}

void BoardController::stepBoard(int days) {
    // For example, stepBoard(-7) shows the day one week earlier.
    m_picker.setDate(m_picker.date().addDays(days));
    showPickerDate();
}

void BoardController::applyWorkweek(const QString& day, QTime time) {
    // OK moves the board to the week's start, also when nothing was changed.
    const auto changes = m_schedule.changes();
    // An empty day keeps the stored start day and changes only the time.
    m_schedule.setWorkweekStart(day.isEmpty() ? m_schedule.workweekStartDay() : day, time);
    m_picker = workweekStart();
    showPickerDate();
}

void BoardController::startUp() {
    const auto changes = m_schedule.changes();
    applyViewSettings();
    m_picker = workweekStart();
    // Set after the view settings are applied and before the first showPickerDate, so later opens
    // and week changes act from here on.
    m_started = true;
    showPickerDate();
}

// ---- view settings -------------------------------------------------------------------------

void BoardController::applyViewSettings() {
    const ViewSettings& v = m_schedule.view();
    m_model.beginUpdate();
    m_model.setUnit(v.timeLine);
    m_model.setPositions(v.days);
    if (m_model.numberOfDays() != v.days)
        m_model.setNumberOfDays(v.days);
    m_model.endUpdate();
    Q_EMIT viewChanged();
    // topRowChanged fires only when the stored hour differs from the one last reported.
    if (v.topRow != m_topRowShown) {
        m_topRowShown = v.topRow;
        Q_EMIT topRowChanged();
    }
}

void BoardController::setDays(int value) {
    m_schedule.setDays(value);
}

void BoardController::setDefaultShiftHours(int value) {
    m_schedule.setDefaultShiftHours(value);
}

void BoardController::setDefaultShiftMinutes(int value) {
    m_schedule.setDefaultShiftMinutes(value);
}

void BoardController::setShadingStart(int value) {
    m_schedule.setShadingStarts(value);
}

void BoardController::setShadingEnd(int value) {
    m_schedule.setShadingEnds(value);
}

void BoardController::setTopRowHour(int value) {
    m_schedule.setTopRow(value);
}

void BoardController::changeTimeLine(int unit) {
    m_schedule.setTimeLine(unit);
}

void BoardController::changeStyle(int style) {
    m_schedule.setStyle(style);
}

int BoardController::activeStart() const {
    // Stored hours become rows by the current unit's rows per hour: with 2 rows per hour, hour 8
    // gives row 16.
    return m_schedule.view().shadingStarts * rowsPerHour(m_model.unit());
}

int BoardController::activeEnd() const {
    return m_schedule.view().shadingEnds * rowsPerHour(m_model.unit());
}

int BoardController::topRow() const {
    return m_schedule.view().topRow * rowsPerHour(m_model.unit());
}

// ---- hours ---------------------------------------------------------------------------------

CountingWindow BoardController::countingWindow() const {
    // In OLE days: by view, from the first shown day over numberOfDays days; otherwise 7 days from
    // the workweek start, including its time of day.
    if (m_hoursByView) {
        const double first = toOleDate(m_model.firstDay());
        return {first, first + m_model.numberOfDays()};
    }
    const double ws = toOleDateTime(workweekStart());
    return {ws, ws + 7};
}

void BoardController::setHoursByView(bool checked) {
    // The scope covers the emit, so the totals it causes reach listeners as one change.
    const auto changes = m_schedule.changes();
    m_hoursByView = checked;
    Q_EMIT countingWindowChanged();
}

void BoardController::calculateHours() {
    // The totals write employee rows; the list hears of them once, not once per row.
    const auto changes = m_schedule.changes();
    m_totals.calculate(m_schedule.employees(), m_schedule.hours(), m_schedule.tags(),
                       countingWindow());
}

void BoardController::updateHours() {
    const auto changes = m_schedule.changes();
    m_totals.update(m_schedule.employees(), m_schedule.hours(), m_schedule.tags(),
                    countingWindow());
}

void BoardController::updateHeaders(int offset) {
    // By view, the headers name the week of the first shown day; otherwise the week of the
    // workweek start.
    const QDate weekOf = m_hoursByView ? m_model.firstDay() : workweekStart().date();
    m_headers = rtb::updateHeaders(m_model.firstDay(), weekOf, offset);
    Q_EMIT headersChanged();
}

void BoardController::footerAdjust() {
    std::vector<FooterItem> items;
    items.reserve(m_model.items().size());
    for (const PlannerItem& item : std::as_const(m_model).items())
        items.push_back({m_model.itemPos(item), item.layer, item.employeeId});
    m_footer = rtb::footerAdjust(items, m_model.layerMask());
    Q_EMIT footerChanged();
}

// ---- layers --------------------------------------------------------------------------------

int BoardController::positionLayer(const QString& fLevel) const {
    return rtb::positionLayer(m_schedule.positions(), fLevel);
}

void BoardController::setLayerMask(int mask) {
    m_model.setLayer(mask);
}

// ---- changes made on the board -------------------------------------------------------------

QString shiftOwner(const PlannerItem& item) {
    // An item with employeeId -1 has no owner; otherwise the first note line names it, as in the
    // step "Move Shift (Ann Lee)".
    return item.employeeId == -1 ? QString() : item.notes.value(0);
}

double BoardController::hoursBetween(double s, double e) {
    // Days times 24, sign ignored: 0.25 to 0.625 gives 9 hours.
    return 24.0 * std::fabs(e - s);
}

bool BoardController::locateHours(const QString& key) {
    DataSet& hours = m_schedule.hours();
    // Keys match on their first 40 characters; an inactive data set or an empty key finds nothing.
    // On success the found row becomes current.
    return hours.active() && !key.isEmpty() && hours.locate(u"Key", key.left(40));
}

bool BoardController::locateShift(const QString& key) {
    DataSet& plan = m_schedule.shifts();
    return plan.active() && !key.isEmpty() && plan.locate(u"Key", key.left(40));
}

void BoardController::itemSelected(int itemId) {
    PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return;
    m_model.selectItem(itemId);
    item->showDeleteButton = true;
    m_editorUse = EditorUse::DblClick;
}

void BoardController::itemUnselected(int itemId) {
    if (PlannerItem* item = m_model.itemById(itemId))
        item->showDeleteButton = false;
    // Item id 0 clears the selection.
    m_model.selectItem(0);
}

void BoardController::itemDoubleClicked(int) {
    m_editorUse = EditorUse::DblClick;
}

void BoardController::placeUpdate(int itemId, int newBegin, int newEnd, int newPos) {
    const auto changes = m_schedule.changes();
    const PlannerItem* item = m_model.itemById(itemId);
    if (item && locateHours(item->key)) {
        DataSet& hours = m_schedule.hours();
        hours.edit();
        hours.setValue(u"Date", m_model.cellToTime(newPos, newBegin));
        hours.setValue(u"DateEnd", m_model.cellToTime(newPos, newEnd));
        hours.post();
    }
}

void BoardController::moveItem(int itemId, int toPos, int toBeginCell) {
    const PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return;
    const auto step = m_schedule.step(QStringLiteral("Move Shift"), shiftOwner(*item));
    const auto changes = m_schedule.changes();
    const double length = item->length();
    // The length in minutes over the unit, rounded up, with 1e-9 of slack against floating-point
    // error: 8 hours (0.3333 days) at a 30-minute unit gives 480 / 30 = 16 cells, not 17. At least
    // one cell is used.
    const double cells = std::ceil(length * 1440.0 / m_model.unit() - 1e-9);
    placeUpdate(itemId, toBeginCell, toBeginCell + std::max(1, int(cells)), toPos);
    const double s = m_model.cellToTime(toPos, toBeginCell);
    // The hours row got the cell span; the item keeps its exact length from the new start.
    if (PlannerItem* moved = m_model.itemById(itemId))
        moved->setTimes(s, s + length);
    finishMove(itemId);
}

void BoardController::resizeItem(int itemId, int toBeginCell, int toEndCell) {
    const PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return;
    const auto step = m_schedule.step(QStringLiteral("Resize Shift"), shiftOwner(*item));
    const auto changes = m_schedule.changes();
    const int pos = m_model.itemPos(*item);
    // An end at or before the begin becomes the begin plus one cell.
    toEndCell = std::max(toEndCell, toBeginCell + 1);
    placeUpdate(itemId, toBeginCell, toEndCell, pos);
    if (PlannerItem* resized = m_model.itemById(itemId))
        resized->setTimes(m_model.cellToTime(pos, toBeginCell), m_model.cellToTime(pos, toEndCell));
    finishResize(itemId);
}

bool BoardController::writePlaceWithHours(int itemId) {
    const PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return false;
    const QString key = item->key;
    // Without an hours row the caller falls back to a plain updateItem.
    if (!locateHours(key))
        return false;
    m_model.updateItem(itemId);
    // The row is current, also when the item has just left the board.
    DataSet& plan = m_schedule.shifts();
    // Read after updateItem, so these are the times the item wrote to its row.
    const double s = plan.asFloat(u"StartTime");
    const double e = plan.asFloat(u"EndTime");
    DataSet& hours = m_schedule.hours();
    // Located again so that the edit lands on this key's row.
    if (locateHours(key)) {
        hours.edit();
        hours.setValue(u"Date", s);
        hours.setValue(u"DateEnd", e);
        // Recomputed from the stored times: 0.375 to 0.708 gives 8 hours.
        hours.setValue(u"Hours", hoursBetween(s, e));
        hours.post();
    }
    plan.edit();
    plan.setValue(u"StartTime", s);
    plan.setValue(u"EndTime", e);
    plan.post();
    m_model.updateItem(itemId); // nothing when the item has left the board
    return true;
}

void BoardController::finishMove(int itemId) {
    const auto changes = m_schedule.changes();
    if (!writePlaceWithHours(itemId))
        m_model.updateItem(itemId);
}

void BoardController::finishResize(int itemId) {
    const auto changes = m_schedule.changes();
    if (!writePlaceWithHours(itemId))
        m_model.updateItem(itemId); // what the board writes after every resize
}

ItemEditValues BoardController::editValues(const PlannerItem& item) const {
    ItemEditValues v;
    v.subject = item.caption;
    const QDateTime s = fromOleDateTime(item.startTime());
    // Only the end's time of day reaches the editor; its date is dropped.
    const QDateTime e = fromOleDateTime(item.endTime());
    v.date = s.date();
    v.start = s.time();
    v.end = e.time();
    v.color = item.color;
    v.shape = item.shape;
    v.notes = item.notes.join(u'\n');
    return v;
}

void BoardController::editItem(int itemId, const ItemEditValues& v) {
    PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return;
    const auto step = m_schedule.step(QStringLiteral("Edit Shift"), shiftOwner(*item));
    const auto changes = m_schedule.changes();
    item->caption = v.subject;
    const double day = toOleDate(v.date);
    item->startDay = day;
    item->startTod = toOleTime(v.start);
    // The end takes the start's date: 09:00 to 17:00 on day D becomes D + 0.375 to D + 0.708.
    item->setEndTime(day + toOleTime(v.end));
    item->color = v.color;
    item->shape = v.shape;
    // An empty text gives no notes rather than one empty line.
    item->notes = v.notes.isEmpty() ? QStringList() : v.notes.split(u'\n');
    const QString key = item->key;
    const double s = item->startTime();
    const double e = item->endTime();
    // The editor's times are stored as entered; a date off the board takes the item off it.
    m_model.updateItem(itemId, true);
    endItemEdit(key, s, e);
}

void BoardController::endItemEdit(const QString& key, double s, double e) {
    // After Cancel it brings the hours row in step with the shift's row: a step of its own
    // when it changes anything.
    const PlannerItem* item = m_model.itemByKey(key);
    const auto step =
        m_schedule.step(QStringLiteral("Edit Shift"), item ? shiftOwner(*item) : QString());
    const auto changes = m_schedule.changes();
    // Compared as floats, so tiny double differences do not count as a change.
    const float h = static_cast<float>(hoursBetween(s, e));
    if (locateHours(key)) {
        DataSet& hours = m_schedule.hours();
        DataSet& emp = m_schedule.employees();
        const float old = static_cast<float>(hours.asFloat(u"Hours"));
        if (hours.isNull(u"Hours") || old != h) {
            // The employees' current row is saved, 0 when the set is inactive, and restored below
            // only if the bookmark is still valid.
            const DataSet::Bookmark current = emp.active() ? emp.bookmark() : 0;
            if (emp.active() && !hours.isNull(u"EmpID") &&
                emp.locate(u"ID", hours.asInteger(u"EmpID"))) {
                emp.edit();
                // The employee's total swaps the old hours for the new: 40 total, 8 old, 9 new
                // gives 41.
                emp.setValue(u"Hours", double(float(emp.asFloat(u"Hours") - old + h)));
                emp.post();
                // The hours edit opened here stays open and is posted below with the dates.
                hours.edit();
                hours.setValue(u"Hours", double(h));
            }
            if (current && emp.bookmarkValid(current))
                emp.gotoBookmark(current);
        }
        // The edited shift's own row: since the editor opened, another shift's row may have
        // become current (a drop elsewhere), and after Cancel nothing made this one current.
        DataSet& plan = m_schedule.shifts();
        hours.edit();
        // If the shift's row is not found, the hours row is posted without new dates.
        if (locateShift(key)) {
            hours.setValue(u"Date", plan.value(u"StartTime"));
            hours.setValue(u"DateEnd", plan.value(u"EndTime"));
        }
        hours.post();
    }
}

void BoardController::deleteItem(int itemId) {
    // Set before the lookup, so it changes even when the item is gone.
    m_editorUse = EditorUse::Always;
    const PlannerItem* item = m_model.itemById(itemId);
    if (!item)
        return;
    const auto step = m_schedule.step(QStringLiteral("Delete Shift"), shiftOwner(*item));
    const auto changes = m_schedule.changes();
    // The hours row goes first; without one only the item is freed.
    if (locateHours(item->key))
        m_schedule.hours().remove();
    m_model.freeItem(itemId);
}

int BoardController::insertBlankItem() {
    // A blank item has no owner to name in the step.
    const auto step = m_schedule.step(QStringLiteral("Insert Shift"));
    const auto changes = m_schedule.changes();
    const int id = m_model.createItemAtSelection().id;
    // Written once more like every board item, so that it shows what its row holds.
    return m_model.updateItem(id) ? id : 0;
}

} // namespace rtb
