/*
 * Tests employee availability on the planning board. Availability::isAvailable weighs an
 * employee's Monday columns, an all-day flag or a From/To window, against both ends of a slot, and
 * inWindow handles windows that wrap past midnight. BoardPlacing then uses that rule in two
 * directions: a click on a template item marks the listed employees who can work it (CanWork), and
 * checkAvailableItems colours the template items the current employee cannot take. Each test
 * builds its own PlacingFixture, so the clock, tables and board start fresh every time.
 */
#include "PlacingFixture.h"
#include "board/Availability.h"

#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// The coming planning week's Monday, after the fixture's clock date; every slot here lies on it or
// on Tuesday.
const QDate kMon = BoardFixture::monday();

// Time of day as an OLE fraction of a day, e.g. 12:00 gives 0.5; windowRule turns these into
// milliseconds with msOfDay.
double tod(int h, int m = 0, int s = 0) {
    return toOleTime(QTime(h, m, s));
}

// Availability of employee `id` on Monday: all day, or a window (an invalid time: empty).
void setMonday(DataSet& emp, int id, QVariant allDay, QTime from, QTime to) {
    // On a failed locate QVERIFY records the failure and leaves this helper, so no other row gets
    // edited.
    QVERIFY(emp.locate(u"ID", id));
    emp.edit();
    emp.setValue(u"MonAllDay", allDay);
    // An invalid QTime writes a null variant, the empty From or To the data rows mean by `none`.
    emp.setValue(u"MonFrom", from.isValid() ? QVariant(toOleTime(from)) : QVariant());
    emp.setValue(u"MonTo", to.isValid() ? QVariant(toOleTime(to)) : QVariant());
    emp.post();
}

bool canWork(DataSet& emp, int id) {
    // The bookmark puts the current row back, so reading a mark does not change which employee is
    // current.
    const auto mark = emp.bookmark();
    emp.locate(u"ID", id);
    const bool v = emp.asBoolean(u"CanWork");
    emp.gotoBookmark(mark);
    return v;
}

// A template item on the board from `s` to `e`; its board id.
int addSlot(PlacingFixture& f, double s, double e) {
    PlannerItem& item = f.model().createItem();
    const int id = item.id;
    item.setTimes(s, e);
    // An employee id of -1 with the template caption colour is what makes this a template item
    // rather than a shift.
    item.employeeId = -1;
    item.captionBkg = item.captionBkgTo = kTemplateColor;
    f.model().updateItem(id);
    return id;
}

// An employee shift of employee `empId`; its board id.
int addShift(PlacingFixture& f, int empId, double s, double e) {
    // Unlike BoardFixture::addShift, this writes no hours row and recomputes no totals; only the
    // board item exists.
    PlannerItem& item = f.model().createItem();
    const int id = item.id;
    item.employeeId = empId;
    item.setTimes(s, e);
    f.model().updateItem(id);
    return id;
}

} // namespace

class TestAvailability : public QObject {
    Q_OBJECT

private slots:
    void employeeTest_data() {
        QTest::addColumn<QVariant>("allDay");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QTime>("slotStart");
        QTest::addColumn<QTime>("slotEnd");
        // plusOneSecond lets the slot end one second past To; it never widens the start, as the
        // row with a 17:00:01 start shows.
        QTest::addColumn<bool>("plusOneSecond");
        QTest::addColumn<bool>("available");
        const QVariant no(false);
        const QTime none;
        QTest::newRow("all day, any times")
            << QVariant(true) << none << none << QTime(3, 0) << QTime(23, 0) << true << true;
        QTest::newRow("08-17, slot 08-17")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(8, 0) << QTime(17, 0) << true << true;
        QTest::newRow("08-17, slot 08-17, To itself")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(8, 0) << QTime(17, 0) << false << true;
        QTest::newRow("08-17, slot 09-12")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(9, 0) << QTime(12, 0) << true << true;
        QTest::newRow("08-17, slot 07-15")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(7, 0) << QTime(15, 0) << true << false;
        QTest::newRow("08-17, slot 12-18")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(12, 0) << QTime(18, 0) << true << false;
        // The end is moved to Tuesday, yet only the two times of day are checked: 10:00 and 09:00
        // both lie in 08-17.
        QTest::newRow("08-17, slot 10 to 09 next day, only ends count")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(10, 0) << QTime(9, 0) << true << true;
        QTest::newRow("08-17, end one second late, To plus one second")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(9, 0) << QTime(17, 0, 1) << true << true;
        QTest::newRow("08-17, end one second late, To itself")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(9, 0) << QTime(17, 0, 1) << false
            << false;
        QTest::newRow("08-17, start one second late is never widened")
            << no << QTime(8, 0) << QTime(17, 0) << QTime(17, 0, 1) << QTime(17, 0, 1) << true
            << false;
        QTest::newRow("22-06, slot 23-02")
            << no << QTime(22, 0) << QTime(6, 0) << QTime(23, 0) << QTime(2, 0) << true << true;
        QTest::newRow("22-06, slot 20-23")
            << no << QTime(22, 0) << QTime(6, 0) << QTime(20, 0) << QTime(23, 0) << true << false;
        QTest::newRow("22-06, slot 22-06")
            << no << QTime(22, 0) << QTime(6, 0) << QTime(22, 0) << QTime(6, 0) << false << true;
        // With the extra second, To 23:59:59 reaches the 00:00 end of the slot.
        QTest::newRow("00:00-23:59:59 reaches midnight")
            << no << QTime(0, 0) << QTime(23, 59, 59) << QTime(18, 0) << QTime(0, 0) << true
            << true;
        QTest::newRow("From without To")
            << no << QTime(8, 0) << none << QTime(9, 0) << QTime(12, 0) << true << false;
        QTest::newRow("To without From")
            << no << none << QTime(17, 0) << QTime(9, 0) << QTime(12, 0) << true << false;
        // A null AllDay counts as false, so the 08-17 window alone decides.
        QTest::newRow("empty AllDay reads as not all day, window decides")
            << QVariant() << QTime(8, 0) << QTime(17, 0) << QTime(9, 0) << QTime(12, 0) << true
            << true;
        QTest::newRow("empty AllDay, no window")
            << QVariant() << none << none << QTime(9, 0) << QTime(12, 0) << true << false;
    }
    void employeeTest() {
        QFETCH(QVariant, allDay);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QTime, slotStart);
        QFETCH(QTime, slotEnd);
        QFETCH(bool, plusOneSecond);
        QFETCH(bool, available);
        PlacingFixture f;
        f.addEmp(1);
        setMonday(f.emp, 1, allDay, from, to);
        const double s = toOleDateTime(QDateTime(kMon, slotStart));
        // An end earlier than the start falls on the next day, e.g. 23:00 to 02:00 ends on
        // Tuesday.
        const QDate endDay = slotEnd < slotStart ? kMon.addDays(1) : kMon;
        const double e = toOleDateTime(QDateTime(endDay, slotEnd));
        QCOMPARE(Availability::isAvailable(f.emp, kMon, s, e, plusOneSecond), available);
        // Another weekday reads its own columns (all day by default).
        QVERIFY(Availability::isAvailable(f.emp, kMon.addDays(1), s, e, plusOneSecond));
    }

    void windowRule_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("in");
        // Both bounds count as inside: 08:00 and 17:00 are in 08-17.
        QTest::newRow("at From") << tod(8) << tod(8) << tod(17) << true;
        QTest::newRow("at To") << tod(17) << tod(8) << tod(17) << true;
        QTest::newRow("before") << tod(7, 59) << tod(8) << tod(17) << false;
        // From later than To wraps midnight: 22-06 holds 23:00 and 05:00 but not 12:00.
        QTest::newRow("past midnight, late") << tod(23) << tod(22) << tod(6) << true;
        QTest::newRow("past midnight, early") << tod(5) << tod(22) << tod(6) << true;
        QTest::newRow("past midnight, between") << tod(12) << tod(22) << tod(6) << false;
        // A window whose From equals To holds exactly that instant.
        QTest::newRow("a point window") << tod(9) << tod(9) << tod(9) << true;
    }
    void windowRule() {
        QFETCH(double, t);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, in);
        using Availability::msOfDay;
        QCOMPARE(Availability::inWindow(msOfDay(t), msOfDay(from), msOfDay(to)), in);
    }

    // The list is filtered to cooks with employee 2 current. A click on the 09-17 template slot
    // marks only the listed employees whose window covers it: employee 1 (08-17) yes, employee 2
    // (12-20) no. Employee 3 is filtered out and keeps an earlier mark, so the pass touches only
    // listed rows.
    void clickOnTemplateItemMarksListedEmployees() {
        PlacingFixture f;
        f.addEmp(1, "Cook");
        f.addEmp(2, "Cook");
        f.addEmp(3, "Waiter");
        setMonday(f.emp, 1, false, QTime(8, 0), QTime(17, 0));
        setMonday(f.emp, 2, false, QTime(12, 0), QTime(20, 0));
        setMonday(f.emp, 3, false, QTime(12, 0), QTime(20, 0));
        // A mark set beforehand on a waiter, to show it survives while the waiter is hidden.
        f.emp.locate(u"ID", 3); // a mark left from before
        f.emp.edit();
        f.emp.setValue(u"CanWork", true);
        f.emp.post();
        f.emp.setFilter("Level = 'Cook'");
        f.emp.setFiltered(true);
        f.emp.locate(u"ID", 2);
        const int slot = addSlot(f, at(kMon, 9), at(kMon, 17));
        // A shift over the same hours; clicking it sets no marks at all.
        const int shift = addShift(f, 1, at(kMon, 9), at(kMon, 17));

        f.placing->itemClicked(shift); // an employee shift: no marks
        QVERIFY(!canWork(f.emp, 1));
        QVERIFY(!canWork(f.emp, 2));

        f.placing->itemClicked(slot);
        QVERIFY(canWork(f.emp, 1));
        QVERIFY(!canWork(f.emp, 2));
        QCOMPARE(f.emp.asInteger(u"ID"), 2); // the current employee stays
        f.emp.setFiltered(false);
        QVERIFY(canWork(f.emp, 3)); // filtered out: keeps its mark
    }

    // With employee 1 current (08-17 on Monday), checkAvailableItems changes only the gradient end
    // colour of template items the employee cannot take: the 12-18 slot ends after 17:00, the
    // Tuesday slot falls on an all-day weekday, and a shift gets the default caption colour.
    void clickOnEmployeeColoursTemplateItems() {
        PlacingFixture f;
        f.addEmp(1);
        setMonday(f.emp, 1, false, QTime(8, 0), QTime(17, 0));
        const int fits = addSlot(f, at(kMon, 9), at(kMon, 17));
        const int late = addSlot(f, at(kMon, 12), at(kMon, 18));
        const int tuesday = addSlot(f, at(kMon.addDays(1), 1), at(kMon.addDays(1), 3));
        // The shift spans the first cell of the first day.
        const int shift = addShift(f, 1, f.model().cellToTime(0, 0), f.model().cellToTime(0, 1));
        // Selecting an item first shows that checkAvailableItems leaves nothing selected.
        f.board->itemSelected(late);
        f.emp.locate(u"ID", 1);

        f.placing->checkAvailableItems();
        QCOMPARE(f.item(fits)->captionBkgTo, kTemplateColor);
        QCOMPARE(f.item(late)->captionBkgTo, 0x0000FF);
        QCOMPARE(f.item(late)->captionBkg, kTemplateColor);
        QCOMPARE(f.item(tuesday)->captionBkgTo, kTemplateColor); // all day on Tuesday
        QCOMPARE(f.item(shift)->captionBkgTo, kDefaultCaptionColor);
        QVERIFY(!f.model().selectedItem());

        // A click on an empty cell: every template item plain again, no employee marked.
        f.placing->itemClicked(fits);
        // Clicking a fitting slot marks employee 1, so the cell click that follows has a mark to
        // clear.
        QVERIFY(canWork(f.emp, 1));
        f.placing->cellClicked();
        QCOMPARE(f.item(late)->captionBkgTo, kTemplateColor);
        QCOMPARE(f.item(late)->captionBkg, kTemplateColor);
        QCOMPARE(f.item(shift)->captionBkgTo, kDefaultCaptionColor);
        QVERIFY(!canWork(f.emp, 1));
    }

    // Every call must run on an empty list and board; with no employee rows there is no current
    // employee, so the one slot gets the red end colour.
    void emptyBoardAndEmptyListChangeNothing() {
        PlacingFixture f;
        f.placing->checkAvailableItems();
        f.placing->cellClicked();
        const int slot = addSlot(f, at(kMon, 9), at(kMon, 17));
        f.placing->itemClicked(slot);
        f.placing->checkAvailableItems(); // no current employee: every slot red
        QCOMPARE(f.item(slot)->captionBkgTo, 0x0000FF);
        QCOMPARE(f.emp.recordCount(), 0);
    }
};

QTEST_MAIN(TestAvailability)
#include "tst_availability.moc"
