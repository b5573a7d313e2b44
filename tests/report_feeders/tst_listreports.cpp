/*
 * Checks the list reports (contact list, mailing labels, seniority, birthdays and terminated
 * employees) against a staff of six built by StaffList. Each test runs a report, either through
 * the fixture or through runReport with a callback that stands in for printing. It then compares
 * what the layout was handed with the employee table's index, filter and visible rows afterwards.
 * The German default locale set before each test and reset after it shows that month names stay
 * English. The terminated-employees tests also watch the schedule's view signal, to see that it
 * fires only once the report is done.
 */
#include "FeederFixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;
using namespace feeders;

// Lets ReportKind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(rtb::ReportKind)

namespace {

// Three active cooks, an active waiter and two terminated employees, the list filtered to the
// cooks and sorted by position.
struct StaffList : FeederFixture {
    StaffList() {
        add(1, "Carl", "Young", "Cook", QDate(2015, 6, 1), QDate(1980, 3, 5));
        add(2, "Bea", "Miller", "Cook", QDate(2012, 2, 1), QDate(1975, 3, 20));
        add(3, "Al", "Brown", "Cook", QDate(2019, 9, 1), QDate());
        add(4, "Zoe", "Adams", "Waiter", QDate(2010, 1, 1), QDate(1990, 1, 9));
        add(5, "Dan", "Evans", "Cook", QDate(2011, 1, 1), QDate(1985, 1, 2));
        // Dan is a cook, so the Cook filter alone would show him; the active lists below leave him
        // out because he is terminated.
        terminate(5, QDate(2013, 5, 1));
        add(6, "Eve", "Fox", "Waiter", QDate(2011, 1, 1), QDate(1970, 12, 24));
        terminate(6, QDate(2014, 1, 10));
        filterTo({"Cook"});
    }
    void add(int id, const QString& first, const QString& last, const QString& level, QDate hired,
             QDate born) {
        addEmp(id, first, last, level);
        setEmp(id, "DateHired", toOleDate(hired));
        // Only a valid date is written, so Al's row has no BirthDay value and the birthday report
        // files him under No Date.
        if (born.isValid())
            setEmp(id, "BirthDay", toOleDate(born));
    }
    void terminate(int id, QDate on) {
        setEmp(id, "Terminated", true);
        setEmp(id, "TermDate", toOleDate(on));
    }
};

} // namespace

class TestListReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void listedEmployeesOnly_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QList<int>>("sorts");
        QTest::addColumn<QString>("ordering");
        QTest::addColumn<QStringList>("employees");
        // These names ascend by first name and by last name alike, so one list serves both
        // name-sorted reports.
        const QStringList byName{"Al Brown", "Bea Miller", "Carl Young"};
        QTest::newRow("contact list")
            << ReportKind::ContactList << QList<int>{0} << Schemas::kIndxName << byName;
        QTest::newRow("mailing labels")
            << ReportKind::MailingLabels << QList<int>{0} << Schemas::kIndxName << byName;
        // Seniority puts the earliest hire first: Bea, then Carl, then Al; Dan was hired earlier
        // still but is terminated.
        QTest::newRow("seniority")
            << ReportKind::Seniority << QList<int>{4} << Schemas::kIndxSeniority
            << QStringList{"Bea Miller", "Carl Young", "Al Brown"};
    }
    void listedEmployeesOnly() {
        QFETCH(ReportKind, kind);
        QFETCH(QList<int>, sorts);
        QFETCH(QString, ordering);
        QFETCH(QStringList, employees);
        StaffList f;
        const Seen seen = f.run(kind);
        QCOMPARE(seen.layout, layoutFileName(kind));
        QCOMPARE(seen.employees, employees);
        // These reports put nothing in the work table.
        QVERIFY(seen.workTable.isEmpty());
        // sortsChosen records the sort the report picked, paired here with the index it leaves on
        // the employee table: 0 with the name index, 4 with the seniority index.
        QCOMPARE(f.sortsChosen, sorts);
        // The list stays in the report's order.
        QCOMPARE(f.emp.indexName(), ordering);
        QCOMPARE(f.listed(), employees);
    }

    void birthdaysByMonth() {
        StaffList f;
        // Makes Bea current, so that the test can check the report puts the cursor back
        // afterwards.
        QVERIFY(f.emp.locate(u"ID", 2));
        const Seen seen = f.run(ReportKind::Birthday);
        QCOMPARE(seen.layout, "Birthday.fr3");
        // Without a birthday first; within a month the earlier date, whatever the year.
        QCOMPARE(column(seen.workTable, "Name"),
                 (QStringList{"Al Brown", "Bea Miller", "Carl Young"}));
        // Bea's full birthday falls in an earlier year than Carl's, though her day of the month is
        // later, so within March she comes first.
        QCOMPARE(column(seen.workTable, "Month"), (QStringList{"No Date", "March", "March"}));
        // The row without a birthday has an empty MonthNum.
        QCOMPARE(column(seen.workTable, "MonthNum"), (QStringList{"", "3", "3"}));
        QCOMPARE(column(seen.workTable, "ID"), (QStringList{"3", "2", "1"}));
        QVERIFY(seen.workTable[0].value("Date").isNull());
        // Date holds the birthday as the same OLE day count that toOleDate writes to BirthDay.
        QCOMPARE(seen.workTable[1].value("Date").toDouble(), toOleDate(QDate(1975, 3, 20)));
        QVERIFY(f.sortsChosen.isEmpty());
        QCOMPARE(f.emp.asInteger(u"ID"), 2); // the current employee before the report
        // The work table is closed again once the report returns.
        QVERIFY(!f.temp.active());
    }

    void monthNamesInEnglish() {
        StaffList f;
        // An empty position list shows every active employee, which brings Zoe's January birthday
        // in; Eve's stays out because she is terminated.
        f.filterTo({});
        const Seen seen = f.run(ReportKind::Birthday);
        QCOMPARE(column(seen.workTable, "Month"),
                 (QStringList{"No Date", "January", "March", "March"}));
    }

    void terminatedEmployeesThenTheActiveList() {
        StaffList f;
        QSignalSpy viewChanged(&f.schedule, &Schedule::employeeViewChanged);
        int viewChangesDuringReport = -1;
        Seen seen;
        runReport(ReportKind::TerminatedEmployees, f.context,
                  [&](const QString& layout, const PipeRegistry& pipes) {
                      // Counted inside the print callback, so any view change made before printing
                      // would show here.
                      viewChangesDuringReport = viewChanged.count();
                      seen.layout = layout;
                      // The terminated employees reach the layout through the frxDBDataset1 pipe,
                      // one FLName per row.
                      seen.employees = column(rowsOf(*pipes.find("frxDBDataset1")), "FLName");
                  });
        QCOMPARE(seen.layout, "TerminationReport.fr3");
        // Every terminated employee, whatever the position filter; the latest first.
        QCOMPARE(seen.employees, (QStringList{"Eve Fox", "Dan Evans"}));
        QCOMPARE(viewChangesDuringReport, 0);
        // Only after printing is the active list put back, and the views are told of it exactly
        // once.
        QCOMPARE(viewChanged.count(), 1);
        QCOMPARE(f.emp.indexName(), Schemas::kIndxLevel);
        // The Cook filter is gone: the filter is reset to active employees only, so Zoe the waiter
        // is listed again, in level order.
        QCOMPARE(f.emp.filter(), "Terminated = False");
        QVERIFY(f.emp.filtered());
        QCOMPARE(f.listed(), (QStringList{"Al Brown", "Bea Miller", "Carl Young", "Zoe Adams"}));
    }

    void terminatedListPutBackWhenTheReportFails() {
        StaffList f;
        // A non-default order, set to see that it survives the failed report.
        f.emp.setIndexName(Schemas::kIndxSeniorityDec);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 runReport(ReportKind::TerminatedEmployees, f.context,
                                           [](const QString&, const PipeRegistry&) {
                                               // Stands in for a printing failure partway through
                                               // the report.
                                               throw std::runtime_error("printer gone");
                                           }));
        QCOMPARE(f.emp.indexName(), Schemas::kIndxSeniorityDec);
        QCOMPARE(f.emp.filter(), "Terminated = False");
        // Latest hire first under the descending seniority index, with the position filter dropped
        // just as on success.
        QCOMPARE(f.listed(), (QStringList{"Al Brown", "Carl Young", "Bea Miller", "Zoe Adams"}));
    }
};

QTEST_GUILESS_MAIN(TestListReports)
#include "tst_listreports.moc"
