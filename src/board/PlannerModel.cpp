#include "PlannerModel.h"

#include "BoardGeometry.h"
#include "BoardLayers.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"

#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <utility>

namespace rtb {

namespace {

int intOrZero(const DataSet& t, int field) {
    const QVariant v = t.value(field);
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

PlannerModel::PlannerModel(DataSet& CDSPlan, QObject* parent)
    : QObject(parent), m_plan(CDSPlan), m_day(Clock::today()) {
    // Items find their rows by key on every change, and a move of the board reads the rows of
    // the shown days: neither may walk a table of years.
    m_plan.keepKeyIndex(u"Key");
    m_plan.keepRangeIndex(u"StartTime", u"EndTime");
}

PlannerModel::~PlannerModel() = default;

void PlannerModel::notify() {
    if (m_updateDepth > 0) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    Q_EMIT changed();
}

void PlannerModel::endUpdate() {
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_dirty)
        notify();
}

void PlannerModel::setDay(QDate day) {
    m_day = day;
    readItems();
}

void PlannerModel::setNumberOfDays(int n) {
    m_numberOfDays = std::clamp(n, 1, 7);
    keepSelectionOnBoard();
    readItems();
}

void PlannerModel::setPositions(int n) {
    m_positions = std::clamp(n, 1, 7);
    keepSelectionOnBoard();
    notify();
}

void PlannerModel::setUnit(int minutes) {
    const int old = m_unit;
    m_unit = (minutes == 15 || minutes == 60) ? minutes : 30;
    // The selection keeps its clock times: the cells that hold them in the new unit.
    m_selBegin = m_selBegin * old / m_unit;
    m_selEnd = (m_selEnd * old + m_unit - 1) / m_unit;
    keepSelectionOnBoard();
    notify();
}

double PlannerModel::posToDay(int pos) const {
    return toOleDate(m_day) + pos;
}

double PlannerModel::cellToTime(int pos, int cell) const {
    return posToDay(pos) + double(cell) * m_unit / 1440.0;
}

int PlannerModel::itemPos(const PlannerItem& item) const {
    return static_cast<int>(item.startDay - toOleDate(m_day));
}

void PlannerModel::setLayer(int mask) {
    m_layer = mask;
    notify();
}

bool PlannerModel::isShown(const PlannerItem& item) const {
    return layerVisible(item.layer, m_layer);
}

const PlannerItem* PlannerModel::itemById(int id) const {
    const auto at = std::ranges::find(m_items, id, [](const auto& p) { return p->id; });
    return at == m_items.end() ? nullptr : at->get();
}

PlannerItem* PlannerModel::itemById(int id) {
    return const_cast<PlannerItem*>(std::as_const(*this).itemById(id));
}

const PlannerItem* PlannerModel::itemByKey(const QString& key) const {
    const auto at = std::ranges::find(m_items, key, [](const auto& p) { return p->key; });
    return at == m_items.end() ? nullptr : at->get();
}

PlannerItem* PlannerModel::itemByKey(const QString& key) {
    return const_cast<PlannerItem*>(std::as_const(*this).itemByKey(key));
}

bool PlannerModel::rowOnBoard(double start, double end) const {
    const double first = toOleDate(m_day);
    const double last = first + m_numberOfDays;
    return start < last && (end > first || start >= first);
}

bool PlannerModel::locateKey(const QString& key) {
    return !key.isEmpty() && m_plan.locate(u"Key", key.left(40));
}

PlannerModel::RowColumns::RowColumns(const DataSet& plan)
    : key(plan.field(u"Key")), start(plan.field(u"StartTime")), end(plan.field(u"EndTime")),
      subject(plan.field(u"Subject")), notes(plan.field(u"Notes")), layer(plan.field(u"Layer")),
      empId(plan.field(u"EmpID")), tags(plan.field(u"Tags")), image(plan.field(u"Image")),
      trackColor(plan.field(u"TrackColor")) {}

void PlannerModel::fieldsToItem(const DataSet& plan, PlannerItem& item) {
    item.layer = intOrZero(plan, plan.field(u"Layer"));
    item.employeeId = intOrZero(plan, plan.field(u"EmpID"));
    item.tagList = plan.value(u"Tags").toString();
    item.imageId = intOrZero(plan, plan.field(u"Image"));
    item.trackColor = intOrZero(plan, plan.field(u"TrackColor"));
}

void PlannerModel::itemToFields(DataSet& plan, const PlannerItem& item) {
    plan.setValue(u"Layer", item.layer);
    plan.setValue(u"EmpID", item.employeeId);
    plan.setValue(u"Tags", item.tagList); // the column keeps 8 characters
    plan.setValue(u"Image", item.imageId);
    plan.setValue(u"TrackColor", item.trackColor);
}

void PlannerModel::readRow(PlannerItem& item) const {
    readRow(item, RowColumns(m_plan));
}

void PlannerModel::readRow(PlannerItem& item, const RowColumns& c) const {
    // By column number: a week's read takes thousands of rows, each column found by name once.
    item.key = m_plan.value(c.key).toString();
    item.setTimes(m_plan.value(c.start).toDouble(), m_plan.value(c.end).toDouble());
    item.caption = m_plan.value(c.subject).toString();
    QString notes = m_plan.value(c.notes).toString();
    notes.remove(u'\r');
    item.notes = notes.isEmpty() ? QStringList() : notes.split(u'\n');
    item.layer = intOrZero(m_plan, c.layer);
    item.employeeId = intOrZero(m_plan, c.empId);
    item.tagList = m_plan.value(c.tags).toString();
    item.imageId = intOrZero(m_plan, c.image);
    item.trackColor = intOrZero(m_plan, c.trackColor);
}

void PlannerModel::writeRow(const PlannerItem& item, bool exactTimes) {
    const double s = exactTimes ? item.startTime() : roundToMinutes(item.startTime());
    const double e = exactTimes ? item.endTime() : roundToMinutes(item.endTime());
    m_plan.setValue(u"Key", item.key);
    m_plan.setValue(u"StartTime", s);
    m_plan.setValue(u"EndTime", e);
    m_plan.setValue(u"Subject", item.caption);
    m_plan.setValue(u"Notes", item.notes.join(u'\n'));
    itemToFields(m_plan, item);
}

void PlannerModel::readItems() {
    // A shift read again keeps its item's id, so that the painter's kept image and texts of
    // every shift that did not change stay good: an undo reads the board again for a few rows.
    QHash<QString, int> keptIds;
    keptIds.reserve(qsizetype(m_items.size()));
    for (const auto& item : m_items)
        keptIds.insert(item->key, item->id);
    m_items.clear();
    m_selectedId = 0;
    if (m_plan.active()) {
        if (m_plan.state() != DataSet::State::Browse)
            m_plan.post();
        const RowColumns columns(m_plan);
        const int current = m_plan.recNo();
        for (int recNo : rowsNearShownDays()) {
            m_plan.setRecNo(recNo);
            const QVariant s = m_plan.value(columns.start);
            const QVariant e = m_plan.value(columns.end);
            // A row without times has no place on the board; it stays as it is.
            if (s.isNull() || e.isNull() || !rowOnBoard(s.toDouble(), e.toDouble()))
                continue;
            auto item = newDefaultItem();
            readRow(*item, columns);
            if (const int id = keptIds.take(item->key))
                item->id = id;
            m_items.push_back(std::move(item));
        }
        leaveCurrentRowAsWalked(current);
    }
    notify();
    Q_EMIT itemsRead();
}

std::vector<int> PlannerModel::rowsNearShownDays() {
    // A row starting before the first day reaches into it by less than the longest shift (a day
    // more keeps rounding out of the question); rowOnBoard() then decides.
    const double first = toOleDate(m_day);
    const double from = first - m_plan.longestSpan(u"StartTime") - 1;
    std::vector<int> recNos = m_plan.recordsInRange(u"StartTime", from, first + m_numberOfDays);
    std::ranges::sort(recNos); // the order of the table, as the board has always read them
    return recNos;
}

void PlannerModel::leaveCurrentRowAsWalked(int recNo) {
    // The row current before, or where a walk to the end of the table stops.
    if (recNo >= 0) {
        m_plan.setRecNo(recNo);
    } else if (m_plan.isEmpty()) {
        m_plan.first();
    } else {
        m_plan.last();
        m_plan.next();
    }
}

void PlannerModel::setCellSelection(int pos, int beginCell, int endCell) {
    m_selPos = pos;
    m_selBegin = std::min(beginCell, endCell);
    m_selEnd = std::max(std::max(beginCell, endCell), m_selBegin + 1);
    keepSelectionOnBoard();
    notify();
}

void PlannerModel::keepSelectionOnBoard() {
    // New items are made over the selection: off the shown days they would leave the board at
    // once, their rows kept.
    const int cells = cellsPerDay(m_unit);
    m_selPos = std::clamp(m_selPos, 0, std::min(m_positions, m_numberOfDays) - 1);
    m_selBegin = std::clamp(m_selBegin, 0, cells - 1);
    m_selEnd = std::clamp(m_selEnd, m_selBegin + 1, cells);
}

std::unique_ptr<PlannerItem> PlannerModel::newDefaultItem() {
    auto item = std::make_unique<PlannerItem>();
    item->id = m_nextId++;
    return item;
}

QString PlannerModel::newKey() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

PlannerItem& PlannerModel::createItem() {
    return appendItem(cellToTime(0, 0), cellToTime(0, 1));
}

PlannerItem& PlannerModel::createItemAtSelection() {
    return appendItem(cellToTime(m_selPos, m_selBegin), cellToTime(m_selPos, m_selEnd));
}

PlannerItem& PlannerModel::appendItem(double start, double end) {
    auto item = newDefaultItem();
    item->key = newKey();
    item->setTimes(start, end);
    // A closed table and a refused row are reported alike.
    const QString refused = QStringLiteral("Could not append a new record");
    if (!m_plan.active())
        throw DataError(refused);
    try {
        if (m_plan.state() != DataSet::State::Browse)
            m_plan.post();
        const DataSet::Bookmark before = m_plan.bookmark();
        m_plan.append();
        try {
            writeRow(*item, false);
            m_plan.post();
        } catch (...) {
            m_plan.cancel();
            throw;
        }
        if (m_plan.bookmarkValid(before))
            m_plan.gotoBookmark(before);
    } catch (const DataError&) {
        throw DataError(refused);
    }
    m_items.push_back(std::move(item));
    notify();
    return *m_items.back();
}

bool PlannerModel::updateItem(int id, bool exactTimes) {
    PlannerItem* item = itemById(id);
    if (!item)
        return false;
    // A closed table, a row not found and a refused change are reported alike.
    const QString refused = QStringLiteral("Could not put dataset in edit mode");
    bool located = false;
    try {
        located = m_plan.active() && locateKey(item->key);
        if (located) {
            m_plan.edit();
            try {
                writeRow(*item, exactTimes);
                m_plan.post();
            } catch (...) {
                m_plan.cancel();
                throw;
            }
        }
    } catch (const DataError&) {
        throw DataError(refused);
    }
    if (!located)
        throw DataError(refused);
    // The row is current; the item shows what was stored (a cut tag list, whole minutes).
    if (!locateKey(item->key))
        return false;
    readRow(*item);
    if (!rowOnBoard(item->startTime(), item->endTime())) {
        removeItem(id);
        return false;
    }
    notify();
    return true;
}

void PlannerModel::removeItem(int id) {
    if (id == m_selectedId)
        m_selectedId = 0;
    if (std::erase_if(m_items, [id](const auto& p) { return p->id == id; }) > 0)
        notify();
}

void PlannerModel::freeItem(int id) {
    const PlannerItem* item = itemById(id);
    if (!item)
        return;
    if (m_plan.active()) {
        if (m_plan.state() != DataSet::State::Browse)
            m_plan.post();
        if (locateKey(item->key))
            m_plan.remove();
    }
    removeItem(id);
}

void PlannerModel::selectItem(int id) {
    for (const auto& other : m_items)
        other->showDeleteButton = false;
    const PlannerItem* item = itemById(id);
    m_selectedId = item ? id : 0;
    if (item && m_plan.active())
        locateKey(item->key);
    notify();
}

int PlannerModel::selectAt(std::ptrdiff_t index) {
    if (index < 0 || index >= std::ssize(m_items))
        return 0;
    const int id = m_items[size_t(index)]->id;
    selectItem(id);
    return id;
}

int PlannerModel::selectNext() {
    const auto at = std::ranges::find(m_items, m_selectedId, [](const auto& p) { return p->id; });
    // Nothing selected: the walk starts at the first item.
    return selectAt(at == m_items.end() ? 0 : (at - m_items.begin()) + 1);
}

int PlannerModel::selectPrevious() {
    const auto at = std::ranges::find(m_items, m_selectedId, [](const auto& p) { return p->id; });
    // Nothing selected: the walk starts at the last item.
    return selectAt(at == m_items.end() ? std::ssize(m_items) - 1 : (at - m_items.begin()) - 1);
}

} // namespace rtb
