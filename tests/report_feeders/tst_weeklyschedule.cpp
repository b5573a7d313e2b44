/*
 * Checks the weekly schedule report's work table. It holds a heading row naming the seven dates,
 * then one row per listed employee, with each day's shifts as text in the columns First to
 * Seventh. Shifts are placed through the Shift struct as day offsets from the fixture's Monday,
 * and dayColumns reads the seven day columns back. The German default locale set per test shows
 * that dates and times keep an English, 12-hour form.
 */
#include "FeederFixture.h"

#include <QtTest>

using namespace rtb;
using namespace feeders;

namespace {

// First to Seventh are the seven days counted from the week start; null cells read back as empty
// strings.
QStringList dayColumns(const QVariantMap& row) {
    QStringList days;
    for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"})
        days << row.value(name).toString();
    return days;
}

// A shift by day of the planning week (0 = Monday 21 April 2014) and times.
struct Shift {
    int startDay, startHour, startMinute, endDay, endHour, endMinute;
};

} // namespace

// Lets a list of shifts be a QTest data column.
Q_DECLARE_METATYPE(QList<Shift>)

class TestWeeklySchedule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void headingNamesTheSevenDates_data() {
        QTest::addColumn<QDateTime>("weekStart");
        QTest::addColumn<QStringList>("heading");
        // The week starts on whatever day weekStart names, here a Friday, and runs for seven days;
        // the time of day does not move the dates.
        QTest::newRow("Friday at noon")
            << QDateTime(QDate(2025, 4, 18), QTime(12, 0))
            << QStringList{"Friday, 4/18",  "Saturday, 4/19",  "Sunday, 4/20",  "Monday, 4/21",
                           "Tuesday, 4/22", "Wednesday, 4/23", "Thursday, 4/24"};
        // Month and day roll over at the year's end, and no year is shown.
        QTest::newRow("into a new year")
            << QDateTime(QDate(2014, 12, 29), QTime(0, 0))
            << QStringList{"Monday, 12/29", "Tuesday, 12/30", "Wednesday, 12/31", "Thursday, 1/1",
                           "Friday, 1/2",   "Saturday, 1/3",  "Sunday, 1/4"};
    }
    void headingNamesTheSevenDates() {
        QFETCH(QDateTime, weekStart);
        QFETCH(QStringList, heading);
        FeederFixture f;
        f.context.weekStart = weekStart;
        const Seen seen = f.run(ReportKind::WeeklySchedule);
        QCOMPARE(seen.layout, "WeeklySchedule.fr3");
        QCOMPARE(seen.workTable.size(), 1); // no employees: the heading alone
        // The heading row has no Name.
        QVERIFY(seen.workTable[0].value("Name").isNull());
        QCOMPARE(dayColumns(seen.workTable[0]), heading);
    }

    void shiftsUnderTheirStartDay_data() {
        QTest::addColumn<QList<Shift>>("shifts");
        QTest::addColumn<QStringList>("days");
        const QString none;
        // Times are in 12-hour form with AM or PM and two-digit minutes; the start and end are
        // joined by " - ".
        QTest::newRow("one shift")
            << QList<Shift>{{0, 8, 0, 0, 16, 30}}
            << QStringList{"8:00 AM - 4:30 PM", none, none, none, none, none, none};
        // Given out of order; the cell lists them by start time, one per line.
        QTest::newRow("several a day, in start order")
            << QList<Shift>{{1, 17, 0, 1, 21, 0}, {1, 8, 0, 1, 12, 0}, {1, 12, 30, 1, 16, 45}}
            << QStringList{none, "8:00 AM - 12:00 PM\n12:30 PM - 4:45 PM\n5:00 PM - 9:00 PM",
                           none, none,
                           none, none,
                           none};
        QTest::newRow("overnight: start day only, with its end time")
            << QList<Shift>{{2, 22, 0, 3, 6, 0}}
            << QStringList{none, none, "10:00 PM - 6:00 AM", none, none, none, none};
        // Midnight prints as 12:00 AM and noon as 12:00 PM.
        QTest::newRow("midnight and noon")
            << QList<Shift>{{6, 0, 0, 6, 12, 0}}
            << QStringList{none, none, none, none, none, none, "12:00 AM - 12:00 PM"};
        // Day 7 is the Monday after the week, and it has no column.
        QTest::newRow("on the day the week ends: not shown")
            << QList<Shift>{{7, 9, 0, 7, 17, 0}}
            << QStringList{none, none, none, none, none, none, none};
        // A shift that starts before the week is left out, even though it ends inside it.
        QTest::newRow("before the week: not shown")
            << QList<Shift>{{-1, 22, 0, 0, 6, 0}}
            << QStringList{none, none, none, none, none, none, none};
        QStringList sixShifts;
        // Expected texts in start order: h = 6 gives "6:15 AM - 7:45 AM", h = 12 gives "12:15 PM -
        // 1:45 PM" and h = 16 gives "4:15 PM - 5:45 PM".
        for (int h = 6; h < 18; h += 2)
            sixShifts << QString("%1:15 %2 - %3:45 %4")
                             .arg(h > 12 ? h - 12 : h)
                             .arg(h < 12 ? "AM" : "PM")
                             .arg(h + 1 > 12 ? h + 1 - 12 : h + 1)
                             .arg(h + 1 < 12 ? "AM" : "PM");
        QList<Shift> six;
        // The same six shifts, added latest first, so the cell must sort them.
        for (int h = 16; h >= 6; h -= 2)
            six << Shift{4, h, 15, 4, h + 1, 45};
        // All six fit in the Friday cell, joined by newlines.
        QTest::newRow("six shifts fit the day")
            << six << QStringList{none, none, none, none, sixShifts.join('\n'), none, none};
    }
    void shiftsUnderTheirStartDay() {
        QFETCH(QList<Shift>, shifts);
        QFETCH(QStringList, days);
        FeederFixture f;
        f.addEmp(1, "Ann", "Baker");
        f.addEmp(2, "Bob", "Carter");
        const QDate monday = FeederFixture::monday();
        for (const Shift& s : shifts) {
            f.addShift(1, at(monday.addDays(s.startDay), s.startHour, s.startMinute),
                       at(monday.addDays(s.endDay), s.endHour, s.endMinute));
            // Another employee's shift at the same time stays in that employee's row.
            f.addShift(2, at(monday.addDays(s.startDay), s.startHour, s.startMinute),
                       at(monday.addDays(s.startDay), s.startHour, s.startMinute + 1));
        }
        const Seen seen = f.run(ReportKind::WeeklySchedule);
        // Heading, Ann and Bob: three rows, whatever the shifts.
        QCOMPARE(seen.workTable.size(), 3);
        QCOMPARE(seen.workTable[1].value("Name").toString(), "Ann Baker");
        QCOMPARE(dayColumns(seen.workTable[1]), days);
    }

    void employeesOfTheListByName() {
        FeederFixture f;
        f.addEmp(1, "Zoe", "Adams", "Waiter");
        f.addEmp(2, "Carl", "Young", "Cook");
        f.addEmp(3, "Bea", "Miller", "Cook");
        f.addEmp(4, "Al", "Brown", "Cook");
        f.setEmp(4, "Terminated", true);
        const QDate monday = FeederFixture::monday();
        f.addShift(1, at(monday, 9), at(monday, 17)); // a waiter's shift
        f.addShift(2, at(monday, 10), at(monday, 14));
        f.filterTo({"Cook"});
        QCOMPARE(f.emp.indexName(), Schemas::kIndxLevel); // sorted by position

        const Seen seen = f.run(ReportKind::WeeklySchedule);
        // Zoe the waiter is filtered out and Al is terminated; the two cooks follow the heading in
        // name order.
        QCOMPARE(column(seen.workTable, "Name"), (QStringList{"", "Bea Miller", "Carl Young"}));
        // Carl's Monday shift is in his own row.
        QCOMPARE(dayColumns(seen.workTable[2])[0], "10:00 AM - 2:00 PM");
        for (const QVariantMap& row : seen.workTable) // the waiter's shift is nowhere
            QVERIFY(!dayColumns(row).contains("9:00 AM - 5:00 PM"));
        // The report picks sort 0, and afterwards the schedule view and the employee index both
        // follow it.
        QCOMPARE(f.sortsChosen, QList<int>{0});
        QCOMPARE(f.schedule.view().sort, 0);
        QCOMPARE(f.emp.indexName(), Schemas::kIndxName);
        // The Cook filter still holds after the report.
        QCOMPARE(f.listed(), (QStringList{"Bea Miller", "Carl Young"}));
    }

    void longNameIsCut() {
        FeederFixture f;
        f.addEmp(1, "Maximiliana-Theodora", "Castellanos-Whitfield");
        const Seen seen = f.run(ReportKind::WeeklySchedule);
        // Names are cut to 30 characters, the space included.
        QCOMPARE(seen.workTable[1].value("Name").toString(), "Maximiliana-Theodora Castellan");
    }
};

QTEST_GUILESS_MAIN(TestWeeklySchedule)
#include "tst_weeklyschedule.moc"
