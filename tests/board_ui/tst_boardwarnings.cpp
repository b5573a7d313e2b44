#include "board/BoardPainter.h"
#include "board/ui/PlannerWidget.h"
#include "board_ui/BoardScreen.h"
#include "staff/ShiftWarnings.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday();

// The board on screen, scrolled to 08:00, with the warnings of its schedule.
struct Screen : BoardScreen {
    BoardController* board = f.board.get();
    ShiftWarnings warnings{f.schedule, [this] { return board->countingWindow(); }};

    Screen() {
        QObject::connect(board, &BoardController::countingWindowChanged, &warnings,
                         &ShiftWarnings::windowChanged);
        f.board->startUp();
        w.setWarnings(&warnings);
    }
    void hover(QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, w.mapToGlobal(p));
        QApplication::sendEvent(&w, &help);
    }
    // Whether the warning sign shows on the item's box: a pixel of its yellow fill.
    bool signShown(int item) {
        const QRectF sign = BoardPainter::warningSignRect(w.boxOf(item), false);
        if (sign.isNull())
            return false;
        const QImage image = w.grab().toImage();
        const QColor c =
            image.pixelColor(QPointF(sign.center().x() - 2, sign.bottom() - 2).toPoint());
        return c.red() > 230 && c.green() > 170 && c.green() < 225 && c.blue() < 100;
    }
};

} // namespace

class TestBoardWarnings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QToolTip::hideText(); }

    // Hovering a double-booked shift tells why it is marked; a shift without warnings tells
    // nothing.
    void tooltipSaysWhy() {
        Screen s;
        QVERIFY(s.show());
        const int first = s.f.addShift(1, at(kMon, 9), at(kMon, 13));
        const int second = s.f.addShift(1, at(kMon, 11, 30), at(kMon, 19, 30));
        const int alone = s.f.addShift(1, at(kMon.addDays(1), 9), at(kMon.addDays(1), 12));
        QTRY_VERIFY(s.w.boxOf(first).isValid());
        s.hover(s.w.boxOf(first).center().toPoint());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("F1 L1 has another shift at the same time: Monday 04/21/2014 "
                                "11:30 AM - 7:30 PM."));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        s.hover(s.w.boxOf(alone).center().toPoint());
        QVERIFY(!QToolTip::isVisible());
        // Over the limit as well: one line per reason.
        s.warnings.setLimit(10);
        s.hover(s.w.boxOf(second).center().toPoint());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("F1 L1 has another shift at the same time: Monday 04/21/2014 "
                                "9:00 AM - 1:00 PM.\n"
                                "Takes F1 L1 to 12 hours this week, over the weekly limit of 10."));
    }

    // The sign comes and goes with the warning, also where the board keeps its drawn grid.
    void signFollowsTheWarning() {
        Screen s;
        QVERIFY(s.show());
        const int first = s.f.addShift(1, at(kMon, 9), at(kMon, 13));
        const int second = s.f.addShift(1, at(kMon.addDays(1), 9), at(kMon.addDays(1), 13));
        QTRY_VERIFY(s.w.boxOf(first).isValid());
        QVERIFY(!s.signShown(first));
        s.warnings.setLimit(6);
        QTRY_VERIFY(s.signShown(second));
        QVERIFY(!s.signShown(first));
        s.warnings.setLimit(0);
        QTRY_VERIFY(!s.signShown(second));
    }
};

QTEST_MAIN(TestBoardWarnings)
#include "tst_boardwarnings.moc"
