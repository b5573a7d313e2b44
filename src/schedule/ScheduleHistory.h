#pragma once

#include "data/DataSet.h"

#include <QObject>
#include <QStringList>
#include <QUndoStack>
#include <memory>
#include <vector>

namespace rtb {

class Schedule;

// The undo history of the open schedule. While a step is open, every change of the stored rows
// of the six tables and of the position list is recorded with what reverses it; the step then
// becomes one command on the stack. Undo and redo apply the recorded changes backwards or
// forwards inside one Changes scope, so views redraw once and recount what they keep (the
// totals) from the restored rows.
class ScheduleHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int kUndoLimit = 100;

    explicit ScheduleHistory(Schedule& schedule);
    ~ScheduleHistory() override;

    QUndoStack& stack() { return m_stack; }
    const QUndoStack& stack() const { return m_stack; }

    // Steps nest; the outermost one is pushed, named by the first step that gave a name.
    void beginStep(const QString& text);
    void endStep();
    bool recording() const;

    void recordRows(DataSet& table, const DataSet::RowChange& change);
    void recordPositions(const QStringList& before, const QStringList& after);

    // Forgets every step (a schedule opened, made new or closed).
    void clear();

    // Keeps the steps while the open schedule is saved and read again. The tables come back
    // with the same rows in the same order under new ids, which reopened() gives the steps.
    // Rows that do not match, or an end without reopened() after the tables were closed (a read
    // that failed), forget the steps.
    class Reopening {
    public:
        explicit Reopening(ScheduleHistory& history);
        ~Reopening();
        Reopening(const Reopening&) = delete;
        Reopening& operator=(const Reopening&) = delete;
        void reopened();

    private:
        ScheduleHistory& m_history;
        std::vector<std::vector<quint64>> m_ids; // each table's row ids in storage order
        bool m_ended = false;
    };

    // One recorded change: of a table's rows, or of the position list (table null).
    struct Change {
        DataSet* table = nullptr;
        DataSet::RowChange rows;
        QStringList positionsBefore;
        QStringList positionsAfter;
    };
    // Applies a step's changes; false when a row was not where the step left it.
    bool apply(const std::vector<Change>& changes, bool forward);

Q_SIGNALS:
    // The history was dropped because it no longer matched the tables.
    void failed(const QString& message);

private:
    bool applyOne(const Change& change, bool forward);
    // Gives the steps' changes of `table` the ids of its rows read again; false, changing
    // nothing, when the table does not hold as many rows as `oldIds`.
    bool renumber(DataSet& table, const std::vector<quint64>& oldIds);
    void abandon(const QString& message);

    Schedule& m_schedule;
    QUndoStack m_stack;
    int m_depth = 0;
    bool m_restoring = false;
    bool m_broken = false; // a reset happened inside the open step
    int m_holding = 0;     // a Reopening is under way: clearing waits for its end
    bool m_clearHeld = false;
    QString m_text;
    std::vector<Change> m_open;
};

} // namespace rtb
