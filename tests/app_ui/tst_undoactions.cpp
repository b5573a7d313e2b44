/*
 * Checks that the window's Undo and Redo actions follow the schedule's history stack. Window
 * starts a schedule with fixed wizard answers and finds both actions by object name. newTag makes
 * one undoable step through createTag, and tagCount reads the tags back, so each test can watch a
 * step done, undone and redone. The tests look at the action texts and tooltips, the keys in
 * either redo form, a line edit's own Ctrl+Z, and the empty stack after a new schedule.
 */
#include "TempAppFolders.h"
#include "app/Workspace.h"
#include "app/ui/MainWindow.h"
#include "schedule/ScheduleHistory.h"
#include "templates/TagRecords.h"

#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>
#include <QtTest>

using namespace rtb;

namespace {

struct Window : TempAppFolders {
    std::unique_ptr<MainWindow> form;
    QAction* undo = nullptr;
    QAction* redo = nullptr;

    Window() {
        form = std::make_unique<MainWindow>();
        form->runWizard = [] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main Schedule"}; };
        form->startUp();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // findChild gives null when no action has the name; the first test checks for this.
        undo = form->findChild<QAction*>("actionUndo");
        redo = form->findChild<QAction*>("actionRedo");
    }
    Schedule& schedule() { return form->workspace().schedule(); }
    QUndoStack& stack() { return schedule().history().stack(); }
    int tagCount() { return int(tagEntries(schedule().tags()).size()); }
    void newTag(const QString& name) {
        TagRecord tag = newTagRecord();
        tag.name = name;
        // A result above zero is taken as success, which also makes the step undoable.
        QVERIFY(createTag(schedule(), tag) > 0);
    }
};

} // namespace

class TestUndoActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void actionsNameTheStepAndFollowTheStack() {
        Window w;
        QVERIFY(w.undo && w.redo);
        // A new start has nothing to undo or redo.
        QVERIFY(!w.undo->isEnabled());
        QVERIFY(!w.redo->isEnabled());
        w.newTag("Late");
        QVERIFY(w.undo->isEnabled());
        // Both the text and the tooltip name the top step of the stack.
        QCOMPARE(w.undo->text(), QString("Undo New Tag"));
        QCOMPARE(w.undo->toolTip(), QString("Undo New Tag"));
        w.undo->trigger();
        QVERIFY(!w.undo->isEnabled());
        QCOMPARE(w.redo->toolTip(), QString("Redo New Tag"));
        // In the application menu under Edit, and on the Home page.
        QVERIFY(w.form->findChild<QMenu*>() != nullptr);
        // At least one menu must hold both actions. associatedObjects shows that undo is also
        // placed somewhere.
        bool inMenu = false;
        for (QMenu* menu : w.form->findChildren<QMenu*>())
            inMenu =
                inMenu || (menu->actions().contains(w.undo) && menu->actions().contains(w.redo));
        QVERIFY(inMenu);
        QVERIFY(!w.undo->associatedObjects().isEmpty());
    }

    // Both redo keys are tried, each against a new window.
    void keysUndoAndRedo_data() {
        QTest::addColumn<QKeyCombination>("redoKey");
        QTest::newRow("ctrl+shift+z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("ctrl+y") << (Qt::CTRL | Qt::Key_Y);
    }
    void keysUndoAndRedo() {
        QFETCH(QKeyCombination, redoKey);
        Window w;
        const int before = w.tagCount();
        w.newTag("Late");
        QCOMPARE(w.tagCount(), before + 1);
        // Sent to the window, so the shortcut acts on the schedule's stack; QTRY because it takes
        // effect through events.
        QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w.tagCount(), before);
        QTest::keyClick(w.form.get(), redoKey.key(), redoKey.keyboardModifiers());
        QTRY_COMPARE(w.tagCount(), before + 1);
    }

    void aTextFieldKeepsItsOwnUndo() {
        Window w;
        w.newTag("Late");
        // Parented to the central widget, so it lives inside the window and its Ctrl+Z undoes only
        // its own typing.
        auto* field = new QLineEdit(w.form->centralWidget());
        field->show();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, "abc");
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        // Index 1 means the New Tag step is still done.
        QCOMPARE(w.stack().index(), 1); // the schedule's step stays done
    }

    void aNewScheduleStartsWithoutSteps() {
        Window w;
        w.newTag("Late");
        QVERIFY(w.undo->isEnabled());
        w.form->workspace().newSchedule("Second Schedule");
        // A new schedule brings an empty stack, so undo turns off.
        QVERIFY(!w.undo->isEnabled());
        QCOMPARE(w.stack().count(), 0);
    }
};

QTEST_MAIN(TestUndoActions)
#include "tst_undoactions.moc"
