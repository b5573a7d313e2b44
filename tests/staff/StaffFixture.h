#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"

#include <QDate>
#include <QStringList>

// A schedule with its employee table open (rows in the order they were added) and a few
// helpers to fill it.
struct StaffFixture {
    rtb::Schedule schedule;
    rtb::DataSet& emp = schedule.employees();
    QStringList messages;

    StaffFixture() {
        emp.setIndexName(QString());
        emp.createDataSet();
    }

    void add(const QString& first, const QString& last, const QString& level, int id,
             bool terminated = false, QDate hired = QDate(2020, 1, 1)) {
        emp.append();
        emp.setValue(u"FName", first);
        emp.setValue(u"LName", last);
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", terminated);
        emp.setValue(u"DateHired", rtb::toOleDate(hired));
        emp.setValue(u"Hours", 0);
        emp.post();
    }

    // FLName of every row of the current view, in view order.
    QStringList listed() {
        QStringList names;
        const auto mark = emp.bookmark();
        for (emp.first(); !emp.eof(); emp.next())
            names << emp.asString(u"FLName");
        if (mark && emp.bookmarkValid(mark))
            emp.gotoBookmark(mark);
        return names;
    }

    auto collector() {
        return [this](const QString& m) { messages << m; };
    }
};
