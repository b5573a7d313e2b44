/*
 * Tests deleteDroppedEntry, which deletes a panel entry dropped on the delete image. A Kitchen
 * fixture builds a schedule with positions, two employees, a tag and two template sets. Each test
 * drops one kind of DragSource, then checks the Outcome and what stays in the tables. Drops from
 * the employee list or from nowhere are refused, and a tag is only marked deleted. A set is
 * removed with its own items only, and a position goes only when no employee in the list's
 * filtered view holds it. The clock is fixed while a Kitchen lives.
 */
#include "board/BoardController.h"
#include "board/BoardPlacing.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"
#include "templates/EntryDeletion.h"
#include "templates/TagRecords.h"

#include <QtTest>

using namespace rtb;

namespace {

// A schedule with a cook on the list, a terminated waiter, one tag and one template set of two
// items.
struct Kitchen {
    // Members are built in declaration order, so the schedule exists before board is built from
    // it, and board before placing.
    Schedule schedule;
    BoardController board{schedule};
    BoardPlacing placing{board};
    // The tag's and sets' IDs are filled in by the constructor from what the tables hand out.
    int tagId = 0;
    int firstSet = 0;
    int secondSet = 0;

    Kitchen() {
        // Fixes the clock for the fixture's life; the destructor resets it so later tests see the
        // real time again.
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        schedule.tables().createEmpty();
        schedule.setPositions({"Cook", "Waiter", "Host"});
        addEmployee(1, "Cook", false);
        addEmployee(2, "Waiter", true);
        DataSet& emp = schedule.employees();
        // The filter hides the terminated waiter, so the list's view holds only the cook; the
        // position tests depend on this.
        emp.setFilter(QStringLiteral("Terminated = False"));
        emp.setFiltered(true);
        TagRecord tag = newTagRecord();
        tag.name = QStringLiteral("Late");
        tagId = createTag(schedule, tag);
        // The first set gets two items and the second one, so deleting the first can be checked
        // against the survival of the second.
        firstSet = addSet(2);
        secondSet = addSet(1);
    }
    ~Kitchen() { Clock::reset(); }

    void addEmployee(int id, const QString& level, bool terminated) {
        DataSet& emp = schedule.employees();
        emp.append();
        emp.setValue(u"FName", QStringLiteral("F%1").arg(id));
        emp.setValue(u"LName", QStringLiteral("L%1").arg(id));
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", terminated);
        emp.post();
    }
    int addSet(int items) {
        DataSet& sets = schedule.templates();
        sets.append();
        sets.setValue(u"Name", QStringLiteral("Set"));
        sets.setValue(u"Description", QStringLiteral("Week"));
        sets.post();
        // Reads the ID the table gave the new set on post, since none was set by hand.
        const int id = sets.asInteger(u"ID");
        for (int i = 0; i < items; ++i) {
            DataSet& rows = schedule.templateItems();
            rows.append();
            // Items are tied to their set by carrying the set's ID in their own ID field; Day
            // numbers them 0, 1, and so on.
            rows.setValue(u"ID", id);
            rows.setValue(u"Day", i);
            rows.post();
        }
        return id;
    }
    int itemsOfSet(int id) {
        int n = 0;
        DataSet& rows = schedule.templateItems();
        // Walks every item row; the comparison adds 1 for each row belonging to set id.
        for (rows.first(); !rows.eof(); rows.next())
            n += rows.asInteger(u"ID") == id;
        return n;
    }
};

} // namespace

class TestEntryDeletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only position, set and tag entries from the panel are accepted; an employee or a source of
    // no kind is refused.
    void onlyPanelEntriesAreTaken_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("employee") << int(DragSource::Kind::EmployeeList) << false;
        QTest::newRow("other data") << int(DragSource::Kind::None) << false;
        QTest::newRow("position") << int(DragSource::Kind::PositionTemplate) << true;
        QTest::newRow("set") << int(DragSource::Kind::TemplateSet) << true;
        QTest::newRow("tag") << int(DragSource::Kind::TagEntry) << true;
    }
    void onlyPanelEntriesAreTaken() {
        QFETCH(int, kind);
        QFETCH(bool, taken);
        DragSource source;
        source.kind = DragSource::Kind(kind);
        QCOMPARE(deleteImageAccepts(source), taken);
        // For refused kinds, also checks that a forced deletion changes nothing: the filtered
        // employee list still counts the one cook.
        if (!taken) {
            Kitchen k;
            QCOMPARE(deleteDroppedEntry(k.schedule, k.placing, source).outcome,
                     EntryDeletion::Outcome::Refused);
            QCOMPARE(k.schedule.employees().recordCount(), 1);
        }
    }

    void tagIsMarkedDeletedAndKept() {
        Kitchen k;
        const auto result =
            deleteDroppedEntry(k.schedule, k.placing, DragSource::tagEntry(k.tagId, 22));
        QCOMPARE(result.outcome, EntryDeletion::Outcome::TagDeleted);
        // The record count stays at 1 because the tag row is kept and only its deleted mark is
        // set.
        QCOMPARE(k.schedule.tags().recordCount(), 1);
        QVERIFY(readTag(k.schedule.tags(), k.tagId)->deleted);
    }

    void setGoesWithItsItemsOnly() {
        Kitchen k;
        // Starting a set drag sets LoadTemplateSet; the checks below show that deleting the set
        // clears it again.
        k.placing.dragStarted(DragSource::templateSet(k.firstSet));
        QVERIFY(k.placing.LoadTemplateSet);
        const auto result =
            deleteDroppedEntry(k.schedule, k.placing, DragSource::templateSet(k.firstSet));
        QCOMPARE(result.outcome, EntryDeletion::Outcome::SetDeleted);
        QVERIFY(!k.placing.LoadTemplateSet);
        // locate finding no row with this ID means the set's own row is gone.
        QVERIFY(!k.schedule.templates().locate(u"ID", k.firstSet));
        QCOMPARE(k.itemsOfSet(k.firstSet), 0);
        QCOMPARE(k.itemsOfSet(k.secondSet), 1);
    }

    void positionOfAListedEmployeeStays() {
        Kitchen k;
        const auto result =
            deleteDroppedEntry(k.schedule, k.placing, DragSource::positionTemplate("Cook"));
        // Employee 1 is a cook and visible in the list, so the position is refused with the
        // message below and the list is unchanged.
        QCOMPARE(result.outcome, EntryDeletion::Outcome::PositionInUse);
        QCOMPARE(result.message, QStringLiteral("All Employees with Cook Position must be changed "
                                                "before you can delete this position."));
        QCOMPARE(k.schedule.positions(), (QStringList{"Cook", "Waiter", "Host"}));
    }

    void positionOfATerminatedEmployeeGoes() {
        // Only the list's current view counts: the terminated waiter does not hold the position.
        // A set press left over from an earlier drag does not make the entry a set.
        Kitchen k;
        // A set flag left over from an earlier drag must not turn this position drop into a set
        // deletion.
        k.placing.LoadTemplateSet = true;
        const auto result =
            deleteDroppedEntry(k.schedule, k.placing, DragSource::positionTemplate("Waiter"));
        QCOMPARE(result.outcome, EntryDeletion::Outcome::PositionRemoved);
        QCOMPARE(k.schedule.positions(), (QStringList{"Cook", "Host"}));
        // Both items of the first set remain, which shows no set was deleted.
        QCOMPARE(k.itemsOfSet(k.firstSet), 2);
    }
};

QTEST_GUILESS_MAIN(TestEntryDeletion)
#include "tst_entrydeletion.moc"
