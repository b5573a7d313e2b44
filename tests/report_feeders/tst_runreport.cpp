/*
 * Checks what each report run does to shared state: the temporary work table, the pipe names, the
 * hours table and the schedule's view signals. addStaff gives one active employee, one terminated
 * employee and a shift with a note, so each report has data. runReport is given a callback that
 * stands in for printing; it either inspects state while the report is open or throws to act as a
 * failed print. Data rows come from allKinds, one per catalog entry.
 */
#include "FeederFixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;
using namespace feeders;

// Needed for ReportKind to be a QTest data column.
Q_DECLARE_METATYPE(rtb::ReportKind)

namespace {

void allKinds() {
    QTest::addColumn<ReportKind>("kind");
    // One row per catalog entry, named by its name, so every kind in the catalog is covered.
    for (const ReportInfo& info : reportCatalog())
        QTest::newRow(info.name) << info.kind;
}

// The four reports that fill the work table; the other reports leave it closed while printing.
bool usesWorkTable(ReportKind kind) {
    return kind == ReportKind::WeeklySchedule || kind == ReportKind::WeeklyNotes ||
           kind == ReportKind::HoursReport || kind == ReportKind::Birthday;
}

// One employee with a tagged shift in the planning week, so that every report has rows.
void addStaff(FeederFixture& f) {
    const int note = f.addTag(false, "Bring the keys");
    f.addEmp(1, "Ann", "Baker");
    f.setEmp(1, "BirthDay", toOleDate(QDate(1980, 3, 5)));
    f.addEmp(2, "Bob", "Carter");
    f.setEmp(2, "Terminated", true);
    f.filterTo({}); // the active employees, as the list shows them
    f.addShift(1, at(FeederFixture::monday(), 9), at(FeederFixture::monday(), 17),
               QString::number(note));
}

} // namespace

class TestRunReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workTableClosedAfterTheReport_data() { allKinds(); }
    void workTableClosedAfterTheReport() {
        QFETCH(ReportKind, kind);
        FeederFixture f;
        addStaff(f);
        bool workTableOpen = false;
        runReport(kind, f.context, [&](const QString&, const PipeRegistry&) {
            // True only if, while printing, the temporary table is open and holds rows.
            workTableOpen = f.temp.active() && !f.temp.isEmpty();
        });
        QCOMPARE(workTableOpen, usesWorkTable(kind));
        QVERIFY(!f.temp.active());
        // No index is left behind on the work table either.
        QVERIFY(f.temp.indexName().isEmpty());
        // The hours table keeps its single shift: running a report adds no rows to it and removes
        // none.
        QCOMPARE(f.hours.recordCount(), 1);
    }

    void workTableClosedWhenTheReportFails_data() { allKinds(); }
    void workTableClosedWhenTheReportFails() {
        QFETCH(ReportKind, kind);
        FeederFixture f;
        addStaff(f);
        bool workTableOpen = false;
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            runReport(kind, f.context, [&](const QString&, const PipeRegistry&) {
                // Captured before the throw, so the state at print time is known even on failure.
                workTableOpen = f.temp.active();
                throw std::runtime_error("printer gone");
            }));
        QCOMPARE(workTableOpen,
                 kind == ReportKind::WeeklySchedule || kind == ReportKind::WeeklyNotes ||
                     kind == ReportKind::HoursReport || kind == ReportKind::Birthday);
        QVERIFY(!f.temp.active());
        QVERIFY(f.temp.indexName().isEmpty());
        // The next report runs as if nothing had happened.
        const Seen seen = f.run(ReportKind::Birthday);
        // A single row shows that nothing from the failed run was left in the work table.
        QCOMPARE(column(seen.workTable, "Name"), QStringList{"Ann Baker"});
    }

    void eachReportStartsFromAnEmptyWorkTable() {
        FeederFixture f;
        addStaff(f);
        // Run back to back on one fixture; each count matches what a fresh run gives, so each
        // report starts from an empty work table.
        QCOMPARE(f.run(ReportKind::HoursReport).workTable.size(), 1);
        QCOMPARE(column(f.run(ReportKind::WeeklyNotes).workTable, "Notes"),
                 QStringList{"Bring the keys"});
        // The schedule's first row is the heading, with an empty Name, then Ann.
        QCOMPARE(column(f.run(ReportKind::WeeklySchedule).workTable, "Name"),
                 (QStringList{"", "Ann Baker"}));
        QCOMPARE(f.run(ReportKind::Birthday).workTable.size(), 1);
    }

    void pipesAreTheProgramTables() {
        FeederFixture f;
        addStaff(f);
        QStringList pipeNames;
        int hoursRows = 0;
        runReport(ReportKind::WeeklyNotes, f.context,
                  [&](const QString&, const PipeRegistry& pipes) {
                      pipeNames = pipes.names();
                      // frxDBDataset2 reads the hours table, which holds the one shift.
                      hoursRows = rowsOf(*pipes.find("frxDBDataset2")).size();
                  });
        // The three pipes a weekly report sees, in this order.
        QCOMPARE(pipeNames, (QStringList{"frxDBDataset1", "frxDBDataset2", "frxDBDataset3"}));
        QCOMPARE(hoursRows, 1);
    }

    void viewsHearTheOutcomeOnce() {
        FeederFixture f;
        addStaff(f);
        QSignalSpy viewChanged(&f.schedule, &Schedule::employeeViewChanged);
        QSignalSpy employeesChanged(&f.schedule, &Schedule::employeesChanged);
        int toldDuringReport = -1;
        runReport(ReportKind::WeeklySchedule, f.context, [&](const QString&, const PipeRegistry&) {
            // Nothing is announced while printing.
            toldDuringReport = viewChanged.count();
        });
        QCOMPARE(toldDuringReport, 0);
        // Once the report is done, the view is announced a single time.
        QCOMPARE(viewChanged.count(), 1); // sorted by name now
        // The employee records themselves are untouched, so no employeesChanged signal is sent.
        QCOMPARE(employeesChanged.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRunReport)
#include "tst_runreport.moc"
