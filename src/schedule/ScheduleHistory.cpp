#include "ScheduleHistory.h"

#include "Schedule.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUndoCommand>
#include <array>
#include <ranges>

namespace rtb {

namespace {

// A step already done when it is pushed: its first redo does nothing.
class StepCommand : public QUndoCommand {
public:
    StepCommand(ScheduleHistory& history, const QString& text,
                std::vector<ScheduleHistory::Change>&& changes)
        : QUndoCommand(text), m_history(history), m_changes(std::move(changes)) {}

    void undo() override { m_history.apply(m_changes, false); }
    void redo() override {
        if (!std::exchange(m_pushed, true))
            return;
        m_history.apply(m_changes, true);
    }
    std::vector<ScheduleHistory::Change>& changes() { return m_changes; }

private:
    ScheduleHistory& m_history;
    std::vector<ScheduleHistory::Change> m_changes;
    bool m_pushed = false;
};

} // namespace

ScheduleHistory::ScheduleHistory(Schedule& schedule) : m_schedule(schedule) {
    m_stack.setUndoLimit(kUndoLimit);
}

ScheduleHistory::~ScheduleHistory() = default;

void ScheduleHistory::beginStep(const QString& text) {
    if (m_depth++ == 0) {
        m_schedule.recordTables(true);
        m_open.clear();
        m_text.clear();
        m_broken = false;
    }
    if (m_text.isEmpty())
        m_text = text;
}

void ScheduleHistory::endStep() {
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_schedule.recordTables(false);
    std::vector<Change> changes = std::exchange(m_open, {});
    if (m_broken || changes.empty())
        return;
    m_stack.push(new StepCommand(*this, m_text, std::move(changes)));
}

bool ScheduleHistory::recording() const {
    // What views write while they are told (the totals, availability marks) is theirs to
    // recount after an undo; it is not part of the step.
    return m_depth > 0 && !m_restoring && !m_schedule.telling();
}

void ScheduleHistory::recordRows(DataSet& table, const DataSet::RowChange& change) {
    if (!recording())
        return;
    if (change.kind == DataSet::RowChange::Kind::Reset) {
        // A table replaced whole cannot be put back row by row; nothing before it either.
        m_broken = true;
        m_stack.clear();
        return;
    }
    m_open.push_back({&table, change, {}, {}});
}

void ScheduleHistory::recordPositions(const QStringList& before, const QStringList& after) {
    if (recording())
        m_open.push_back({nullptr, {}, before, after});
}

void ScheduleHistory::clear() {
    if (m_holding > 0) {
        m_clearHeld = true;
        return;
    }
    m_stack.clear();
    m_open.clear();
    m_broken = m_depth > 0;
}

namespace {

// Each table builds its view once, after the last row of a step, even when a restore throws.
class Restores {
public:
    explicit Restores(std::array<DataSet*, 6> tables) : m_tables(tables) {
        for (DataSet* table : m_tables)
            table->beginRestores();
    }
    ~Restores() {
        for (DataSet* table : m_tables)
            table->endRestores();
    }
    Restores(const Restores&) = delete;
    Restores& operator=(const Restores&) = delete;

private:
    std::array<DataSet*, 6> m_tables;
};

} // namespace

bool ScheduleHistory::apply(const std::vector<Change>& changes, bool forward) {
    bool ok = true;
    {
        const auto scope = m_schedule.changes();
        {
            const Restores restores(m_schedule.tables().all());
            const QScopedValueRollback<bool> restoring(m_restoring, true);
            if (forward) {
                for (const Change& change : changes)
                    if (!(ok = applyOne(change, true)))
                        break;
            } else {
                for (const Change& change : std::views::reverse(changes))
                    if (!(ok = applyOne(change, false)))
                        break;
            }
        }
        Q_EMIT m_schedule.restored();
    }
    if (!ok)
        abandon(QStringLiteral("The schedule no longer matches the undo history; the history "
                               "has been cleared."));
    return ok;
}

bool ScheduleHistory::applyOne(const Change& change, bool forward) {
    if (!change.table) {
        m_schedule.setPositions(forward ? change.positionsAfter : change.positionsBefore);
        return true;
    }
    DataSet& table = *change.table;
    const DataSet::RowChange& c = change.rows;
    using Kind = DataSet::RowChange::Kind;
    switch (c.kind) {
    case Kind::Inserted:
        if (!(forward ? table.restoreRow(c.id, c.storageIndex, c.values, {})
                      : table.removeRowById(c.id)))
            return false;
        table.setAutoIncLast(forward ? c.autoIncAfter : c.autoIncBefore);
        return true;
    case Kind::Removed:
        return forward ? table.removeRowById(c.id)
                       : table.restoreRow(c.id, c.storageIndex, c.values, c.foreignValues);
    case Kind::Edited:
        return table.setRowValues(c.id, c.fields, forward ? c.after : c.before);
    case Kind::Reset:
        break;
    }
    return false;
}

ScheduleHistory::Reopening::Reopening(ScheduleHistory& history) : m_history(history) {
    for (const DataSet* table : history.m_schedule.tables().all()) {
        std::vector<quint64>& ids = m_ids.emplace_back();
        ids.reserve(size_t(table->storedRowCount()));
        for (int r = 0; r < table->storedRowCount(); ++r)
            ids.push_back(table->storedRowId(r));
    }
    if (history.m_holding++ == 0)
        history.m_clearHeld = false;
}

ScheduleHistory::Reopening::~Reopening() {
    if (m_ended)
        return;
    // Ended early, by a failed save (the tables untouched: the steps still hold) or a failed
    // read (the tables closed or replaced: they do not).
    if (--m_history.m_holding == 0 && m_history.m_clearHeld)
        m_history.clear();
}

void ScheduleHistory::Reopening::reopened() {
    if (std::exchange(m_ended, true))
        return;
    --m_history.m_holding;
    const auto tables = m_history.m_schedule.tables().all();
    bool same = true;
    for (size_t t = 0; t < tables.size(); ++t)
        same = same && size_t(tables[t]->storedRowCount()) == m_ids[t].size();
    if (!same) {
        m_history.clear();
        return;
    }
    for (size_t t = 0; t < tables.size(); ++t)
        m_history.renumber(*tables[t], m_ids[t]);
}

bool ScheduleHistory::renumber(DataSet& table, const std::vector<quint64>& oldIds) {
    if (size_t(table.storedRowCount()) != oldIds.size())
        return false;
    QHash<quint64, quint64> newIds;
    newIds.reserve(qsizetype(oldIds.size()));
    for (size_t r = 0; r < oldIds.size(); ++r)
        newIds.insert(oldIds[r], table.storedRowId(int(r)));
    // Every command on the stack is a step; rows that are gone now (deleted, or added by a step
    // that was undone) get ids of their own for when a step brings them back.
    for (int i = 0; i < m_stack.count(); ++i) {
        auto* step = static_cast<StepCommand*>(const_cast<QUndoCommand*>(m_stack.command(i)));
        for (Change& change : step->changes()) {
            if (change.table != &table)
                continue;
            auto it = newIds.find(change.rows.id);
            if (it == newIds.end())
                it = newIds.insert(change.rows.id, table.reserveRowId());
            change.rows.id = *it;
        }
    }
    return true;
}

void ScheduleHistory::abandon(const QString& message) {
    // Called from inside a command of the stack: the stack is cleared once it has returned.
    QTimer::singleShot(0, this, [this] { m_stack.clear(); });
    Q_EMIT failed(message);
}

} // namespace rtb
