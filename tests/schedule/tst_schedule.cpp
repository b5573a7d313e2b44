/*
 * Checks how Schedule reports changes to its tables and settings through its signals, counted with
 * QSignalSpy. Each table has its own signal. Changes made inside a changes() scope are held until
 * the outermost scope ends and then told once for each kind. A handler that writes rows while
 * being told gets its own changes told once more, not once per row. Setters emit nothing for an
 * unchanged value and keep values in range. init creates empty tables and cleanup closes them, so
 * every test starts blank.
 */
#include "data/Schemas.h"
#include "schedule/Schedule.h"

#include <QSignalSpy>
#include <QtTest>
#include <map>

using namespace rtb;

namespace {

// EndTime is StartTime plus 8/24, a third of one unit. The per-day test counts shifts by the whole
// part of StartTime.
void addShift(DataSet& plan, const QString& key, double start) {
    plan.append();
    plan.setValue(u"Key", key);
    plan.setValue(u"StartTime", start);
    plan.setValue(u"EndTime", start + 8.0 / 24);
    plan.post();
}

void addEmployee(DataSet& emp, int id, const QString& level) {
    emp.append();
    emp.setValue(u"FName", QStringLiteral("F%1").arg(id));
    emp.setValue(u"LName", QStringLiteral("L%1").arg(id));
    emp.setValue(u"Level", level);
    emp.setValue(u"ID", id);
    emp.setValue(u"Terminated", false);
    emp.post();
}

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_schedule.tables().createEmpty(); }
    void cleanup() { m_schedule.tables().closeAll(); }

    void eachTableTellsItsOwnSignal() {
        QSignalSpy employees(&m_schedule, &Schedule::employeesChanged);
        QSignalSpy shifts(&m_schedule, &Schedule::shiftsChanged);
        QSignalSpy hours(&m_schedule, &Schedule::hoursChanged);
        QSignalSpy tags(&m_schedule, &Schedule::tagsChanged);
        QSignalSpy templates(&m_schedule, &Schedule::templatesChanged);
        addShift(m_schedule.shifts(), QStringLiteral("{A}"), 41750);
        QCOMPARE(shifts.size(), 1);
        QCOMPARE(employees.size() + hours.size() + tags.size() + templates.size(), 0);
        addEmployee(m_schedule.employees(), 1, QStringLiteral("Cook"));
        QCOMPARE(employees.size(), 1);
        m_schedule.templateItems().append();
        m_schedule.templateItems().setValue(u"ID", 1);
        m_schedule.templateItems().post();
        QCOMPARE(templates.size(), 1);
        // Deleting a row is a change too; an edit given up is not.
        m_schedule.shifts().first();
        // Cancelling an edit emits nothing, but removing a row emits a second shiftsChanged.
        m_schedule.shifts().edit();
        m_schedule.shifts().cancel();
        QCOMPARE(shifts.size(), 1);
        m_schedule.shifts().remove();
        QCOMPARE(shifts.size(), 2);
    }

    void changesInAScopeAreToldOnceAtItsEnd() {
        QSignalSpy shifts(&m_schedule, &Schedule::shiftsChanged);
        QSignalSpy employeeView(&m_schedule, &Schedule::employeeViewChanged);
        {
            // Holding a scope open batches everything done inside it, including a nested scope,
            // whose end emits nothing on its own.
            const auto outer = m_schedule.changes();
            for (int i = 0; i < 5; ++i)
                addShift(m_schedule.shifts(), QStringLiteral("{%1}").arg(i), 41750 + i);
            {
                const auto inner = m_schedule.changes();
                // Changing the employee filter counts as a change to the employee view, not to the
                // employee table.
                m_schedule.employees().setFilter(QStringLiteral("Terminated = False"));
                m_schedule.employees().setFiltered(true);
            }
            // Nothing is told while the handler is still at work.
            QCOMPARE(shifts.size(), 0);
            QCOMPARE(employeeView.size(), 0);
        }
        QCOMPARE(shifts.size(), 1);
        QCOMPARE(employeeView.size(), 1);
    }

    void changesMadeByAViewAreToldInTheSameRound() {
        // A view that writes rows when told (as the totals do) gets its own changes told once
        // more, after the first round, and not once per row.
        QSignalSpy employees(&m_schedule, &Schedule::employeesChanged);
        for (int id = 1; id <= 3; ++id)
            addEmployee(m_schedule.employees(), id, QStringLiteral("Cook"));
        // Clears the signals from the setup rows, so the count below covers only the handler's
        // writes.
        employees.clear();
        int writes = 0;
        QObject totals;
        connect(&m_schedule, &Schedule::hoursChanged, &totals, [&] {
            DataSet& emp = m_schedule.employees();
            for (emp.first(); !emp.eof(); emp.next()) {
                emp.edit();
                emp.setValue(u"Hours", 8.0);
                emp.post();
                ++writes;
            }
        });
        m_schedule.hours().append();
        m_schedule.hours().setValue(u"Key", QStringLiteral("{A}"));
        m_schedule.hours().post();
        // The handler ran once and wrote three rows, yet employeesChanged came only once.
        QCOMPARE(writes, 3);
        QCOMPARE(employees.size(), 1);
    }

    void openingTellsOnlyThatItOpened() {
        // What is set while a schedule is read is not told piece by piece: the views read the
        // opened schedule whole.
        QSignalSpy week(&m_schedule, &Schedule::planningWeekChanged);
        QSignalSpy employees(&m_schedule, &Schedule::employeesChanged);
        QSignalSpy opened(&m_schedule, &Schedule::opened);
        {
            const auto changes = m_schedule.changes();
            m_schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(6, 0));
            addEmployee(m_schedule.employees(), 1, QStringLiteral("Cook"));
            // Once markOpened is called inside the scope, the scope's end emits only opened. Even
            // changes made after the call, such as the position, are not told on their own.
            m_schedule.markOpened();
            m_schedule.addPosition(QStringLiteral("Cook")); // read after the tables
        }
        QCOMPARE(opened.size(), 1);
        QCOMPARE(week.size(), 0);
        QCOMPARE(employees.size(), 0);
    }

    void settingsTellOnlyWhatChanged() {
        QSignalSpy view(&m_schedule, &Schedule::viewSettingsChanged);
        QSignalSpy week(&m_schedule, &Schedule::planningWeekChanged);
        QSignalSpy length(&m_schedule, &Schedule::shiftLengthChanged);
        QSignalSpy positions(&m_schedule, &Schedule::positionsChanged);
        // Setting each value to what it already is must emit nothing.
        m_schedule.setDays(m_schedule.view().days);
        m_schedule.setPlanningWeekOffset(m_schedule.planningWeekOffset());
        m_schedule.setPositions(m_schedule.positions());
        QCOMPARE(view.size() + week.size() + positions.size(), 0);
        // Days and time line both go to viewSettingsChanged, which gives the count of 2 below.
        m_schedule.setDays(3);
        m_schedule.setTimeLine(60);
        m_schedule.setPlanningWeekOffset(2);
        m_schedule.setDefaultShiftMinutes(30);
        m_schedule.addPosition(QStringLiteral("Cook"));
        QCOMPARE(view.size(), 2);
        QCOMPARE(week.size(), 1);
        QCOMPARE(length.size(), 1);
        QCOMPARE(positions.size(), 1);
    }

    void settingsAreKeptInRange_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("timeLine");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("expected"); // days, time line, top row, style
        QTest::newRow("in range") << 3 << 15 << 6 << 2 << QList<int>{3, 15, 6, 2};
        // Values below the range clamp to the low end, except the time line: 0 and 45 both become
        // 30, while 15 is kept.
        QTest::newRow("too low") << 0 << 0 << -1 << -5 << QList<int>{1, 30, 0, 0};
        QTest::newRow("too high") << 9 << 45 << 19 << 4 << QList<int>{7, 30, 18, 3};
    }
    void settingsAreKeptInRange() {
        QFETCH(int, days);
        QFETCH(int, timeLine);
        QFETCH(int, topRow);
        QFETCH(int, style);
        QFETCH(QList<int>, expected);
        m_schedule.setDays(days);
        m_schedule.setTimeLine(timeLine);
        m_schedule.setTopRow(topRow);
        m_schedule.setStyle(style);
        const ViewSettings& v = m_schedule.view();
        QCOMPARE((QList<int>{v.days, v.timeLine, v.topRow, v.style}), expected);
    }

    void sortOrdersTheEmployees() {
        for (int id = 1; id <= 3; ++id)
            addEmployee(m_schedule.employees(), id, QStringLiteral("Cook"));
        // Clearing the index leaves the rows in insertion order, so the sort change is what
        // reorders them.
        m_schedule.employees().setIndexName(QString());
        QSignalSpy employeeView(&m_schedule, &Schedule::employeeViewChanged);
        m_schedule.setSort(1); // by name, descending
        QCOMPARE(m_schedule.employees().indexName(), QString::fromLatin1(Schemas::kIndxNameDec));
        QCOMPARE(employeeView.size(), 1);
        m_schedule.employees().first();
        // Names run L1 to L3, so a descending sort puts ID 3 first.
        QCOMPARE(m_schedule.employees().asInteger(u"ID"), 3);
        // There is no index for sort 6, so it maps to an empty name.
        QCOMPARE(Schedule::sortIndexName(6), QString());
    }

    void aNewViewNeedsOneConnection() {
        // A count of shifts per day, kept current by one connection, whoever adds the shifts.
        std::map<int, int> perDay;
        QObject view;
        // The handler recounts the whole table every time, so it stays correct whoever added the
        // row.
        connect(&m_schedule, &Schedule::shiftsChanged, &view, [&] {
            perDay.clear();
            const DataSet& plan = m_schedule.shifts();
            const int start = plan.fieldIndex(u"StartTime");
            for (int i = 0; i < plan.storedRowCount(); ++i)
                ++perDay[int(plan.storedRow(i).at(start).toDouble())];
        });
        addShift(m_schedule.shifts(), QStringLiteral("{A}"), 41750.25);
        addShift(m_schedule.shifts(), QStringLiteral("{B}"), 41750.5);
        addShift(m_schedule.shifts(), QStringLiteral("{C}"), 41751.25);
        // 41750.25 and 41750.5 both truncate to 41750, and 41751.25 truncates to 41751.
        QCOMPARE(perDay, (std::map<int, int>{{41750, 2}, {41751, 1}}));
    }

private:
    Schedule m_schedule;
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
