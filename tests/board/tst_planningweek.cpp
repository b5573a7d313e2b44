/*
 * Tests how a workweek's start date is worked out and how the board moves by planning week and by
 * day. Data-driven tests feed weekday names, reference dates and week offsets into
 * rtb::workweekStart and rtb::workweekContaining and compare the returned date and time. The other
 * tests build a BoardFixture and call startUp before anything else, then drive the board's
 * navigation and workweek commands. They check the schedule's planning-week offset, the picker
 * value, the model's first day and the header text.
 */
#include "BoardFixture.h"
#include "board/PlanningWeek.h"

#include <QtTest>

using namespace rtb;
using namespace rtb::test;

class TestPlanningWeek : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a start weekday, a reference moment, a week offset and the expected start.
    // For example, from Wednesday 16 April with offset 0, "Friday" gives the coming Friday, 18
    // April, and offset -1 gives 11 April. "Monday" asked on Tuesday 15 April gives the next
    // Monday, 21 April, not the one just gone. A name that matches no weekday, such as lower-case
    // "monday" or an empty string, counts as Friday. So from Saturday 19 April the next Friday is
    // 25 April, and offset 2 moves that to 9 May.
    void workweekStart_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QDateTime>("expected");
        const QTime midnight(0, 0);
        // 16 April 2014 is a Wednesday.
        QTest::newRow("Friday from Wednesday")
            << "Friday" << QDateTime(QDate(2014, 4, 16), QTime(9, 0)) << 0
            << QDateTime(QDate(2014, 4, 18), midnight);
        QTest::newRow("Friday from Wednesday, a week back")
            << "Friday" << QDateTime(QDate(2014, 4, 16), QTime(9, 0)) << -1
            << QDateTime(QDate(2014, 4, 11), midnight);
        QTest::newRow("on the start weekday, late")
            << "Wednesday" << QDateTime(QDate(2014, 4, 16), QTime(23, 59)) << 0
            << QDateTime(QDate(2014, 4, 16), midnight);
        QTest::newRow("Sunday evening") << "Sunday" << QDateTime(QDate(2014, 4, 20), QTime(21, 0))
                                        << 0 << QDateTime(QDate(2014, 4, 20), midnight);
        QTest::newRow("Monday from a Tuesday")
            << "Monday" << QDateTime(QDate(2014, 4, 15), QTime(8, 0)) << 0
            << QDateTime(QDate(2014, 4, 21), midnight);
        QTest::newRow("lower-case monday counts as Friday")
            << "monday" << QDateTime(QDate(2014, 4, 15), QTime(8, 0)) << 0
            << QDateTime(QDate(2014, 4, 18), midnight);
        QTest::newRow("no day name") << "" << QDateTime(QDate(2014, 4, 19), QTime(8, 0)) << 2
                                     << QDateTime(QDate(2014, 5, 9), midnight);
    }
    void workweekStart() {
        QFETCH(QString, day);
        QFETCH(QDateTime, now);
        QFETCH(int, offset);
        QFETCH(QDateTime, expected);
        // Only the date of `now` is passed, so its time of day cannot change the result, as the
        // 23:59 row shows.
        QCOMPARE(rtb::workweekStart(day, QTime(0, 0), offset, now.date()), expected);
    }

    // The time argument becomes the time of day of the returned start instead of midnight.
    void startTimeIsKept() {
        QCOMPARE(rtb::workweekStart("Sunday", QTime(18, 30), 0, QDate(2014, 4, 20)),
                 QDateTime(QDate(2014, 4, 20), QTime(18, 30)));
    }

    // workweekContaining steps back to the latest start weekday on or before the date. From
    // Wednesday 16 April, "Thursday" goes back nearly a week to 10 April, while "Wednesday" stays
    // on the 16th.
    void workweekContaining_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("expected");
        // 16 April 2014 is a Wednesday.
        QTest::newRow("Friday before a Wednesday")
            << "Friday" << QDate(2014, 4, 16) << QDate(2014, 4, 11);
        QTest::newRow("on the start weekday itself")
            << "Wednesday" << QDate(2014, 4, 16) << QDate(2014, 4, 16);
        QTest::newRow("the day after the start weekday")
            << "Tuesday" << QDate(2014, 4, 16) << QDate(2014, 4, 15);
        QTest::newRow("the day before the start weekday")
            << "Thursday" << QDate(2014, 4, 16) << QDate(2014, 4, 10);
        QTest::newRow("Sunday back across a month")
            << "Sunday" << QDate(2014, 5, 3) << QDate(2014, 4, 27);
        QTest::newRow("an unknown day name counts as Friday")
            << "friday" << QDate(2014, 4, 18) << QDate(2014, 4, 18);
    }
    void workweekContaining() {
        QFETCH(QString, day);
        QFETCH(QDate, date);
        QFETCH(QDate, expected);
        QCOMPARE(rtb::workweekContaining(day, QTime(6, 30), date),
                 QDateTime(expected, QTime(6, 30)));
    }

    // Planning-week steps add up: three forward and one back leave offset 2. The model's first day
    // follows the planning week as well.
    void nextThreeTimesPreviousOnce() {
        BoardFixture f;
        f.board->startUp();
        QCOMPARE(f.board->pickerValue(), QDateTime(BoardFixture::monday(), QTime(0, 0)));
        f.board->setPickerValue(QDateTime(BoardFixture::today(), QTime(14, 30)));
        f.board->nextPlanningWeek();
        f.board->nextPlanningWeek();
        f.board->nextPlanningWeek();
        f.board->previousPlanningWeek();
        QCOMPARE(f.schedule.planningWeekOffset(), 2);
        // The picker takes the week's date and keeps its own time of day.
        QCOMPARE(f.board->pickerValue(),
                 QDateTime(BoardFixture::monday().addDays(14), QTime(14, 30)));
        QCOMPARE(f.model().firstDay(), BoardFixture::monday().addDays(14));
    }

    // "command" picks a branch of the switch below. Codes 4 and 5 call the same day steps as 0 and
    // 1, under the names of the board's own arrow buttons. A week step moves by the number of days
    // shown: 3 days shown gives +3, and 7 gives -7.
    void boardSteps_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("moved");
        QTest::newRow("forward a day") << 7 << 0 << 1;
        QTest::newRow("back a day") << 7 << 1 << -1;
        QTest::newRow("forward a page of 3") << 3 << 2 << 3;
        QTest::newRow("back a page of 7") << 7 << 3 << -7;
        QTest::newRow("board next button") << 5 << 4 << 1;
        QTest::newRow("board previous button") << 5 << 5 << -1;
    }
    void boardSteps() {
        QFETCH(int, days);
        QFETCH(int, command);
        QFETCH(int, moved);
        BoardFixture f;
        f.schedule.setDays(days);
        f.board->startUp();
        const QDate before = f.model().firstDay();
        switch (command) {
        case 0:
            f.board->forwardADay();
            break;
        case 1:
            f.board->backwardADay();
            break;
        case 2:
            f.board->forwardAWeek();
            break;
        case 3:
            f.board->backwardAWeek();
            break;
        case 4:
            f.board->forwardADay();
            break;
        case 5:
            f.board->backwardADay();
            break;
        }
        QCOMPARE(f.model().firstDay(), before.addDays(moved));
        QCOMPARE(f.schedule.planningWeekOffset(), 0); // moving the board leaves the planning week
    }

    // Applying a workweek stores the day and time and moves both the picker and the board's first
    // day to that workweek's start.
    void workweekDialogMovesWeekAndBoard() {
        BoardFixture f;
        f.board->startUp();
        f.board->applyWorkweek("Friday", QTime(6, 0));
        QCOMPARE(f.schedule.workweekStartDay(), QString("Friday"));
        QCOMPARE(f.schedule.workweekStartTime(), QTime(6, 0));
        QCOMPARE(f.board->pickerValue(), QDateTime(QDate(2014, 4, 18), QTime(6, 0)));
        QCOMPARE(f.model().firstDay(), QDate(2014, 4, 18));
        // No day chosen: the day stays.
        f.board->applyWorkweek(QString(), QTime(7, 0));
        QCOMPARE(f.schedule.workweekStartDay(), QString("Friday"));
    }

    // With hours by view off, the title keeps the planning week's date after the board has moved a
    // day. Turning it on makes the title name the view's first day instead.
    void headersFollowTheWeekOrTheView() {
        BoardFixture f;
        f.board->startUp();
        f.board->forwardADay();
        const QString title = f.board->headers().title;
        QVERIFY(title.contains(QLocale().toString(BoardFixture::monday(), QLocale::LongFormat)));
        QCOMPARE(f.board->headers().captions.at(1),
                 headerCaption(BoardFixture::monday().addDays(1)));
        f.board->setHoursByView(true);
        QVERIFY(f.board->headers().title.contains(
            QLocale().toString(BoardFixture::monday().addDays(1), QLocale::LongFormat)));
    }
};

// No widgets are created here, so the test runs without a GUI application. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestPlanningWeek)
#include "tst_planningweek.moc"
