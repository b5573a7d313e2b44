/*
 * Checks that each user action on the schedule becomes exactly one undo step with the expected
 * text, and that undo and redo bring the schedule's snapshot back row for row. UndoFixture builds
 * a board with two employees, a shift, an open slot, a tag and a saved template set. It then
 * empties the history so that each test sees only its own steps. run() performs one named action
 * through the placing, board, tag, template-set or employee-command calls. Further tests cover
 * several steps unwound and replayed, view changes that add no step, the stack being emptied on
 * open or close, and an undo whose row has vanished.
 */
#include "board/ItemDrops.h"
#include "board/PlacingFixture.h"
#include "schedule/ScheduleHistory.h"
#include "staff/EmployeeCommands.h"
#include "staff/EmployeeDialogLogic.h"
#include "staff/PositionFilters.h"
#include "staff/StaffFixture.h"
#include "support/ScheduleSnapshot.h"
#include "templates/EntryDeletion.h"
#include "templates/TagRecords.h"
#include "templates/TemplateSets.h"

#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// A board with two employees, a shift of the first, an open slot, a tag and a template set,
// and the employee commands answered by the test.
struct UndoFixture : PlacingFixture {
    // Answers the dialogs that the employee commands open; run() sets its employeeDialog or
    // terminationDialog callback before each command that needs one.
    PromptRecorder prompts;
    // These members are built in declaration order and each takes the ones above it, so moving one
    // of them up would hand a constructor an object that is not built yet.
    PositionFilters filters{schedule, prompts};
    EmployeeDialogLogic dialog{schedule, filters, prompts, prompts};
    EmployeeCommands commands{emp, dialog, prompts};
    // IDs filled in by the constructor and used by run() as the targets of its actions.
    int shift = 0;
    int slot = 0;
    int tagId = 0;
    int setId = 0;

    UndoFixture() {
        addEmp(1);
        addEmp(2, QStringLiteral("Waiter"));
        // A Monday shift from 9 to 17, so employee 1 starts with 8 hours;
        // severalStepsBackToTheStartAndForwardToTheEnd checks that value after undoing everything.
        shift = addShift(1, at(monday(), 9), at(monday(), 17));
        // Dropping a position template on column 1 at 20 places an open slot, an item with no
        // employee, which the "fill" step later fills.
        const DragSource slotSource = DragSource::positionTemplate(QStringLiteral("Cook"));
        placing->dragStarted(slotSource);
        placing->dropOnCell(slotSource, 1, 20);
        // The board holds only the shift and the slot just placed, so the one item with employeeId
        // -1 is the slot.
        for (const PlannerItem& item : model().items())
            if (item.employeeId == -1)
                slot = item.id;
        TagRecord tag = newTagRecord();
        tag.note = QStringLiteral("Bring keys");
        tagId = createTag(schedule, tag);
        // Saved from the board as it stands; the "layout" and "deleteset" steps act on this set.
        setId = *saveTemplateSet(schedule, model(), QStringLiteral("Set A"), {});
        // Creating the tag and saving the set push steps; without this clear, every stack.count()
        // check would also count them.
        history().stack().clear(); // the fixture is where every test starts
    }

    ScheduleHistory& history() { return schedule.history(); }

    // Each branch carries out one user action. A failed QVERIFY or QFAIL inside leaves only this
    // function, so callers check QTest::currentTestFailed() afterwards.
    void run(const QString& kind) {
        if (kind == u"place") {
            dropEmployee(2, 2, 16);
        } else if (kind == u"slot") {
            const DragSource src = DragSource::positionTemplate(QStringLiteral("Waiter"));
            placing->dragStarted(src);
            placing->dropOnCell(src, 3, 12);
        } else if (kind == u"fill") {
            emp.locate(u"ID", 2);
            const DragSource src = DragSource::employee(2);
            const PlannerItem* over = model().itemById(slot);
            placing->dragStarted(src);
            // Dragging over the slot item makes the drop below fill that slot with employee 2
            // rather than place a new shift.
            placing->dragOver(src, true, over);
            // Same cell as the slot (column 1, 20), together with the slot's key as the item
            // dropped on.
            placing->drop(src, 1, 20, over->key);
        } else if (kind == u"move") {
            board->moveItem(shift, 2, 20);
        } else if (kind == u"resize") {
            const int begin = model().itemPos(*model().itemById(shift));
            board->resizeItem(shift, 18, 30 + begin * 0);
        } else if (kind == u"edit") {
            // Starts from the shift's current editor values, so only start, end and subject
            // change.
            ItemEditValues v = board->editValues(*model().itemById(shift));
            v.start = QTime(7, 30);
            v.end = QTime(19, 15);
            v.subject = QStringLiteral("Early");
            board->editItem(shift, v);
        } else if (kind == u"delete") {
            board->deleteItem(shift);
        } else if (kind == u"insert") {
            // Selects column 4 from 10 to 14, the range the blank item is inserted into.
            model().setCellSelection(4, 10, 14);
            board->insertBlankItem();
        } else if (kind == u"cut") {
            board->itemSelected(shift);
            QVERIFY(placing->cutItem());
        } else if (kind == u"paste") {
            board->itemSelected(shift);
            // Copies the selected shift and pastes the copy into column 5 from 20 to 22, leaving
            // the original in place.
            const QByteArray copy = *placing->copyItem();
            model().setCellSelection(5, 20, 22);
            QVERIFY(placing->pasteItem(copy));
        } else if (kind == u"tag") {
            dropOnItem(*board, DragSource::tagEntry(tagId, kFirstTagImage), shift);
        } else if (kind == u"layout") {
            const DragSource src = DragSource::templateSet(setId);
            placing->dragStarted(src);
            // Lays the fixture's set out from column 3.
            placing->dropOnCell(src, 3, 10);
        } else if (kind == u"saveset") {
            saveTemplateSet(schedule, model(), QStringLiteral("Set B"), QStringLiteral("B"));
        } else if (kind == u"deleteset") {
            QVERIFY(deleteTemplateSet(schedule, setId));
        } else if (kind == u"newtag") {
            TagRecord tag = newTagRecord();
            tag.name = QStringLiteral("Late");
            createTag(schedule, tag);
        } else if (kind == u"edittag") {
            TagRecord tag = *readTag(tags, tagId);
            tag.description = QStringLiteral("Changed");
            QVERIFY(editTag(schedule, tagId, tag));
        } else if (kind == u"deletetag") {
            QVERIFY(deleteTag(schedule, tagId));
        } else if (kind == u"addemp") {
            // The callback fills the dialog's fields and returns true as the user's OK.
            prompts.employeeDialog = [this] {
                dialog.setField("FName", QStringLiteral("Ann"));
                dialog.setField("LName", QStringLiteral("Lee"));
                dialog.setField("Level", QStringLiteral("Chef")); // a new position as well
                dialog.setField("ID", 7);
                return true;
            };
            commands.addEmployee();
        } else if (kind == u"editemp") {
            emp.locate(u"ID", 1);
            prompts.employeeDialog = [this] {
                dialog.setField("LName", QStringLiteral("Long"));
                return true;
            };
            commands.editEmployee();
        } else if (kind == u"terminate") {
            emp.locate(u"ID", 1);
            // Answers the termination prompt with an end date and a reason.
            prompts.terminationDialog = [](const QString&, const QString&) {
                return std::optional<Termination>({QDate(2014, 4, 30), QStringLiteral("Moved")});
            };
            commands.terminateEmployee();
        } else if (kind == u"deleteposition") {
            // "Host" must be a position that can be removed outright, because the outcome is
            // checked to be PositionRemoved.
            const EntryDeletion done = deleteDroppedEntry(
                schedule, *placing, DragSource::positionTemplate(QStringLiteral("Host")));
            QCOMPARE(done.outcome, EntryDeletion::Outcome::PositionRemoved);
        } else {
            // An unrecognised kind fails the row instead of passing with no step.
            QFAIL("unknown step");
        }
    }
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a run() step and the exact undoText that its single step must carry.
    void everyStepUndoesAndRedoesExactly_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("place shift") << "place"
                                     << "Place Shift (F2 L2)";
        QTest::newRow("place open slot") << "slot"
                                         << "Place Open Slot";
        QTest::newRow("fill slot") << "fill"
                                   << "Fill Slot (F2 L2)";
        QTest::newRow("move shift") << "move"
                                    << "Move Shift (F1 L1)";
        QTest::newRow("resize shift") << "resize"
                                      << "Resize Shift (F1 L1)";
        QTest::newRow("edit shift") << "edit"
                                    << "Edit Shift (F1 L1)";
        QTest::newRow("delete shift") << "delete"
                                      << "Delete Shift (F1 L1)";
        QTest::newRow("insert shift") << "insert"
                                      << "Insert Shift";
        QTest::newRow("cut shift") << "cut"
                                   << "Cut Shift (F1 L1)";
        QTest::newRow("paste shift") << "paste"
                                     << "Paste Shift (F1 L1)";
        QTest::newRow("apply tag") << "tag"
                                   << "Apply Tag (F1 L1)";
        QTest::newRow("lay out set") << "layout"
                                     << "Lay Out Template Set";
        QTest::newRow("save set") << "saveset"
                                  << "Save Template Set";
        QTest::newRow("delete set") << "deleteset"
                                    << "Delete Template Set";
        QTest::newRow("new tag") << "newtag"
                                 << "New Tag";
        QTest::newRow("edit tag") << "edittag"
                                  << "Edit Tag";
        QTest::newRow("delete tag") << "deletetag"
                                    << "Delete Tag";
        QTest::newRow("add employee") << "addemp"
                                      << "Add Employee";
        QTest::newRow("edit employee") << "editemp"
                                       << "Edit Employee (F1 L1)";
        QTest::newRow("terminate employee") << "terminate"
                                            << "Terminate Employee (F1 L1)";
        QTest::newRow("delete position") << "deleteposition"
                                         << "Delete Position";
    }
    void everyStepUndoesAndRedoesExactly() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        UndoFixture f;
        const QStringList before = snapshot(f.schedule);
        f.run(kind);
        // A failure inside run() only returned from run(), so the test stops here.
        if (QTest::currentTestFailed())
            return;
        const QStringList after = snapshot(f.schedule);
        // A step that changed nothing would pass the undo checks trivially.
        QVERIFY(after != before);
        QUndoStack& stack = f.history().stack();
        QCOMPARE(stack.count(), 1); // one user action, one step
        QCOMPARE(stack.undoText(), text);

        // Undo, redo, then undo again shows that redo rebuilds the same state and that the step
        // can be undone a second time.
        stack.undo();
        QCOMPARE(snapshot(f.schedule), before);
        stack.redo();
        QCOMPARE(snapshot(f.schedule), after);
        stack.undo();
        QCOMPARE(snapshot(f.schedule), before);
        // After the undo the board holds only the fixture's shift and slot, so the view follows
        // the restored rows.
        QCOMPARE(f.model().items().size(), size_t(2)); // the board shows the restored rows
    }

    void severalStepsBackToTheStartAndForwardToTheEnd() {
        UndoFixture f;
        const QStringList start = snapshot(f.schedule);
        // Order matters: "fill" uses the slot, and "cut" acts last on the shift that was moved,
        // tagged and resized.
        const QStringList kinds{"place", "move", "tag", "fill", "edittag", "resize", "cut"};
        for (const QString& kind : kinds)
            f.run(kind);
        const QStringList end = snapshot(f.schedule);
        QUndoStack& stack = f.history().stack();
        QCOMPARE(stack.count(), int(kinds.size()));
        while (stack.canUndo())
            stack.undo();
        QCOMPARE(snapshot(f.schedule), start);
        // 9 to 17 gives 8 hours, which the hours table must be back to after undoing all seven
        // steps.
        QCOMPARE(f.hoursOf(1), 8.0f);
        while (stack.canRedo())
            stack.redo();
        QCOMPARE(snapshot(f.schedule), end);
    }

    // Cancelling the editor puts an hours row that drifted from its shift right again: a step
    // of its own, named for the shift's employee.
    void cancelledEditThatChangesTheHoursIsAStep() {
        UndoFixture f;
        const PlannerItem& item = *f.model().itemById(f.shift);
        // The edit below changes the current row of the hours table, which must be the shift's row
        // that hoursRowOf finds.
        QVERIFY(f.hoursRowOf(item.key));
        f.hours.edit();
        // 5 hours no longer matches the shift's 8.
        f.hours.setValue(u"Hours", 5.0);
        f.hours.post();
        const QStringList drifted = snapshot(f.schedule);
        // Ending the edit with the shift's own times is the cancel path; it still writes the hours
        // back, so it pushes a step.
        f.board->endItemEdit(item.key, item.startTime(), item.endTime());
        QUndoStack& stack = f.history().stack();
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Edit Shift (F1 L1)"));
        stack.undo();
        // Undo goes back to the drifted value, so the step covers only the hours correction.
        QCOMPARE(snapshot(f.schedule), drifted);
    }

    // Moving a week, the hours view, the style, a cell click and a selection must all leave the
    // stack empty.
    void viewsAndNavigationAreNoSteps() {
        UndoFixture f;
        f.board->forwardAWeek();
        f.board->setHoursByView(true);
        f.board->changeStyle(2);
        f.placing->cellClicked(); // availability marks
        f.board->itemSelected(f.shift);
        QCOMPARE(f.history().stack().count(), 0);
    }

    void openingAndClosingForgetTheSteps_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("opened") << false;
        QTest::newRow("closed") << true;
    }
    // Both markClosed and markOpened must empty a stack that holds a step.
    void openingAndClosingForgetTheSteps() {
        QFETCH(bool, close);
        UndoFixture f;
        f.run(QStringLiteral("move"));
        QVERIFY(f.history().stack().canUndo());
        if (close)
            f.schedule.markClosed();
        else
            f.schedule.markOpened();
        QCOMPARE(f.history().stack().count(), 0);
    }

    void aRowNoLongerThereClearsTheHistory() {
        UndoFixture f;
        // The new tag's row is removed below without the history knowing, so undoing "New Tag" has
        // nothing to act on.
        f.run(QStringLiteral("newtag"));
        // Changed behind the history's back: the new tag's row is gone.
        f.tags.last();
        f.tags.remove();
        QSignalSpy failed(&f.history(), &ScheduleHistory::failed);
        const QStringList before = snapshot(f.schedule);
        f.history().stack().undo();
        // The failed undo emits failed once and leaves every table as it was.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(snapshot(f.schedule), before);
        // QTRY_COMPARE keeps the event loop running while it retries, so the history may be
        // cleared after undo() has returned.
        QTRY_COMPARE(f.history().stack().count(), 0);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
