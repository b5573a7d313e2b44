#pragma once

#include "board/BoardController.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"

#include <QDateTime>
#include <memory>

namespace rtb::test {

inline double at(QDate d, int h, int m = 0) {
    return toOleDateTime(QDateTime(d, QTime(h, m)));
}

// The tables and settings values of one schedule with a board over them. The clock is set to
// Wednesday 16 April 2014 10:00; the workweek starts on Monday at midnight.
struct BoardFixture {
    DataSet emp{Schemas::employee()};
    DataSet plan{Schemas::plan()};
    DataSet hours{Schemas::hours()};
    DataSet tags{Schemas::tags()};
    QString day = QStringLiteral("Monday");
    QTime time{0, 0};
    int offset = 0, shiftHours = 8, shiftMinutes = 0;
    int days = 7, timeLine = 30, topRow = 0, shadingStarts = 8, shadingEnds = 20, style = 0;
    QStringList positions{"Cook", "Waiter", "Host"};
    std::unique_ptr<BoardController> board;

    static QDate today() { return QDate(2014, 4, 16); }
    static QDate monday() { return QDate(2014, 4, 21); } // the coming planning week

    BoardFixture() {
        Clock::setNow(QDateTime(today(), QTime(10, 0)));
        emp.createDataSet();
        plan.createDataSet();
        hours.createDataSet();
        tags.createDataSet();
        board = std::make_unique<BoardController>(
            BoardTables{&emp, &plan, &hours, &tags},
            BoardSettings{&day, &time, &offset, &shiftHours, &shiftMinutes, &days, &timeLine,
                          &topRow, &shadingStarts, &shadingEnds, &style, &positions});
    }
    ~BoardFixture() { Clock::reset(); }

    PlannerModel& model() { return board->planner(); }

    void addEmp(int id, const QString& level = "Cook") {
        emp.append();
        emp.setValue(u"FName", QString("F%1").arg(id));
        emp.setValue(u"LName", QString("L%1").arg(id));
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.post();
    }
    float hoursOf(int id) {
        const auto mark = emp.bookmark();
        emp.locate(u"ID", id);
        const float h = float(emp.asFloat(u"Hours"));
        emp.gotoBookmark(mark);
        return h;
    }
    // A shift of employee `id` made on the board the way a drop makes it, with its hours row.
    PlannerItem* addShift(int id, double start, double end) {
        PlannerItem* item = model().createItem();
        item->setTimes(start, end);
        item->employeeId = id;
        item->notes = QStringList{QString("F%1 L%1").arg(id)};
        model().updateItem(item);
        hours.append();
        hours.setValue(u"Key", plan.asString(u"Key"));
        hours.setValue(u"EmpID", id);
        hours.setValue(u"Date", plan.value(u"StartTime"));
        hours.setValue(u"DateEnd", plan.value(u"EndTime"));
        hours.setValue(u"Hours", 24.0 * (plan.asFloat(u"EndTime") - plan.asFloat(u"StartTime")));
        hours.post();
        board->calculateHours();
        return item;
    }
    bool hoursRowOf(const QString& key) { return hours.locate(u"Key", key); }
};

} // namespace rtb::test
