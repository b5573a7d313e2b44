#include "Schedule.h"

#include "ScheduleHistory.h"

#include "data/Schemas.h"

#include <algorithm>

namespace rtb {

namespace {

// Enough rounds for views that change what other views show; more means two views keep
// changing each other, and the rest is dropped rather than looping for ever.
constexpr int kMaxRounds = 8;

} // namespace

Schedule::Schedule(QObject* parent)
    : QObject(parent), m_history(std::make_unique<ScheduleHistory>(*this)) {
    m_tables.CDSEmp.setIndexName(QString::fromLatin1(Schemas::kIndxLevel));
    listenTo(m_tables.CDSEmp, EmployeesPending, EmployeeViewPending);
    listenTo(m_tables.CDSPlan, ShiftsPending, 0);
    listenTo(m_tables.CDSHours, HoursPending, 0);
    listenTo(m_tables.CDSTemplate, TemplatesPending, 0);
    listenTo(m_tables.CDSTempItems, TemplatesPending, 0);
    listenTo(m_tables.CDSTags, TagsPending, 0);
}

Schedule::~Schedule() {
    // The tables outlive nothing that listens; they are told nothing while they go.
    for (DataSet* t : m_tables.all()) {
        t->setChangeListener(nullptr);
        t->setRecorder(nullptr);
    }
}

void Schedule::listenTo(DataSet& table, unsigned rowsPending, unsigned viewPending) {
    table.setChangeListener([this, rowsPending, viewPending](DataSet::Change change) {
        note(change == DataSet::Change::Rows ? rowsPending : viewPending);
    });
}

void Schedule::recordTables(bool on) {
    // Only while a step is open: a table without a recorder copies nothing when it changes.
    for (DataSet* t : m_tables.all()) {
        if (on)
            t->setRecorder(
                [this, t](const DataSet::RowChange& change) { m_history->recordRows(*t, change); });
        else
            t->setRecorder(nullptr);
    }
}

// ---- settings values -----------------------------------------------------------------------

void Schedule::setWorkweekStart(const QString& day, QTime time) {
    if (day == m_workweekStartDay && time == m_workweekStartTime)
        return;
    m_workweekStartDay = day;
    m_workweekStartTime = time;
    note(PlanningWeekPending);
}

void Schedule::setPlanningWeekOffset(int offset) {
    if (offset == m_planningWeekOffset)
        return;
    m_planningWeekOffset = offset;
    note(PlanningWeekPending);
}

void Schedule::setDefaultShiftHours(int hours) {
    if (hours == m_defaultShiftHours)
        return;
    m_defaultShiftHours = hours;
    note(ShiftLengthPending);
}

void Schedule::setDefaultShiftMinutes(int minutes) {
    if (minutes == m_defaultShiftMinutes)
        return;
    m_defaultShiftMinutes = minutes;
    note(ShiftLengthPending);
}

void Schedule::setStyle(int style) {
    style = std::clamp(style, 0, 3);
    if (style == m_view.style)
        return;
    m_view.style = style;
    note(ViewSettingsPending);
}

void Schedule::setDays(int days) {
    days = std::clamp(days, 1, 7);
    if (days == m_view.days)
        return;
    m_view.days = days;
    note(ViewSettingsPending);
}

void Schedule::setTimeLine(int minutes) {
    minutes = (minutes == 15 || minutes == 60) ? minutes : 30;
    if (minutes == m_view.timeLine)
        return;
    m_view.timeLine = minutes;
    note(ViewSettingsPending);
}

void Schedule::setTopRow(int hour) {
    hour = std::clamp(hour, 0, 18);
    if (hour == m_view.topRow)
        return;
    m_view.topRow = hour;
    note(ViewSettingsPending);
}

void Schedule::setShadingStarts(int hour) {
    hour = std::clamp(hour, 0, 24);
    if (hour == m_view.shadingStarts)
        return;
    m_view.shadingStarts = hour;
    note(ViewSettingsPending);
}

void Schedule::setShadingEnds(int hour) {
    hour = std::clamp(hour, 0, 24);
    if (hour == m_view.shadingEnds)
        return;
    m_view.shadingEnds = hour;
    note(ViewSettingsPending);
}

QString Schedule::sortIndexName(int sort) {
    return sort >= 0 && sort < int(std::size(Schemas::kEmployeeSortIndexes))
               ? QString::fromLatin1(Schemas::kEmployeeSortIndexes[sort])
               : QString();
}

void Schedule::setSort(int sort) {
    m_view.sort = sort;
    // The table tells its new order itself.
    m_tables.CDSEmp.setIndexName(sortIndexName(sort));
}

// ---- positions -----------------------------------------------------------------------------

void Schedule::setPositions(const QStringList& positions) {
    if (positions == m_positions)
        return;
    m_history->recordPositions(m_positions, positions);
    m_positions = positions;
    note(PositionsPending);
}

void Schedule::addPosition(const QString& name) {
    m_history->recordPositions(m_positions, m_positions + QStringList{name});
    m_positions << name;
    note(PositionsPending);
}

void Schedule::clearPositions() {
    if (m_positions.isEmpty())
        return;
    m_history->recordPositions(m_positions, {});
    m_positions.clear();
    note(PositionsPending);
}

// ---- undo ---------------------------------------------------------------------------------

Schedule::Step::Step(Schedule& schedule, const QString& text) : m_schedule(&schedule) {
    schedule.m_history->beginStep(text);
}

Schedule::Step::~Step() {
    if (m_schedule)
        m_schedule->m_history->endStep();
}

Schedule::Step Schedule::step(const QString& text, const QString& employeeName) {
    return Step(*this, employeeName.isEmpty()
                           ? text
                           : QStringLiteral("%1 (%2)").arg(text, employeeName.trimmed()));
}

// ---- telling views -------------------------------------------------------------------------

void Schedule::markOpened() {
    // Views read a newly opened schedule whole; what was noted while it was being read would
    // only make them read parts of it again (and move the board to the new week's start).
    m_pending = 0;
    m_history->clear();
    Q_EMIT opened();
}

void Schedule::markClosed() {
    m_history->clear();
    Q_EMIT closed();
}

void Schedule::note(unsigned pending) {
    m_pending |= pending;
    if (m_depth == 0)
        tell();
}

void Schedule::endChanges() {
    if (--m_depth == 0)
        tell();
}

void Schedule::tell() {
    // Views told here may change the schedule again (the totals write employee rows); those
    // changes are gathered and told in the next round instead of one signal per row.
    ++m_depth;
    ++m_telling;
    for (int round = 0; m_pending != 0 && round < kMaxRounds; ++round) {
        const unsigned p = std::exchange(m_pending, 0u);
        if (p & PositionsPending)
            Q_EMIT positionsChanged();
        if (p & ViewSettingsPending)
            Q_EMIT viewSettingsChanged();
        if (p & PlanningWeekPending)
            Q_EMIT planningWeekChanged();
        if (p & ShiftLengthPending)
            Q_EMIT shiftLengthChanged();
        if (p & ShiftsPending)
            Q_EMIT shiftsChanged();
        if (p & HoursPending)
            Q_EMIT hoursChanged();
        if (p & TagsPending)
            Q_EMIT tagsChanged();
        if (p & TemplatesPending)
            Q_EMIT templatesChanged();
        if (p & EmployeeViewPending)
            Q_EMIT employeeViewChanged();
        if (p & EmployeesPending)
            Q_EMIT employeesChanged();
    }
    m_pending = 0;
    --m_telling;
    --m_depth;
}

} // namespace rtb
