#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"
#include "staff/PositionTemplates.h"
#include "staff/StaffPrompts.h"

#include <QDate>
#include <QStringList>
#include <functional>

// Stands in for the user and the templates: notes every message and template entry, and
// answers the dialogs the way the test says (unset: Cancel).
struct PromptRecorder : rtb::StaffPrompts, rtb::PositionTemplates {
    QStringList messages;
    QStringList templateItems;
    std::function<bool()> employeeDialog;
    std::function<std::optional<rtb::Termination>(const QString& FLName, const QString& notes)>
        terminationDialog;

    void showMessage(const QString& text) override { messages << text; }
    bool runEmployeeDialog() override { return employeeDialog && employeeDialog(); }
    std::optional<rtb::Termination> runTerminationDialog(const QString& FLName,
                                                         const QString& notes) override {
        return terminationDialog ? terminationDialog(FLName, notes) : std::nullopt;
    }
    void addTemplateItem(const QString& position) override { templateItems << position; }
};

// A schedule with its employee table open (rows in the order they were added), a few helpers
// to fill it, and the prompts its logic shows.
struct StaffFixture {
    rtb::Schedule schedule;
    rtb::DataSet& emp = schedule.employees();
    PromptRecorder prompts;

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
};
