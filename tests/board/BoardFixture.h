#pragma once

#include "board/BoardController.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"

#include <QDateTime>
#include <memory>
#include <utility>

namespace rtb::test {

inline double at(QDate d, int h, int m = 0) {
    return toOleDateTime(QDateTime(d, QTime(h, m)));
}

// One schedule with a board over it. The clock is set to Wednesday 16 April 2014 10:00; the
// workweek starts on Monday at midnight.
struct BoardFixture {
    Schedule schedule;
    DataSet& emp = schedule.employees();
    DataSet& plan = schedule.shifts();
    DataSet& hours = schedule.hours();
    DataSet& tags = schedule.tags();
    std::unique_ptr<BoardController> board;

    static QDate today() { return QDate(2014, 4, 16); }
    static QDate monday() { return QDate(2014, 4, 21); } // the coming planning week

    BoardFixture() {
        Clock::setNow(QDateTime(today(), QTime(10, 0)));
        schedule.tables().createEmpty();
        emp.setIndexName(QString()); // rows in the order they were added
        schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(0, 0));
        schedule.setPositions({"Cook", "Waiter", "Host"});
        board = std::make_unique<BoardController>(schedule);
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
    // The item with board id `itemId` as the board holds it now; nullptr once it has left.
    const PlannerItem* item(int itemId) const {
        return std::as_const(*board).planner().itemById(itemId);
    }
    // A shift of employee `id` made on the board the way a drop makes it, with its hours row;
    // its board id.
    int addShift(int id, double start, double end) {
        PlannerItem& item = model().createItem();
        const int itemId = item.id;
        item.setTimes(start, end);
        item.employeeId = id;
        item.notes = QStringList{QString("F%1 L%1").arg(id)};
        model().updateItem(itemId);
        hours.append();
        hours.setValue(u"Key", plan.asString(u"Key"));
        hours.setValue(u"EmpID", id);
        hours.setValue(u"Date", plan.value(u"StartTime"));
        hours.setValue(u"DateEnd", plan.value(u"EndTime"));
        hours.setValue(u"Hours", 24.0 * (plan.asFloat(u"EndTime") - plan.asFloat(u"StartTime")));
        hours.post();
        board->calculateHours();
        return itemId;
    }
    bool hoursRowOf(const QString& key) { return hours.locate(u"Key", key); }
};

} // namespace rtb::test
