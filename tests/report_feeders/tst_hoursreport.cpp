/*
 * Tests the hours report in three parts. tagPay checks that tagPayAdjustment sums a shift's dollar
 * tags from a ReportTagTable built from the fixture's tags. hoursAndPay runs the report and reads
 * employee 7's row of the work table. rowPerListedEmployee checks that rows follow the filtered,
 * indexed employee list, and that the list's index and current row come back afterwards. Each test
 * builds a fresh FeederFixture, so the tag IDs that addPayTags checks start from an empty table.
 */
#include "FeederFixture.h"
#include "reports/feeders/ReportTags.h"
#include "reports/feeders/TagPay.h"

#include <QtTest>

using namespace rtb;
using namespace feeders;

namespace {

// A shift by hours from the start of the period (Monday 21 April 2014, midnight), with its tags.
struct Shift {
    // Hours from the start of the period: negative values fall before it, and kWeek is its end.
    double startHour, endHour;
    QString tags;
};

// The period's length in hours, 168; a shift starting at kWeek begins just as the period ends.
constexpr int kWeek = 7 * 24;

// OLE date-times count days, so hours are divided by 24; atHour(36) is Monday plus 1.5 days,
// Tuesday noon.
double atHour(double hour) {
    return at(FeederFixture::monday(), 0) + hour / 24.0;
}

// Tags 1 to 9 as the cases name them.
void addPayTags(FeederFixture& f) {
    // Every ID is compared as it is added, so the order of these calls fixes the IDs the cases
    // use.
    QCOMPARE(f.addTag(true, "", "Add", 20, "Dollars"), 1);
    QCOMPARE(f.addTag(true, "", "Subtract", 5, "Dollars"), 2);
    QCOMPARE(f.addTag(true, "", "Equals", 10, "Dollars"), 3);
    QCOMPARE(f.addTag(true, "", "Add", 30, "Minutes"), 4);           // hours, not pay
    QCOMPARE(f.addTag(false, "Bring keys", "Add", 7, "Dollars"), 5); // a note tag
    QCOMPARE(f.addTag(true, "", "Add", 8, "Dollars", true), 6);      // deleted: still counts
    QCOMPARE(f.addTag(true, "", "Multiply", 2, "Dollars"), 7);       // no such operation
    QCOMPARE(f.addTag(true, "", "Add", QVariant(), "Dollars"), 8);   // no amount
}

} // namespace

// Lets QList<Shift> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Shift>)

class TestHoursReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the locale so the report's dates read as "4/28/14" whatever the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void tagPay_data() {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<double>("startHour");
        QTest::addColumn<double>("endHour");
        QTest::addColumn<int>("dollars");
        // 20 from tag 1 minus 5 from tag 2 gives 15; the next rows show Add and Subtract count
        // only when the shift ends by hour 168.
        QTest::newRow("add and subtract") << "1,2" << 10.0 << 18.0 << 15;
        QTest::newRow("add and subtract, ending after the period") << "1,2" << 160.0 << 170.0 << 0;
        QTest::newRow("add, ending as the period ends") << "1" << 160.0 << 168.0 << 20;
        // Equals counts when the shift starts between hour 0 and hour 168, both ends included,
        // whatever its end; starting at -2 gives nothing.
        QTest::newRow("equals, starting in the period") << "3" << 160.0 << 170.0 << 10;
        QTest::newRow("equals, starting as the period ends") << "3" << 168.0 << 170.0 << 10;
        QTest::newRow("equals, starting before the period") << "3" << -2.0 << 6.0 << 0;
        QTest::newRow("minutes, note tags and other operations act not")
            << "4,5,7" << 10.0 << 18.0 << 0;
        QTest::newRow("a deleted tag counts") << "6" << 10.0 << 18.0 << 8;
        // Tag 8 has no amount and adds nothing, leaving tag 1's 20.
        QTest::newRow("no amount") << "8,1" << 10.0 << 18.0 << 20;
        QTest::newRow("missing tags and other pieces are skipped")
            << "99,x,,1" << 10.0 << 18.0 << 20;
        // Pieces are not deduplicated: 20 + 20 = 40.
        QTest::newRow("a tag twice counts twice") << "1,1" << 10.0 << 18.0 << 40;
    }
    void tagPay() {
        QFETCH(QString, tags);
        QFETCH(double, startHour);
        QFETCH(double, endHour);
        QFETCH(int, dollars);
        FeederFixture f;
        addPayTags(f);
        const ReportTagTable table = ReportTagTable::fromTags(f.tags);
        QCOMPARE(
            tagPayAdjustment(tags, atHour(startHour), atHour(endHour), f.context.period, table),
            dollars);
    }

    void hoursAndPay_data() {
        QTest::addColumn<bool>("hourly");
        QTest::addColumn<double>("salary");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QList<Shift>>("shifts");
        QTest::addColumn<double>("regHours");
        QTest::addColumn<double>("otHours");
        QTest::addColumn<double>("regPay");
        QTest::addColumn<double>("otPay");
        QTest::addColumn<double>("bonusPay");
        QTest::addColumn<double>("total");
        const QList<Shift> none;
        // 40 regular hours at 10 make 400, and 5 overtime hours at 1.5 × 10 make 75. With cents:
        // 40 × 12.35 = 494 and 1.5 × 12.35 × 1.5 = 27.7875.
        QTest::newRow("hourly with overtime")
            << true << 10.0 << 45.0 << none << 40.0 << 5.0 << 400.0 << 75.0 << 0.0 << 475.0;
        QTest::newRow("hourly, exactly 40 hours")
            << true << 10.0 << 40.0 << none << 40.0 << 0.0 << 400.0 << 0.0 << 0.0 << 400.0;
        QTest::newRow("hourly rate with cents")
            << true << 12.35 << 41.5 << none << 40.0 << 1.5 << 494.0 << 27.7875 << 0.0 << 521.7875;
        // Salaried pay is the yearly salary over 52 weeks, 52000 / 52 = 1000, whatever the hours;
        // overtime hours get no pay. 31000 / 52 is expected to four decimals.
        QTest::newRow("salaried with overtime hours")
            << false << 52000.0 << 50.0 << none << 40.0 << 10.0 << 1000.0 << 0.0 << 0.0 << 1000.0;
        QTest::newRow("salaried without shifts")
            << false << 31000.0 << 0.0 << none << 0.0 << 0.0 << 596.1538 << 0.0 << 0.0 << 596.1538;
        QTest::newRow("add 20 and subtract 5 dollars")
            << true << 10.0 << 8.0 << QList<Shift>{{10, 18, "1,2"}} << 8.0 << 0.0 << 80.0 << 0.0
            << 15.0 << 95.0;
        QTest::newRow("the same tags on a shift ending after the period")
            << true << 10.0 << 8.0 << QList<Shift>{{kWeek - 4, kWeek + 4, "1,2"}} << 8.0 << 0.0
            << 80.0 << 0.0 << 0.0 << 80.0;
        QTest::newRow("equals 10 dollars")
            << true << 10.0 << 8.0 << QList<Shift>{{kWeek - 4, kWeek + 4, "3"}} << 8.0 << 0.0
            << 80.0 << 0.0 << 10.0 << 90.0;
        // Only the 6 hours inside the period are given, yet tag 1's 20 dollars still apply because
        // the shift ends within the period.
        QTest::newRow("begun before the period: counted once")
            << true << 10.0 << 6.0 << QList<Shift>{{-2, 6, "1"}} << 6.0 << 0.0 << 60.0 << 0.0
            << 20.0 << 80.0;
        QTest::newRow("ended before the period")
            << true << 10.0 << 0.0 << QList<Shift>{{-10, -2, "1"}} << 0.0 << 0.0 << 0.0 << 0.0
            << 0.0 << 0.0;
        QTest::newRow("starting as the period ends")
            << true << 10.0 << 0.0 << QList<Shift>{{kWeek, kWeek + 8, "3"}} << 0.0 << 0.0 << 0.0
            << 0.0 << 0.0 << 0.0;
        // Tag 42 does not exist and is skipped on both shifts; only tag 1's 20 dollars join the
        // weekly 1000.
        QTest::newRow("a missing tag is skipped")
            << false << 52000.0 << 8.0 << QList<Shift>{{10, 18, "42,1"}, {20, 28, "42"}} << 8.0
            << 0.0 << 1000.0 << 0.0 << 20.0 << 1020.0;
    }
    void hoursAndPay() {
        QFETCH(bool, hourly);
        QFETCH(double, salary);
        QFETCH(double, hours);
        QFETCH(QList<Shift>, shifts);
        FeederFixture f;
        addPayTags(f);
        f.addEmp(7, "Ann", "Baker");
        // setEmp restores the current row after each edit.
        f.setEmp(7, "Hourly", hourly);
        f.setEmp(7, "Salary", salary);
        // The reg/overtime split comes from this column, not from the shifts: no shifts with 45
        // hours still gives 40 and 5.
        f.setEmp(7, "Hours", hours); // as the totals left it
        f.addEmp(8, "Bob", "Carter");
        for (const Shift& s : shifts) {
            f.addShift(7, atHour(s.startHour), atHour(s.endHour), s.tags);
            // Bob's shifts carry only note tag 5, so his BonusPay must stay 0, as checked below.
            f.addShift(8, atHour(s.startHour), atHour(s.endHour), "5"); // no pay for this one
        }

        const Seen seen = f.run(ReportKind::HoursReport);
        QCOMPARE(seen.layout, "HoursReport.fr3");
        // One row per employee, with Ann's first.
        QCOMPARE(seen.workTable.size(), 2);
        const QVariantMap& row = seen.workTable[0];
        QCOMPARE(row.value("ID").toInt(), 7);
        QCOMPARE(row.value("Name").toString(), "Ann Baker");
        // Only the column for the employee's pay kind holds the rate; the other is null.
        QCOMPARE(row.value(hourly ? "Hourly" : "Salary").toDouble(), salary);
        QVERIFY(row.value(hourly ? "Salary" : "Hourly").isNull());
        QTEST(row.value("RegHours").toDouble(), "regHours");
        QTEST(row.value("OTHours").toDouble(), "otHours");
        QCOMPARE(row.value("BonusHours").toDouble(), 0.0);
        QTEST(row.value("RegPay").toDouble(), "regPay");
        QTEST(row.value("OTPay").toDouble(), "otPay");
        QTEST(row.value("BonusPay").toDouble(), "bonusPay");
        QTEST(row.value("Total").toDouble(), "total");
        QCOMPARE(seen.workTable[1].value("BonusPay").toDouble(), 0.0);
    }

    void rowPerListedEmployee() {
        FeederFixture f;
        f.addEmp(1, "Zoe", "Adams", "Waiter");
        f.addEmp(2, "Carl", "Young", "Cook");
        f.addEmp(3, "Bea", "Miller", "Cook");
        // The expected rows show that Bea, terminated, is left out, and that the order follows the
        // index: Adams before Young.
        f.setEmp(3, "Terminated", true);
        f.emp.setIndexName(Schemas::kIndxName);
        f.filterTo({});
        // Makes Zoe current so the check below can tell whether the report restores the row.
        QVERIFY(f.emp.locate(u"ID", 1));

        const Seen seen = f.run(ReportKind::HoursReport);
        QCOMPARE(column(seen.workTable, "Name"), (QStringList{"Zoe Adams", "Carl Young"}));
        QCOMPARE(column(seen.workTable, "ID"), (QStringList{"1", "2"}));
        // The period ends as the next Monday begins.
        QCOMPARE(column(seen.workTable, "Seventh"), (QStringList{"4/28/14", "4/28/14"}));
        // The sort callback records every sort the report asks for; none means the list's own
        // order was used.
        QVERIFY(f.sortsChosen.isEmpty()); // the list keeps its order
        QCOMPARE(f.emp.indexName(), Schemas::kIndxName);
        // The layout walked the employees; the current one is the one before the report.
        QCOMPARE(f.emp.asInteger(u"ID"), 1);
    }
};

QTEST_GUILESS_MAIN(TestHoursReport)
#include "tst_hoursreport.moc"
