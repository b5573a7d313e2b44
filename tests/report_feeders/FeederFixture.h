#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "reports/ReportCursor.h"
#include "reports/feeders/ReportFeeders.h"
#include "schedule/Schedule.h"
#include "staff/PositionFilters.h"

#include <QDateTime>
#include <QList>
#include <QTest>
#include <QVariantMap>

namespace feeders {

inline double at(QDate day, int hour, int minute = 0) {
    return rtb::toOleDateTime(QDateTime(day, QTime(hour, minute)));
}

// Every row of a pipe as the layout reads it, column name -> value.
inline QList<QVariantMap> rowsOf(rtb::ReportCursor& cursor) {
    QList<QVariantMap> rows;
    const QStringList names = cursor.fieldNames();
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), cursor.value(i));
        rows << row;
    }
    return rows;
}

inline QStringList column(const QList<QVariantMap>& rows, const QString& name) {
    QStringList values;
    for (const QVariantMap& row : rows)
        values << row.value(name).toString();
    return values;
}

// What a layout saw of one report; it walked all three pipes, as a layout may.
struct Seen {
    QString layout;
    QList<QVariantMap> workTable; // frxDBDataset3
    QStringList employees;        // FLName of each row of frxDBDataset1
    qsizetype shiftRows = 0;      // rows of frxDBDataset2
};

// A schedule with its tables open and a report context over it. The planning week starts on
// Monday 21 April 2014 at midnight; the period is that week.
struct FeederFixture {
    rtb::Schedule schedule;
    rtb::DataSet& emp = schedule.employees();
    rtb::DataSet& hours = schedule.hours();
    rtb::DataSet& tags = schedule.tags();
    rtb::DataSet temp{rtb::Schemas::temp()};
    QList<int> sortsChosen;
    rtb::ReportContext context{schedule, temp, QDateTime(monday(), QTime(0, 0)),
                               rtb::CountingWindow{at(monday(), 0), at(monday().addDays(7), 0)},
                               [this](int sort) {
                                   sortsChosen << sort;
                                   schedule.setSort(sort);
                               }};

    static QDate monday() { return QDate(2014, 4, 21); }

    FeederFixture() { schedule.tables().createEmpty(); }

    void addEmp(int id, const QString& first, const QString& last, const QString& level = "Cook") {
        emp.append();
        emp.setValue(u"FName", first);
        emp.setValue(u"LName", last);
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", false);
        emp.post();
    }
    // Sets one column of the employee with that ID; the current row stays.
    void setEmp(int id, const QString& field, const QVariant& value) {
        const auto mark = emp.bookmark();
        QVERIFY(emp.locate(u"ID", id));
        emp.edit();
        emp.setValue(field, value);
        emp.post();
        if (emp.bookmarkValid(mark))
            emp.gotoBookmark(mark);
    }
    void addShift(int empId, double start, double end, const QString& tagList = {},
                  const QString& first = "F", const QString& last = "L") {
        hours.append();
        hours.setValue(u"EmpID", empId);
        hours.setValue(u"FName", first);
        hours.setValue(u"LName", last);
        hours.setValue(u"Date", start);
        hours.setValue(u"DateEnd", end);
        hours.setValue(u"Hours", (end - start) * 24.0);
        if (!tagList.isEmpty())
            hours.setValue(u"Tags", tagList);
        hours.post();
    }
    // A note tag (adjustment false) or a time or pay tag; returns its ID.
    int addTag(bool adjustment, const QString& note, const QString& op = {},
               const QVariant& amount = {}, const QString& unit = {}, bool deleted = false) {
        tags.append();
        tags.setValue(u"Name", "tag");
        tags.setValue(u"Description", "a tag");
        tags.setValue(u"Image", 1);
        tags.setValue(u"Type", adjustment);
        tags.setValue(u"Note", note);
        tags.setValue(u"Adjustment1", op);
        tags.setValue(u"Adjustment2", amount);
        tags.setValue(u"Adjustment3", unit);
        tags.setValue(u"Deleted", deleted);
        tags.post();
        return tags.asInteger(u"ID");
    }
    // The list filtered to the positions given, the way the position filter entries set it.
    void filterTo(const QStringList& positions) {
        emp.setFiltered(false);
        emp.setFilter(rtb::PositionFilters::filterExpression(positions));
        emp.setFiltered(true);
    }
    QStringList listed() {
        QStringList names;
        for (emp.first(); !emp.eof(); emp.next())
            names << emp.asString(u"FLName");
        return names;
    }

    Seen run(rtb::ReportKind kind) {
        Seen seen;
        rtb::runReport(kind, context,
                       [&seen](const QString& layout, const rtb::PipeRegistry& pipes) {
                           seen.layout = layout;
                           seen.workTable = rowsOf(*pipes.find("frxDBDataset3"));
                           seen.employees = column(rowsOf(*pipes.find("frxDBDataset1")), "FLName");
                           seen.shiftRows = rowsOf(*pipes.find("frxDBDataset2")).size();
                       });
        return seen;
    }
};

} // namespace feeders
