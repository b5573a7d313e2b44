#pragma once

#include "ViewSettings.h"
#include "data/ScheduleTables.h"

#include <QObject>
#include <QStringList>
#include <QTime>
#include <memory>

namespace rtb {

class ScheduleHistory;

// The open schedule: its six tables, its settings values and its position list, with one
// signal per kind of change. Handlers change the schedule and nothing else; every view (totals,
// headers, footer, the employee list, the board) follows these signals.
//
// Changes made inside a `Changes` scope are told once, when the outermost scope ends, so that a
// handler's views never redraw from a half-made change and a loop of row writes gives one
// signal. A change outside any scope is told at once. Changes that views make while they are
// being told (the totals writing employee rows) are told in the same round.
class Schedule : public QObject {
    Q_OBJECT

public:
    explicit Schedule(QObject* parent = nullptr);
    ~Schedule() override;

    // --- tables ---
    ScheduleTables& tables() { return m_tables; }
    const ScheduleTables& tables() const { return m_tables; }
    DataSet& employees() { return m_tables.CDSEmp; }
    DataSet& shifts() { return m_tables.CDSPlan; }
    DataSet& hours() { return m_tables.CDSHours; }
    DataSet& templates() { return m_tables.CDSTemplate; }
    DataSet& templateItems() { return m_tables.CDSTempItems; }
    DataSet& tags() { return m_tables.CDSTags; }
    const DataSet& employees() const { return m_tables.CDSEmp; }
    const DataSet& shifts() const { return m_tables.CDSPlan; }
    const DataSet& hours() const { return m_tables.CDSHours; }
    const DataSet& tags() const { return m_tables.CDSTags; }

    // --- settings values ---
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    const QString& workweekStartDay() const { return m_workweekStartDay; }
    QTime workweekStartTime() const { return m_workweekStartTime; }
    void setWorkweekStart(const QString& day, QTime time);
    int planningWeekOffset() const { return m_planningWeekOffset; }
    void setPlanningWeekOffset(int offset);

    int defaultShiftHours() const { return m_defaultShiftHours; }
    int defaultShiftMinutes() const { return m_defaultShiftMinutes; }
    void setDefaultShiftHours(int hours);
    void setDefaultShiftMinutes(int minutes);

    const ViewSettings& view() const { return m_view; }
    void setStyle(int style);        // 0 to 3
    void setDays(int days);          // kept between 1 and 7
    void setTimeLine(int minutes);   // 15, 30 or 60; anything else is 30
    void setTopRow(int hour);        // kept between 0 and 18
    void setShadingStarts(int hour); // kept between 0 and 24
    void setShadingEnds(int hour);   // kept between 0 and 24
    // The employee list's order (the sort command's place, 0 to 5; -1 none): the employee
    // table's ordering follows it.
    void setSort(int sort);
    // The ordering of the employee table for a sort command's place; empty for none.
    static QString sortIndexName(int sort);

    // --- positions ---
    const QStringList& positions() const { return m_positions; }
    void setPositions(const QStringList& positions);
    void addPosition(const QString& name);
    void clearPositions();

    // --- telling views ---
    class Changes {
    public:
        explicit Changes(Schedule& schedule) : m_schedule(&schedule) { ++schedule.m_depth; }
        Changes(Changes&& other) noexcept : m_schedule(std::exchange(other.m_schedule, nullptr)) {}
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;
        Changes& operator=(Changes&&) = delete;
        ~Changes() {
            if (m_schedule)
                m_schedule->endChanges();
        }

    private:
        Schedule* m_schedule;
    };
    // Opens a scope of changes; its signals come when the outermost scope ends.
    [[nodiscard]] Changes changes() { return Changes(*this); }

    // True while views are being told of changes.
    bool telling() const { return m_telling > 0; }

    // --- undo ---
    // A user's change as one undoable step: every change of rows and positions made while the
    // outermost step is open (views' own writes while told excepted) is undone and redone
    // together. Steps opened inside another join it.
    class Step {
    public:
        Step(Schedule& schedule, const QString& text);
        Step(Step&& other) noexcept : m_schedule(std::exchange(other.m_schedule, nullptr)) {}
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        Step& operator=(Step&&) = delete;
        ~Step();

    private:
        Schedule* m_schedule;
    };
    // A step named `text`, with the employee it concerns when there is one ("Move Shift (Ann
    // Lee)").
    [[nodiscard]] Step step(const QString& text, const QString& employeeName = {});
    ScheduleHistory& history() { return *m_history; }
    // The tables tell the history their row changes (while the outermost step is open).
    void recordTables(bool on);

    // The whole schedule was replaced (read from its folder, or made new) or closed. Opening
    // drops the changes noted while it was read: every view reads an opened schedule whole.
    // Both forget the undo history.
    void markOpened();
    void markClosed();

Q_SIGNALS:
    void employeesChanged();    // employee rows
    void employeeViewChanged(); // the employee list's filter or order
    void shiftsChanged();       // shift and template item rows
    void hoursChanged();        // hours rows
    void templatesChanged();    // template sets and their items
    void tagsChanged();
    void positionsChanged();
    void viewSettingsChanged(); // style, days, time line, top row, shading
    void planningWeekChanged(); // workweek start day or time, planning week offset
    void shiftLengthChanged();  // default shift hours or minutes
    void opened();
    void closed();
    // Undo or redo put rows back: views that keep copies of rows (the board's items, the
    // position entries) read them again.
    void restored();

private:
    enum Pending : unsigned {
        EmployeesPending = 1u << 0,
        EmployeeViewPending = 1u << 1,
        ShiftsPending = 1u << 2,
        HoursPending = 1u << 3,
        TemplatesPending = 1u << 4,
        TagsPending = 1u << 5,
        PositionsPending = 1u << 6,
        ViewSettingsPending = 1u << 7,
        PlanningWeekPending = 1u << 8,
        ShiftLengthPending = 1u << 9,
    };
    void note(unsigned pending);
    void endChanges();
    void tell();
    void listenTo(DataSet& table, unsigned rowsPending, unsigned viewPending);

    ScheduleTables m_tables;
    QString m_name;
    QString m_workweekStartDay = QStringLiteral("Friday");
    QTime m_workweekStartTime = QTime(0, 0);
    int m_planningWeekOffset = 0;
    int m_defaultShiftHours = 8;
    int m_defaultShiftMinutes = 0;
    ViewSettings m_view;
    QStringList m_positions;

    int m_depth = 0;
    unsigned m_pending = 0;
    int m_telling = 0;
    std::unique_ptr<ScheduleHistory> m_history;
};

} // namespace rtb
