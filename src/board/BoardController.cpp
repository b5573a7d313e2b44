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

QDateTime BoardController::GetWorkweekStart() const {
    return rtb::GetWorkweekStart(*m_settings.WorkweekStartDay, *m_settings.WorkweekStartTime,
                                 *m_settings.PlanningWeekOffset, Clock::today());
}

void BoardController::DateTimePicker1Change() {
    m_model.setDay(m_picker.date());
    UpdateHeaders(-1);
    CalculateHours();
    FooterAdjust();
    Q_EMIT pickerChanged();
}

void BoardController::ActWWDecExecute() {
    --*m_settings.PlanningWeekOffset;
    m_picker.setDate(GetWorkweekStart().date());
    DateTimePicker1Change();
}

void BoardController::ActWWIncExecute() {
    ++*m_settings.PlanningWeekOffset;
    m_picker.setDate(GetWorkweekStart().date());
    DateTimePicker1Change();
}

void BoardController::stepBoard(int days) {
    m_picker.setDate(m_picker.date().addDays(days));
    DateTimePicker1Change();
}

void BoardController::applyWorkweek(const QString& day, QTime time) {
    *m_settings.WorkweekStartTime = time;
    if (!day.isEmpty())
        *m_settings.WorkweekStartDay = day;
    m_picker = GetWorkweekStart();
    DateTimePicker1Change();
}

void BoardController::FormCreate() {
    applyViewSettings();
    m_picker = GetWorkweekStart();
    DateTimePicker1Change();
}

// ---- view settings -------------------------------------------------------------------------

void BoardController::applyViewSettings() {
    const int days = std::clamp(*m_settings.days, 1, 7);
    *m_settings.days = days;
    m_model.BeginUpdate();
    m_model.setUnit(*m_settings.timeLine);
    *m_settings.timeLine = m_model.unit();
    m_model.setPositions(days);
    if (m_model.NumberOfDays() != days)
        m_model.setNumberOfDays(days);
    m_model.EndUpdate();
    Q_EMIT viewChanged();
}

void BoardController::RSEDaysChange(int value) {
    value = std::clamp(value, 1, 7);
    *m_settings.days = value;
    if (value == m_model.NumberOfDays())
        return;
    m_model.BeginUpdate();
    m_model.setNumberOfDays(value);
    m_model.setPositions(value);
    m_model.EndUpdate();
    CalculateHours();
    Q_EMIT viewChanged();
}

void BoardController::RSEShading1Change(int value) {
    *m_settings.shadingStarts = std::clamp(value, 0, 24);
    Q_EMIT viewChanged();
}

void BoardController::RSEShading2Change(int value) {
    *m_settings.shadingEnds = std::clamp(value, 0, 24);
    Q_EMIT viewChanged();
}

void BoardController::RSETopRowChange(int value) {
    *m_settings.topRow = std::clamp(value, 0, 18);
    Q_EMIT viewChanged();
}

void BoardController::ChangeTimeLine(int unit) {
    m_model.setUnit(unit);
    *m_settings.timeLine = m_model.unit();
    Q_EMIT viewChanged();
}

void BoardController::ChangeStyle(int style) {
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
        const double first = toOleDate(m_model.Day());
        return {first, first + m_model.NumberOfDays()};
    }
    const double ws = toOleDateTime(GetWorkweekStart());
    return {ws, ws + 7};
}

void BoardController::HoursByViewExecute(bool checked) {
    m_hoursByView = checked;
    CalculateHours();
    UpdateHeaders(-1);
}

void BoardController::CalculateHours() {
    rtb::CalculateHours(*m_tables.CDSEmp, *m_tables.CDSHours, *m_tables.CDSTags, countingWindow());
}

void BoardController::UpdateHours() {
    rtb::UpdateHours(*m_tables.CDSEmp, *m_tables.CDSHours, *m_tables.CDSTags, countingWindow());
}

void BoardController::UpdateHeaders(int offset) {
    const QDate weekOf = m_hoursByView ? m_model.Day() : GetWorkweekStart().date();
    m_headers = rtb::UpdateHeaders(m_model.Day(), weekOf, offset);
    Q_EMIT headersChanged();
}

void BoardController::FooterAdjust() {
    std::vector<FooterItem> items;
    items.reserve(m_model.items().size());
    for (const auto& item : m_model.items())
        items.push_back({m_model.ItemPos(*item), item->Layer, item->Tag});
    m_footer = rtb::FooterAdjust(items, m_model.Layer());
    Q_EMIT footerChanged();
}

// ---- layers --------------------------------------------------------------------------------

int BoardController::GetLayer(const QString& fLevel) const {
    return m_settings.PositionList ? rtb::GetLayer(*m_settings.PositionList, fLevel) : 0;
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

void BoardController::ItemSelect(PlannerItem* item) {
    if (!item)
        return;
    m_model.selectItem(item);
    item->ShowDeleteButton = true;
    m_editorUse = EditorUse::DblClick;
}

void BoardController::ItemUnSelect(PlannerItem* item) {
    if (item)
        item->ShowDeleteButton = false;
    m_model.selectItem(nullptr);
}

void BoardController::ItemDblClick(PlannerItem*) {
    m_editorUse = EditorUse::DblClick;
}

void BoardController::ItemPlaceUpdate(PlannerItem* item, int newBegin, int newEnd, int newPos) {
    if (item && locateHours(item->DBKey)) {
        DataSet& hours = *m_tables.CDSHours;
        hours.edit();
        hours.setValue(u"Date", m_model.CellToTime(newPos, newBegin));
        hours.setValue(u"DateEnd", m_model.CellToTime(newPos, newEnd));
        hours.post();
        CalculateHours();
    }
    FooterAdjust();
}

void BoardController::moveItem(PlannerItem* item, int toPos, int toBeginCell) {
    if (!item)
        return;
    const double length = item->length();
    const double cells = std::ceil(length * 1440.0 / m_model.unit() - 1e-9);
    ItemPlaceUpdate(item, toBeginCell, toBeginCell + std::max(1, int(cells)), toPos);
    const double s = m_model.CellToTime(toPos, toBeginCell);
    item->setTimes(s, s + length);
    ItemMove(item);
}

void BoardController::resizeItem(PlannerItem* item, int toBeginCell, int toEndCell) {
    if (!item)
        return;
    const int pos = m_model.ItemPos(*item);
    toEndCell = std::max(toEndCell, toBeginCell + 1);
    ItemPlaceUpdate(item, toBeginCell, toEndCell, pos);
    item->setTimes(m_model.CellToTime(pos, toBeginCell), m_model.CellToTime(pos, toEndCell));
    ItemSize(item);
}

bool BoardController::writePlaceWithHours(PlannerItem* item) {
    const QString key = item->DBKey;
    if (!locateHours(key))
        return false;
    m_model.UpdateItem(item);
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
        m_model.UpdateItem(still);
    return true;
}

void BoardController::ItemMove(PlannerItem* item) {
    if (!writePlaceWithHours(item))
        m_model.UpdateItem(item);
    FooterAdjust();
}

void BoardController::ItemSize(PlannerItem* item) {
    if (!writePlaceWithHours(item))
        m_model.UpdateItem(item); // what the board writes after every resize
    CalculateHours();
}

ItemEditValues BoardController::editValues(const PlannerItem& item) const {
    ItemEditValues v;
    v.subject = item.CaptionText;
    const QDateTime s = fromOleDateTime(item.ItemStartTime());
    const QDateTime e = fromOleDateTime(item.ItemEndTime());
    v.date = s.date();
    v.start = s.time();
    v.end = e.time();
    v.color = item.Color;
    v.shape = item.Shape;
    v.notes = item.Text.join(u'\n');
    return v;
}

void BoardController::editItem(PlannerItem* item, const ItemEditValues& v) {
    if (!item)
        return;
    item->CaptionText = v.subject;
    const double day = toOleDate(v.date);
    item->startDay = day;
    item->startTod = toOleTime(v.start);
    item->setItemEndTime(day + toOleTime(v.end));
    item->Color = v.color;
    item->Shape = v.shape;
    item->Text = v.notes.isEmpty() ? QStringList() : v.notes.split(u'\n');
    const QString key = item->DBKey;
    const double s = item->ItemStartTime();
    const double e = item->ItemEndTime();
    // The editor's times are stored as entered; a date off the board takes the item off it.
    m_model.Update(item, true);
    ItemEndEdit(key, s, e);
}

void BoardController::ItemEndEdit(const QString& key, double s, double e) {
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
    CalculateHours();
    FooterAdjust();
}

void BoardController::ItemDelete(PlannerItem* item) {
    m_editorUse = EditorUse::Always;
    if (!item)
        return;
    if (locateHours(item->DBKey)) {
        m_tables.CDSHours->remove();
        CalculateHours();
    }
    m_model.FreeItem(item);
    FooterAdjust();
}

PlannerItem* BoardController::insertBlankItem() {
    PlannerItem* item = m_model.CreateItemAtSelection();
    FooterAdjust();
    return item;
}

} // namespace rtb
