/*
 * Tests BoardController's edit handlers (move, resize, the item editor, delete, placeUpdate) and
 * its hour totals. Each test checks that the shift's plan row, its hours row found by Key, and the
 * employee's Hours total stay in step. Shifts come from BoardFixture::addShift, which writes the
 * hours row and recalculates; startUp runs before most of them. Totals count the planning week
 * Monday to Sunday, or only the shown days once hours by view is on.
 */
#include "BoardFixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {
// The Monday of the planning week every shift here is placed in.
const QDate kMon = BoardFixture::monday();
}

class TestBoardHandlers : public QObject {
    Q_OBJECT

private slots:
    // Cells are 30 minutes, so cell 20 on day 2 is Wednesday 10:00; the 8-hour shift keeps its
    // length and ends at 18:00, in the same single hours row.
    void moveKeepsLengthAndTotal() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = f.item(item)->key;
        QCOMPARE(f.hoursOf(1), 8.0f);
        f.board->itemSelected(item);
        f.board->moveItem(item, 2, 20); // Wednesday 10:00
        QCOMPARE(f.hours.recordCount(), 1);
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Date"), at(kMon.addDays(2), 10));
        QCOMPARE(f.hours.asFloat(u"DateEnd"), at(kMon.addDays(2), 18));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
        QVERIFY(f.plan.locate(u"Key", key));
        QCOMPARE(f.plan.asFloat(u"StartTime"), at(kMon.addDays(2), 10));
        QCOMPARE(f.plan.asFloat(u"EndTime"), at(kMon.addDays(2), 18));
        QCOMPARE(f.hoursOf(1), 8.0f);
        // The item now sits in the third day column.
        QCOMPARE(f.model().itemPos(*f.model().itemByKey(key)), 2);
    }

    void moveOutOfTheWeekLowersTheTotal() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        // Once the board starts on Tuesday, day 6 is the next Monday, outside the week, so the
        // total drops from 8 to 0.
        f.board->forwardADay(); // board Tuesday..Monday; the week is Monday..Sunday
        const int item = f.addShift(1, at(kMon.addDays(1), 9), at(kMon.addDays(1), 17));
        f.board->moveItem(item, 6, 18); // next Monday: outside the planning week
        QCOMPARE(f.hoursOf(1), 0.0f);
    }

    // A shift of 7 h 45 min fills no whole number of cells; after a move the total counts
    // its real end, not the end of its last cell.
    void moveNearTheWeeksEnd_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("toCell"); // on Sunday, the last day of the week
        QTest::addColumn<float>("total");
        // Unit is the cell length in minutes. With 30, cell 32 on Sunday is 16:00 and the shift
        // ends 23:45; with 15, cell 65 is 16:15 and it ends at midnight, the week's end; with 30,
        // cell 40 is 20:00, so only 20:00 to 24:00, 4 h, counts.
        QTest::newRow("ends 23:45, inside the week") << 30 << 32 << 7.75f;
        QTest::newRow("ends at the week's end") << 15 << 65 << 7.75f;
        QTest::newRow("crosses the week's end") << 30 << 40 << 4.0f;
    }
    void moveNearTheWeeksEnd() {
        QFETCH(int, unit);
        QFETCH(int, toCell);
        QFETCH(float, total);
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        f.board->changeTimeLine(unit);
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 16, 45));
        const QString key = f.item(item)->key;
        f.board->moveItem(item, 6, toCell);
        const double start = f.model().cellToTime(6, toCell);
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Date"), start);
        // The end keeps the real 7 h 45 min length rather than the end of the last cell.
        QCOMPARE(f.hours.asFloat(u"DateEnd"), start + (7 * 60 + 45) / 1440.0);
        QCOMPARE(float(f.hours.asFloat(u"Hours")), 7.75f);
        QCOMPARE(f.hoursOf(1), total);
    }

    void resizeToSevenPm() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = f.item(item)->key;
        f.board->itemSelected(item);
        // Cell 18 is 09:00 and cell 38 is 19:00, giving 10 hours.
        f.board->resizeItem(item, 18, 38); // bottom edge to 19:00
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Hours"), 10.0);
        QCOMPARE(f.hours.asFloat(u"DateEnd"), at(kMon, 19));
        QCOMPARE(f.hoursOf(1), 10.0f);
    }

    void resizeWithoutHoursRowWritesOnlyTheItem() {
        BoardFixture f;
        f.board->startUp();
        // A blank item inserted from a cell selection has no employee and so no hours row; after
        // the resize its start is cell 16, 08:00, and the hours table stays empty.
        f.model().setCellSelection(0, 18, 20);
        const int item = f.board->insertBlankItem();
        QVERIFY(item);
        const QString key = f.item(item)->key;
        f.board->resizeItem(item, 16, 20);
        QVERIFY(f.plan.locate(u"Key", key));
        QCOMPARE(f.plan.asFloat(u"StartTime"), at(kMon, 8));
        QCOMPARE(f.hours.recordCount(), 0);
    }

    void editorTimes_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("storedEnd");
        QTest::newRow("end 15:30") << QTime(9, 0) << QTime(15, 30) << 6.5 << at(kMon, 15, 30);
        // An end before the start falls on the next day: 17:00 to 01:00 is 8 hours, stored as
        // Tuesday 01:00.
        QTest::newRow("17:00 to 01:00")
            << QTime(17, 0) << QTime(1, 0) << 8.0 << at(kMon.addDays(1), 1);
    }
    void editorTimes() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(double, hours);
        QFETCH(double, storedEnd);
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = f.item(item)->key;
        f.board->itemSelected(item);
        ItemEditValues v = f.board->editValues(*f.item(item));
        QCOMPARE(v.start, QTime(9, 0));
        v.start = start;
        v.end = end;
        v.subject = "Opening";
        f.board->editItem(item, v);
        QVERIFY(f.plan.locate(u"Key", key));
        QCOMPARE(f.plan.asFloat(u"EndTime"), storedEnd);
        QCOMPARE(f.plan.asString(u"Subject"), QString("Opening"));
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Hours"), hours);
        QCOMPARE(f.hours.asFloat(u"DateEnd"), storedEnd);
        QCOMPARE(f.hoursOf(1), float(hours));
    }

    // Cancelling the editor of shift A after another shift's row became current (a drop
    // elsewhere) keeps A's own times in its hours row.
    void cancelledEditKeepsTheEditedShiftsTimes() {
        BoardFixture f;
        f.addEmp(1);
        f.addEmp(2);
        f.board->startUp();
        const int a = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString keyA = f.item(a)->key;
        f.board->itemSelected(a);
        // This shift's addShift leaves the hours table on its own row, not on A's.
        f.addShift(2, at(kMon.addDays(1), 12), at(kMon.addDays(1), 20)); // its row is current
        const PlannerItem* item = f.item(a);
        f.board->endItemEdit(keyA, item->startTime(), item->endTime());
        QVERIFY(f.hoursRowOf(keyA));
        QCOMPARE(f.hours.asFloat(u"Date"), at(kMon, 9));
        QCOMPARE(f.hours.asFloat(u"DateEnd"), at(kMon, 17));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(f.hoursOf(1), 8.0f);
    }

    void editorKeepsSecondsAndMovesOffTheBoard() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = f.item(item)->key;
        ItemEditValues v = f.board->editValues(*f.item(item));
        // Thirty days later lies outside the shown week, so the item leaves the board; the plan
        // and hours rows keep the new date with its 15 seconds, and the week total drops to 0.
        v.date = kMon.addDays(30);
        v.start = QTime(9, 0, 15);
        f.board->editItem(item, v);
        QVERIFY(!f.model().itemByKey(key));  // off the board
        QVERIFY(f.plan.locate(u"Key", key)); // row kept with its new date
        QCOMPARE(f.plan.asFloat(u"StartTime"), at(kMon.addDays(30), 9) + 15 / 86400.0);
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Date"), f.plan.asFloat(u"StartTime"));
        QCOMPARE(f.hoursOf(1), 0.0f);
    }

    void editedShiftOfHiddenEmployeeKeepsOldHours() {
        BoardFixture f;
        f.addEmp(1, "Cook");
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = f.item(item)->key;
        // With the list filtered to waiters the cook is hidden: the edit writes the new 12:00 end,
        // yet Hours stays 8.0.
        f.emp.setFilter("Level = 'Waiter'");
        f.emp.setFiltered(true);
        ItemEditValues v = f.board->editValues(*f.item(item));
        v.end = QTime(12, 0);
        f.board->editItem(item, v);
        QVERIFY(f.hoursRowOf(key));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(f.hours.asFloat(u"DateEnd"), at(kMon, 12));
    }

    void deleteRemovesItemRowAndHoursRow() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int keep = f.addShift(1, at(kMon, 9), at(kMon, 12));
        const int item = f.addShift(1, at(kMon.addDays(1), 9), at(kMon.addDays(1), 17));
        const QString key = f.item(item)->key;
        // 3 h on Monday plus 8 h on Tuesday; after the delete only the 3 h shift counts.
        QCOMPARE(f.hoursOf(1), 11.0f);
        f.board->itemSelected(item);
        QVERIFY(f.item(item)->showDeleteButton);
        f.board->deleteItem(item);
        QCOMPARE(f.board->editorUse(), BoardController::EditorUse::Always);
        QVERIFY(!f.model().itemByKey(key));
        QVERIFY(!f.plan.locate(u"Key", key));
        QVERIFY(!f.hoursRowOf(key));
        QCOMPARE(f.plan.recordCount(), 1);
        QCOMPARE(f.hours.recordCount(), 1);
        QCOMPARE(f.hoursOf(1), 3.0f);
        // Selecting the remaining shift switches the editor use back to DblClick.
        f.board->itemSelected(keep);
        QCOMPARE(f.board->editorUse(), BoardController::EditorUse::DblClick);
    }

    void deleteTemplateItemChangesNoHours() {
        BoardFixture f;
        f.board->startUp();
        PlannerItem& created = f.model().createItem();
        const int item = created.id;
        // Employee id -1 makes a template item, so deleting it touches no hours.
        created.employeeId = -1;
        f.model().updateItem(item);
        // The footer is recomputed before it is read.
        f.board->footerAdjust();
        QCOMPARE(f.board->footer()[0], 0);
        f.board->deleteItem(item);
        QCOMPARE(f.plan.recordCount(), 0);
        QCOMPARE(f.board->footer()[0], 100);
    }

    void placeUpdateFollowsCells() {
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        const int item = f.addShift(1, at(kMon, 9), at(kMon, 17));
        // Cells 20 to 36 on day 3 are Thursday 10:00 to 18:00.
        f.board->placeUpdate(item, 20, 36, 3);
        QVERIFY(f.hoursRowOf(f.item(item)->key));
        QCOMPARE(f.hours.asFloat(u"Date"), at(kMon.addDays(3), 10));
        QCOMPARE(f.hours.asFloat(u"DateEnd"), at(kMon.addDays(3), 18));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
    }

    void hoursByViewCountsTheShownDays() {
        BoardFixture f;
        f.addEmp(1);
        // Three days shown. The week holds 24 h (Monday 8, Wednesday 20:00 to Thursday 04:00 8,
        // Friday 8); by view only Monday to Wednesday count: 8 + 4 = 12.
        f.schedule.setDays(3);
        f.board->startUp();
        f.addShift(1, at(kMon, 9), at(kMon, 17));
        f.addShift(1, at(kMon.addDays(2), 20), at(kMon.addDays(3), 4)); // 4 h inside 3 days
        f.addShift(1, at(kMon.addDays(4), 9), at(kMon.addDays(4), 17));
        QCOMPARE(f.hoursOf(1), 24.0f);
        f.board->setHoursByView(true);
        QCOMPARE(f.hoursOf(1), 12.0f);
        f.board->setHoursByView(false);
        QCOMPARE(f.hoursOf(1), 24.0f);
    }

    void totalsAndListFollowTheShownDays() {
        // Counted by view, fewer days shown count fewer hours; the list hears of the new totals.
        BoardFixture f;
        f.addEmp(1);
        f.board->startUp();
        f.addShift(1, at(kMon, 9), at(kMon, 17));
        f.addShift(1, at(kMon.addDays(4), 9), at(kMon.addDays(4), 17));
        f.board->setHoursByView(true);
        QCOMPARE(f.hoursOf(1), 16.0f);
        QSignalSpy list(&f.schedule, &Schedule::employeesChanged);
        // Only Monday stays among the shown days, so 8 h remain, and one employeesChanged signal
        // tells the list.
        f.board->setDays(3);
        QCOMPARE(f.hoursOf(1), 8.0f);
        QCOMPARE(list.size(), 1);
    }

    void employeesBroughtBackIntoTheListShowTheWeekShown() {
        // The week moves while the list is filtered to cooks; the waiter shown again afterwards
        // has the new week's total, not the one of the week before.
        BoardFixture f;
        f.addEmp(1, "Cook");
        f.addEmp(2, "Waiter");
        f.board->startUp();
        // 8 h this week and 4 h next week for the waiter.
        f.addShift(2, at(kMon, 9), at(kMon, 17));
        f.addShift(2, at(kMon.addDays(7), 9), at(kMon.addDays(7), 13));
        QCOMPARE(f.hoursOf(2), 8.0f);
        f.emp.setFilter(QStringLiteral("Level = 'Cook'"));
        f.emp.setFiltered(true);
        // The week moves while the waiter is filtered out; showing it again must give the 4 h of
        // the new week.
        f.board->nextPlanningWeek();
        f.emp.setFiltered(false);
        QCOMPARE(f.hoursOf(2), 4.0f);
    }
};

QTEST_GUILESS_MAIN(TestBoardHandlers)
#include "tst_boardhandlers.moc"
