/*
 * Checks the planner's Cut, Copy and Paste commands through the real system clipboard. Board puts
 * a PlannerWidget inside a window and builds PlannerEditCommands on the fixture's placing object.
 * It clears the clipboard first, so content left over from an earlier test cannot enable Paste.
 * The tests check each action's text, tooltip and ribbon group. They check that enabled states
 * follow the selection and what the clipboard holds. They check what cut and paste do to the plan
 * records, the hours records and the employees' hour totals.
 */
#include "board/PlacingFixture.h"
#include "board/ui/PlannerEditCommands.h"
#include "board/ui/PlannerWidget.h"
#include "data/MimeTypes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday();

struct Board {
    PlacingFixture f;
    QWidget window;
    // Created with new, then owned by window once the layout adds it.
    PlannerWidget* planner = new PlannerWidget(*f.board);
    PlannerEditCommands commands{*f.placing, &window};

    Board() {
        // The clipboard is shared with every other test and program, so it starts empty here.
        QApplication::clipboard()->clear();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(planner);
    }
    // Shows the window and answers whether it came on screen; each test checks this first,
    // since a check in the constructor could not stop the test.
    [[nodiscard]] bool show() {
        window.resize(900, 700);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QAction* action(const char* name) { return commands.action(name); }
    void click(QPoint at) { QTest::mouseClick(planner, Qt::LeftButton, {}, at); }
};

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void commandsAsTheRibbonShowsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("cut") << "PlannerCut1"
                             << "&Cut Planner Item"
                             << "<b>Cut</b><br>Cut a scheduled item from the schedule.";
        QTest::newRow("copy") << "PlannerCopy1"
                              << "C&opy Planner Item"
                              << "<b>Copy</b><br>Copy a scheduled item from the schedule.";
        QTest::newRow("paste") << "PlannerPaste1"
                               << "&Paste Planner Item"
                               << "<b>Paste</b><br>Paste an item to the schedule.";
    }
    void commandsAsTheRibbonShowsThem() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        Board b;
        QVERIFY(b.show());
        QAction* a = b.commands.action(name);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        QCOMPARE(a->toolTip(), tip);
        // The help context number is compared as the action stores it.
        QCOMPARE(a->property("helpContext").toInt(), 560);
        bool inGroup = false;
        // Any entry that pairs this action with the edit group sets the flag; the other entries
        // cannot clear it again.
        for (const RibbonEntry& e : b.commands.entries())
            inGroup |= e.action == a && e.group == QLatin1String("RGPlannerEdit");
        QVERIFY(inGroup);
    }

    void cutAndPasteThroughTheSystemClipboard() {
        Board b;
        QVERIFY(b.show());
        b.f.addEmp(1);
        b.f.addEmp(2);
        // Day 1, row 18 is Tuesday 09:00. The check below shows the dropped shift counts 8 hours.
        b.f.dropEmployee(1, 1, 18); // Tuesday 09:00
        b.f.board->calculateHours();
        QCOMPARE(b.f.hoursOf(1), 8.0f);
        // With nothing selected and nothing on the clipboard, all three commands start disabled.
        QVERIFY(!b.action("PlannerCut1")->isEnabled());
        QVERIFY(!b.action("PlannerCopy1")->isEnabled());
        QVERIFY(!b.action("PlannerPaste1")->isEnabled());

        const PlannerItem* shift = b.f.itemOf(1);
        b.click(b.planner->boxOf(shift->id).center().toPoint());
        QTRY_VERIFY(b.action("PlannerCut1")->isEnabled());
        QVERIFY(b.action("PlannerCopy1")->isEnabled());
        // The key is copied now because the cut removes the item, and the shift pointer is not
        // used after that.
        const QString oldKey = shift->key;

        b.action("PlannerCut1")->trigger();
        QVERIFY(!b.f.itemOf(1));
        QCOMPARE(b.f.hoursOf(1), 0.0f);
        QCOMPARE(b.f.hours.recordCount(), 0);
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(MimeTypes::kBoardItem));
        QTRY_VERIFY(b.action("PlannerPaste1")->isEnabled());
        // Cut is disabled again because the cut item no longer exists to be selected.
        QVERIFY(!b.action("PlannerCut1")->isEnabled());

        // Clicking the cell selects where the paste lands: Thursday 10:00.
        b.click(b.planner->cellPoint(3, 20)); // Thursday 10:00
        b.action("PlannerPaste1")->trigger();
        const PlannerItem* pasted = b.f.itemOf(1);
        QVERIFY(pasted);
        // A fresh key shows that paste creates a new record rather than restoring the cut one.
        QVERIFY(pasted->key != oldKey);
        QCOMPARE(fromOleDateTime(pasted->startTime()), QDateTime(kMon.addDays(3), QTime(10, 0)));
        QVERIFY(b.f.hoursRowOf(pasted->key));
        QCOMPARE(b.f.hoursOf(1), 8.0f);
        // The clipboard still holds the item: it may be pasted again.
        QVERIFY(b.action("PlannerPaste1")->isEnabled());
    }

    void pasteFollowsWhatTheClipboardHolds() {
        Board b;
        QVERIFY(b.show());
        b.f.addEmp(1);
        QApplication::clipboard()->setText("Text of another program");
        QTRY_VERIFY(!b.action("PlannerPaste1")->isEnabled());
        auto* damaged = new QMimeData;
        damaged->setData(MimeTypes::kBoardItem, "{not json");
        // QClipboard takes ownership of the mime data. The format is right but the JSON is broken,
        // and this still must not enable Paste.
        QApplication::clipboard()->setMimeData(damaged);
        QTRY_VERIFY(!b.action("PlannerPaste1")->isEnabled());
        // Calling the slot directly shows that broken clipboard data adds no plan or hours record.
        b.commands.pasteItem(); // reached anyway: nothing happens
        QCOMPARE(b.f.plan.recordCount(), 0);
        QCOMPARE(b.f.hours.recordCount(), 0);

        b.f.dropEmployee(1, 0, 18);
        b.click(b.planner->boxOf(b.f.itemOf(1)->id).center().toPoint());
        b.action("PlannerCopy1")->trigger();
        QTRY_VERIFY(b.action("PlannerPaste1")->isEnabled());
        QCOMPARE(int(b.f.model().items().size()), 1); // copy changes nothing
        QCOMPARE(b.f.hours.recordCount(), 1);
        // Any new clipboard content without the board item format disables Paste again.
        QApplication::clipboard()->setText("replaced");
        QTRY_VERIFY(!b.action("PlannerPaste1")->isEnabled());
    }
};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
