#include "board/PlacingFixture.h"
#include "board/ui/PlannerDropTarget.h"
#include "board/ui/PlannerWidget.h"
#include "data/MimeTypes.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday();

// Stands for a drag source of another panel (the employee list, a template or tag entry):
// a press and a move of three pixels start a drag carrying the source's data. The data of the
// last drag started is kept, since the offscreen platform ends QDrag::exec at once without
// delivering anything; the test then moves a copy of it over the board with Qt's drag events.
class SourceWidget : public QWidget {
public:
    DragSource source;
    std::unique_ptr<QMimeData> lastDrag;

protected:
    void mousePressEvent(QMouseEvent* e) override { m_press = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_press).manhattanLength() < 3)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(source.toMime());
        lastDrag = std::make_unique<QMimeData>();
        for (const QString& format : drag->mimeData()->formats())
            lastDrag->setData(format, drag->mimeData()->data(format));
        drag->exec(Qt::CopyAction);
    }

private:
    QPoint m_press;
};

struct Board {
    PlacingFixture f;
    QWidget window;
    SourceWidget* source = new SourceWidget;
    PlannerWidget* planner = new PlannerWidget(*f.board);
    PlannerDropTarget target{*planner, *f.placing};

    Board() {
        auto* layout = new QVBoxLayout(&window);
        source->setFixedHeight(30);
        layout->addWidget(source);
        layout->addWidget(planner);
    }
    // Shows the window and answers whether it came on screen; each test checks this first,
    // since a check in the constructor could not stop the test.
    [[nodiscard]] bool show() {
        window.resize(900, 700);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Presses on the source and moves three pixels: the drag starts with the source's data.
    QMimeData* startDrag(const DragSource& s) {
        source->source = s;
        if (s.kind == DragSource::Kind::EmployeeList)
            f.emp.locate(u"ID", s.employeeId); // the list makes the pressed employee current
        f.placing->dragStarted(s);
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(13, 10), source->mapToGlobal(QPointF(13, 10)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(source, &move);
        QTest::mouseRelease(source, Qt::LeftButton, {}, QPoint(13, 10));
        return source->lastDrag.get();
    }
    // The drag entering the board, moving to `at` and, when `release`, dropping there.
    // Answers whether the board accepted the last move.
    bool dragTo(QMimeData* mime, QPoint at, bool release = true) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(planner, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(planner, &move);
        const bool accepted = move.isAccepted();
        if (release && accepted) {
            QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(planner, &drop);
        }
        return accepted;
    }
};

} // namespace

class TestDragDrop : public QObject {
    Q_OBJECT

private slots:
    void employeeDraggedOntoACellBecomesAShift() {
        Board b;
        QVERIFY(b.show());
        b.f.addEmp(3, "Waiter");
        b.f.addEmp(4);
        b.f.board->calculateHours();
        QMimeData* mime = b.startDrag(DragSource::employee(3));
        QVERIFY(mime);
        QVERIFY(mime->hasFormat(MimeTypes::kEmployee));
        QVERIFY(b.dragTo(mime, b.planner->cellPoint(1, 18))); // Tuesday 09:00
        QTRY_COMPARE(int(b.f.model().items().size()), 1);
        const PlannerItem* item = b.f.itemOf(3);
        QVERIFY(item);
        QCOMPARE(fromOleDateTime(item->startTime()), QDateTime(kMon.addDays(1), QTime(9, 0)));
        QCOMPARE(fromOleDateTime(item->endTime()), QDateTime(kMon.addDays(1), QTime(17, 0)));
        QVERIFY(b.f.hoursRowOf(item->key));
        QCOMPARE(b.f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(b.f.hoursOf(3), 8.0f);
        QCOMPARE(b.f.hoursOf(4), 0.0f);
        // The shift is drawn where it was dropped.
        QVERIFY(b.planner->boxOf(item->id).contains(b.planner->cellPoint(1, 20)));
    }

    void anywhereInTheRowStartsAtItsHour_data() {
        QTest::addColumn<int>("dy");
        QTest::newRow("top of the 10:00 row") << 1;
        QTest::newRow("middle") << -1; // half a row
        QTest::newRow("bottom of the 10:00 row") << -2;
    }
    void anywhereInTheRowStartsAtItsHour() {
        QFETCH(int, dy);
        Board b;
        QVERIFY(b.show());
        b.f.board->changeTimeLine(60);
        b.f.addEmp(1);
        const int row = int(b.planner->boardGeometry().rowHeight);
        const int offset = dy == -1 ? row / 2 : dy == -2 ? row - 2 : dy;
        QVERIFY(
            b.dragTo(b.startDrag(DragSource::employee(1)), b.planner->cellPoint(2, 10, offset)));
        QTRY_VERIFY(b.f.itemOf(1));
        QCOMPARE(fromOleDateTime(b.f.itemOf(1)->startTime()),
                 QDateTime(kMon.addDays(2), QTime(10, 0)));
    }

    void refusedDragsDropNothing() {
        Board b;
        QVERIFY(b.show());
        b.f.addEmp(1);
        // A tag entry over an empty cell is refused; over a shift it may drop.
        QMimeData* tag = b.startDrag(DragSource::tagEntry(5, 2));
        QVERIFY(!b.dragTo(tag, b.planner->cellPoint(0, 18), false));
        QVERIFY(b.dragTo(b.startDrag(DragSource::employee(1)), b.planner->cellPoint(0, 18)));
        QTRY_VERIFY(b.f.itemOf(1));
        tag = b.startDrag(DragSource::tagEntry(5, 2));
        QVERIFY(b.dragTo(tag, b.planner->cellPoint(0, 20), false));
        // Another program's text is no source of ours.
        QMimeData text;
        text.setText("Ann Adams");
        QVERIFY(!b.dragTo(&text, b.planner->cellPoint(3, 18)));
        QCOMPARE(int(b.f.model().items().size()), 1);
        QCOMPARE(b.f.hours.recordCount(), 1);
    }

    void clicksMarkAndClearAvailability() {
        Board b;
        QVERIFY(b.show());
        b.f.addEmp(1);
        b.f.emp.edit();
        b.f.emp.setValue(u"MonAllDay", false);
        b.f.emp.setValue(u"MonFrom", toOleTime(QTime(8, 0)));
        b.f.emp.setValue(u"MonTo", toOleTime(QTime(17, 0)));
        b.f.emp.post();
        QVERIFY(b.dragTo(b.startDrag(DragSource::positionTemplate("Cook")),
                         b.planner->cellPoint(0, 18)));
        QTRY_VERIFY(b.f.itemOf(-1));
        const PlannerItem* slot = b.f.itemOf(-1);
        QSignalSpy marks(&b.f.schedule, &Schedule::employeesChanged);
        QTest::mouseClick(b.planner, Qt::LeftButton, {},
                          b.planner->boxOf(slot->id).center().toPoint());
        QCOMPARE(marks.size(), 1);
        QVERIFY(b.f.emp.asBoolean(u"CanWork"));
        QTest::mouseClick(b.planner, Qt::LeftButton, {}, b.planner->cellPoint(4, 2));
        QCOMPARE(marks.size(), 2);
        QVERIFY(!b.f.emp.asBoolean(u"CanWork"));
    }
};

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
