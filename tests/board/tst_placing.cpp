/*
 * Tests placing items on the board by drag and drop, and cutting, copying and pasting them through
 * BoardClipboard. Each test builds a PlacingFixture. It then drives the placing object the way the
 * board does: dragStarted, then dragOver, which accepts or refuses and sets CreateNewItem, then
 * dropOnCell or drop. The results are checked in three places: the item model, the plan table and
 * the hours table. Employee shifts must keep an hours row keyed by the item key. Template items
 * and template sets get no hours row, except a pasted template item, which carries EmpID -1. Cell
 * numbers map to times by the board's unit; with 30-minute cells, cell 18 is 09:00.
 */
#include "PlacingFixture.h"
#include "board/BoardClipboard.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {
// The fixture's Monday; day column pos is counted in days from it in every expected date.
const QDate kMon = BoardFixture::monday();
}

class TestPlacing : public QObject {
    Q_OBJECT

private slots:
    // unit is minutes per cell, hours and minutes are the default shift length, and pos and cell
    // are the drop target. For example, with a unit of 30, cell 18 is 540 minutes, 09:00, and cell
    // 40 is 20:00, so 7 h 30 ends at 03:30 the next day.
    void employeeDropMakesShiftAndHoursRow_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<float>("length");
        const QDate tue = kMon.addDays(1);
        QTest::newRow("8 h on Tuesday 09:00")
            << 30 << 8 << 0 << 1 << 18 << QDateTime(tue, QTime(9, 0))
            << QDateTime(tue, QTime(17, 0)) << 8.0f;
        QTest::newRow("7 h 30 from 20:00 ends next day")
            << 30 << 7 << 30 << 1 << 40 << QDateTime(tue, QTime(20, 0))
            << QDateTime(tue.addDays(1), QTime(3, 30)) << 7.5f;
        QTest::newRow("0 h 0 min") << 30 << 0 << 0 << 1 << 18 << QDateTime(tue, QTime(9, 0))
                                   << QDateTime(tue, QTime(9, 0)) << 0.0f;
        // With 60-minute cells, cell 10 is 10:00.
        QTest::newRow("60-minute rows, the 10:00 row")
            << 60 << 8 << 0 << 1 << 10 << QDateTime(tue, QTime(10, 0))
            << QDateTime(tue, QTime(18, 0)) << 8.0f;
        // Cell 0 of column 0 is Monday 00:00; 24 hours ends exactly at Tuesday 00:00.
        QTest::newRow("24 h") << 30 << 24 << 0 << 0 << 0 << QDateTime(kMon, QTime(0, 0))
                              << QDateTime(kMon.addDays(1), QTime(0, 0)) << 24.0f;
    }
    void employeeDropMakesShiftAndHoursRow() {
        QFETCH(int, unit);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, pos);
        QFETCH(int, cell);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(float, length);
        PlacingFixture f;
        f.board->changeTimeLine(unit);
        f.schedule.setDefaultShiftHours(hours);
        f.schedule.setDefaultShiftMinutes(minutes);
        f.addEmp(4, "Waiter");
        f.emp.edit();
        // Gives employee 4 a colour, which the shift's trackColor must copy.
        f.emp.setValue(u"Color", 0x123456);
        f.emp.post();
        // Employee 5 gets no shift; its hours must stay 0.
        f.addEmp(5);
        f.board->calculateHours();
        // The spy is made after calculateHours, so only the drop's own footer signals are counted.
        QSignalSpy footer(f.board.get(), &BoardController::footerChanged);

        f.dropEmployee(4, pos, cell);

        QCOMPARE(f.itemCount(), 1);
        const PlannerItem* item = f.itemOf(4);
        QVERIFY(item);
        QCOMPARE(f.model().itemPos(*item), pos);
        QCOMPARE(fromOleDateTime(item->startTime()), start);
        QCOMPARE(fromOleDateTime(item->endTime()), end);
        // The notes are the employee's first and last name, the same values the hours row stores
        // as FName and LName.
        QCOMPARE(item->notes, QStringList{"F4 L4"});
        QCOMPARE(item->layer, 2); // Waiter, the second position
        QCOMPARE(item->trackColor, 0x123456);
        QCOMPARE(item->imageId, -1);
        // The plan row is found by the item key and records the employee.
        QVERIFY(f.plan.locate(u"Key", item->key));
        QCOMPARE(f.plan.asInteger(u"EmpID"), 4);

        QCOMPARE(f.hours.recordCount(), 1);
        QVERIFY(f.hoursRowOf(item->key));
        QCOMPARE(f.hours.asInteger(u"EmpID"), 4);
        QCOMPARE(f.hours.asString(u"FName"), QStringLiteral("F4"));
        QCOMPARE(f.hours.asString(u"LName"), QStringLiteral("L4"));
        QCOMPARE(fromOleDateTime(f.hours.asFloat(u"Date")), start);
        QCOMPARE(fromOleDateTime(f.hours.asFloat(u"DateEnd")), end);
        QCOMPARE(float(f.hours.asFloat(u"Hours")), length);
        // The shift carries no tags, so the hours row's Tags stays null.
        QVERIFY(f.hours.isNull(u"Tags"));
        QCOMPARE(f.hoursOf(4), length);
        QCOMPARE(f.hoursOf(5), 0.0f);
        QVERIFY(footer.size() >= 1);
    }

    void dropFindsNoEmployee_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("addEmployee");
        QTest::newRow("empty list") << QString() << false;
        // A filter that leaves no employee row. The drop must then create nothing in the model,
        // the plan or the hours.
        QTest::newRow("filtered to nothing") << QStringLiteral("Level = 'Host'") << true;
    }
    void dropFindsNoEmployee() {
        QFETCH(QString, filter);
        QFETCH(bool, addEmployee);
        PlacingFixture f;
        if (addEmployee)
            f.addEmp(1);
        if (!filter.isEmpty()) {
            f.emp.setFilter(filter);
            f.emp.setFiltered(true);
        }
        f.dropEmployee(1, 0, 18);
        QCOMPARE(f.itemCount(), 0);
        QCOMPARE(f.plan.recordCount(), 0);
        QCOMPARE(f.hours.recordCount(), 0);
    }

    void dropUsesTheDraggedEmployee() {
        PlacingFixture f;
        f.addEmp(1);
        f.addEmp(2);
        // The list cursor stays on employee 1 while the drag source names employee 2; the shift
        // must go to the dragged employee.
        f.emp.locate(u"ID", 1);
        const DragSource src = DragSource::employee(2);
        f.placing->dragOver(src, true, nullptr);
        f.placing->dropOnCell(src, 0, 18);
        QVERIFY(f.itemOf(2));
        QVERIFY(!f.itemOf(1));
        QCOMPARE(f.hoursOf(2), 8.0f);
    }

    void employeeWithoutColourGetsTheListColour() {
        PlacingFixture f;
        f.addEmp(1); // no colour
        f.dropEmployee(1, 0, 18);
        QVERIFY(f.itemOf(1));
        // With no Color value on the employee, the shift takes this fixed list colour.
        QCOMPARE(f.itemOf(1)->trackColor, 0x00FCDBC1);
    }

    void dropOnEmployeeShiftAddsOverlappingShift() {
        PlacingFixture f;
        f.addEmp(1);
        f.addEmp(2);
        f.dropEmployee(1, 2, 18); // Wednesday 09:00
        const PlannerItem* first = f.itemOf(1);
        QVERIFY(first);
        // An employee dropped over another's shift still makes a separate shift, starting at the
        // cell under the pointer. Cell 20 is 10:00.
        f.dropEmployee(2, 2, 20, first); // over that shift, the 10:00 cell
        QCOMPARE(f.itemCount(), 2);
        const PlannerItem* second = f.itemOf(2);
        QVERIFY(second);
        QCOMPARE(fromOleDateTime(second->startTime()), QDateTime(kMon.addDays(2), QTime(10, 0)));
        QCOMPARE(f.hours.recordCount(), 2);
        // Each employee keeps a full 8 hours; overlapping shifts do not share time.
        QCOMPARE(f.hoursOf(1), 8.0f);
        QCOMPARE(f.hoursOf(2), 8.0f);
    }

    void dropOnTemplateItemCreatesNothingAndFillsTheItem() {
        PlacingFixture f;
        f.addEmp(1);
        const DragSource pos = DragSource::positionTemplate("Cook");
        f.placing->dragOver(pos, true, nullptr);
        f.placing->dropOnCell(pos, 0, 18);
        // An item with employeeId -1 is a template item, and the cell drop above made it.
        const PlannerItem* slot = f.itemOf(-1);
        QVERIFY(slot);
        const QString key = slot->key;
        f.emp.locate(u"ID", 1);
        const DragSource src = DragSource::employee(1);
        // Over a template item, the employee drag is accepted but CreateNewItem turns off, so drop
        // fills the item named by key instead of making one.
        QVERIFY(f.placing->dragOver(src, true, slot));
        QVERIFY(!f.placing->CreateNewItem);
        f.placing->drop(src, 0, 20, key);
        QCOMPARE(f.itemCount(), 1); // the cell drop made no shift of its own
        const PlannerItem* filled = f.itemOf(1);
        QVERIFY(filled);
        QCOMPARE(filled->key, key);
        // Filling the template item gives it the employee's hours row, while the item keeps its
        // key.
        QCOMPARE(f.hours.recordCount(), 1);
    }

    void dragOverRules_data() {
        QTest::addColumn<int>("kind"); // DragSource::Kind
        QTest::addColumn<bool>("overCell");
        // itemTag is the employeeId of the item under the pointer: 7 stands for an employee's
        // shift and -1 for a template item.
        QTest::addColumn<int>("itemTag"); // 0: no item under the pointer
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("createNewItem");
        using K = DragSource::Kind;
        QTest::newRow("employee, empty cell") << int(K::EmployeeList) << true << 0 << true << true;
        QTest::newRow("employee, shift") << int(K::EmployeeList) << true << 7 << true << true;
        QTest::newRow("employee, template item")
            << int(K::EmployeeList) << true << -1 << true << false;
        QTest::newRow("position entry, empty cell")
            << int(K::PositionTemplate) << true << 0 << true << true;
        QTest::newRow("template set, empty cell")
            << int(K::TemplateSet) << true << 0 << true << true;
        // A tag entry needs an item to land on; over an empty cell it is refused. CreateNewItem is
        // false only here and in the rows with a template item under the pointer.
        QTest::newRow("tag, empty cell") << int(K::TagEntry) << true << 0 << false << false;
        QTest::newRow("tag, shift") << int(K::TagEntry) << true << 7 << true << true;
        QTest::newRow("tag, template item") << int(K::TagEntry) << true << -1 << true << false;
        QTest::newRow("employee, outside the cells")
            << int(K::EmployeeList) << false << 0 << true << true;
    }
    void dragOverRules() {
        QFETCH(int, kind);
        QFETCH(bool, overCell);
        QFETCH(int, itemTag);
        QFETCH(bool, accept);
        QFETCH(bool, createNewItem);
        PlacingFixture f;
        DragSource src;
        // The kind travels through the test table as an int and is cast back here; any kind not
        // listed becomes a tag entry.
        switch (DragSource::Kind(kind)) {
        case DragSource::Kind::EmployeeList:
            src = DragSource::employee(1);
            break;
        case DragSource::Kind::PositionTemplate:
            src = DragSource::positionTemplate("Cook");
            break;
        case DragSource::Kind::TemplateSet:
            src = DragSource::templateSet(3);
            break;
        default:
            src = DragSource::tagEntry(2, 4);
        }
        // dragStarted comes first, as in a real drag, since dragOver's answer may depend on the
        // source recorded there.
        f.placing->dragStarted(src);
        PlannerItem item;
        item.employeeId = itemTag;
        QCOMPARE(f.placing->dragOver(src, overCell, itemTag ? &item : nullptr), accept);
        QCOMPARE(f.placing->CreateNewItem, createNewItem);
    }

    void tagEntryOnEmptyCellDoesNothing() {
        PlacingFixture f;
        f.addEmp(1);
        QSignalSpy footer(f.board.get(), &BoardController::footerChanged);
        const DragSource tag = DragSource::tagEntry(2, 4);
        f.placing->dragStarted(tag);
        QVERIFY(!f.placing->dragOver(tag, true, nullptr));
        // Even when a drop arrives after dragOver refused it, no item or plan row is made and the
        // footer is not signalled.
        f.placing->dropOnCell(tag, 0, 18); // a drop that came anyway
        QCOMPARE(f.itemCount(), 0);
        QCOMPARE(f.plan.recordCount(), 0);
        QCOMPARE(footer.size(), 0);
    }

    void positionTemplateEntryMakesTemplateItem() {
        PlacingFixture f;
        f.schedule.setPositions(QStringList{"Cook", "Waiter", "Cashier"});
        f.schedule.setDefaultShiftHours(6);
        const DragSource src = DragSource::positionTemplate("Cashier");
        f.placing->dragStarted(src);
        QVERIFY(f.placing->dragOver(src, true, nullptr));
        f.placing->dropOnCell(src, 3, 16);
        const PlannerItem* item = f.itemOf(-1);
        QVERIFY(item);
        QCOMPARE(item->notes, QStringList{"Template Item for Cashier Position"});
        // The layer and the three colours are fixed values for a Cashier template item, checked
        // together with the position list set above.
        QCOMPARE(item->layer, 4);
        QCOMPARE(item->imageId, -1);
        QCOMPARE(item->trackColor, kTemplateColor);
        QCOMPARE(item->captionBkg, kTemplateColor);
        QCOMPARE(item->captionBkgTo, kTemplateColor);
        // Column 3 is Thursday, cell 16 is 08:00 with 30-minute cells, and the 6-hour default ends
        // at 14:00.
        QCOMPARE(fromOleDateTime(item->startTime()), QDateTime(kMon.addDays(3), QTime(8, 0)));
        QCOMPARE(fromOleDateTime(item->endTime()), QDateTime(kMon.addDays(3), QTime(14, 0)));
        // A template item has no employee, so no hours row is written and the plan row's EmpID is
        // -1.
        QCOMPARE(f.hours.recordCount(), 0);
        QVERIFY(f.plan.locate(u"Key", item->key));
        QCOMPARE(f.plan.asInteger(u"EmpID"), -1);
    }

    void templateSetLaysOutItsItems() {
        PlacingFixture f;
        auto addSetItem = [&](int setId, int day, QTime s, QTime e, const QString& text,
                              const QString& layer, const QString& tags) {
            // Appends and posts one row of a template set. Start and End are stored on a fixed
            // date; the checks below compare only the times of day that the placed items get.
            f.tempItems.append();
            f.tempItems.setValue(u"ID", setId);
            f.tempItems.setValue(u"Day", day);
            f.tempItems.setValue(u"Position", layer);
            f.tempItems.setValue(u"Text", text);
            f.tempItems.setValue(u"Start", toOleDateTime(QDateTime(QDate(2014, 1, 6), s)));
            f.tempItems.setValue(u"End", toOleDateTime(QDateTime(QDate(2014, 1, 6), e)));
            f.tempItems.setValue(u"Image", -1);
            f.tempItems.setValue(u"Name", tags);
            f.tempItems.post();
        };
        f.templ.append();
        f.templ.setValue(u"Name", "Week");
        f.templ.setValue(u"Description", "d");
        f.templ.post();
        const int setId = f.templ.asInteger(u"ID");
        addSetItem(setId, 0, QTime(9, 0), QTime(17, 0), "Open", "1", "3,12");
        // This row belongs to the next set id and must be left out of the drop.
        addSetItem(setId + 1, 0, QTime(6, 0), QTime(7, 0), "Other set", "1", "");
        // The end is before the start, so the item must end the next day.
        addSetItem(setId, 2, QTime(22, 0), QTime(6, 0), "Night", "2", "PlannerI");

        const DragSource src = DragSource::templateSet(setId);
        f.placing->dragStarted(src);
        // dragStarted on a template set raises LoadTemplateSet, and the drop clears it.
        QVERIFY(f.placing->LoadTemplateSet);
        f.placing->dragOver(src, true, nullptr);
        f.placing->dropOnCell(src, 1, 30);
        QVERIFY(!f.placing->LoadTemplateSet);
        QCOMPARE(f.itemCount(), 2);
        const auto items = f.model().items();
        const PlannerItem& a = items[0];
        const PlannerItem& b = items[1];
        // Set items land at their Day plus the drop column: day 0 goes to column 1, Tuesday. The
        // times come from the set, not from cell 30.
        QCOMPARE(f.model().itemPos(a), 1);
        QCOMPARE(fromOleDateTime(a.startTime()), QDateTime(kMon.addDays(1), QTime(9, 0)));
        QCOMPARE(a.notes, QStringList{"Open"});
        QCOMPARE(a.layer, 1);
        QCOMPARE(a.tagList, QStringLiteral("3,12"));
        QCOMPARE(a.employeeId, -1);
        QCOMPARE(f.model().itemPos(b), 3);
        // Day 2 plus column 1 is column 3, Thursday, so the 22:00 to 06:00 item ends Friday, kMon
        // plus 4.
        QCOMPARE(fromOleDateTime(b.endTime()), QDateTime(kMon.addDays(4), QTime(6, 0)));
        QCOMPARE(b.layer, 2);
        // Set items have no employee, so none gets an hours row.
        QCOMPARE(f.hours.recordCount(), 0);
    }

    // A set entry pressed and let go without a drop on the board must not turn the next drop
    // into a set drop.
    void setPressWithoutDropLeavesNoStaleFlag() {
        PlacingFixture f;
        f.addEmp(1);
        f.placing->dragStarted(DragSource::templateSet(1));
        // Ending the press clears the flag that dragStarted raised, so the employee drop below
        // places an ordinary shift.
        f.placing->templateSetPressEnded();
        QVERIFY(!f.placing->LoadTemplateSet);
        f.dropEmployee(1, 0, 18);
        QCOMPARE(f.itemCount(), 1);
        QCOMPARE(f.hoursOf(1), 8.0f);
    }

    void cutTakesTheHoursAwayAtOnceAndPasteBringsThemBack() {
        PlacingFixture f;
        f.addEmp(1);
        f.addEmp(2);
        f.dropEmployee(1, 1, 18);
        const PlannerItem* shift = f.itemOf(1);
        QVERIFY(shift);
        const QString oldKey = shift->key;
        // The list now shows employee 2, so the paste must take the employee from the copy, not
        // from the list cursor.
        f.emp.locate(u"ID", 2); // the list shows someone else
        QCOMPARE(f.hoursOf(1), 8.0f);
        QVERIFY(!f.placing->hasSelection());
        // With nothing selected, cutItem returns nothing.
        QVERIFY(!f.placing->cutItem());

        f.board->itemSelected(shift->id);
        const auto copy = f.placing->cutItem();
        QVERIFY(copy);
        // The hours come off as soon as the item is cut, with no call to calculateHours.
        QCOMPARE(f.hoursOf(1), 0.0f);
        QCOMPARE(f.itemCount(), 0);
        QCOMPARE(f.plan.recordCount(), 0);
        QCOMPARE(f.hours.recordCount(), 0);
        QVERIFY(!f.placing->hasSelection());

        // The employee's colour changed since: the pasted shift takes the new one.
        QVERIFY(f.emp.locate(u"ID", 1));
        f.emp.edit();
        f.emp.setValue(u"Color", 0x00FF00);
        f.emp.post();
        f.emp.locate(u"ID", 2);
        // Column 4 is Friday, and cell 26 is 13:00 with 30-minute cells.
        f.model().setCellSelection(4, 26, 27); // Friday 13:00
        QVERIFY(f.placing->pasteItem(*copy));
        const PlannerItem* pasted = f.itemOf(1);
        QVERIFY(pasted);
        QVERIFY(pasted->key != oldKey);
        // The pasted item gets a new key, 38 characters long, the length of a braced UUID string.
        QCOMPARE(pasted->key.size(), 38);
        QCOMPARE(fromOleDateTime(pasted->startTime()), QDateTime(kMon.addDays(4), QTime(13, 0)));
        // The copy keeps its 8-hour length, so 13:00 to 21:00.
        QCOMPARE(fromOleDateTime(pasted->endTime()), QDateTime(kMon.addDays(4), QTime(21, 0)));
        // The colour comes from the employee's row as it is now, 0x00FF00, not from the copy.
        QCOMPARE(pasted->trackColor, 0x00FF00);
        QCOMPARE(pasted->notes, QStringList{"F1 L1"});
        QCOMPARE(f.hours.recordCount(), 1);
        QVERIFY(f.hoursRowOf(pasted->key));
        QCOMPARE(f.hours.asInteger(u"EmpID"), 1);
        QCOMPARE(f.hours.asString(u"FName"), QStringLiteral("F1"));
        QCOMPARE(f.hoursOf(1), 8.0f);
        QCOMPARE(f.hoursOf(2), 0.0f);
    }

    // The hours row goes with the shift even when the list does not show its employee, so
    // that no hours row is left for a shift that no longer exists.
    void cutOfFilteredEmployeesShiftRemovesItsHoursRow() {
        PlacingFixture f;
        f.addEmp(1, "Cook");
        f.dropEmployee(1, 0, 18);
        const int shift = f.idOf(1);
        f.emp.setFilter("Level = 'Waiter'");
        f.emp.setFiltered(true);
        // The filter hides employee 1, a Cook, yet the cut still removes both rows.
        f.board->itemSelected(shift);
        QVERIFY(f.placing->cutItem());
        QCOMPARE(f.hours.recordCount(), 0);
        QCOMPARE(f.plan.recordCount(), 0);
        f.emp.setFiltered(false);
        f.board->calculateHours();
        // Recounting with the filter off finds no leftover hours for employee 1.
        QCOMPARE(f.hoursOf(1), 0.0f);
    }

    // A shift outside the counting window never counted: cutting it leaves the total alone.
    void cutOutsideTheCountingWindowKeepsTheTotal() {
        PlacingFixture f;
        f.addEmp(1);
        f.dropEmployee(1, 0, 18); // in the planning week
        // Moves the board one week on; the second drop lands in the week after the counting
        // window, so the total stays at 8.
        f.board->forwardAWeek();
        f.dropEmployee(1, 0, 18); // the week after
        QCOMPARE(f.hoursOf(1), 8.0f);
        // idOf(1) finds the shift shown on the board now, the later week's, whose hours never
        // counted.
        f.board->itemSelected(f.idOf(1));
        QVERIFY(f.placing->cutItem());
        QCOMPARE(f.hoursOf(1), 8.0f);
        // The first week's hours row is all that remains.
        QCOMPARE(f.hours.recordCount(), 1);
    }

    void pastedTemplateItemGetsHoursRowWithoutEmployee() {
        PlacingFixture f;
        f.addEmp(1);
        f.addEmp(2);
        const DragSource src = DragSource::positionTemplate("Cook");
        f.placing->dragOver(src, true, nullptr);
        f.placing->dropOnCell(src, 0, 18);
        f.board->itemSelected(f.idOf(-1));
        const auto copy = f.placing->copyItem();
        QVERIFY(copy);
        QCOMPARE(f.itemCount(), 1);
        f.emp.locate(u"ID", 2);
        f.model().setCellSelection(2, 20, 21);
        // The paste takes place while the list shows employee 2.
        QVERIFY(f.placing->pasteItem(*copy));
        QCOMPARE(f.itemCount(), 2);
        for (const PlannerItem& item : f.model().items()) {
            QCOMPARE(item.employeeId, -1);
            QCOMPARE(item.trackColor, kTemplateColor);
            QCOMPARE(item.notes, QStringList{"Template Item for Cook Position"});
        }
        // The template drop made no hours row; the pasted copy makes one.
        QCOMPARE(f.hours.recordCount(), 1);
        f.hours.first();
        QCOMPARE(f.hours.asInteger(u"EmpID"), -1);
        // That row has EmpID -1 but takes its names from the employee the list shows, F2. It
        // counts for no employee, so both totals stay 0.
        QCOMPARE(f.hours.asString(u"FName"), QStringLiteral("F2"));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(f.hoursOf(1), 0.0f);
        QCOMPARE(f.hoursOf(2), 0.0f);
    }

    // A pasted shift keeps its tag list, and its hours row carries it so that time tags still
    // count for the copy.
    void pastedShiftKeepsItsTags() {
        PlacingFixture f;
        f.addEmp(1);
        f.tags.append();
        f.tags.setValue(u"Name", "Extra");
        f.tags.setValue(u"Description", "d");
        f.tags.setValue(u"Image", 1);
        // A time tag that adds 60 minutes, making a tagged 8-hour shift count as 9.
        f.tags.setValue(u"Type", true);
        f.tags.setValue(u"Adjustment1", "Add");
        f.tags.setValue(u"Adjustment2", 60);
        f.tags.setValue(u"Adjustment3", "Minutes");
        f.tags.post();
        const QString tagId = f.tags.asString(u"ID");
        f.dropEmployee(1, 0, 18);
        const int shift = f.idOf(1);
        // The tag list is set on the original only after its hours row exists; that row is not
        // rewritten here.
        f.model().itemById(shift)->tagList = tagId;
        f.model().updateItem(shift);
        f.board->itemSelected(f.idOf(1));
        const auto copy = f.placing->copyItem();
        f.model().setCellSelection(1, 18, 19);
        QVERIFY(f.placing->pasteItem(*copy));
        // The copy was pasted at column 1, cell 18, Tuesday 09:00, and its hours row is found by
        // that date.
        QVERIFY(f.hours.locate(u"Date", at(kMon.addDays(1), 9)));
        QCOMPARE(f.hours.asString(u"Tags"), tagId);
        // 8 for the untagged original plus 8 + 1 for the tagged copy gives 17.
        QCOMPARE(f.hoursOf(1), 8.0f + 9.0f); // the original without, the copy with its tag
    }

    void pasteRefusesWhatIsNoBoardItem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text of another program") << QByteArray("Hello, world");
        QTest::newRow("other JSON") << QByteArray(R"({"a":1})");
        PlannerItem item;
        item.setTimes(1, 1 + 8 / 24.0);
        const QByteArray good = BoardClipboard::encode(item);
        QByteArray negative = good;
        // 8/24 of a day encodes as 0.333..., so this edit changes only the sign and leaves the
        // later digits in place.
        negative.replace("\"length\":0.333", "\"length\":-0.333");
        QTest::newRow("negative length") << negative;
        QByteArray huge = good;
        // Puts 1e300 in place of the length and moves the original digits under a new key x, so
        // the JSON still parses.
        huge.replace("\"length\":0.333", "\"length\":1e300,\"x\":0.333");
        QTest::newRow("huge length") << huge;
        QByteArray color = good;
        // trackColor becomes a string, and its number moves under key y, keeping the JSON
        // well-formed.
        color.replace("\"trackColor\":", "\"trackColor\":\"red\",\"y\":");
        QTest::newRow("colour of the wrong type") << color;
    }
    void pasteRefusesWhatIsNoBoardItem() {
        QFETCH(QByteArray, bytes);
        PlacingFixture f;
        f.addEmp(1);
        // Every refused paste must leave the model, the plan and the hours empty.
        QVERIFY(!f.placing->pasteItem(bytes));
        QCOMPARE(f.itemCount(), 0);
        QCOMPARE(f.plan.recordCount(), 0);
        QCOMPARE(f.hours.recordCount(), 0);
    }

    // A cell selection made before the days or the unit changed must not take new items off
    // the board: the drop lands at its own cell, and Insert and paste make items that show,
    // with no row left behind that no item shows.
    void staleCellSelection_data() {
        QTest::addColumn<int>("unitBefore");
        QTest::addColumn<int>("selPos");
        QTest::addColumn<int>("selCell");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("unitAfter");
        QTest::addColumn<int>("dropCell"); // Tuesday 09:00 in the new unit
        // Column 6 is selected, then the board shrinks to 3 days, so the selected column no longer
        // exists.
        QTest::newRow("column 6, then 3 days") << 30 << 6 << 20 << 3 << 30 << 18;
        // With 15-minute cells, cell 90 is 22:30. After switching to 60-minute cells a day has
        // only 24 cells, so that cell is gone.
        QTest::newRow("late 15-minute cell, then 60 minutes") << 15 << 5 << 90 << 7 << 60 << 9;
    }
    void staleCellSelection() {
        QFETCH(int, unitBefore);
        QFETCH(int, selPos);
        QFETCH(int, selCell);
        QFETCH(int, days);
        QFETCH(int, unitAfter);
        QFETCH(int, dropCell);
        PlacingFixture f;
        f.addEmp(1);
        f.board->changeTimeLine(unitBefore);
        f.model().setCellSelection(selPos, selCell, selCell + 1);
        f.board->setDays(days);
        f.board->changeTimeLine(unitAfter);
        // An item already on the board before the drop; the item and plan counts below include it.
        f.model().updateItem(f.model().createItem().id); // an item already on the board

        f.dropEmployee(1, 1, dropCell);
        QCOMPARE(f.itemCount(), 2);
        const PlannerItem* shift = f.itemOf(1);
        QVERIFY(shift);
        QCOMPARE(fromOleDateTime(shift->startTime()), QDateTime(kMon.addDays(1), QTime(9, 0)));
        QCOMPARE(f.plan.recordCount(), 2);
        QVERIFY(f.hoursRowOf(shift->key));
        QCOMPARE(f.hoursOf(1), 8.0f);

        // Insert with the stale selection must still make a shown item with a plan row.
        QVERIFY(f.board->insertBlankItem());
        f.board->itemSelected(f.idOf(1));
        const auto copy = f.placing->copyItem();
        QVERIFY(copy);
        QVERIFY(f.placing->pasteItem(*copy));
        // Four items: the earlier one, the shift, the blank insert and the pasted copy, each with
        // a plan row.
        QCOMPARE(f.itemCount(), 4);
        QCOMPARE(f.plan.recordCount(), 4);
        // The shift and its copy count 8 hours each.
        QCOMPARE(f.hoursOf(1), 16.0f);
    }

    void pasteWithoutCellSelectionGoesToTheFirstCell() {
        PlacingFixture f;
        f.addEmp(1);
        f.dropEmployee(1, 3, 18);
        f.board->itemSelected(f.idOf(1));
        const auto copy = f.placing->copyItem();
        QVERIFY(copy);
        QVERIFY(f.placing->pasteItem(*copy));
        QCOMPARE(f.itemCount(), 2);
        // Both copies count, so the paste lands within the counting window.
        QCOMPARE(f.hoursOf(1), 16.0f);
    }

    void clipboardKeepsEveryProperty() {
        PlannerItem item;
        // Monday 22:00 to Tuesday 05:30 is 7 h 30, or 450 minutes, as checked at the end.
        item.setTimes(at(kMon, 22), at(kMon.addDays(1), 5, 30));
        item.notes = {"Ann Adams", "Note"};
        item.caption = "cap";
        item.employeeId = 9;
        item.tagList = "3,12";
        item.layer = 4;
        item.trackColor = 0x010203;
        item.imageId = 2;
        item.imageIndexList = {5, 6};
        item.captionBkg = 0x0A0B0C;
        item.captionBkgTo = 0x0000FF;
        item.color = 0x111111;
        item.shape = ItemShape::Hexagon;
        item.key = "{K}";
        const auto back = BoardClipboard::decode(BoardClipboard::encode(item));
        QVERIFY(back);
        QCOMPARE(back->notes, item.notes);
        QCOMPARE(back->caption, item.caption);
        QCOMPARE(back->employeeId, 9);
        QCOMPARE(back->tagList, item.tagList);
        QCOMPARE(back->layer, 4);
        QCOMPARE(back->trackColor, 0x010203);
        QCOMPARE(back->imageId, 2);
        QCOMPARE(back->imageIndexList, item.imageIndexList);
        QCOMPARE(back->captionBkg, 0x0A0B0C);
        QCOMPARE(back->captionBkgTo, 0x0000FF);
        QCOMPARE(back->color, 0x111111);
        QCOMPARE(back->shape, ItemShape::Hexagon);
        QCOMPARE(qRound(back->length() * 1440), 7 * 60 + 30);
        // The key is not carried through the clipboard, so each paste gets a fresh one.
        QVERIFY(back->key.isEmpty());
    }
};

QTEST_MAIN(TestPlacing)
#include "tst_placing.moc"
