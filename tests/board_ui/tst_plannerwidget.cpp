/*
 * Exercises PlannerWidget with the mouse and keyboard as a user would, through Screen. Screen is a
 * BoardScreen whose fixture f and widget w the tests use. Each test adds shifts through the
 * fixture and acts with synthetic mouse or key events. It then checks the plan table (StartTime,
 * EndTime), the hours table (Date, DateEnd, Hours) and the employee's total. Editor tests replace
 * runEditor so no modal dialog blocks the test. Clock::setNow fixes the time used for the
 * past-date warning until Clock::reset.
 */
#include "board/ui/ItemEditorDialog.h"
#include "board/ui/PlannerWidget.h"
#include "board_ui/BoardScreen.h"

#include <QDateEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday();

// The board on screen, started, scrolled so that 08:00 is the top row.
struct Screen : BoardScreen {
    // startUp must run before any shift is added or drawn.
    Screen() { f.board->startUp(); }
    // Drags with the left button from `from` to `to` in a few steps.
    void drag(QPoint from, QPoint to) {
        // A press, four moves and a release make the widget see a real drag past its threshold.
        // Each move holds the left button in buttons() with NoButton as the event button, as mouse
        // moves report it.
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i) {
            // From (100, 100) to (100, 180) the moves reach y = 120, 140, 160, then 180.
            const QPoint p = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&w, &move);
        }
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, to);
    }
};

} // namespace

class TestPlannerWidget : public QObject {
    Q_OBJECT

private slots:
    void dragMovesTheShift() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        const QRectF box = s.w.boxOf(item);
        QVERIFY(!box.isEmpty());
        // Hold the item 30 pixels below its top and drop it so its top is Wednesday 10:00.
        const QPoint grab(int(box.center().x()), int(box.top()) + 30);
        // The grab offset of 30 px is kept, and the 8-hour length is kept, so the shift ends at
        // 18:00.
        s.drag(grab, s.w.cellPoint(2, 20, 30));
        QTRY_VERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Date"), at(kMon.addDays(2), 10));
        QCOMPARE(s.f.hours.asFloat(u"DateEnd"), at(kMon.addDays(2), 18));
        QCOMPARE(s.f.hours.asFloat(u"Hours"), 8.0);
        QVERIFY(s.f.plan.locate(u"Key", key));
        QCOMPARE(s.f.plan.asFloat(u"StartTime"), at(kMon.addDays(2), 10));
        QCOMPARE(s.f.hoursOf(1), 8.0f);
    }

    // Let go off the cells (on the ribbon above, below the board, over the day headers or
    // the time axis), a drag changes nothing.
    void dragOffTheBoardIsCancelled_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("above the board") << "above";
        QTest::newRow("below the board") << "below";
        QTest::newRow("right of the board") << "right";
        QTest::newRow("day headers") << "headers";
        QTest::newRow("time axis") << "axis";
    }
    void dragOffTheBoardIsCancelled() {
        QFETCH(QString, where);
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        const QRectF box = s.w.boxOf(item);
        const QPoint grab(int(box.center().x()), int(box.top()) + 30);
        const int x = s.w.cellPoint(2, 20).x();
        // Each target lies outside the cells. "headers" is just inside the title band, and "axis"
        // is half way across the time axis.
        const QPoint to = where == "above"   ? QPoint(x, -40)
                          : where == "below" ? QPoint(x, s.w.height() + 40)
                          : where == "right" ? QPoint(s.w.width() + 40, grab.y() + 60)
                          : where == "headers"
                              ? QPoint(x, PlannerWidget::kTitleHeight + 4)
                              : QPoint(PlannerWidget::kAxisWidth / 2, grab.y() + 60);
        // The drop point is confirmed as no hit first. A target that landed on a cell would fail
        // here instead of giving a misleading result.
        QCOMPARE(s.w.hitAt(to).kind, HitKind::None);
        s.drag(grab, to);
        QVERIFY(s.f.plan.locate(u"Key", key));
        QCOMPARE(s.f.plan.asFloat(u"StartTime"), at(kMon, 9));
        QCOMPARE(s.f.plan.asFloat(u"EndTime"), at(kMon, 17));
        QVERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Date"), at(kMon, 9));
        QCOMPARE(s.f.hoursOf(1), 8.0f);
        // The board takes the next drag as usual.
        s.drag(grab, s.w.cellPoint(2, 20, 30));
        QVERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Date"), at(kMon.addDays(2), 10));
    }

    void dragBelowTheThresholdMovesNothing() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QRectF box = s.w.boxOf(item);
        const QPoint grab(int(box.center().x()), int(box.top()) + 30);
        // A one-pixel move stays below the drag threshold: the press only selects the item.
        s.drag(grab, grab + QPoint(1, 1));
        QVERIFY(s.f.plan.locate(u"Key", s.f.item(item)->key));
        QCOMPARE(s.f.plan.asFloat(u"StartTime"), at(kMon, 9));
        QCOMPARE(s.f.model().selectedId(), item); // the press selected it
        QVERIFY(s.f.item(item)->showDeleteButton);
    }

    void dragBottomEdgeResizes() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        const QRectF box = s.w.boxOf(item);
        // Two pixels above the bottom edge falls inside the resize zone.
        const QPoint edge(int(box.center().x()), int(box.bottom()) - 2);
        QCOMPARE(s.w.hitAt(edge).kind, HitKind::ResizeBottom);
        // Row 38 is 19:00 with half-hour rows. Ending at 19:00 instead of 17:00 gives 10 hours.
        s.drag(edge, s.w.cellPoint(0, 38, 0)); // 19:00
        QTRY_VERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Hours"), 10.0);
        QVERIFY(s.f.plan.locate(u"Key", key));
        QCOMPARE(s.f.plan.asFloat(u"EndTime"), at(kMon, 19));
        QCOMPARE(s.f.hoursOf(1), 10.0f);
    }

    void dragTopEdgeResizes() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QRectF box = s.w.boxOf(item);
        // One pixel below the top edge hits the top resize zone.
        const QPoint edge(int(box.center().x()), int(box.top()) + 1);
        QCOMPARE(s.w.hitAt(edge).kind, HitKind::ResizeTop);
        // Row 22 is 11:00. Starting at 11:00 with the end still at 17:00 leaves 6 hours.
        s.drag(edge, s.w.cellPoint(0, 22, 0)); // 11:00
        QTRY_COMPARE(s.f.hoursOf(1), 6.0f);
        QVERIFY(s.f.plan.locate(u"Key", s.f.item(item)->key));
        QCOMPARE(s.f.plan.asFloat(u"StartTime"), at(kMon, 11));
    }

    void deleteKeyAndShiftDelete() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        const QRectF box = s.w.boxOf(item);
        QTest::mouseClick(&s.w, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(box.center().x()), int(box.center().y())));
        // Shift+Delete must leave the item in place; only the plain Delete below removes it.
        QTest::keyClick(&s.w, Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(s.f.plan.locate(u"Key", key));
        // Plain Delete removes the plan record, its hours row and the model item, and drops the
        // employee's total to zero.
        QTest::keyClick(&s.w, Qt::Key_Delete);
        QTRY_VERIFY(!s.f.plan.locate(u"Key", key));
        QVERIFY(!s.f.hoursRowOf(key));
        QVERIFY(s.f.model().items().empty());
        QCOMPARE(s.f.hoursOf(1), 0.0f);
    }

    void deleteButtonOfTheSelectedItem() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        const QRectF box = s.w.boxOf(item);
        // The first click on the button's place only selects the item. The hit check then shows
        // the button is live, and the second click deletes.
        const QPoint button = deleteButtonRect(box).center().toPoint();
        QTest::mouseClick(&s.w, Qt::LeftButton, Qt::NoModifier, button); // selects it
        QVERIFY(s.f.plan.locate(u"Key", key));
        QCOMPARE(s.w.hitAt(button).kind, HitKind::DeleteButton);
        QTest::mouseClick(&s.w, Qt::LeftButton, Qt::NoModifier, button);
        QTRY_VERIFY(!s.f.plan.locate(u"Key", key));
    }

    void insertKeyAddsABlankItemOverTheSelectedCells() {
        Screen s;
        QVERIFY(s.show());
        // Dragging over rows 20 to 23 selects them. selEnd is one past the last row, so the span
        // is 10:00 to 12:00.
        s.drag(s.w.cellPoint(1, 20), s.w.cellPoint(1, 23)); // Tuesday 10:00 to 12:00
        QCOMPARE(s.f.model().selBegin(), 20);
        QCOMPARE(s.f.model().selEnd(), 24);
        QTest::keyClick(&s.w, Qt::Key_Insert);
        QTRY_COMPARE(s.f.plan.recordCount(), 1);
        s.f.plan.first();
        QCOMPARE(s.f.plan.asFloat(u"StartTime"), at(kMon.addDays(1), 10));
        QCOMPARE(s.f.plan.asFloat(u"EndTime"), at(kMon.addDays(1), 12));
        // An item made this way has employee id 0 and gets no hours record.
        QCOMPARE(s.f.plan.asInteger(u"EmpID"), 0);
        QCOMPARE(s.f.hours.recordCount(), 0);
    }

    void doubleClickOpensTheEditor() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        int opened = 0;
        // The replacement editor returns 17:00 to 01:00. An end before the start is read as the
        // next day, which gives EndTime Tuesday 01:00 and 8 hours.
        s.w.runEditor = [&](ItemEditValues& v, QWidget*) {
            ++opened;
            v.start = QTime(17, 0);
            v.end = QTime(1, 0);
            return true;
        };
        const QPoint inside = s.w.boxOf(item).center().toPoint();
        QTest::mouseDClick(&s.w, Qt::LeftButton, Qt::NoModifier, inside);
        QTRY_COMPARE(opened, 1);
        QVERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Hours"), 8.0);
        QVERIFY(s.f.plan.locate(u"Key", key));
        QCOMPARE(s.f.plan.asFloat(u"EndTime"), at(kMon.addDays(1), 1));
        QCOMPARE(s.f.board->editorUse(), BoardController::EditorUse::DblClick);
    }

    void cancelledEditorLeavesTheHoursRow() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const QString key = s.f.item(item)->key;
        // Returning false stands for a cancelled editor. The changed end of 20:00 must not reach
        // the hours row.
        s.w.runEditor = [](ItemEditValues& v, QWidget*) {
            v.end = QTime(20, 0);
            return false;
        };
        QTest::mouseDClick(&s.w, Qt::LeftButton, Qt::NoModifier,
                           s.w.boxOf(item).center().toPoint());
        QVERIFY(s.f.hoursRowOf(key));
        QCOMPARE(s.f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(s.f.hours.asFloat(u"DateEnd"), at(kMon, 17));
    }

    void editorDialogFieldsAndPastWarning() {
        // "Now" is Wednesday 10:00. The 09:00 start on that day is in the past, 11:00 is not, and
        // the day before is past again.
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        ItemEditorDialog d;
        ItemEditValues v;
        v.subject = "Opening";
        v.date = QDate(2014, 4, 16);
        v.start = QTime(9, 0);
        v.end = QTime(17, 0);
        // The newline in the notes must come back unchanged from values().
        v.notes = "Ann Lee\nKeys";
        d.setValues(v);
        QCOMPARE(d.windowTitle(), QString("Edit Item"));
        QVERIFY(d.pastWarningShown());
        d.findChild<QTimeEdit*>("EditStart")->setTime(QTime(11, 0));
        QVERIFY(!d.pastWarningShown());
        d.findChild<QDateEdit*>("EditDate")->setDate(QDate(2014, 4, 15));
        QVERIFY(d.pastWarningShown());
        const ItemEditValues back = d.values();
        QCOMPARE(back.notes, v.notes);
        QCOMPARE(back.start, QTime(11, 0));
        Clock::reset();
    }

    void layerMaskHidesItems() {
        Screen s;
        QVERIFY(s.show());
        const int item = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        s.f.model().itemById(item)->layer = 2;
        // updateItem is needed after changing the layer so the model and widget see the new value.
        s.f.model().updateItem(item);
        QCOMPARE(int(s.w.boxes().size()), 1);
        s.f.board->setLayerMask(4);
        QCOMPARE(int(s.w.boxes().size()), 0);
        s.f.board->setLayerMask(0);
        QCOMPARE(int(s.w.boxes().size()), 1);
    }

    void overlappingItemsSitSideBySide() {
        Screen s;
        QVERIFY(s.show());
        const int a = s.f.addShift(1, at(kMon, 9), at(kMon, 17));
        const int b = s.f.addShift(1, at(kMon, 12), at(kMon, 20));
        const QRectF ra = s.w.boxOf(a), rb = s.w.boxOf(b);
        // Two overlapping shifts of one day share the column: the first ends left of the second,
        // each under half the column width.
        QVERIFY(ra.right() <= rb.left());
        QVERIFY(ra.width() < s.w.boardGeometry().columnWidth / 2);
    }

    void boardButtonsStepADay() {
        Screen s;
        QVERIFY(s.show());
        const QDate before = s.f.model().firstDay();
        QToolButton* next = s.w.findChild<QToolButton*>("PlannerNextButton");
        QVERIFY(next);
        QCOMPARE(next->toolTip(), QString("Forward Calendar 1 Day"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(s.f.model().firstDay(), before.addDays(1));
        QTest::mouseClick(s.w.findChild<QToolButton*>("PlannerPrevButton"), Qt::LeftButton);
        QCOMPARE(s.f.model().firstDay(), before);
    }

    // A view change keeps the time of day at the top of the board; only the top row command
    // scrolls to its hour.
    void viewChangesKeepTheTimeAtTheTop_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("days") << 0;
        QTest::newRow("shading start") << 1;
        QTest::newRow("shading end") << 2;
        QTest::newRow("style") << 3;
        QTest::newRow("15-minute time line") << 4;
    }
    void viewChangesKeepTheTimeAtTheTop() {
        QFETCH(int, change);
        Screen s;
        QVERIFY(s.show()); // 08:00 at the top; the stored top row is 06:00
        const auto topMinutes = [&s] {
            // Scroll offset divided by row height gives rows, and rows times the model's unit
            // gives minutes. 16 rows of 30 give 480, which is 8 * 60. qRound absorbs rounding in
            // the floating division.
            return qRound(s.w.scrollOffset() / s.w.boardGeometry().rowHeight * s.f.model().unit());
        };
        QCOMPARE(topMinutes(), 8 * 60);
        BoardController& board = *s.f.board;
        // The data row's "change" column picks one of these five view changes.
        const std::function<void()> changes[] = {
            [&] { board.setDays(3); }, [&] { board.setShadingStart(10); },
            [&] { board.setShadingEnd(18); }, [&] { board.changeStyle(2); },
            [&] { board.changeTimeLine(15); }};
        changes[change]();
        QCOMPARE(topMinutes(), 8 * 60);
        // Only setTopRowHour scrolls to a given hour; the changes above keep the time at the top.
        board.setTopRowHour(7);
        QCOMPARE(topMinutes(), 7 * 60);
    }

    void topRowIsClampedToTheLastPage() {
        Screen s;
        QVERIFY(s.show());
        // With 18:00 on top the view would run past the end of the day. The offset is clamped to
        // at most 48 half-hour rows, yet stays above zero.
        s.f.board->setTopRowHour(18);
        const double day = s.w.boardGeometry().rowHeight * 48;
        QVERIFY(s.w.scrollOffset() <= day);
        QVERIFY(s.w.scrollOffset() > 0);
        // A 60-minute time line scales the rows to fit the view, which leaves nothing to scroll.
        s.f.board->changeTimeLine(60); // scaled to fit: nothing to scroll
        QCOMPARE(s.w.scrollOffset(), 0);
    }
};

// QTEST_MAIN creates the application that the widgets and dialogs need, then runs every private
// slot as a test.
QTEST_MAIN(TestPlannerWidget)
#include "tst_plannerwidget.moc"
