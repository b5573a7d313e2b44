#include "BoardController.h"

#include "BoardGeometry.h"
#include "BoardLayers.h"
#include "PlanningWeek.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"

#include <algorithm>
#include <cmath>

namespace rtb {

BoardController::BoardController(BoardTables tables, BoardSettings settings, QObject* parent)
    : QObject(parent), m_tables(tables), m_settings(settings), m_model(*tables.CDSPlan, this) {
    m_picker = QDateTime(Clock::today(), QTime(0, 0));
}

// ---- planning week and navigation ----------------------------------------------------------

QDateTime BoardController::workweekStart() const {
    return rtb::workweekStart(*m_settings.WorkweekStartDay, *m_settings.WorkweekStartTime,
                              *m_settings.PlanningWeekOffset, Clock::today());
}

void BoardController::showPickerDate() {
    m_model.setDay(m_picker.date());
    updateHeaders(-1);
    calculateHours();
    footerAdjust();
    Q_EMIT pickerChanged();
}

void BoardController::previousPlanningWeek() {
    --*m_settings.PlanningWeekOffset;
    m_picker.setDate(workweekStart().date());
    showPickerDate();
}

void BoardController::nextPlanningWeek() {
    ++*m_settings.PlanningWeekOffset;
    m_picker.setDate(workweekStart().date());
    showPickerDate();
}

void BoardController::stepBoard(int days) {
    m_picker.setDate(m_picker.date().addDays(days));
    showPickerDate();
}

void BoardController::applyWorkweek(const QString& day, QTime time) {
    *m_settings.WorkweekStartTime = time;
    if (!day.isEmpty())
        *m_settings.WorkweekStartDay = day;
    m_picker = workweekStart();
    showPickerDate();
}

void BoardController::startUp() {
    applyViewSettings();
    m_picker = workweekStart();
    showPickerDate();
}

// ---- view settings -------------------------------------------------------------------------

void BoardController::applyViewSettings() {
    const int days = std::clamp(*m_settings.days, 1, 7);
    *m_settings.days = days;
    m_model.beginUpdate();
    m_model.setUnit(*m_settings.timeLine);
    *m_settings.timeLine = m_model.unit();
    m_model.setPositions(days);
    if (m_model.numberOfDays() != days)
        m_model.setNumberOfDays(days);
    m_model.endUpdate();
    Q_EMIT viewChanged();
}

void BoardController::setDays(int value) {
    value = std::clamp(value, 1, 7);
    *m_settings.days = value;
    if (value == m_model.numberOfDays())
        return;
    m_model.beginUpdate();
    m_model.setNumberOfDays(value);
    m_model.setPositions(value);
    m_model.endUpdate();
    calculateHours();
    Q_EMIT viewChanged();
}

void BoardController::setShadingStart(int value) {
    *m_settings.shadingStarts = std::clamp(value, 0, 24);
    Q_EMIT viewChanged();
}

void BoardController::setShadingEnd(int value) {
    *m_settings.shadingEnds = std::clamp(value, 0, 24);
    Q_EMIT viewChanged();
}

void BoardController::setTopRowHour(int value) {
    *m_settings.topRow = std::clamp(value, 0, 18);
    Q_EMIT viewChanged();
}

void BoardController::changeTimeLine(int unit) {
    m_model.setUnit(unit);
    *m_settings.timeLine = m_model.unit();
    Q_EMIT viewChanged();
}

void BoardController::changeStyle(int style) {
    *m_settings.style = std::clamp(style, 0, 3);
    Q_EMIT viewChanged();
}

int BoardController::activeStart() const {
    return *m_settings.shadingStarts * rowsPerHour(m_model.unit());
}

int BoardController::activeEnd() const {
    return *m_settings.shadingEnds * rowsPerHour(m_model.unit());
}

int BoardController::topRow() const {
    return *m_settings.topRow * rowsPerHour(m_model.unit());
}

// ---- hours ---------------------------------------------------------------------------------

CountingWindow BoardController::countingWindow() const {
    if (m_hoursByView) {
        const double first = toOleDate(m_model.firstDay());
        return {first, first + m_model.numberOfDays()};
    }
    const double ws = toOleDateTime(workweekStart());
    return {ws, ws + 7};
}

void BoardController::setHoursByView(bool checked) {
    m_hoursByView = checked;
    calculateHours();
    updateHeaders(-1);
}

void BoardController::calculateHours() {
    rtb::calculateHours(*m_tables.CDSEmp, *m_tables.CDSHours, *m_tables.CDSTags, countingWindow());
}

void BoardController::updateHours() {
    rtb::updateHours(*m_tables.CDSEmp, *m_tables.CDSHours, *m_tables.CDSTags, countingWindow());
}

void BoardController::updateHeaders(int offset) {
    const QDate weekOf = m_hoursByView ? m_model.firstDay() : workweekStart().date();
    m_headers = rtb::updateHeaders(m_model.firstDay(), weekOf, offset);
    Q_EMIT headersChanged();
}

void BoardController::footerAdjust() {
    std::vector<FooterItem> items;
    items.reserve(m_model.items().size());
    for (const auto& item : m_model.items())
        items.push_back({m_model.itemPos(*item), item->layer, item->employeeId});
    m_footer = rtb::footerAdjust(items, m_model.layerMask());
    Q_EMIT footerChanged();
}

// ---- layers --------------------------------------------------------------------------------

int BoardController::positionLayer(const QString& fLevel) const {
    return m_settings.PositionList ? rtb::positionLayer(*m_settings.PositionList, fLevel) : 0;
}

void BoardController::setLayerMask(int mask) {
    m_model.setLayer(mask);
}

// ---- changes made on the board -------------------------------------------------------------

double BoardController::hoursBetween(double s, double e) {
    return 24.0 * std::fabs(e - s);
}

bool BoardController::locateHours(const QString& key) {
    DataSet& hours = *m_tables.CDSHours;
    return hours.active() && !key.isEmpty() && hours.locate(u"Key", key.left(40));
}

void BoardController::itemSelected(PlannerItem* item) {
    if (!item)
        return;
    m_model.selectItem(item);
    item->showDeleteButton = true;
    m_editorUse = EditorUse::DblClick;
}

void BoardController::itemUnselected(PlannerItem* item) {
    if (item)
        item->showDeleteButton = false;
    m_model.selectItem(nullptr);
}

void BoardController::itemDoubleClicked(PlannerItem*) {
    m_editorUse = EditorUse::DblClick;
}

void BoardController::placeUpdate(PlannerItem* item, int newBegin, int newEnd, int newPos) {
    if (item && locateHours(item->key)) {
        DataSet& hours = *m_tables.CDSHours;
        hours.edit();
        hours.setValue(u"Date", m_model.cellToTime(newPos, newBegin));
        hours.setValue(u"DateEnd", m_model.cellToTime(newPos, newEnd));
        hours.post();
        calculateHours();
    }
    footerAdjust();
}

void BoardController::moveItem(PlannerItem* item, int toPos, int toBeginCell) {
    if (!item)
        return;
    const double length = item->length();
    const double cells = std::ceil(length * 1440.0 / m_model.unit() - 1e-9);
    placeUpdate(item, toBeginCell, toBeginCell + std::max(1, int(cells)), toPos);
    const double s = m_model.cellToTime(toPos, toBeginCell);
    item->setTimes(s, s + length);
    finishMove(item);
}

void BoardController::resizeItem(PlannerItem* item, int toBeginCell, int toEndCell) {
    if (!item)
        return;
    const int pos = m_model.itemPos(*item);
    toEndCell = std::max(toEndCell, toBeginCell + 1);
    placeUpdate(item, toBeginCell, toEndCell, pos);
    item->setTimes(m_model.cellToTime(pos, toBeginCell), m_model.cellToTime(pos, toEndCell));
    finishResize(item);
}

bool BoardController::writePlaceWithHours(PlannerItem* item) {
    const QString key = item->key;
    if (!locateHours(key))
        return false;
    m_model.updateItem(item);
    DataSet& plan = *m_tables.CDSPlan;
    const double s = plan.asFloat(u"StartTime");
    const double e = plan.asFloat(u"EndTime");
    DataSet& hours = *m_tables.CDSHours;
    if (locateHours(key)) {
        hours.edit();
        hours.setValue(u"Date", s);
        hours.setValue(u"DateEnd", e);
        hours.setValue(u"Hours", hoursBetween(s, e));
        hours.post();
    }
    plan.edit();
    plan.setValue(u"StartTime", s);
    plan.setValue(u"EndTime", e);
    plan.post();
    if (PlannerItem* still = m_model.itemByKey(key))
        m_model.updateItem(still);
    return true;
}

void BoardController::finishMove(PlannerItem* item) {
    if (!writePlaceWithHours(item))
        m_model.updateItem(item);
    footerAdjust();
}

void BoardController::finishResize(PlannerItem* item) {
    if (!writePlaceWithHours(item))
        m_model.updateItem(item); // what the board writes after every resize
    calculateHours();
}

ItemEditValues BoardController::editValues(const PlannerItem& item) const {
    ItemEditValues v;
    v.subject = item.caption;
    const QDateTime s = fromOleDateTime(item.startTime());
    const QDateTime e = fromOleDateTime(item.endTime());
    v.date = s.date();
    v.start = s.time();
    v.end = e.time();
    v.color = item.color;
    v.shape = item.shape;
    v.notes = item.notes.join(u'\n');
    return v;
}

void BoardController::editItem(PlannerItem* item, const ItemEditValues& v) {
    if (!item)
        return;
    item->caption = v.subject;
    const double day = toOleDate(v.date);
    item->startDay = day;
    item->startTod = toOleTime(v.start);
    item->setEndTime(day + toOleTime(v.end));
    item->color = v.color;
    item->shape = v.shape;
    item->notes = v.notes.isEmpty() ? QStringList() : v.notes.split(u'\n');
    const QString key = item->key;
    const double s = item->startTime();
    const double e = item->endTime();
    // The editor's times are stored as entered; a date off the board takes the item off it.
    m_model.updateItem(item, true);
    endItemEdit(key, s, e);
}

void BoardController::endItemEdit(const QString& key, double s, double e) {
    const float h = static_cast<float>(hoursBetween(s, e));
    if (locateHours(key)) {
        DataSet& hours = *m_tables.CDSHours;
        DataSet& emp = *m_tables.CDSEmp;
        const float old = static_cast<float>(hours.asFloat(u"Hours"));
        if (hours.isNull(u"Hours") || old != h) {
            const DataSet::Bookmark current = emp.active() ? emp.bookmark() : 0;
            if (emp.active() && !hours.isNull(u"EmpID") &&
                emp.locate(u"ID", hours.asInteger(u"EmpID"))) {
                emp.edit();
                emp.setValue(u"Hours", double(float(emp.asFloat(u"Hours") - old + h)));
                emp.post();
                hours.edit();
                hours.setValue(u"Hours", double(h));
            }
            if (current && emp.bookmarkValid(current))
                emp.gotoBookmark(current);
        }
        DataSet& plan = *m_tables.CDSPlan;
        hours.edit();
        hours.setValue(u"Date", plan.value(u"StartTime"));
        hours.setValue(u"DateEnd", plan.value(u"EndTime"));
        hours.post();
    }
    calculateHours();
    footerAdjust();
}

void BoardController::deleteItem(PlannerItem* item) {
    m_editorUse = EditorUse::Always;
    if (!item)
        return;
    if (locateHours(item->key)) {
        m_tables.CDSHours->remove();
        calculateHours();
    }
    m_model.freeItem(item);
    footerAdjust();
}

PlannerItem* BoardController::insertBlankItem() {
    PlannerItem* item = m_model.createItemAtSelection();
    footerAdjust();
    return item;
}

} // namespace rtb
